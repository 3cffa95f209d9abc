// The wardrobe page: which outfits its grid lists and how, wearing one, the tooltip,
// the lock of a towel expedition, the glide, and the page in the camp's tent.
#include <gtest/gtest.h>

#include <vector>

#include "camp/avatar.hpp"
#include "camp/camp.hpp"
#include "catalog/outfits.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "home/character_illustration.hpp"
#include "home/outfit_button.hpp"
#include "home/wardrobe.hpp"
#include "shell/hover_panel.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

// Checks the wardrobe page, alone and inside the camp: what its grid lists, what pressing an
// outfit changes, the lock on the body tab and the glide. Availability is an outfit's num in
// global(), so tests set it before the grid is filled. make() builds the page out of view, which
// is enough to read it or emit signals, while shown() slides it in for tests that click. listed()
// turns the grid into strings, so order and greying are compared together.
struct WardrobeTest : test::GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        global().init();
    }
    static Wardrobe& make() { return *global().screen_holder().make_child<Wardrobe>(); }
    // Slid in, so the pointer finds it.
    Wardrobe& shown() {
        Wardrobe& w = make();
        w.show = true;
        run(1.0);
        return w;
    }
    // The result of find_cloth is used unchecked, so the slot and key must name an outfit in the
    // catalog.
    static void available(const char* slot, const char* key, int num) { global().find_cloth(slot, key)->num = num; }
    // The keys listed, in grid order; a trailing "-" marks a greyed one.
    static std::vector<std::string> listed(const Wardrobe& w) {
        std::vector<std::string> out;
        // Child 0 is skipped. The cast is unchecked, so each child after it has to be an
        // OutfitButton.
        for (size_t i = 1; i < w.grid()->child_count(); ++i) {
            auto* b = static_cast<const OutfitButton*>(w.grid()->child(i));
            out.push_back(b->key + (b->disabled ? "-" : ""));
        }
        return out;
    }
};

struct ListCase {
    const char* what;
    const char* slot;
    bool super_sfw;
    std::vector<std::pair<const char*, int>> nums;  // (key, num) set before the refresh
    std::vector<std::string> expected;
};

