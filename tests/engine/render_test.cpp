#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/picture_cache.hpp"
#include "engine/render/text.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"

using namespace eng;

namespace {

struct RenderTest : ::testing::Test {
    static void SetUpTestSuite() {
        // The engine's own test pictures, not the game's.
        ASSERT_TRUE(vfs().init_with_base(FF_SOURCE_DIR "/tests/engine/assets", FF_BINARY_DIR "/render_test_user"))
            << vfs().error();
        ASSERT_TRUE(fonts().init("")) << fonts().error();
    }
    static void TearDownTestSuite() { fonts().shutdown(); }
    void SetUp() override {
        ASSERT_TRUE(off.ok());
        off.clear(Color{1, 1, 1, 1});
        logged_lines().clear();
    }
    bool is_white(int x, int y) { return off.pixel(x, y) == Color(1, 1, 1, 1); }
    bool inked(Rect r) {
        for (int y = static_cast<int>(r.pos.y); y < static_cast<int>(r.end().y); ++y)
            for (int x = static_cast<int>(r.pos.x); x < static_cast<int>(r.end().x); ++x)
                if (!is_white(x, y)) return true;
        return false;
    }
    void draw(const Node& n) { n.draw(*canvas, n.transform(), Color{}); }

    OffscreenCanvas off{200, 120};
    SdlCanvas* canvas = &off.canvas();
};

// Every pixel of a 200 x 120 canvas, row by row.
std::vector<Color> pixels(OffscreenCanvas& c) {
    std::vector<Color> px;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) px.push_back(c.pixel(x, y));
    return px;
}

float area(std::span<const Vec2> p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].cross(p[(i + 1) % p.size()]);
    return a / 2;
}

TEST(Triangulation, CoversThePolygonExactlyOnce) {
    struct Case {
        const char* name;
        std::vector<Vec2> pts;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"L shape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}},
        {"L shape other winding", {{0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}, {0, 0}}},
        {"arrow", {{0, 0}, {10, 5}, {0, 10}, {3, 5}}},
        {"star", {{5, 0}, {6, 4}, {10, 4}, {7, 6}, {8, 10}, {5, 7}, {2, 10}, {3, 6}, {0, 4}, {4, 4}}},
        {"comb", {{0, 0}, {9, 0}, {9, 9}, {7, 9}, {7, 3}, {5, 3}, {5, 9}, {3, 9}, {3, 3}, {1, 3}, {1, 9}, {0, 9}}},
    };
    for (const auto& c : cases) {
        std::vector<int> idx;
        triangulate_polygon(c.pts, idx);
        ASSERT_EQ(idx.size(), (c.pts.size() - 2) * 3) << c.name;
        // Every triangle turns the polygon's way and the areas add up: nothing outside,
        // nothing twice, nothing left out.
        float sum = 0, want = area(c.pts);
        for (size_t i = 0; i < idx.size(); i += 3) {
            Vec2 t[3] = {c.pts[idx[i]], c.pts[idx[i + 1]], c.pts[idx[i + 2]]};
            float a = area(t);
            EXPECT_GT(a * want, 0) << c.name << " triangle " << i / 3;
            sum += a;
        }
        EXPECT_NEAR(sum, want, 1e-3f) << c.name;
    }
}

TEST_F(RenderTest, ConcavePolygonLeavesItsNotchEmpty) {
    const Vec2 l_shape[] = {{10, 10}, {110, 10}, {110, 50}, {50, 50}, {50, 110}, {10, 110}};
    canvas->fill_polygon(l_shape, {}, Color::rgb(0x2F8C8C));
    EXPECT_FALSE(is_white(100, 20));  // the arm along the top
    EXPECT_FALSE(is_white(20, 100));  // the arm down the side
    EXPECT_TRUE(is_white(80, 80));    // the notch
    EXPECT_TRUE(is_white(150, 20));   // outside
}

TEST_F(RenderTest, ClipKeepsDrawingInside) {
    Rect clip{{0, 0}, {50, 50}};
    canvas->set_clip(&clip);
    const Vec2 box[] = {{0, 0}, {200, 0}, {200, 120}, {0, 120}};
    canvas->fill_polygon(box, {}, Color::rgb(0xE0643C));
    canvas->set_clip(nullptr);
    EXPECT_FALSE(is_white(25, 25));
    EXPECT_TRUE(is_white(75, 25));
    EXPECT_TRUE(is_white(25, 75));
}

