// 棠絮's illustration: which picture each layer shows for an outfit, the run of
// expressions through a battle, and the per-frame overlays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "battle/foxfire.hpp"
#include "catalog/outfits.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/scene/sprite.hpp"
#include "home/character_illustration.hpp"
#include "tests/battle/battle_fixture.hpp"
#include "tests/game_fixture.hpp"

namespace ff {
namespace {

// Dresses her through the profile and builds an illustration from it, then reads back which
// numbered picture each layer holds. The order matters: an illustration takes the outfit when it
// is made, so dress() comes before make(), or else change_clothes or wear() must follow for the
// new outfit to reach it.
struct IllustrationTest : test::GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        global().init();
    }
    // The node is a child of the screen holder, not of the test. A loop that makes one per row
    // calls free() at the end of the row, and the reference must not be used after that.
    static CharacterIllustration& make(bool cooking = false) {
        return *global().screen_holder().make_child<CharacterIllustration>(cooking);
    }
    // Replaces the whole map, so nothing from an earlier row stays on. It only writes the profile
    // and emits no signal.
    static void dress(const char* body, const char* head, const char* legs, const char* inner) {
        global().player_wearing = {{"body", body}, {"head", head}, {"legs", legs}, {"inner", inner}};
    }
};

// Picture numbers start at 0, so -1 can't be mistaken for one.
constexpr int HIDDEN = -1;

struct LookCase {
    const char* what;
    const char* body;
    const char* head;
    const char* legs;
    const char* inner;
    bool sfw;
    bool cooking;
    int head_image, hair, inner_image, legs_image, cloth;  // HIDDEN for a hidden layer
    // The two arms are compared by picture number alone, with no look at whether they are visible,
    // so HIDDEN has no meaning in these columns.
    int arml, armr;
    bool glow;
};

// In these rows the glow comes exactly where the cloth layer is hidden and the inner is 真空: the
// swimsuit over 真空 has cloth 11 and no glow, the new clothes over cotton have an inner picture and
// no glow. Cooking sets the arms to 3 and 2 whatever she wears, so the towel's 1 and 1 give way to
// it.
const LookCase LOOKS[] = {
    {"the usual", "野趣", "露营帽", "登山靴", "棉质内搭", true, false, 2, 1, 1, 2, 2, 2, 2, false},
    {"loose hair needs no head layer", "洋装", "散发", "绒裤袜", "棉质内搭", true, false, HIDDEN, 0, 1, 1, 1, 2, 2,
     false},
    {"bare feet hide the legs", "隐狐", "头巾", "光脚", "棉质内搭", true, false, 3, 0, 1, HIDDEN, 5, 2, 2, false},
    {"the swimsuit forces inner image 4", "晴萼 FA062", "发箍", "过膝袜", "棉质内搭", true, false, 1, 1, 4, 3, 11, 2, 2,
     false},
    {"the swimsuit over the bare inner", "晴萼 FA062", "发箍", "过膝袜", "真空", true, false, 1, 1, 4, 3, 11, 2, 2,
     false},
    {"the towel", "光溜溜", "散发", "光脚", "真空", true, false, HIDDEN, 0, 0, HIDDEN, HIDDEN, 1, 1, true},
    {"the new clothes over the cotton", "新装", "露营帽", "登山靴", "棉质内搭", true, false, 2, 1, 1, 2, HIDDEN, 0, 0,
     false},
    {"the new clothes with nothing under", "新装", "散发", "光脚", "真空", true, false, HIDDEN, 0, 0, HIDDEN, HIDDEN, 0,
     0, true},
    {"contact lenses are only glasses with the filter on", "岑舟制服", "隐形眼镜", "登山靴", "棉质内搭", true, false,
     10, 1, 1, 2, 10, 2, 2, false},
    {"contact lenses with the filter off", "岑舟制服", "隐形眼镜", "登山靴", "真空", false, false, 10, 1, 0, 2, HIDDEN,
     0, 0, true},
    {"cooking holds the ladle", "野趣", "露营帽", "登山靴", "棉质内搭", true, true, 2, 1, 1, 2, 2, 3, 2, false},
    {"cooking holds the ladle in a towel too", "光溜溜", "散发", "光脚", "真空", true, true, HIDDEN, 0, 0, HIDDEN,
     HIDDEN, 3, 2, true},
};