TEST_F(WardrobeTest, TheGridListsOrdinaryOutfitsAlwaysAndHiddenOnesOnlyOnceAvailable) {
    // Available outfits come first and greyed ones after them. In the unfiltered case below, 氤氲
    // therefore lands third, before the first greyed entry.
    const std::vector<std::string> body_ordinary_greyed{"洋装",    "野趣",      "春之颂-",   "隐狐-",      "无拘无束-",
                                                        "小锅盖-", "盐漠生活-", "岑舟制服-", "晴萼 FA062-"};
    const ListCase cases[] = {
        {"a fresh profile's bodies", "body", true, {}, body_ordinary_greyed},
        {"the filter lists no hidden outfit, even when available",
         "body",
         true,
         {{"光溜溜", 1}, {"氤氲", 1}, {"新装", 1}},
         body_ordinary_greyed},
        {"without the filter an available hidden outfit is listed",
         "body",
         false,
         {{"氤氲", 1}},
         {"洋装", "野趣", "氤氲", "春之颂-", "隐狐-", "无拘无束-", "小锅盖-", "盐漠生活-", "岑舟制服-", "晴萼 FA062-"}},
        {"the legs", "legs", true, {{"过膝袜", 1}}, {"光脚", "绒裤袜", "登山靴", "过膝袜"}},
        {"only the available hidden inner outfits", "inner", false, {{"肥皂泡泡", 1}}, {"棉质内搭", "肥皂泡泡"}},
        {"none of them with the filter", "inner", true, {{"肥皂泡泡", 1}, {"真空", 1}}, {"棉质内搭"}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The filter and the nums are set before the page is made and change_type() fills the
        // grid, so the list is built from them.
        global().super_sfw = c.super_sfw;
        for (auto [key, num] : c.nums) available(c.slot, key, num);
        Wardrobe& w = make();
        w.change_type(c.slot);
        EXPECT_EQ(listed(w), c.expected);
        TearDown();
    }
}

TEST_F(WardrobeTest, TabsShowTheShownSlotAtFullOpacity) {
    Wardrobe& w = shown();
    EXPECT_EQ(w.type, "head") << "a new page shows the head outfits";
    EXPECT_EQ(listed(w).size(), 18u);
    w.change_type("legs");
    for (const char* slot : {"body", "head", "legs", "inner"})
        EXPECT_FLOAT_EQ(w.tab(slot)->modulate.a, std::string(slot) == "legs" ? 1.f : 0.5f) << slot;
    // An unknown slot is ignored, and the page keeps the one it was showing.
    w.change_type("hat");
    EXPECT_EQ(w.type, "legs") << "no such slot";
    click(w.tab("inner"));
    EXPECT_EQ(w.type, "inner");
}

TEST_F(WardrobeTest, PressingAnAvailableOutfitWearsItAndAGreyedOneIsRefused) {
    Global& g = global();
    Wardrobe& w = shown();
    CharacterIllustration& il = *w.illustration();
    OutfitButton* worn = w.outfit("露营帽");
    EXPECT_TRUE(worn->mark()->visible);
    EXPECT_FALSE(w.outfit("发箍")->mark()->visible);
    EXPECT_EQ(worn->icon()->frame, 2);
    EXPECT_EQ(worn->icon()->texture, "art/outfits/head.svg");

    OutfitButton* unowned = w.outfit("晋阶");
    EXPECT_TRUE(unowned->disabled);
    EXPECT_FLOAT_EQ(unowned->icon()->self_modulate.a, 0.5f);
    click(unowned);
    frame();
    EXPECT_EQ(g.player_wearing["head"], "露营帽");

    // Wearing an outfit rebuilds the grid, so the buttons are looked up again from here on. `worn`
    // and `unowned` may no longer point at live buttons.
    click(w.outfit("发箍"));
    frame();
    EXPECT_EQ(g.player_wearing["head"], "发箍");
    EXPECT_TRUE(w.outfit("发箍")->mark()->visible) << "the grid was rebuilt around the new outfit";
    EXPECT_FALSE(w.outfit("露营帽")->mark()->visible);
    EXPECT_EQ(il.image_of("head"), 1);
    EXPECT_NE(w.worn_label()->text.find("[发箍]"), std::string::npos);
}

TEST_F(WardrobeTest, HoveringShowsTheNameAndFlavourText) {
    Wardrobe& w = make();
    OutfitButton* b = w.outfit("喀秋莎");
    // The tip is the key in brackets, a line break and the outfit's info. The source medal is part
    // of that info, set off by an empty line.
    const std::string tip = "[喀秋莎]\n" + global().find_cloth("head", "喀秋莎")->info;
    EXPECT_EQ(b->tip, tip);
    EXPECT_NE(tip.find("\n\n来源: [服务奖章Ⅰ]"), std::string::npos);
    b->mouse_entered.emit();
    EXPECT_EQ(global().tip_panel->text(), tip) << "greyed outfits still tell where they come from";
}

TEST_F(WardrobeTest, AnExpeditionStartedInATowelLocksTheBodyTab) {
    struct Case {
        bool in_game;
        const char* body;
        bool locked;
    };
    // Both conditions are needed: the second case has the outfit but no expedition, the third an
    // expedition but another outfit.
    for (const Case& c : {Case{true, "光溜溜", true}, Case{false, "光溜溜", false}, Case{true, "野趣", false}}) {
        SCOPED_TRACE(std::string(c.body) + (c.in_game ? " in an expedition" : " at home"));
        SetUp();
        // Set before make(), because no_cloth is read straight after the page is built.
        global().in_game = c.in_game;
        global().player_wearing["body"] = c.body;
        Wardrobe& w = make();
        EXPECT_EQ(w.no_cloth, c.locked);
        EXPECT_FALSE(w.cover()->visible) << "the head tab stays free";
        w.change_type("body");
        EXPECT_EQ(w.cover()->visible, c.locked);
        TearDown();
    }
}

TEST_F(WardrobeTest, ThePageAndHerIllustrationGlideInAndOut) {
    Wardrobe& w = make();
    EXPECT_FALSE(w.visible);
    w.show = true;
    // The page has to be visible from the first frame of the glide, not only on arrival.
    frame();
    EXPECT_TRUE(w.visible);
    run(2.0);
    EXPECT_NEAR(w.position.x, Wardrobe::SHOWN_POSITION.x, 0.5);
    EXPECT_NEAR(w.position.y, 20, 0.01);
    EXPECT_NEAR(w.illustration()->position.x, -575, 0.5);
    EXPECT_NEAR(w.illustration()->position.y, 500, 0.01);
    w.show = false;
    run(2.0);
    // The page leaves to the right and ends at 1187, past the 1150 up to which it is drawn. Her
    // illustration leaves to the left, from -575 to -1575, and neither changes its height on the
    // way in.
    EXPECT_NEAR(w.position.x, 737 + 450, 0.5);
    EXPECT_NEAR(w.illustration()->position.x, -1575, 0.5);
    EXPECT_FALSE(w.visible) << "drawn only while x is at most 1150";
}

// Adds a camp to the wardrobe fixture. The style is set before init() runs a second time, so that
// init() sees it, and the camp is built last, over that state. screen_holder takes ownership of
// the camp, and `camp` only points to it.
struct CampWardrobeTest : WardrobeTest {
    Camp* camp = nullptr;
    void SetUp() override {
        WardrobeTest::SetUp();
        global().style = "头号顾客";
        global().init();
        camp = global().screen_holder().add_child(std::make_unique<Camp>());
    }
};

TEST_F(CampWardrobeTest, TheTentsWardrobeDressesTheAvatarAndLeavesByItsButton) {
    camp->ui_clothes_open();
    EXPECT_FALSE(camp->hint->visible) << "her illustration stands there";
    run(1.0);
    click(camp->clothes_page->tab("body"));
    click(camp->clothes_page->outfit("洋装"));
    frame();
    EXPECT_EQ(camp->player->body, "洋装");
    // The illustration names this slot "cloth", while the wardrobe and player_wearing call it
    // "body".
    EXPECT_EQ(camp->clothes_page->illustration()->image_of("cloth"), 1);

    click(camp->clothes_page->exit_button());
    EXPECT_FALSE(camp->clothes_page->show);
    EXPECT_FALSE(camp->acting);
    // The hint is back right after the click, without waiting for the page to glide out.
    EXPECT_TRUE(camp->hint->visible);
}

}  // namespace
}  // namespace ff