TEST_F(RenderTest, MissingPictureIsReportedOnceAndShownAsPlaceholder) {
    Sprite s;
    s.texture = "art/test/no_such_picture.png";
    s.position = {40, 40};
    for (int i = 0; i < 3; ++i) draw(s);
    EXPECT_EQ(canvas->texture("art/test/no_such_picture.png"), nullptr);
    int mentions = 0;
    for (auto& l : logged_lines()) mentions += l.find("art/test/no_such_picture.png") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(off.pixel(48, 32), Color::rgb(0xFF00FF));  // inside the placeholder, off its cross
}

TEST_F(RenderTest, SvgLoadsAtItsOwnSizeAndFramesCutTheSheet) {
    const Texture* t = canvas->texture("art/test/fox_mask.svg");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(canvas->texture_size(t), (Vec2{64, 64}));

    Sprite s;
    s.hframes = 4;
    s.vframes = 2;
    struct Case {
        int frame;
        Rect want;
    };
    const Case cases[] = {{0, {{0, 0}, {16, 32}}},
                          {5, {{16, 32}, {16, 32}}},
                          {7, {{48, 32}, {16, 32}}},
                          {99, {{48, 32}, {16, 32}}},
                          {-3, {{0, 0}, {16, 32}}}};
    for (auto& c : cases) {
        s.frame = c.frame;
        Rect r = s.frame_rect({64, 64});
        EXPECT_EQ(r.pos, c.want.pos) << "frame " << c.frame;
        EXPECT_EQ(r.size, c.want.size) << "frame " << c.frame;
    }
}

// A picture met again, by another canvas or another run, is copied from the folder and
// shows the same pixels; a damaged copy is passed over, drawn anew and replaced.
TEST_F(RenderTest, RasterizedPicturesAreKeptBetweenRuns) {
    namespace fs = std::filesystem;
    const std::string dir = FF_BINARY_DIR "/render_test_pictures";
    fs::remove_all(dir);
    auto draw_fox = [&] {
        OffscreenCanvas c{64, 64};
        c.canvas().set_picture_cache(dir);
        c.clear(Color{1, 1, 1, 1});
        Sprite s;
        s.texture = "art/test/fox_mask.svg";
        s.centered = false;
        s.draw(c.canvas(), s.transform(), Color{});
        std::vector<Color> px;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) px.push_back(c.pixel(x, y));
        return px;
    };
    const auto first = draw_fox();
    auto kept = [&] {
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
        return files;
    };
    ASSERT_EQ(kept().size(), 1u);
    const fs::path file = kept()[0];
    const auto size = fs::file_size(file);
    EXPECT_EQ(draw_fox(), first);
    for (const char* damage : {"short", "FFPX1 but not a picture at all"}) {
        SCOPED_TRACE(damage);
        std::ofstream(file, std::ios::trunc) << damage;
        EXPECT_EQ(draw_fox(), first);
        EXPECT_EQ(fs::file_size(file), size);
    }
    // And it is the kept copy that is shown: pixels changed in it show.
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size - 4 * 64 * 32));
        f << std::string(4 * 64, '\0');
    }
    EXPECT_NE(draw_fox(), first);
    fs::remove_all(dir);
}

// Layers composed into one picture show the very pixels they show drawn one by one; a
// later canvas meeting the same key and the same source files reads the picture back
// instead of drawing, and another key is drawn anew.
TEST_F(RenderTest, ComposedPictureShowsItsLayersAndIsKeptBetweenRuns) {
    namespace fs = std::filesystem;
    const std::string dir = FF_BINARY_DIR "/render_test_composed";
    fs::remove_all(dir);
    const std::vector<std::string> sources = {"art/test/solid_tile.svg", "art/test/fox_mask.svg"};
    auto layers = [&](Canvas& c) {
        Sprite tile, fox;
        tile.texture = sources[0];
        tile.position = {50.5f, 40};
        fox.texture = sources[1];
        fox.position = {70, 52.25f};
        tile.draw(c, tile.transform(), Color{1, 1, 1, 0.6f});
        fox.draw(c, fox.transform(), Color{1, 1, 1, 1});
    };
    off.clear(Color{0, 0, 0, 1});
    layers(*canvas);
    const auto one_by_one = pixels(off);

    int drawn = 0;
    auto show = [&](const char* key) {
        OffscreenCanvas c{200, 120};
        c.canvas().set_picture_cache(dir);
        c.clear(Color{1, 1, 1, 1});
        const Texture* t = c.canvas().compose("composed/test", key, sources, {200, 120}, [&](Canvas& on) {
            ++drawn;
            layers(on);
        });
        EXPECT_NE(t, nullptr);
        Sprite s;
        s.texture = "composed/test";
        s.centered = false;
        s.draw(c.canvas(), s.transform(), Color{});
        return pixels(c);
    };
    EXPECT_EQ(show("first"), one_by_one);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(show("first"), one_by_one);
    EXPECT_EQ(drawn, 1);
    show("second");
    EXPECT_EQ(drawn, 2);
    fs::remove_all(dir);
}

