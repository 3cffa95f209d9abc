// The medal panel: medals and their prizes, the records, the access sequence and the slide.
#include "home/medal_panel.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "catalog/medals.hpp"
#include "catalog/outfits.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "home/medal_button.hpp"
#include "home/panel_slide.hpp"
#include "shell/collectible_icon.hpp"
#include "shell/hover_panel.hpp"
#include "tests/game_fixture.hpp"

namespace ff::test {
namespace {

// Checks the medal panel against the medal table and the profile: prizes, the access sequence, the
// records and the slide, and finally the drawn icons. A test fills in global(), then open() builds
// a panel over it, or open_shown() also slides it in so that press() can click the medals. Profile
// changes made after that show up once refresh() runs or the panel is opened again. owned() and
// unlock() work on the profile directly, so they need no panel.
struct MedalTest : GameFixture {
    MedalPanel* panel = nullptr;

    // A panel made as the home screen makes it, over the profile set up so far.
    void open() {
        // The former panel goes first, so two never react to the same profile. A second open()
        // within a test stands for another visit home.
        if (panel) panel->free();
        panel = tree.root().make_child<MedalPanel>();
    }
    void open_shown() {
        open();
        panel->show = true;
        run(1.5);
    }
    static void unlock(std::initializer_list<const char*> keys) {
        for (const char* k : keys) global().pass_record.unlock_award(k);
    }
    void press(const char* key) { click(panel->medal(key)); }
    static int owned(const char* key) {
        const auto& got = global().clothes_got;
        // Counting instead of searching makes a prize handed out twice show up as 2.
        return static_cast<int>(std::count(got.begin(), got.end(), key));
    }
};

TEST_F(MedalTest, ListsEveryMedalOfTheTableWithItsIcon) {
    open();
    const auto buttons = panel->medal_buttons();
    // The loop pairs buttons with table entries by index, so the sizes must agree before it
    // starts.
    ASSERT_EQ(buttons.size(), award_table().size());
    ASSERT_EQ(buttons.size(), 24u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Medal& m = award_table()[i];
        EXPECT_EQ(buttons[i]->award_name, m.key);
        // The icon's frame is the medal's id, not its place in the table, so reordering the table
        // must not change the pictures.
        EXPECT_EQ(buttons[i]->icon_sprite()->frame, m.id) << m.key;
        EXPECT_EQ(buttons[i]->prize, m.prize);
        // A mistyped prize key in the table would fail here.
        EXPECT_NE(find_outfit_any_slot(m.prize), nullptr) << m.key << ": its prize is an outfit";
        EXPECT_TRUE(buttons[i]->disabled) << m.key << " is locked on a fresh profile";
        EXPECT_EQ(buttons[i]->visible, m.key != hidden_medal) << m.key;
    }
    // Hovering a locked medal still tells what it asks for.
    panel->medal("枞奖章")->mouse_entered.emit();
    // The panel has not slid in, so the hover signals are emitted directly instead of moving the
    // pointer. The text goes to the award panel shared through global().
    EXPECT_TRUE(global().award_panel->visible);
    EXPECT_EQ(global().award_panel->text(), "[枞奖章]\n[枞徽章]层数达到600层的情况下,达成任意结局");
    panel->medal("枞奖章")->mouse_exited.emit();
    EXPECT_FALSE(global().award_panel->visible);
}

TEST_F(MedalTest, UnlockedMedalsHandTheirPrizeToTheWardrobeOnce) {
    Global& g = global();
    unlock({"拓荒奖章Ⅰ", "拓荒奖章Ⅱ", "拓荒奖章Ⅲ", "最爱蘑菇奖章"});
    open();
    for (const char* prize : {"春之颂(帽)", "过膝袜", "春之颂", "无拘无束(帽)"}) {
        EXPECT_EQ(owned(prize), 1) << prize;
        // Being listed in clothes_got is not enough to wear an outfit; its entry in cloth_list
        // must also have a num of 1.
        bool wearable = false;
        for (const Outfit& o : g.cloth_list)
            if (o.key == prize) wearable = o.num == 1;
        EXPECT_TRUE(wearable) << prize;
    }
    EXPECT_FALSE(panel->medal("拓荒奖章Ⅰ")->disabled);
    EXPECT_TRUE(panel->medal("拓荒奖章Ⅰ")->visible);
    // A refresh and a new panel both meet the same unlocked medals again. Unless the handover
    // looked at what is already owned, the count below would grow.
    panel->refresh();
    open();  // the next visit home
    EXPECT_EQ(owned("春之颂"), 1);
    EXPECT_EQ(owned("头巾"), 0) << "a locked medal gives nothing";
}

TEST_F(MedalTest, NineLearnedNodesUnlockTheLearningMedal) {
    Global& g = global();
    // The ids are made up, since only how many are learned matters here. Eight is one short.
    g.unlocked_upgrade = {"a", "b", "c", "d", "e", "f", "g", "h"};
    open();
    EXPECT_FALSE(g.pass_record.has_award("知识学爆奖章"));
    g.unlocked_upgrade.push_back("i");
    // One refresh both unlocks the medal and hands over its prize, so the unlocking has to come
    // before the prizes within it.
    panel->refresh();
    EXPECT_TRUE(g.pass_record.has_award("知识学爆奖章"));
    EXPECT_EQ(owned("隐形眼镜"), 1);
    EXPECT_FALSE(panel->medal("知识学爆奖章")->disabled);
}

// The sequence is 3 (拓荒奖章Ⅲ), 14 (珀可奖章) and 15 (禾蔓奖章) when the setting keeps its value.
TEST_F(MedalTest, AccessSequenceAcrossSeveralMedalsSwitchesTheFilter) {
    Global& g = global();
    // The presses below add up to 3, 14 and 15, which spell this value. With another one the rest
    // of the test would mean nothing.
    ASSERT_EQ(g.award_sequence, "31415");
    // The strict setting is on by default and keeps presses from being collected at all.
    g.super_sfw = false;
    unlock({"拓荒奖章Ⅰ", "拓荒奖章Ⅲ", "珀可奖章", "禾蔓奖章"});
    // Owned but hidden outfits, put in so that the test can see them become wearable once the
    // filter goes off.
    g.clothes_got.push_back("光溜溜");
    g.clothes_got.push_back("真空");
    open_shown();
    int redress = 0;
    auto conn = g.change_clothes.connect([&] { ++redress; });

    for (int i = 0; i < 40; ++i) press("拓荒奖章Ⅰ");  // noise before the sequence
    EXPECT_LT(g.password.size(), g.award_sequence.size()) << "only a tail that can still match is kept";
    press("拓荒奖章Ⅲ");
    press("珀可奖章");
    // Forty 1s, then 3 and 14, end in 1314. That is four characters, one fewer than the sequence,
    // so the next press can still complete it.
    EXPECT_EQ(g.password, "1314");
    EXPECT_TRUE(g.sfw);
    EXPECT_FALSE(panel->medal(hidden_medal)->visible);
    // Adding 15 gives 131415, which ends in 31415. The match is made on the tail, so the leading 1
    // does no harm, and the password starts over empty.
    press("禾蔓奖章");
    EXPECT_EQ(g.password, "");
    EXPECT_FALSE(g.sfw);
    // change_clothes fires once for the switch, not once for each press.
    EXPECT_EQ(redress, 1);
    EXPECT_TRUE(g.pass_record.has_award(hidden_medal));
    EXPECT_TRUE(panel->medal(hidden_medal)->visible) << "refreshed at once";
    EXPECT_EQ(owned("氤氲"), 1) << "the hidden medal's prize";
    EXPECT_EQ(g.find_cloth("body", "光溜溜")->num, 1);
    EXPECT_EQ(g.find_cloth("inner", "真空")->num, 1);

    // Twice switches back; the hidden medal alone then switches on every press.
    for (const char* key : {"拓荒奖章Ⅲ", "珀可奖章", "禾蔓奖章"}) press(key);
    EXPECT_TRUE(g.sfw);
    press(hidden_medal.data());
    EXPECT_FALSE(g.sfw);
    press(hidden_medal.data());
    EXPECT_TRUE(g.sfw);
    // Four switches have happened by now, and the prize was still given only once.
    EXPECT_EQ(owned("氤氲"), 1);
}

TEST_F(MedalTest, PressesChangeNothingWhenLockedOrStrict) {
    Global& g = global();
    // Exactly the medals of the sequence, so nothing but the strict setting can stop it.
    unlock({"拓荒奖章Ⅲ", "珀可奖章", "禾蔓奖章"});
    open_shown();
    ASSERT_TRUE(g.super_sfw);  // the default
    for (const char* key : {"拓荒奖章Ⅲ", "珀可奖章", "禾蔓奖章"}) press(key);
    EXPECT_EQ(g.password, "");
    EXPECT_TRUE(g.sfw);
    EXPECT_FALSE(g.pass_record.has_award(hidden_medal));

    // With the strict setting out of the way, only the medal's own lock is left to refuse the
    // press.
    g.super_sfw = false;
    press("博士奖章");  // locked: cannot be pressed
    EXPECT_EQ(g.password, "");
}

TEST_F(MedalTest, RecordsTextAndHeadings) {
    Global& g = global();
    open();
    EXPECT_EQ(panel->records_label()->text, "历史最高分: 0\n通关次数: 0\n最高通关难度: 0\n已达成结局: [无]");
    EXPECT_EQ(panel->scp_heading()->text, "获得过的藏品 (0/" + std::to_string(g.scp_list.size()) + ")");
    // The ingredient total is one less than the size of res_list, unlike the collectible total,
    // which counts the whole list.
    EXPECT_EQ(panel->res_heading()->text, "获得过的食材 (0/" + std::to_string(g.res_list.size() - 1) + ")");

    g.pass_record.best_score = 1080;
    g.pass_record.best_difficulty = 2;
    // Clears are summed over the styles, 2 + 1 = 3. Endings are merged: 圆满收队 is reached in two
    // styles but listed once.
    g.pass_record.style("最爱蘑菇")->pass_time = 2;
    g.pass_record.style("最爱蘑菇")->pass_end = {"圆满收队"};
    g.pass_record.style("春种秋收")->pass_time = 1;
    g.pass_record.style("春种秋收")->pass_end = {"荒地奇遇", "圆满收队"};
    g.pass_record.scp_got = {"狐萝卜", "超大杯"};
    g.pass_record.res_got = {"木屑菌"};
    panel->refresh();
    EXPECT_EQ(panel->records_label()->text,
              "历史最高分: 1080\n通关次数: 3\n最高通关难度: 2\n已达成结局: [圆满收队] [荒地奇遇] ");
    EXPECT_EQ(panel->scp_heading()->text, "获得过的藏品 (2/" + std::to_string(g.scp_list.size()) + ")");
    EXPECT_EQ(panel->res_heading()->text, "获得过的食材 (1/" + std::to_string(g.res_list.size() - 1) + ")");
}

TEST_F(MedalTest, CollectibleRecordSortsUnlockedObtainedRareFirst) {
    // Each key spells out the traits that decide its place, so a failure reads as the rule that
    // broke.
    auto scp = [](const char* key, int id, int level, bool locked) {
        Collectible c;
        c.key = key;
        c.id = id;
        c.level = level;
        c.locked = locked;
        return c;
    };
    const std::vector<Collectible> list{
        scp("locked, got", 1, 3, true),         scp("open, rare", 2, 2, false),         scp("open, got", 3, 0, false),
        scp("open, common, id 5", 5, 0, false), scp("open, common, id 4", 4, 0, false), scp("locked", 0, 1, true),
    };
    // Being open outranks everything: "locked, got" has the highest level, 3, and still comes
    // after all the open ones. Next, obtained goes before not obtained, then the higher level
    // first, and equal levels go by id, 4 before 5.
    const std::vector<std::string> want{"open, got",          "open, rare",  "open, common, id 4",
                                        "open, common, id 5", "locked, got", "locked"};
    EXPECT_EQ(MedalPanel::record_order(list, {"open, got", "locked, got"}), want);

    open();
    const auto icons = panel->scp_icons();
    ASSERT_EQ(icons.size(), global().scp_list.size());
    EXPECT_EQ(icons.front()->type, "record");
}

TEST_F(MedalTest, IngredientRecordMarksLockedAndUnseen) {
    Global& g = global();
    Ingredient* locked = nullptr;
    Ingredient* open_one = nullptr;
    for (Ingredient& r : g.res_list) {
        if (r.locked && !locked) locked = &r;
        if (!r.locked && !open_one) open_one = &r;
    }
    // Both kinds must exist in the catalog, or some of the tints below would never be tried.
    ASSERT_TRUE(locked && open_one);
    g.pass_record.res_got = {open_one->key};
    open();
    const auto icons = panel->res_icons();
    ASSERT_EQ(icons.size(), g.res_list.size());
    for (eng::Sprite* icon : icons) {
        // The icon's name carries the ingredient's key. The later comparison with open_one is by
        // pointer, so find_res has to return the entry inside res_list and not a copy.
        const Ingredient* r = g.find_res(icon->name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(icon->texture, url_list(r->category));
        EXPECT_EQ(icon->frame, r->index);
        // The lock is looked at first: locked is half-transparent black, obtained is full colour,
        // and open but never obtained is half-transparent grey.
        const eng::Color want = r->locked       ? eng::Color{0, 0, 0, 0.5f}
                                : r == open_one ? eng::Color{1, 1, 1, 1}
                                                : eng::Color{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(icon->tint, want) << r->key;
    }
}

TEST_F(MedalTest, SlidesInAndClosesForTheRecipeBook) {
    open();
    int exits = 0;
    auto conn = panel->exit_pressed.connect([&] { ++exits; });
    EXPECT_FALSE(panel->visible);
    panel->show = true;
    run(1.5);
    EXPECT_TRUE(panel->visible);
    EXPECT_NEAR(panel->position.y, RISING_PANEL.shown.y, 0.5);
    EXPECT_NEAR(panel->position.x, RISING_PANEL.shown.x, 1e-3);

    click(panel->exit_button());
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(global().vc_available);
    EXPECT_FALSE(panel->show);

    // The exit click closed the panel, so it is opened again to test the second way of closing.
    panel->show = true;
    frame();
    global().cur_ui_page = "recipe";
    frame();
    EXPECT_FALSE(panel->show);
    EXPECT_EQ(exits, 2);
    run(1.5);
    EXPECT_FALSE(panel->visible);
    EXPECT_GT(panel->position.y, RISING_PANEL.drawn_up_to);
}

// Every medal icon draws something of its own; with FF_SHOT_DIR set the panel is also
// written out as a picture to look at.
struct MedalPictureTest : test::DrawnFixture<MedalTest, 1152, 648> {
    // The drawn cell, coarsely: each sampled pixel's colour in steps of 1/8, -1 where blank.
    std::vector<int> picture(const eng::Sprite& s) {
        // Clearing to full transparency is what lets an untouched pixel be told from a drawn one
        // by its alpha.
        off.clear(eng::Color{0, 0, 0, 0});
        // The identity transform puts an uncentred 64 by 64 sprite at the origin, exactly over the
        // area sampled below.
        s.draw(off.canvas(), eng::Transform2D{{1, 0}, {0, 1}, {0, 0}}, eng::Color{});
        std::vector<int> out;
        for (int y = 0; y < 64; y += 2)
            for (int x = 0; x < 64; x += 2) {
                const eng::Color c = off.pixel(x, y);
                // Each channel becomes a step from 0 to 8 and takes one decimal digit, so channels
                // cannot run into each other: red 1, green 0.5, blue 0 gives 840.
                out.push_back(c.a < 0.5f ? -1 : int(c.r * 8) * 100 + int(c.g * 8) * 10 + int(c.b * 8));
            }
        return out;
    }
};

TEST_F(MedalPictureTest, EveryMedalHasItsOwnIcon) {
    std::vector<std::vector<int>> seen;
    for (const Medal& m : award_table()) {
        eng::Sprite s;
        s.texture = std::string(medal_sheet_url);
        s.hframes = medal_sheet_columns;
        s.vframes = medal_sheet_rows;
        s.frame = m.id;
        s.centered = false;
        s.size = {64, 64};
        auto px = picture(s);
        // Sampling every second pixel gives 32 * 32 = 1024 values. More than 200 of them must be
        // drawn, which rules out an empty or nearly empty cell.
        EXPECT_GT(std::count_if(px.begin(), px.end(), [](int v) { return v >= 0; }), 200) << m.key;
        seen.push_back(std::move(px));
    }
    // std::unique compares neighbours only, so equal pictures must be sorted next to each other
    // first. It returns the end only when it found no duplicates.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "two medals share a picture";

    if (const char* dir = std::getenv("FF_SHOT_DIR")) {
        // Fonts are loaded only for the full picture, since the icons checked above hold no text.
        ASSERT_TRUE(eng::fonts().init("")) << eng::fonts().error();
        Global& g = global();
        unlock({"拓荒奖章Ⅰ", "拓荒奖章Ⅱ", "拓荒奖章Ⅲ", "最爱蘑菇奖章", "珀可奖章"});
        g.pass_record.style("最爱蘑菇")->pass_time = 1;
        g.pass_record.style("最爱蘑菇")->pass_end = {"圆满收队"};
        g.pass_record.best_score = 1080;
        g.pass_record.best_difficulty = 2;
        g.pass_record.scp_got = {"狐萝卜", "超大杯", "珀可徽章"};
        g.pass_record.res_got = {g.res_list[0].key, g.res_list[1].key};
        open();
        panel->show = true;
        run(2);
        // With the card of one medal up, as a player hovering it sees it.
        MedalButton* hovered = panel->medal("拓荒奖章Ⅲ");
        point_at(hovered->global_position() + hovered->size / 2);
        hovered->mouse_entered.emit();
        frame();
        off.clear(eng::Color::rgb(0xE9D8B4));
        tree.draw(off.canvas());
        EXPECT_TRUE(off.save_png(std::string(dir) + "/medal_panel.png"));
        eng::fonts().shutdown();
    }
}

}  // namespace
}  // namespace ff::test