TEST_F(IllustrationTest, EachLayerShowsThePictureOfTheOutfit) {
    for (const LookCase& c : LOOKS) {
        SCOPED_TRACE(c.what);
        global().sfw = c.sfw;
        dress(c.body, c.head, c.legs, c.inner);
        CharacterIllustration& il = make(c.cooking);
        // Reads a hidden layer as HIDDEN whatever picture number it still holds, so one comparison
        // covers both visibility and picture.
        auto shown = [&il](const char* layer) { return il.layer(layer)->visible ? il.image_of(layer) : HIDDEN; };
        EXPECT_EQ(shown("head"), c.head_image);
        EXPECT_EQ(shown("hair"), c.hair);
        EXPECT_EQ(shown("inner"), c.inner_image);
        EXPECT_EQ(shown("legs"), c.legs_image);
        EXPECT_EQ(shown("cloth"), c.cloth);
        EXPECT_EQ(shown("arm"), c.cloth) << "the sleeves go with the body outfit";
        EXPECT_EQ(il.image_of("arml"), c.arml);
        EXPECT_EQ(il.image_of("armr"), c.armr);
        EXPECT_EQ(il.layer("glow")->visible, c.glow);
        // Ties the number to the file that is drawn: hair 1 must give hair1.svg in her folder.
        EXPECT_EQ(il.layer("hair")->texture, "art/character/tangxu/hair" + std::to_string(c.hair) + ".svg");
        il.free();
    }
}

TEST_F(IllustrationTest, HairHangsLooseOnlyUnderTheOpenHeadOutfits) {
    // Six of the eighteen head outfits leave the hair loose, picture 0; the others tie it up,
    // picture 1. The count at the end makes a newly added head outfit fail here until someone
    // decides which kind it is.
    const std::set<std::string> loose{"散发", "头巾", "春之颂(帽)", "狂欢假面", "坍缩之眼", "喀秋莎"};
    int head_outfits = 0;
    for (const Outfit& o : outfit_table()) {
        if (o.slot != "head") continue;
        ++head_outfits;
        SCOPED_TRACE(o.key);
        dress("野趣", o.key.c_str(), "登山靴", "棉质内搭");
        CharacterIllustration& il = make();
        EXPECT_EQ(il.image_of("hair"), loose.count(o.key) ? 0 : 1);
        il.free();
    }
    EXPECT_EQ(head_outfits, 18);
}

TEST_F(IllustrationTest, TheLayerFolderIsTheCharacterSetting) {
    CharacterIllustration& il = make();
    il.character = "xiaopo";
    // The paths were already built when she was made, so the new folder shows only after dressing
    // again. The 2 in cloth2 comes from the outfit, which stays the same; glow has no number.
    il.wear();
    EXPECT_EQ(il.layer("cloth")->texture, "art/character/xiaopo/cloth2.svg");
    EXPECT_EQ(il.layer("glow")->texture, "art/character/xiaopo/glow.svg");
}

// Eyes after each moment: the dressing counted one happy moment already.
TEST_F(IllustrationTest, CookedPiecesBrightenTheEyesFromTheThirdAndHitsSadden) {
    CharacterIllustration& il = make();
    EXPECT_EQ(il.happyness, 1);
    struct Step {
        bool hit;
        int eyes, mouth, happyness;
    };
    // A cooked piece adds 1 up to 3, a hit takes 2. The eyes go by the count as the moment finds
    // it: the second piece raises 2 to 3 and still gives eyes 2, the third finds 3 and gives eyes
    // 0. Likewise the hit from -1 to -3 gives eyes 3, and the next one finds -3, leaves it there
    // and gives eyes 1.
    const Step steps[] = {
        {false, 2, 1, 2},  {false, 2, 1, 3}, {false, 0, 1, 3}, {false, 0, 1, 3},  // pieces cooked
        {true, 3, 3, 1},   {true, 3, 3, -1}, {true, 3, 3, -3}, {true, 1, 3, -3},  // hits
        {false, 2, 1, -2},                                                        // and a piece again
    };
    // One illustration goes through the whole table, so each row builds on the count left by the
    // one before; the index in the trace tells which step failed first.
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        // A hit is a direct call, while a cooked piece arrives through the global signal, which
        // also proves that the illustration listens to it.
        if (s.hit) il.sad();
        else global().fight_cooked.emit();
        EXPECT_EQ(il.image_of("eyes"), s.eyes);
        EXPECT_EQ(il.image_of("mouth"), s.mouth);
        EXPECT_EQ(il.happyness, s.happyness);
    }
}