// Past the budget the picture drawn longest ago goes, whenever it was drawn, and comes
// back when drawn again; the picture in hand stays, and so does one made by code, which
// has no file to come back from.
TEST_F(RenderTest, PicturesGiveWayPastTheBudget) {
    const uint8_t red[4 * 4 * 4] = {255, 0, 0, 255};
    canvas->add_image("code/red", 4, 4, red);
    const Texture* fox = canvas->texture("art/test/fox_mask.svg");
    ASSERT_NE(fox, nullptr);
    const size_t fox_bytes = canvas->picture_bytes();
    canvas->set_picture_budget(fox_bytes);  // room for the fox alone
    const uint64_t loads = canvas->picture_loads();
    const uint64_t serial = canvas->serial();
    ASSERT_NE(canvas->texture("art/test/solid_tile.svg"), nullptr);
    EXPECT_EQ(canvas->picture_bytes(), size_t{40 * 40 * 4});  // the fox went, though drawn this frame
    EXPECT_NE(canvas->serial(), serial);                      // and nodes holding it look again
    ASSERT_NE(canvas->texture("art/test/fox_mask.svg"), nullptr);
    EXPECT_EQ(canvas->picture_loads(), loads + 2);
    EXPECT_EQ(canvas->picture_bytes(), fox_bytes);
    EXPECT_EQ(canvas->texture_size(canvas->texture("code/red")), (Vec2{4, 4}));
}

// A large sheet drawn a cell at a time keeps only the cells drawn, and shows the very
// pixels the whole picture would: upright, scaled, turned, flipped, faded and outlined.
TEST_F(RenderTest, SheetCellsShowWhatTheWholeSheetWould) {
    struct Case {
        const char* what;
        int frame;
        float turn;
        Vec2 size;
        bool flip;
        float alpha;
        float outline;
    };
    const Case cases[] = {
        {"scaled", 0, 0, {100, 100}, false, 1, 0},   {"unscaled", 1, 0, {}, false, 1, 0},
        {"turned", 2, 0.6f, {90, 90}, false, 1, 0},  {"flipped", 3, 0, {80, 80}, true, 1, 0},
        {"faded", 1, 0, {100, 100}, false, 0.5f, 0}, {"outlined", 0, 0, {100, 100}, false, 1, 3},
    };
    auto draw_sheet = [](OffscreenCanvas& c, const Case& k) {
        Sprite s;
        s.texture = "art/test/sheet.svg";
        s.hframes = 4;
        s.frame = k.frame;
        s.size = k.size;
        s.position = {100, 60};
        s.rotation = k.turn;
        s.flip_h = k.flip;
        s.tint = Color{1, 1, 1, k.alpha};
        s.outline_size = k.outline;
        s.outline_color = Color::rgb(0x0000FF);
        c.clear(Color{1, 1, 1, 1});
        s.draw(c.canvas(), s.transform(), Color{});
        return pixels(c);
    };
    OffscreenCanvas whole(200, 120);
    ASSERT_TRUE(whole.ok());
    Sprite all;
    all.texture = "art/test/sheet.svg";
    all.draw(whole.canvas(), all.transform(), Color{});  // drawn whole once: a sheet no more
    ASSERT_EQ(whole.canvas().picture_bytes(), size_t{1024} * 256 * 4);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        OffscreenCanvas cells(200, 120);
        ASSERT_TRUE(cells.ok());
        EXPECT_EQ(draw_sheet(cells, k), draw_sheet(whole, k));
        cells.canvas().frame_done();
        const size_t cell = size_t{256} * 256 * 4;
        EXPECT_EQ(cells.canvas().picture_bytes(), k.outline > 0 ? 2 * cell : cell);
    }
    // A picture made by code in a sheet's place leaves nothing of the sheet behind.
    OffscreenCanvas other(8, 8);
    ASSERT_NE(other.canvas().texture("art/test/sheet.svg"), nullptr);  // its pixels at hand
    const uint8_t red[4] = {255, 0, 0, 255};
    other.canvas().add_image("art/test/sheet.svg", 1, 1, red);
    other.canvas().frame_done();
    EXPECT_EQ(other.canvas().picture_bytes(), 0u);
}

