// The shared widgets as the player sees them: label texts and colours, row order and
// wrapping, star tints, kind badges, collectible icons and the sliding collectible bar.
#include <gtest/gtest.h>

#include "catalog/dishes.hpp"
#include "catalog/tags.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scroll_container.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/collectible_bar.hpp"
#include "shell/collectible_icon.hpp"
#include "shell/hover_panel.hpp"
#include "shell/kind_badge.hpp"
#include "shell/star_row.hpp"
#include "shell/tag_label.hpp"
#include "shell/tag_row.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

struct WidgetsTest : test::GameFixture {
    template <class W>
    W* add(std::unique_ptr<W> w) {
        return tree.root().add_child(std::move(w));
    }
    void hover(eng::Vec2 p) { pointer(eng::PointerEvent::Type::Move, p); }
};

std::vector<std::string> texts(const TagRow& row) {
    std::vector<std::string> out;
    for (TagLabel* l : row.labels()) out.push_back(l->text_label()->text);
    return out;
}

std::vector<bool> achieved(const TagRow& row) {
    std::vector<bool> out;
    for (TagLabel* l : row.labels()) out.push_back(l->achive);
    return out;
}

// Hue in degrees of an RGB colour.
float hue_degrees(eng::Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    if (d <= 0) return 0;
    float h = mx == c.r ? std::fmod((c.g - c.b) / d, 6.f) : mx == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

TEST_F(WidgetsTest, TagLabelTakesTheTagHueOrGrey) {
    struct Case {
        const char* tag;
        int hue;
    };
    for (Case c : {Case{"素菜", 100}, Case{"肉类", 345}, Case{"蛋", 250}, Case{"泡影", 210}}) {
        TagLabel* l = add(std::make_unique<TagLabel>());
        l->id = c.tag;
        l->level = 2;
        l->init();
        // Tag hues run 0..359 and are drawn as hue / 359 of the colour wheel.
        EXPECT_NEAR(hue_degrees(l->tint()), c.hue * 360.f / 359.f, 1.5f) << c.tag;
        EXPECT_TRUE(l->visible);
        // The tip is what the tag card shows.
        l->_on_mouse_entered();
        EXPECT_EQ(l->tip, global().tag_panel->text()) << c.tag;
        EXPECT_NE(l->tip.find(find_tag(c.tag)->info), std::string::npos) << l->tip;

        l->achive = false;
        l->init();
        EXPECT_EQ(l->tint(), eng::Color(0.5f, 0.5f, 0.5f)) << c.tag;
    }
}

TEST_F(WidgetsTest, TagRowOrdersByLevelAndWrapsInsideItsWidth) {
    TagRow* row = add(std::make_unique<TagRow>());
    row->size = {200, 60};
    // Equal levels keep the ingredient's own order.
    row->show_tags(find_ingredient("甘菜根")->tag);
    EXPECT_EQ(texts(*row), (std::vector<std::string>{"甜味 ★★★", "素菜 ★★★"}));

    row->show_tags({{"蛋", 1}, {"乳制品", 3}, {"水产", 2}, {"鲜味", 3}, {"香料", 1}, {"果味", 2}});
    EXPECT_EQ(texts(*row),
              (std::vector<std::string>{"乳制品 ★★★", "鲜味 ★★★", "水产 ★★", "果味 ★★", "蛋 ★", "香料 ★"}));
    // No label leaves the row's width or overlaps the one before it on its line.
    float last_y = -1, line_end = 0;
    int lines = 0;
    for (TagLabel* l : row->labels()) {
        EXPECT_LE(l->position.x + l->size.x, row->size.x) << l->id;
        if (l->position.y != last_y) {
            ++lines;
            last_y = l->position.y;
            line_end = 0;
        }
        EXPECT_GE(l->position.x, line_end) << l->id;
        line_end = l->position.x + l->size.x;
    }
    EXPECT_GT(lines, 1);
    // The list is as tall as its lines, so the row can scroll to the last one.
    EXPECT_EQ(row->content_size().y, last_y + TagLabel::HEIGHT);

    // Rebuilding replaces the labels; an empty map leaves the row empty.
    row->show_tags({});
    EXPECT_TRUE(row->labels().empty());
    EXPECT_EQ(row->content_size().y, 0);
}

TEST_F(WidgetsTest, RequirementRowPutsMetTagsFirstAndMeasuresThem) {
    TagRow* row = add(std::make_unique<TagRow>());
    auto* emoji = add(std::make_unique<eng::Sprite>());
    auto* state = add(std::make_unique<eng::Label>());
    row->emoji = emoji;
    row->state_label = state;

    global().require = {"蛋", "素菜", "油脂"};
    row->show_requires({{"素菜", 1}, {"油脂", 4}});
    EXPECT_EQ(texts(*row), (std::vector<std::string>{"素菜", "油脂", "蛋"}));
    EXPECT_EQ(achieved(*row), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(row->labels().back()->tint(), eng::Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(state->text, "需求未满足");
    EXPECT_EQ(emoji->frame, 0);
    EXPECT_NEAR(row->require_percent, 2.0 / 3.0, 1e-12);
    EXPECT_EQ(row->achived_tag, 2);

    row->show_requires({{"蛋", 1}, {"素菜", 1}, {"油脂", 1}});
    EXPECT_EQ(state->text, "需求已满足");
    EXPECT_EQ(emoji->frame, 1);
    EXPECT_EQ(row->require_percent, 1.0);
    EXPECT_EQ(row->achived_tag, 3);

    // Nothing required: the row empties but keeps the last measurement.
    global().require.clear();
    row->show_requires({});
    EXPECT_TRUE(row->labels().empty());
    EXPECT_EQ(state->text, "需求已满足");
    EXPECT_EQ(row->require_percent, 1.0);
    EXPECT_EQ(row->achived_tag, 3);
}

TEST_F(WidgetsTest, ResultRowShowsDishTagsInOrderThenMissingRequirements) {
    TagRow* row = add(std::make_unique<TagRow>());
    global().dish_tags = {{"肉类", 1}, {"水产", 3}};
    global().require = {"水产", "蛋"};
    row->show_result();
    // Map order, not level order, then the required tag the dish lacks.
    EXPECT_EQ(texts(*row), (std::vector<std::string>{"肉类 ★", "水产 ★★★", "蛋"}));
    EXPECT_EQ(achieved(*row), (std::vector<bool>{true, true, false}));
}

TEST_F(WidgetsTest, StarRowDeepensPerGroupOfFive) {
    StarRow* stars = add(std::make_unique<StarRow>());
    struct Case {
        int num;
        std::array<float, 5> green;  // -1 = hidden
    };
    const Case cases[] = {
        {0, {-1, -1, -1, -1, -1}},
        {3, {1, 1, 1, -1, -1}},
        {5, {1, 1, 1, 1, 1}},
        {6, {0.85f, 1, 1, 1, 1}},
        {10, {0.85f, 0.85f, 0.85f, 0.85f, 0.85f}},
        {11, {0.7f, 0.85f, 0.85f, 0.85f, 0.85f}},
    };
    for (const Case& c : cases) {
        stars->set_num(c.num);
        for (int i = 1; i <= 5; ++i) {
            eng::Sprite* s = stars->star(i);
            float g = c.green[static_cast<size_t>(i - 1)];
            EXPECT_EQ(s->visible, g >= 0) << c.num << " star " << i;
            if (g >= 0) {
                EXPECT_EQ(s->tint, eng::Color(1, g, 1)) << c.num << " star " << i;
            }
        }
    }
}

TEST_F(WidgetsTest, KindBadgeRowFollowsTheDishKinds) {
    KindBadgeRow* row = add(std::make_unique<KindBadgeRow>());
    row->init("酸笋卷粉");
    std::vector<int> frames;
    for (KindBadge* b : row->badges()) {
        EXPECT_TRUE(b->visible);
        frames.push_back(b->picture()->frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 4, 8, 12}));  // veg, bullet, line, expensive
    // Each badge carries its kind's description, the text its hover shows.
    KindBadge* veg = row->badges()[0];
    EXPECT_EQ(veg->tip, find_kind(veg->kind)->info);
    veg->mouse_entered.emit();
    EXPECT_EQ(global().tip_panel->text(), veg->tip);
    EXPECT_TRUE(global().tip_panel->visible);
    EXPECT_LT(row->badges()[0]->position.x, row->badges()[1]->position.x);

    row->init("博识泡面");
    EXPECT_EQ(row->badges().size(), 1u);
    row->init("");
    EXPECT_TRUE(row->badges().empty());
    row->init("没有这道菜");
    EXPECT_TRUE(row->badges().empty());
    // The hidden template stays for the next rebuild.
    EXPECT_EQ(row->child_count(), 1u);
    EXPECT_FALSE(row->child(0)->visible);
}

TEST_F(WidgetsTest, CollectibleIconLooks) {
    Global& g = global();
    g.find_scp("热水壶")->num = 3;
    g.find_scp("审判提灯")->num = 1;
    g.find_scp("外置大脑")->locked = true;
    g.pass_record.scp_got = {"热水壶", "审判提灯"};
    struct Case {
        const char* type;
        const char* key;
        const char* count;
        eng::Color outline;
        float tint;  // brightness of the picture: 1 as drawn, 0 a black silhouette
    };
    const eng::Color grey = eng::Color::hex(CollectibleIcon::GREY_OUTLINE);
    const Case cases[] = {
        {"normal", "热水壶", "3", scp_level_color(0), 1},
        {"normal", "审判提灯", "", scp_level_color(2), 1},
        {"record", "热水壶", "", scp_level_color(0), 1},  // the collection shows no counts
        {"record", "外置大脑", "", grey, 0},
        {"record", "常燃火种", "", grey, 0.4f},  // unlocked but never found
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.key);
        CollectibleIcon* icon = add(std::make_unique<CollectibleIcon>());
        icon->type = c.type;
        icon->init(c.key);
        EXPECT_TRUE(icon->visible);
        EXPECT_EQ(icon->picture()->frame, find_collectible(c.key)->id);
        EXPECT_EQ(icon->count_label()->text, c.count);
        EXPECT_EQ(icon->picture()->outline_color, c.outline);
        EXPECT_NEAR(icon->picture()->tint.r, c.tint, 1e-6);
        EXPECT_EQ(icon->picture()->tint.r, icon->picture()->tint.b);
        // The tip is what the collectible card shows: a locked or unseen one does not tell.
        icon->_on_mouse_entered();
        EXPECT_EQ(icon->tip, g.scp_panel->text());
        EXPECT_EQ(icon->tip.rfind("[" + std::string(c.key) + "]", 0) == 0, c.tint == 1) << icon->tip;
    }
    CollectibleIcon* unknown = add(std::make_unique<CollectibleIcon>());
    unknown->init("不存在的藏品");
    EXPECT_FALSE(unknown->visible);
}

TEST_F(WidgetsTest, CollectibleBarListsHeldCollectiblesAndRenews) {
    Global& g = global();
    CollectibleBar* bar = add(std::make_unique<CollectibleBar>());
    EXPECT_TRUE(bar->icons().empty());
    g.money = 37;
    frames(1);
    EXPECT_EQ(bar->title()->text, "37");

    // Table order, not the order they were obtained in.
    g.find_scp("审判提灯")->num = 1;
    g.find_scp("热水壶")->num = 3;
    g.find_scp("珀可徽章")->num = 1;
    g.emit_renew_scp();
    std::vector<std::string> keys;
    for (CollectibleIcon* i : bar->icons()) keys.push_back(i->id_name);
    EXPECT_EQ(keys, (std::vector<std::string>{"珀可徽章", "热水壶", "审判提灯"}));
    EXPECT_EQ(bar->icons()[1]->count_label()->text, "3");

    g.find_scp("热水壶")->num = 0;
    g.emit_renew_scp();
    EXPECT_EQ(bar->icons().size(), 2u);
}

TEST_F(WidgetsTest, CollectibleBarShowsWholeIconsAndCountsTheRest) {
    int held = 0;
    for (Collectible& c : global().scp_list)
        if (held < 10) c.num = 1, ++held;
    CollectibleBar* bar = add(std::make_unique<CollectibleBar>());
    hover(bar->position + eng::Vec2{20, 20});
    frames(120);
    // The open row ends between two icons, never across one.
    const float shown = bar->area()->size.x + CollectibleBar::ICON_GAP;
    EXPECT_NEAR(shown / CollectibleBar::ICON_PITCH, std::round(shown / CollectibleBar::ICON_PITCH), 0.01f);
    for (CollectibleIcon* i : bar->icons()) {
        const float left = i->position.x - bar->area()->scroll().x, right = left + i->size.x;
        EXPECT_TRUE(right <= bar->area()->size.x + 0.5f || left >= bar->area()->size.x) << i->id_name;
    }
    EXPECT_EQ(bar->more()->text, "+4");
    // One notch of the wheel moves the row by one whole icon.
    eng::PointerEvent wheel;
    wheel.type = eng::PointerEvent::Type::Wheel;
    wheel.pos = bar->area()->global_position() + bar->area()->size / 2;
    wheel.wheel = {0, -1};
    tree.dispatch_pointer(wheel);
    frames(1);
    EXPECT_FLOAT_EQ(bar->area()->scroll().x, CollectibleBar::ICON_PITCH);
    EXPECT_EQ(bar->more()->text, "+3");

    for (Collectible& c : global().scp_list) c.num = 0;
    global().find_scp("热水壶")->num = 1;
    global().emit_renew_scp();
    frames(1);
    EXPECT_EQ(bar->more()->text, "") << "all in view";
}

TEST_F(WidgetsTest, CollectibleBarSlidesOpenWhileThePointerIsOnIt) {
    global().find_scp("审判提灯")->num = 1;
    global().find_scp("常燃火种")->num = 1;
    CollectibleBar* bar = add(std::make_unique<CollectibleBar>());
    frames(1);
    EXPECT_FALSE(bar->open);

    hover(bar->position + eng::Vec2{20, 20});
    EXPECT_TRUE(bar->open);
    frames(120);
    EXPECT_NEAR(bar->position.x, CollectibleBar::OPEN_X, 0.5f);
    EXPECT_NEAR(bar->size.x, CollectibleBar::OPEN_SIZE.x, 0.5f);
    EXPECT_NEAR(bar->area()->size.x, CollectibleBar::OPEN_AREA.x, 0.5f);
    EXPECT_FLOAT_EQ(bar->area()->modulate.a, 1);

    // Moving onto an icon keeps it open; off the bar closes it.
    CollectibleIcon* icon = bar->icons()[0];
    hover(icon->global_position() + icon->size / 2);
    EXPECT_EQ(tree.hovered_control(), icon);
    EXPECT_TRUE(bar->open);
    hover({100, 500});
    EXPECT_FALSE(bar->open);

    // The area fades by at most 10 x frame time: one frame moves it a sixth of the way.
    frames(1);
    EXPECT_NEAR(bar->area()->modulate.a, 1 - 10.0 / 60, 1e-5);
    bar->offset_x = -200;
    frames(120);
    EXPECT_NEAR(bar->position.x, CollectibleBar::CLOSED_X - 200, 0.5f);
    EXPECT_NEAR(bar->size.y, CollectibleBar::CLOSED_SIZE.y, 0.5f);
    EXPECT_FLOAT_EQ(bar->area()->modulate.a, 0);
}

}  // namespace
}  // namespace ff