TEST_F(IllustrationTest, UndressedSheStartsSadAndSinksNoLowerThanMinusFour) {
    dress("光溜溜", "散发", "光脚", "真空");
    CharacterIllustration& il = make();
    // Dressing counts as a sad moment here, where it was a happy one in the usual clothes: -2
    // instead of 1.
    EXPECT_EQ(il.happyness, -2);
    EXPECT_EQ(il.image_of("eyes"), 3);
    il.sad();
    EXPECT_EQ(il.happyness, -4);
    il.sad();
    EXPECT_EQ(il.happyness, -4);
    EXPECT_EQ(il.image_of("eyes"), 1);
    // Seven steps of 1 bring -4 up to 3. The seventh finds the count at 2, so the eyes are still
    // 3; only the eighth finds it at 3 and changes them.
    for (int n = 0; n < 7; ++n) il.happy();
    EXPECT_EQ(il.happyness, 3);
    EXPECT_EQ(il.image_of("eyes"), 3);
    il.happy();
    EXPECT_EQ(il.happyness, 3);
    EXPECT_EQ(il.image_of("eyes"), 1) << "the brighter eyes of an undressed moment";
}

TEST_F(IllustrationTest, TheExpressionRestsOneSecondAfterTheLastMoment) {
    CharacterIllustration& il = make();
    // The dressing starts a second that would end at 1.0. The hit at 0.6 moves the end to 1.6, so
    // the sad mouth is still there at 1.2 and gone at 1.7.
    run(0.6);
    il.sad();
    run(0.6);
    EXPECT_EQ(il.image_of("mouth"), 3) << "the hit restarted the second";
    run(0.5);
    EXPECT_EQ(il.image_of("face"), 0);
    EXPECT_EQ(il.image_of("mouth"), 0);
    EXPECT_EQ(il.image_of("eyes"), 2);

    dress("新装", "散发", "光脚", "棉质内搭");
    // dress() only changes the profile; this signal makes the illustration put the clothes on.
    // That is a moment of its own, so another second has to pass before the resting face of the
    // undressed look shows.
    global().change_clothes.emit();
    run(1.1);
    EXPECT_EQ(il.image_of("face"), 1);
    EXPECT_EQ(il.image_of("mouth"), 2);
    EXPECT_EQ(il.image_of("eyes"), 3);
    EXPECT_EQ(il.image_of("arml"), 0);
}

TEST_F(IllustrationTest, OverlaysFollowTheBossTheBrainAndTheFoam) {
    Global& g = global();
    CharacterIllustration& il = make();
    // The overlays are worked out per frame, so each change to the globals below needs a frame
    // before it can be read.
    frame();
    EXPECT_EQ(il.layer("bug")->self_modulate.a, 0.f);
    EXPECT_EQ(il.layer("cloth")->self_modulate.a, 1.f);
    EXPECT_FALSE(il.layer("ew")->visible);
    EXPECT_FALSE(il.layer("bubble")->visible);

    // The first boss swaps the cloth and its sleeves for the bug layer. The swap is done through
    // alpha and not through visible, so that is what the checks read; with boss 2 the bug layer is
    // gone again.
    g.boss = 1;
    frame();
    EXPECT_EQ(il.layer("bug")->self_modulate.a, 1.f);
    EXPECT_EQ(il.layer("cloth")->self_modulate.a, 0.f);
    EXPECT_EQ(il.layer("arm")->self_modulate.a, 0.f);
    g.boss = 2;
    frame();
    EXPECT_EQ(il.layer("bug")->self_modulate.a, 0.f);

    // The plotting face needs all three: a battle, the brain and a charge.
    g.find_scp("外置大脑")->num = 1;
    g.skill_charge = 1;
    frame();
    EXPECT_FALSE(il.layer("ew")->visible) << "not fighting";
    g.fighting = true;
    frame();
    EXPECT_TRUE(il.layer("ew")->visible);
    for (const char* n : {"face", "mouth", "eyes"}) EXPECT_FALSE(il.layer(n)->visible) << n;
    // Taking away one of the three conditions is enough to bring the ordinary face back.
    g.skill_charge = 0;
    frame();
    EXPECT_FALSE(il.layer("ew")->visible);
    EXPECT_TRUE(il.layer("eyes")->visible);

    g.emit_change_clothes("inner", "肥皂泡泡");
    frame();
    EXPECT_TRUE(il.layer("bubble")->visible);
}