// A large picture scaled past the view's edges is scaled only where it shows, and shows
// the very pixels the renderer's own scaling of the whole gives.
TEST_F(RenderTest, PicturesScaledPastTheViewShowWhatTheWholeWould) {
    struct Case {
        const char* what;
        Vec2 at, size;
        float alpha;
        bool clipped;
    };
    const Case cases[] = {
        {"grown past every edge", {-300, -50}, {1403, 351}, 1, false},
        {"shrunk, past the right", {120, 10}, {177, 44}, 1, false},
        {"faded, past the top left at fractions", {-7.6f, -20.3f}, {611.4f, 152.9f}, 0.5f, false},
        {"clipped", {-300, -50}, {1403, 351}, 1, true},
    };
    OffscreenCanvas c(200, 120);
    ASSERT_TRUE(c.ok());
    Sprite s;
    s.texture = "art/test/sheet.svg";
    s.centered = false;
    s.draw(c.canvas(), s.transform(), Color{});  // drawn whole once: a sheet no more
    auto draw = [&](const Case& k, bool parts) {
        c.canvas().set_scaled_parts(parts);
        s.position = k.at;
        s.size = k.size;
        s.tint = Color{1, 1, 1, k.alpha};
        c.clear(Color{0.2f, 0.4f, 0.9f, 1});
        const Rect box{{30, 20}, {100, 70}};
        c.canvas().set_clip(k.clipped ? &box : nullptr);
        s.draw(c.canvas(), s.transform(), Color{});
        c.canvas().set_clip(nullptr);
        return pixels(c);
    };
    for (const Case& k : cases) {
        const uint64_t before = c.canvas().scaled_parts();
        EXPECT_EQ(draw(k, true), draw(k, false)) << k.what;
        EXPECT_EQ(c.canvas().scaled_parts(), before + 1) << k.what;
    }
}

TEST(PictureCache, StaysUnderItsSizeDroppingTheOldest) {
    namespace fs = std::filesystem;
    const std::string dir = FF_BINARY_DIR "/picture_cache_test";
    fs::remove_all(dir);
    PictureCache::Pixels px{16, 16, 0, 16, 16, std::string(16 * 16 * 4, '\x7f')};
    const uint64_t one = 16 * 16 * 4 + 64;  // a file: the pixels and a header
    PictureCache cache(dir, 2 * one + one / 2);
    int hours_ago = 3;
    for (const char* source : {"a", "b", "c"}) {
        cache.keep(source, 1, px);
        fs::last_write_time(cache.file_for(source, 1),
                            fs::file_time_type::clock::now() - std::chrono::hours(hours_ago--));
    }
    EXPECT_FALSE(cache.find("a", 1));
    EXPECT_TRUE(cache.find("b", 1));
    ASSERT_TRUE(cache.find("c", 1));
    EXPECT_EQ(cache.find("c", 1)->data, px.data);
    EXPECT_FALSE(cache.find("c", 2));  // another scale is another picture
    // What stands in the folder under a picture's name but is no file of its own is never read.
    fs::remove(cache.file_for("c", 1));
    fs::create_symlink(cache.file_for("b", 1), cache.file_for("c", 1));
    EXPECT_FALSE(cache.find("c", 1));
    fs::remove_all(dir);
}

// A solid picture is copied when drawn upright and unfaded; turned or faded it must
// still blend, or its see-through corners and its fade would paint over what is below.
TEST_F(RenderTest, SolidPicturesBlendWhenTurnedOrFaded) {
    Sprite s;
    s.texture = "art/test/solid_tile.svg";
    s.position = {60, 60};
    const Color teal = Color::rgb(0x2F8C8C);
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.03f;
    };
    struct Case {
        const char* what;
        float turn, alpha;
        Vec2 probe;
        bool teal_there;
    };
    const Case cases[] = {
        {"upright: copied whole", 0, 1, {60, 60}, true},
        {"upright: edge inside", 0, 1, {78, 78}, true},
        {"turned: its corner box stays white", PI / 4, 1, {77, 77}, false},
        {"turned: the middle is drawn", PI / 4, 1, {60, 60}, true},
        {"faded: blended with the white", 0, 0.5f, {60, 60}, false},
    };
    for (const Case& c : cases) {
        off.clear(Color{1, 1, 1, 1});
        s.rotation = c.turn;
        s.modulate = Color{1, 1, 1, c.alpha};
        s.draw(*canvas, s.transform(), s.modulate);
        const Color px = off.pixel(int(c.probe.x), int(c.probe.y));
        EXPECT_EQ(near(px, teal), c.teal_there) << c.what;
        if (!c.teal_there) {
            EXPECT_GT(px.r, 0.4f) << c.what << ": not black, not teal";
        }
    }
}

