/*
 * Shows one tutorial page over the game and holds the game paused until it is dismissed. content()
 * chooses the words and pictures for a place, page number and device; the constructor lays them
 * out through build() and add_cell() but leaves the page hidden. start() shows it and pauses the
 * scheduler, process() keeps it paused and watches for "use", and end() undoes both and queues the
 * page for deletion. The flag ended_ ties these together: once it is set, no later call touches
 * the pause again.
 */
#include "shell/story/tutorial_page.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"

namespace ff {

namespace {

constexpr eng::Vec2 VIEW = eng::SceneTree::VIEW_SIZE;
constexpr eng::Vec2 CARD_SIZE{976, 560};
constexpr eng::Vec2 PICTURE_SIZE{160, 120};
constexpr float KEY = 44, KEY_GAP = 6;

using Cell = TutorialPage::Cell;
using Keys = std::vector<std::vector<std::string>>;

// One inner list per row of caps, top row first; add_cell() centres the rows on each other.
const Keys WASD{{"W"}, {"A", "S", "D"}};

std::string art(const char* name) { return std::string("art/tutorial/") + name + ".svg"; }

// Walking on the maps can run; the foxfire cannot.
Cell move_cell(bool mobile, const char* what, bool runs) {
    // Touch gets a drawing and no caps, the keyboard gets caps and no drawing. The Shift hint is
    // for the keyboard text alone.
    if (mobile) return {{}, art("joystick"), std::string("拖动左下角的摇杆：") + what};
    return {WASD, "", std::string("WASD 或方向键：") + what + (runs ? "，按住 Shift 奔跑" : "")};
}

Cell use_cell(bool mobile, const char* what) {
    if (mobile) return {{}, art("accept"), std::string("点右下角的按钮：") + what};
    return {{{"E"}, {"空格"}}, "", std::string("按 E、空格或回车：") + what};
}

Cell click_cell(bool mobile, const char* what) {
    if (mobile) return {{}, art("finger"), std::string("用手指点：") + what};
    return {{}, art("mouse_left"), std::string("鼠标左键点：") + what};
}

}  // namespace

// A plain lookup with no state, so a page can be examined for any device without building it. Each
// branch returns title, cells and footer; a place and page without a branch give empty content,
// which build() can still lay out.
TutorialPage::Content TutorialPage::content(const std::string& where, int page, bool mobile, int controller) {
    if (where == "home" && page == 1)
        return {"欢迎回家",
                {move_cell(mobile, "走动", true),
                 use_cell(mobile, "走近家具后使用它"),
                 {{}, "art/home/door.svg", "走到门口，就能准备出发外勤"},
                 {{}, "art/home/desk.svg", "学习台和线索板：用嵌晶石换来新本领"}},
                mobile ? "走近家具时它会亮起描边，就可以使用了" : "+ 和 - 或鼠标滚轮：缩放镜头"};
    if (where == "home" && page == 2)
        return {"出发准备",
                {click_cell(mobile, "选个策略，它带来五样食材和一枚徽章"),
                 {{}, "art/ending/crystal.svg", "难度越高，外勤越难，收队时的嵌晶石也越多"},
                 {{}, "art/home/door.svg", "选好后按「出发」，十天的外勤就开始了"}},
                "第一次外勤，选最低的难度就好"};
    // The numbers after a caption are the sheet's frame count, the frame shown and the drawn size:
    // 3, 0, {152, 120} draws the first of three frames at 152 by 120. Cells without them show a
    // whole picture in the standard box.
    if (where == "camp" && page == 1)
        return {
            "营地的一天",
            {{{}, "art/camp/kitchen.svg", "厨房：挑食材下锅，做今天的菜", 3, 0, {152, 120}},
             {{}, "art/results/customer_face.svg", "小珀：走近和她说话，听听她今天想吃什么", 2, 1, {112, 112}},
             {{}, "art/camp/shop.svg", "铺子：买食材和藏品，也能修锅"},
             {{}, "art/camp/tent.svg", "帐篷：换一身衣服"}},
            mobile ? "走近建筑，点右下角的按钮进去；走开就会关上" : "走近建筑按 E 进去，也可以直接点它；走开就会关上"};
    if (where == "camp" && page == 2)
        return {"下锅",
                {click_cell(mobile, "库存里的食材放进锅里，锅里的食材取出来"),
                 {{}, art("tags"), "食材的标签加起来，决定能做出哪道菜"},
                 {{}, "art/results/customer_face.svg", "菜满足小珀的需求标签越多，得分越高", 2, 1, {112, 112}},
                 click_cell(mobile, "「烹饪」开始做菜，进入锅里的战斗")},
                "一天只做一道菜，挑好了再下锅"};
    if (where == "battle" && page == 1) {
        // Control mode 2 steers by dragging, on touch and mouse alike; any other mode gets the
        // ordinary movement cell, without the running hint.
        Cell move =
            controller == 2
                ? Cell{{}, art("drag"), mobile ? "按住屏幕滑动：狐火跟着手指走" : "按住鼠标左键拖动，或 WASD：移动狐火"}
                : move_cell(mobile, "移动狐火", false);
        // The keyboard version is the one cell with both a cap and a drawing, the case add_cell()
        // shrinks the picture for.
        Cell dash = mobile ? Cell{{}, art("skill"), "点技能按钮：使用技能，要有充能"}
                           : Cell{{{"空格"}}, art("mouse_right"), "空格或鼠标右键：使用技能，要有充能"};
        return {"掌控狐火",
                {move,
                 {{}, art("foxfire"), "光照到的食材会慢慢烧熟"},
                 {{}, art("burn"), "别让食材撞上火芯，一撞就会烧糊"},
                 dash},
                "烹饪进度和烧糊度一起填满进度条时，菜就出锅了"};
    }
    if (where == "camp" && page == 3)
        return {"藏品与天灾",
                {{{}, art("relic"), "每天选一件藏品，它会改变之后的每一场烹饪"},
                 {{}, "art/camp/tent.svg", "菜做得好就有建设值，建设值让据点升级"},
                 {{}, art("storm"), "第四、七、十天天灾来袭：据点要到三、六、九级"}},
                "撑过十天就能顺利收队。教学到这里结束，祝你好运！"};
    return {"", {}, ""};
}

TutorialPage::TutorialPage(std::string where, int page) : where_(std::move(where)), page_(page) {
    name = "tutorial_page";
    layer = LAYER;
    // The page has to go on processing while the scheduler is paused, or it could neither see
    // "use" nor renew the pause.
    process_mode = eng::ProcessMode::Always;
    visible = false;
    const Global& g = global();
    // Device and control mode are read once, here; a change while the page is up doesn't alter its
    // text.
    build(content(where_, page_, g.mobile, g.fight_controller));
}

void TutorialPage::build(const Content& c) {
    auto* blocker = make_child<eng::Control>();  // nothing under the page takes a click
    blocker->name = "blocker";
    blocker->size = VIEW;
    blocker->make_child<eng::Shape>({.name = "shade", .size = VIEW, .fill = eng::Color(0.16f, 0.13f, 0.11f, 0.6f)});

    auto* card = make_child<eng::Panel>({
        .name = "card",
        .position = (VIEW - CARD_SIZE) / 2.f,
        .size = CARD_SIZE,
        .mouse_filter = eng::MouseFilter::Ignore,
    });

    title = card->make_child<eng::Label>({
        .name = "title",
        .text = c.title,
        .font_size = 36,
        .position = {0, 28},
        .size = {CARD_SIZE.x, 52},
        .align = eng::HAlign::Center,
    });

    // Counting at least one cell keeps the division below sound when the content is empty.
    const size_t n = std::max<size_t>(c.cells.size(), 1);
    // Four cells: 896 / 4 - 16 = 208 wide, 904 in total with the gaps, starting at x 36. Three
    // cells would come to about 282 each, so the cap of 220 applies: 708 in total, starting at
    // 134.
    const float width = std::min(220.f, (CARD_SIZE.x - 80) / float(n) - 16);
    const float total = float(n) * width + float(n - 1) * 24;
    float x = (CARD_SIZE.x - total) / 2;
    for (const Cell& cell : c.cells) {
        add_cell(*card, cell, {x, 112}, width);
        x += width + 24;
    }

    card->make_child<eng::Label>({
        .name = "footer",
        .text = c.footer,
        .font_size = 18,
        .color = palette::CLAY,
        .position = {40, 404},
        .size = {CARD_SIZE.x - 80, 28},
        .align = eng::HAlign::Center,
    });

    button = card->make_child<eng::Button>();
    button->name = "ok";
    button->set_text("知道了");
    button->size = {176, 56};
    button->position = {(CARD_SIZE.x - 176) / 2, CARD_SIZE.y - 40 - 56};
    connections_ += button->pressed.connect([this] { end(); });
}

// Lays out one cell as a plate 160 high with the caption under it. It first measures caps and
// drawing to centre them as one group, then places the caps row by row, then the drawing.
// Positions inside the plate are relative to the plate.
void TutorialPage::add_cell(eng::Node& card, const Cell& cell, eng::Vec2 at, float width) {
    auto* box = card.make_child<eng::Node>();
    box->name = "cell";
    box->position = at;
    auto* plate = box->make_child<eng::Panel>({
        .name = "plate",
        .size = {width, 160},
        .fill = palette::SAND,
        .shadow_color = eng::Color(0, 0, 0, 0),
        .mouse_filter = eng::MouseFilter::Ignore,
    });
    // Key caps and a drawing share the plate: caps on the left, the drawing beside them.
    float caps_w = 0;
    for (auto& row : cell.keys) {
        float w = 0;
        // The size is in bytes, so a Chinese key name counts as a word even if it is a single
        // character. Each key adds a gap, and the last one is taken off again below: A, S, D give
        // 150 - 6 = 144.
        for (auto& k : row) w += (k.size() > 1 ? KEY * 2 : KEY) + KEY_GAP;
        caps_w = std::max(caps_w, w - KEY_GAP);
    }
    const bool both = !cell.keys.empty() && !cell.picture.empty();
    // Beside caps the drawing shrinks to 0.6, or 96 wide. For the space key with the mouse that
    // makes 88 + 12 + 96 = 196, which fits the 208 of a four-cell page with 6 to spare on each
    // side.
    const float pic_w = cell.picture.empty() ? 0 : (both ? PICTURE_SIZE.x * 0.6f : PICTURE_SIZE.x);
    const float used = caps_w + pic_w + (both ? 12 : 0);
    float left = (width - used) / 2;
    // Two rows take 94, so they start at y 33. Without keys this is negative, but then the loop
    // that uses y doesn't run.
    const float rows_h = float(cell.keys.size()) * (KEY + KEY_GAP) - KEY_GAP;
    float y = (160 - rows_h) / 2;
    for (auto& row : cell.keys) {
        float row_w = 0;
        for (auto& k : row) row_w += (k.size() > 1 ? KEY * 2 : KEY) + KEY_GAP;
        // Centres each row within the widest one: W is 44 wide in a block of 144, so it sits 50
        // in, right above S.
        float kx = left + (caps_w - (row_w - KEY_GAP)) / 2;
        for (auto& k : row) {
            const float w = k.size() > 1 ? KEY * 2 : KEY;  // words are wider than letters
            auto* cap = plate->make_child<eng::Panel>({
                .name = "key",
                .position = {kx, y},
                .size = {w, KEY},
                .radius = 8,
                .shadow_offset = {0, 3},
                .mouse_filter = eng::MouseFilter::Ignore,
            });
            cap->make_child<eng::Label>({
                .name = "key_name",
                .text = k,
                .font_size = 18,
                .position = {0, 8},
                .size = {w, 28},
                .align = eng::HAlign::Center,
            });
            kx += w + KEY_GAP;
        }
        y += KEY + KEY_GAP;
    }
    if (!cell.picture.empty()) {
        auto* pic = plate->make_child<eng::Sprite>({
            .name = "picture",
            .texture = cell.picture,
            .hframes = cell.frames,
            .frame = cell.frame,
            .centered = true,
        });
        const float scale = both ? 0.6f : 1.f;
        pic->size = (cell.size.x > 0 ? cell.size : PICTURE_SIZE) * scale;
        // Centred on the space reserved for it, not on its own size, so a cell with a custom size
        // and no caps still sits in the middle of the plate.
        pic->position = {left + used - pic_w / 2, 80};
    }
    box->make_child<eng::Label>({
        .name = "caption",
        .text = cell.caption,
        .font_size = 18,
        .color = palette::CHARCOAL,
        .position = {0, 172},
        .size = {width, 96},
        .align = eng::HAlign::Center,
        .autowrap = true,
    });
}

void TutorialPage::start() {
    visible = true;
    shown_for_ = 0;
    eng::scheduler().paused = true;
}

// The button and "use" can both lead here, so a second call does nothing. The deletion is queued,
// not immediate, and ended_ keeps process() from pausing the game again in the meantime.
void TutorialPage::end() {
    if (ended_) return;
    ended_ = true;
    visible = false;
    eng::scheduler().paused = false;
    global().play_sound("click");
    queue_free();
}

void TutorialPage::exit_tree() {
    // A page that was never started is still hidden and hasn't paused anything, so it must leave
    // the scheduler as it is.
    if (visible && !ended_) eng::scheduler().paused = false;
    ended_ = true;
}

void TutorialPage::process(double dt) {
    if (!visible || ended_) return;
    // The settings panel unpauses as it closes; the game stays held while the page is up.
    eng::scheduler().paused = true;
    shown_for_ += dt;
    // A press within the first 0.4 seconds is dropped, not saved up; the player has to press
    // again.
    if (shown_for_ >= MIN_SHOWN && eng::input().is_action_just_pressed("use")) end();
}

// The parent owns the page. The returned pointer is good until the page has ended and its queued
// deletion has run, so don't hold on to it past that.
TutorialPage* TutorialPage::start_on(eng::Node& parent, const std::string& where, int page) {
    auto* p = parent.make_child<TutorialPage>(where, page);
    p->start();
    return p;
}

}  // namespace ff