// Every picture the outfit table and the expressions need is drawn, and the undressed
// looks are covered: a new outfit without its layers would show nothing or a loud square.
struct IllustrationPictureTest
    : test::DrawnFixture<IllustrationTest, int(CharacterIllustration::CANVAS.x), int(CharacterIllustration::CANVAS.y)> {
    // Pixels a layer paints over a blank picture, in a box of the picture (all of it by default).
    int inked(const eng::Sprite& layer, eng::Rect box = {{0, 0}, CharacterIllustration::CANVAS}) {
        // Cleared to fully transparent, so whatever alpha is found afterwards was painted by this
        // one layer and not left by the last.
        off.clear(eng::Color{0, 0, 0, 0});
        // The node stands at the anchor: each layer lands on its box of the portrait.
        layer.draw(off.canvas(), eng::Transform2D{{1, 0}, {0, 1}, CharacterIllustration::ANCHOR}, eng::Color{});
        // Samples every second pixel both ways, so a filled box 80 by 110 counts 40 * 55 = 2200. A
        // caller comparing with an area has to halve its sides too.
        int n = 0;
        for (int y = int(box.pos.y); y < int(box.pos.y + box.size.y); y += 2)
            for (int x = int(box.pos.x); x < int(box.pos.x + box.size.x); x += 2)
                if (off.pixel(x, y).a > 0.5f) ++n;
        return n;
    }
};

TEST_F(IllustrationPictureTest, EveryOutfitDrawsOnItsLayers) {
    // The layers on which an outfit must leave ink. 散发 is drawn by the hair alone, and 光脚 and 真空
    // have no picture, so their empty lists skip the checks.
    auto layers_of = [](const Outfit& o) -> std::vector<const char*> {
        if (o.slot == "body") return {"cloth"};
        if (o.slot == "head")
            return o.key == "散发" ? std::vector<const char*>{"hair"} : std::vector<const char*>{"head", "hair"};
        if (o.slot == "legs") return o.key == "光脚" ? std::vector<const char*>{} : std::vector<const char*>{"legs"};
        return o.key == "真空" ? std::vector<const char*>{} : std::vector<const char*>{"inner"};
    };
    for (const Outfit& o : outfit_table()) {
        SCOPED_TRACE(o.key);
        // Starts again from the default clothes, so that only the outfit under test differs and
        // the one from the last round is off.
        global().player_wearing = default_player_wearing();
        global().player_wearing[o.slot] = o.key;
        CharacterIllustration& il = make();
        for (const char* name : layers_of(o)) {
            // The towel and the new clothes are worn without a cloth layer: their own picture still exists.
            EXPECT_TRUE(eng::vfs().exists(il.layer(name)->texture)) << name;
            if (il.layer(name)->visible) {
                EXPECT_GT(inked(*il.layer(name)), 0) << name;
            }
        }
        il.free();
    }
}