// A backdrop said to cover the view covers it only with a solid picture: a content pack
// may put a see-through one in its place, and what lies under must then still be drawn.
TEST_F(RenderTest, OnlyASolidPicturePaintsOpaque) {
    struct Case {
        const char* what;
        const char* picture;
        float tint_alpha;
        bool opaque;
    };
    const Case cases[] = {
        {"solid", "art/test/solid_tile.svg", 1, true},
        {"see-through", "art/test/fox_mask.svg", 1, false},
        {"solid but tinted see-through", "art/test/solid_tile.svg", 0.5f, false},
        {"missing", "art/test/nowhere.svg", 1, false},
    };
    for (const Case& c : cases) {
        Sprite s;
        s.texture = c.picture;
        s.tint.a = c.tint_alpha;
        EXPECT_EQ(s.paints_opaque(*canvas), c.opaque) << c.what;
    }
}

TEST_F(RenderTest, HighlightOutlineRingsTheSilhouette) {
    Sprite s;
    s.texture = "art/test/fox_mask.svg";
    s.centered = false;
    s.position = {60, 20};
    draw(s);
    Color face = off.pixel(60 + 32, 20 + 28);
    EXPECT_GT(face.r, 0.8f);                  // the orange face
    EXPECT_TRUE(is_white(60 + 32, 20 + 62));  // just below the chin
    EXPECT_TRUE(is_white(60 + 2, 20 + 2));    // between the ears

    off.clear(Color{1, 1, 1, 1});
    s.outline_size = 4;
    s.outline_color = Color::rgb(0x0000FF);
    draw(s);
    Color ring = off.pixel(60 + 32, 20 + 61);
    EXPECT_LT(ring.r, 0.25f);
    EXPECT_GT(ring.b, 0.8f);
    EXPECT_TRUE(is_white(60 + 2, 20 + 2));  // the ring follows the shape, not the box
    face = off.pixel(60 + 32, 20 + 28);
    EXPECT_GT(face.r, 0.8f);  // the picture stays on top
}

TEST_F(RenderTest, UnchangedLabelIsNotRenderedAgain) {
    Label l;
    l.text = "狐火厨房";
    l.position = {10, 10};
    draw(l);
    uint64_t first = canvas->text_renders();
    EXPECT_EQ(first, 1u);
    EXPECT_TRUE(inked({{10, 10}, l.text_size()}));
    EXPECT_FALSE(inked({{10 + l.text_size().x + 1, 10}, {20, 20}}));
    draw(l);
    l.modulate = Color{1, 1, 1, 0.5f};  // fading is a blit setting, not new pixels
    draw(l);
    l.position = {30, 40};
    draw(l);
    EXPECT_EQ(canvas->text_renders(), first);

    struct Change {
        const char* what;
        void (*apply)(Label&);
    };
    const Change changes[] = {
        {"text", [](Label& x) { x.text = "开始游戏"; }},
        {"size", [](Label& x) { x.font_size = 24; }},
        {"colour", [](Label& x) { x.color = Color::rgb(0xE0643C); }},
        {"outline", [](Label& x) { x.outline = 2; }},
        {"outline colour", [](Label& x) { x.outline_color = Color::rgb(0xFFFFFF); }},
    };
    for (auto& c : changes) {
        uint64_t before = canvas->text_renders();
        c.apply(l);
        draw(l);
        draw(l);
        EXPECT_EQ(canvas->text_renders(), before + 1) << c.what;
    }
}

TEST_F(RenderTest, TextPassesOfAlphaZeroLeaveNoInk) {
    // On a white canvas only the dark outline can leave dark ink: white text with an invisible outline
    // must leave none, and an invisible text with a dark outline must show its ring.
    struct Case {
        Color fill, ring;
        bool inks;
    };
    const Color clear_white{1, 1, 1, 0}, dark = Color::rgb(0x2A211D);
    for (Case c : {Case{clear_white, dark.with_alpha(0), false}, Case{Color{1, 1, 1, 1}, dark.with_alpha(0), false},
                   Case{clear_white, dark, true}}) {
        off.clear(Color{1, 1, 1, 1});
        Label l;
        l.text = "狐火";
        l.outline = 2;
        l.color = c.fill;
        l.outline_color = c.ring;
        l.position = {10, 10};
        draw(l);
        Vec2 ts = l.text_size();
        bool dark_ink = false;
        for (int y = 10; y < 10 + static_cast<int>(ts.y); ++y)
            for (int x = 10; x < 10 + static_cast<int>(ts.x); ++x) dark_ink |= off.pixel(x, y).r < 0.5f;
        EXPECT_EQ(dark_ink, c.inks) << c.fill.a << " / " << c.ring.a;
    }
}

TEST_F(RenderTest, TextCacheDropsTheLeastRecentlyDrawn) {
    TextStyle style;
    const size_t cap = SdlCanvas::TEXT_CACHE_ENTRIES;
    canvas->draw_text("kept", style, 0, HAlign::Left, {}, Color{});
    canvas->draw_text("dropped", style, 0, HAlign::Left, {}, Color{});
    for (size_t i = 0; i < cap - 1; ++i) {
        canvas->draw_text(std::to_string(i), style, 0, HAlign::Left, {}, Color{});
        canvas->draw_text("kept", style, 0, HAlign::Left, {}, Color{});
    }
    EXPECT_EQ(canvas->text_cache_size(), cap);
    uint64_t before = canvas->text_renders();
    canvas->draw_text("kept", style, 0, HAlign::Left, {}, Color{});
    EXPECT_EQ(canvas->text_renders(), before);
    canvas->draw_text("dropped", style, 0, HAlign::Left, {}, Color{});
    EXPECT_EQ(canvas->text_renders(), before + 1);
}

// Shapes on the software renderer are drawn through scratch pixels, and kept as pixels once
// drawn twice; either must show exactly what drawing the shape directly would.
TEST_F(RenderTest, CachedShapesShowTheSamePixels) {
    struct Case {
        const char* name;
        void (*setup)(Shape&);
    };
    const Case cases[] = {
        {"rounded box, translucent, off the pixel grid",
         [](Shape& s) {
             s.kind = Shape::Kind::RoundedRect;
             s.size = {90.4f, 50.7f};
             s.position = {20.3f, 30.6f};
             s.fill = Color{0.8f, 0.3f, 0.2f, 0.6f};
         }},
        {"circle with outline",
         [](Shape& s) {
             s.kind = Shape::Kind::Circle;
             s.radius = 40.2f;
             s.position = {100.5f, 60.25f};
             s.outline_width = 3;
         }},
        {"rotated and scaled box",
         [](Shape& s) {
             s.centered = true;
             s.size = {60, 30};
             s.position = {100, 60};
             s.rotation = 0.7f;
             s.scale = {1.3f, 0.8f};
             s.outline_width = 2;
         }},
        {"concave polygon, faded",
         [](Shape& s) {
             s.kind = Shape::Kind::Polygon;
             s.points = {{0, 0}, {90, 0}, {90, 30}, {40, 30}, {40, 80}, {0, 80}};
             s.position = {30.7f, 15.2f};
             s.modulate = Color{1, 1, 1, 0.45f};
         }},
        {"line",
         [](Shape& s) {
             s.kind = Shape::Kind::Line;
             s.points = {{0, 0}, {120, 40}, {150, 5}};
             s.outline_width = 5;
             s.position = {20.5f, 30.5f};
         }},
    };
    OffscreenCanvas plain(200, 120);
    plain.canvas().set_shape_cache(false);
    auto same_pixels = [&](const char* name) {
        int differ = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) differ += off.pixel(x, y) != plain.pixel(x, y);
        EXPECT_EQ(differ, 0) << name;
    };
    for (const auto& c : cases) {
        Shape s;
        c.setup(s);
        plain.clear(Color{1, 1, 1, 1});
        s.draw(plain.canvas(), s.transform(), s.modulate);
        uint64_t built = canvas->shape_renders();
        // First sight (scratch pixels), second (kept), third (from the cache).
        for (int i = 0; i < 3; ++i) {
            off.clear(Color{1, 1, 1, 1});
            s.draw(*canvas, s.transform(), s.modulate);
            same_pixels(c.name);
        }
        EXPECT_GT(canvas->shape_renders(), built) << c.name << ": not taken from the cache";

        // Moved by whole pixels, the kept copy serves; changed, it is drawn anew.
        s.position += Vec2{7, -3};
        s.fill = Color::rgb(0x2F8C8C);
        built = canvas->shape_renders();
        plain.clear(Color{1, 1, 1, 1});
        s.draw(plain.canvas(), s.transform(), s.modulate);
        for (int i = 0; i < 2; ++i) {
            off.clear(Color{1, 1, 1, 1});
            s.draw(*canvas, s.transform(), s.modulate);
        }
        same_pixels(c.name);
    }

    // Inside a clip the copy is cut where the shape would be.
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.radius = 30;
    s.position = {60.5f, 60.5f};
    Rect clip{{40, 40}, {30, 100}};
    for (SdlCanvas* cv : {canvas, &plain.canvas()}) {
        cv->set_clip(&clip);
        for (int i = 0; i < 3; ++i) s.draw(*cv, s.transform(), Color{});
        cv->set_clip(nullptr);
    }
    off.clear(Color{1, 1, 1, 1});
    plain.clear(Color{1, 1, 1, 1});
    for (SdlCanvas* cv : {canvas, &plain.canvas()}) {
        cv->set_clip(&clip);
        s.draw(*cv, s.transform(), Color{});
        cv->set_clip(nullptr);
    }
    same_pixels("clipped circle");
    EXPECT_TRUE(is_white(35, 60));
}