// Every picture the arms and expressions need exists, is its layer's box in size and
// draws nothing on the box's edge (except where the box meets the portrait's own edge):
// ink there would be cut off.
TEST_F(IllustrationPictureTest, EveryPictureFitsItsLayersBox) {
    // The second value is a count, so the names run from 0 to one less: legs 4 means legs0 to
    // legs3. cloth and arm have the same count because the sleeves share the body outfit's number.
    const std::pair<const char*, int> numbered[] = {{"head", 18},  {"hair", 2}, {"inner", 5}, {"legs", 4},
                                                    {"cloth", 12}, {"arm", 12}, {"arml", 4},  {"armr", 3},
                                                    {"face", 2},   {"eyes", 4}, {"mouth", 4}};
    std::vector<std::pair<std::string, std::string>> pictures;  // layer, path
    for (auto [layer, count] : numbered)
        for (int n = 0; n < count; ++n)
            pictures.emplace_back(layer, "art/character/tangxu/" + std::string(layer) + std::to_string(n) + ".svg");
    for (const char* layer : {"light", "body", "bug", "ew", "bubble", "glow"})
        pictures.emplace_back(layer, "art/character/tangxu/" + std::string(layer) + ".svg");

    const eng::Vec2 whole = CharacterIllustration::CANVAS;
    for (const auto& [layer, path] : pictures) {
        SCOPED_TRACE(path);
        // Dereferenced without a check, so a layer added to the lists above must be one that
        // box_of knows.
        const eng::Rect box = *CharacterIllustration::box_of(layer);
        const eng::Texture* t = off.canvas().texture(path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(off.canvas().texture_size(t), box.size);
        eng::Sprite s;
        s.texture = path;
        // With the corner as origin and no offset, pixel (x, y) of the target is pixel (x, y) of
        // the picture, which the edge checks below rely on.
        s.centered = false;
        s.size = box.size;
        off.clear(eng::Color{0, 0, 0, 0});
        s.draw(off.canvas(), eng::Transform2D{{1, 0}, {0, 1}, {0, 0}}, eng::Color{});
        const int w = int(box.size.x), h = int(box.size.y);
        // A lower bar than the 0.5 used for counting ink: even a faint, smoothed edge would show
        // as a cut.
        auto inked = [&](int x, int y) { return off.pixel(x, y).a > 0.1f; };
        // The rows at the top and bottom. A box from y 0 to 300 may have ink in row 0, where the
        // portrait itself ends, but row 299 must be blank.
        for (int x = 0; x < w; ++x) {
            if (box.pos.y > 0) {
                EXPECT_FALSE(inked(x, 0)) << "top edge at x " << x;
            }
            if (box.end().y < whole.y) {
                EXPECT_FALSE(inked(x, h - 1)) << "bottom edge at x " << x;
            }
        }
        for (int y = 0; y < h; ++y) {
            if (box.pos.x > 0) {
                EXPECT_FALSE(inked(0, y)) << "left edge at y " << y;
            }
            if (box.end().x < whole.x) {
                EXPECT_FALSE(inked(w - 1, y)) << "right edge at y " << y;
            }
        }
    }
}

TEST_F(IllustrationPictureTest, UndressedLooksAreCoveredOverTheTorso) {
    // Her torso from the chest down to the hips, in the picture's coordinates.
    const eng::Rect torso{{160, 340}, {80, 110}};
    // Halved on both sides to match the sampling in inked: 40 * 55 = 2200 points, of which more
    // than 1980 must be covered.
    const int whole = int(torso.size.x / 2) * int(torso.size.y / 2);
    struct Case {
        const char* body;
        const char* inner;
        const char* cover;  // the layer that hides her
    };
    // Without an inner the glow does the covering. With one there is no glow to count on, so the
    // left arm's picture has to do it for 光溜溜, and the inner's own picture for 新装.
    for (const Case& c :
         {Case{"光溜溜", "真空", "glow"}, Case{"新装", "真空", "glow"}, Case{"光溜溜", "棉质内搭", "arml"},
          Case{"新装", "拥抱自然", "inner"}, Case{"新装", "肥皂泡泡", "inner"}, Case{"新装", "最终防线", "inner"}}) {
        SCOPED_TRACE(std::string(c.body) + " " + c.inner);
        dress(c.body, "散发", "光脚", c.inner);
        CharacterIllustration& il = make();
        EXPECT_TRUE(il.nude);
        ASSERT_TRUE(il.layer(c.cover)->visible);
        EXPECT_GT(inked(*il.layer(c.cover), torso), whole * 9 / 10) << c.cover << " leaves her torso showing";
        il.free();
    }
}

// Uses a real battle, to check that the foxfire and the illustration are wired to each other.
struct BattleIllustrationTest : test::BattleFixture {};

TEST_F(BattleIllustrationTest, TheFoxfireSaddensAndLightsHerAndCookedPiecesCheerHer) {
    Battle& b = bare();
    CharacterIllustration& il = *b.illustration;
    EXPECT_TRUE(il.cooking);
    EXPECT_EQ(il.image_of("arml"), 3);
    // Compared with the count found here, since dressing has already moved it from its start.
    const int before = il.happyness;
    b.foxfire->sad();
    EXPECT_EQ(il.happyness, before - 2);
    EXPECT_EQ(il.image_of("mouth"), 3);
    global().fight_cooked.emit();
    EXPECT_EQ(il.image_of("mouth"), 1);

    // The foxfire passes its light on to the illustration, where it becomes the layer's alpha: 0.8
    // * 0.5 = 0.4. Set directly to 3.0 below, it stops at 1.
    b.foxfire->set_light(0.8 * 0.5);
    EXPECT_FLOAT_EQ(il.layer("light")->self_modulate.a, 0.4f);
    il.set_light(3.0);
    EXPECT_FLOAT_EQ(il.layer("light")->self_modulate.a, 1.0f);
}

}  // namespace
}  // namespace ff