TEST_F(RenderTest, ShapeCacheStaysBounded) {
    const Vec2 tri[] = {{0, 0}, {30, 5}, {10, 25}};
    for (size_t i = 0; i < SdlCanvas::SHAPE_CACHE_ENTRIES + 50; ++i) {
        Color c = Color::rgb(static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF);
        for (int k = 0; k < 2; ++k) canvas->fill_polygon(tri, Transform2D{{1, 0}, {0, 1}, {20, 20}}, c);
    }
    EXPECT_EQ(canvas->shape_cache_size(), SdlCanvas::SHAPE_CACHE_ENTRIES);
    EXPECT_GT(canvas->shape_renders(), SdlCanvas::SHAPE_CACHE_ENTRIES);
}

// Line breaking and box sizes with the real font: Noto Sans CJK (and the fallback) set
// Chinese characters one em wide.
TEST_F(RenderTest, TextWrapsAtTheBoxWidth) {
    const float em = 18, line = static_cast<float>(fonts().line_height(18));
    const float height = measure_text("字", 18).y;
    ASSERT_EQ(measure_text("狐火厨房", 18).x, 4 * em);
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"狐火厨房开始游戏", 0, {"狐火厨房开始游戏"}},
        {"狐火厨房开始游戏", 4 * em + 1, {"狐火厨房", "开始游戏"}},
        {"狐火厨房\n开始", 0, {"狐火厨房", "开始"}},
        {"狐火\n\n开始", 0, {"狐火", "", "开始"}},
        {"一二三！四", 3 * em + 1, {"一二", "三！四"}},  // no line starts with a closing mark
        {"一「二三", 2 * em + 1, {"一", "「二", "三"}},  // nor ends with an opening one
        {"ab cd ef", 0, {"ab cd ef"}},
        {"ab cd ef", measure_text("ab cd", 18).x + 1, {"ab cd", "ef"}},  // words stay whole
        {"火ab", measure_text("火a", 18).x + 1, {"火", "ab"}},
        {"aaaaaaaaaa", measure_text("aaaa", 18).x + 1, {"aaaa", "aaaa", "aa"}},  // too long: cut
    };
    for (auto& c : cases) {
        TextLayout l;
        ASSERT_TRUE(layout_text(c.text, 18, 0, c.wrap, l));
        std::vector<std::string> got;
        for (auto& ln : l.lines) got.emplace_back(std::string_view(c.text).substr(ln.begin, ln.len));
        EXPECT_EQ(got, c.lines) << c.text << " at " << c.wrap;
        float want_w = 0;
        for (auto& s : c.lines) want_w = std::max(want_w, measure_text(s, 18).x);
        EXPECT_EQ(l.size.x, want_w) << c.text;
        EXPECT_EQ(l.size.y, line * static_cast<float>(c.lines.size() - 1) + height) << c.text;
    }
    EXPECT_EQ(measure_text("狐火", 18, 2), (Vec2{2 * em + 4, height + 4}));  // outline on all sides
}

// Records where text blocks go.
struct TextSpy : Canvas {
    Vec2 at;
    float wrap = -1;
    const Texture* texture(std::string_view) override { return nullptr; }
    Vec2 texture_size(const Texture*) const override { return {}; }
    void draw_texture(const Texture*, Rect, const Transform2D&, Vec2, Color, bool, bool) override {}
    void fill_polygon(std::span<const Vec2>, const Transform2D&, Color) override {}
    void polyline(std::span<const Vec2>, const Transform2D&, float, Color, bool) override {}
    void triangles(std::span<const Vec2>, std::span<const Color>, const Transform2D&) override {}
    void set_clip(const Rect*) override {}
    void draw_text(std::string_view, const TextStyle&, float w, HAlign, const Transform2D& xf, Color) override {
        at = xf.o;
        wrap = w;
    }
};

TEST_F(RenderTest, LabelPlacesTextInItsBox) {
    Label l;
    l.text = "狐火";
    l.size = {200, 100};
    Vec2 ts = l.text_size();
    struct Case {
        HAlign h;
        VAlign v;
        Vec2 want;
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, {0, 0}},
        {HAlign::Center, VAlign::Center, {std::floor((200 - ts.x) / 2), std::floor((100 - ts.y) / 2)}},
        {HAlign::Right, VAlign::Bottom, {200 - ts.x, 100 - ts.y}},
    };
    TextSpy spy;
    for (auto& c : cases) {
        l.align = c.h;
        l.valign = c.v;
        l.draw(spy, {}, Color{});
        EXPECT_EQ(spy.at, c.want) << static_cast<int>(c.h) << "/" << static_cast<int>(c.v);
    }

    // Wrapping follows the box, never narrower than min_width.
    l.text = "狐火厨房开始游戏";
    l.autowrap = true;
    l.size = {4 * 18 + 1, 0};
    EXPECT_EQ(l.text_size().x, 4 * 18);
    l.size = {10, 0};
    l.min_width = 6 * 18 + 1;
    EXPECT_EQ(l.text_size().x, 6 * 18);
    l.draw(spy, {}, Color{});
    EXPECT_EQ(spy.wrap, 6 * 18 + 1);
}

// Records the colours of the shapes filled, in order.
struct FillSpy : TextSpy {
    std::vector<Color> fills;
    void fill_polygon(std::span<const Vec2>, const Transform2D&, Color c) override {
        fills.push_back(Color{c.r, c.g, c.b, 1});  // faded or not
    }
};

TEST(DrawPass, StartsAtTheLastOpaquePictureOverTheWholeView) {
    struct Case {
        const char* what;
        Vec2 at, scale;
        float alpha;
        bool under_drawn;
    };
    const Case cases[] = {
        {"over the view", {}, {1, 1}, 1, false}, {"grown past every edge", {-50, -20}, {1.2f, 1.1f}, 1, false},
        {"faded", {}, {1, 1}, 0.99f, true},      {"moved off an edge", {2, 0}, {1, 1}, 1, true},
        {"shrunk", {}, {0.9f, 1}, 1, true},
    };
    const Color under{1, 0, 0, 1}, cover{0, 1, 0, 1}, over{0, 0, 1, 1};
    for (const Case& c : cases) {
        SceneTree tree;
        tree.root().make_child<Shape>({.size = {10, 10}, .fill = under});
        auto* backdrop = tree.root().make_child<Shape>({.size = SceneTree::VIEW_SIZE, .fill = cover});
        backdrop->covers_view = true;
        backdrop->position = c.at;
        backdrop->scale = c.scale;
        backdrop->modulate.a = c.alpha;
        tree.root().make_child<Shape>({.size = {10, 10}, .fill = over});
        FillSpy spy;
        tree.draw(spy);
        std::vector<Color> want{cover, over};
        if (c.under_drawn) want.insert(want.begin(), under);
        EXPECT_EQ(spy.fills, want) << c.what;
    }
}

// Sizes are remembered, but never across a change of font.
TEST(Fonts, AMeasureOfOneFontIsNotUsedForAnother) {
    const std::string serif = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc";
    auto fresh = [](std::string_view text) {
        TextLayout l;
        layout_text(text, 18, 0, 0, l);
        return l.size;
    };
    ASSERT_TRUE(fonts().init("")) << fonts().error();
    const Vec2 sans = measure_text("12.5 火", 18);
    EXPECT_EQ(measure_text("12.5 火", 18), sans);  // now remembered
    EXPECT_EQ(sans, fresh("12.5 火"));
    ASSERT_TRUE(fonts().init(serif)) << fonts().error();
    ASSERT_NE(fresh("12.5 火"), sans) << "the two fonts must differ for this to mean anything";
    EXPECT_EQ(measure_text("12.5 火", 18), fresh("12.5 火"));
    fonts().shutdown();
    EXPECT_EQ(measure_text("12.5 火", 18), Vec2{});  // no font: nothing to measure with
}

TEST(Fonts, MissingFontSaysWhatToDo) {
    EXPECT_FALSE(fonts().init("/nonexistent/font.ttf"));
    EXPECT_NE(fonts().error().find("/nonexistent/font.ttf"), std::string::npos) << fonts().error();

    EXPECT_FALSE(fonts().init("", {"No Such Family For Tests"}));
    const std::string& err = fonts().error();
    EXPECT_NE(err.find("fonts-noto-cjk"), std::string::npos) << err;
    EXPECT_NE(err.find("--font"), std::string::npos) << err;
    EXPECT_EQ(fonts().font(18), nullptr);

    ASSERT_TRUE(fonts().init("")) << fonts().error();
    EXPECT_NE(fonts().font(18), nullptr);
    fonts().shutdown();
}

}  // namespace
