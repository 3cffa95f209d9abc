/*
 * Builds the title screen and moves it with the pointer. While the screen is visible, process
 * feeds the pointer's x to apply_parallax, which places the layers, sets the light opacities and
 * ends in show_backdrop. That compares the layers with the arrangement recorded in the constructor
 * and, while both match, lets one composed picture stand in for them. The constructor's order
 * counts: layers join layers_ in drawing order, and init and the first parallax must run before
 * the arrangement is recorded.
 */
#include "shell/main_menu.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/global.hpp"
#include "engine/input/input.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/picture_cache.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/sprite.hpp"
#include "shell/palette.hpp"
#include "shell/title_layer.hpp"

namespace ff {

namespace {
constexpr float CENTRE_X = 575, CENTRE_Y = 324;
// The pictures are 1200 x 660, drawn centred on the layer.
constexpr eng::Vec2 PICTURE_HALF{600, 330};
const char* PICTURES = "art/title/";

std::string picture(const char* file) { return std::string(PICTURES) + file; }

// A squash on press, a hop on release.
eng::Animation squash() {
    // Ends on the scale hop() starts from, {1.04, 0.95}; change one and the other must follow, or
    // a held press jerks when released.
    eng::Animation a;
    a.length = 0.12;
    a.add(eng::Track::scale("pivot")).key(0, eng::Vec2{1, 1}).key(0.12, eng::Vec2{1.04f, 0.95f});
    return a;
}

// The pivot stretches and settles while its child body rises 18 px by 0.15 s and lands at 0.3 s.
// Moving the body leaves the pivot's own position, the feet, where the scaling is anchored.
eng::Animation hop() {
    eng::Animation a;
    a.length = 0.45;
    auto& s = a.add(eng::Track::scale("pivot"));
    s.key(0, eng::Vec2{1.04f, 0.95f}).key(0.12, eng::Vec2{0.96f, 1.06f}).key(0.3, eng::Vec2{1.01f, 0.99f});
    s.key(0.45, eng::Vec2{1, 1});
    auto& p = a.add(eng::Track::position("pivot/body"));
    p.key(0, eng::Vec2{0, 0}).key(0.15, eng::Vec2{0, -18}).key(0.3, eng::Vec2{0, 0});
    return a;
}
}  // namespace

MainMenu::MainMenu() {
    set_rests_while_hidden(true);  // hidden, it has nothing to do
    // The second lambda reads play_ when it is called, so the page can be registered before the
    // button is made.
    eng::focus_navigator().add_page(
        *this, [] { return true; }, [this]() -> eng::Control* { return play_; });
    title_ = make_child<eng::Node>();
    title_->name = "title";
    backdrop_ = title_->make_child<eng::Sprite>({.name = "backdrop", .centered = false, .visible = false});
    far_ = make_layer("far_background", "sky.svg");
    light1_ = make_layer("first_light", "light.svg");
    middle_ = make_layer("middle_background", "camp.svg");

    protagonist_glow_ = make_layer("protagonist_glow", "tangxu_glow.svg");
    auto tx = make_character("protagonist", {340, 648}, {{110, 150}, {390, 500}});
    protagonist_ = tx.layer;
    protagonist_picture_ = tx.picture;
    protagonist_anim_ = tx.animation;
    light2_ = protagonist_->find("pivot/body")
                  ->make_child<TitleLayer>({
                      .name = "second_light",
                      .texture = picture("tangxu_light.svg"),
                      .position = protagonist_picture_->position,
                  });
    layers_.push_back(static_cast<TitleLayer*>(light2_));

    customer_glow_ = make_layer("customer_glow", "xiaopo_glow.svg");
    auto xp = make_character("customer", {864, 648}, {{780, 220}, {220, 430}});
    customer_ = xp.layer;
    customer_picture_ = xp.picture;
    customer_anim_ = xp.animation;

    title_->make_child<eng::Label>({
        .name = "logo",
        .text = "狐火厨房",
        .font_size = 64,
        .color = palette::CREAM,
        .outline = 4,
        .position = {COLUMN_X - 200, 70},
        .size = {400, 90},
        .align = eng::HAlign::Center,
    });
    title_->make_child<eng::Label>({
        .name = "tagline",
        .text = "拓荒营地的十日料理",
        .font_size = 24,
        .color = palette::CREAM,
        .outline = 2,
        .position = {COLUMN_X - 200, 156},
        .size = {400, 36},
        .align = eng::HAlign::Center,
    });

    play_ = make_button("play", "开始游戏", 232);
    settings_ = make_button("settings", "设置", 300);
    quit_ = make_button("quit", "退出游戏", 368);
    connections_ += play_->pressed.connect([this] { _on_play_pressed(); });
    connections_ += settings_->pressed.connect([this] { _on_settings_pressed(); });
    connections_ += quit_->pressed.connect([this] { _on_quit_pressed(); });

    // The title fades in, then the picture set is chosen.
    title_anim_ = make_child<eng::AnimationPlayer>();
    title_anim_->name = "title_animation";
    eng::Animation in;
    in.length = 0.8;
    // Only the title node fades; the buttons are children of the menu itself, so this track does
    // not touch them.
    in.add(eng::Track::modulate("title")).key(0, eng::Color(1, 1, 1, 0)).key(0.8, eng::Color(1, 1, 1, 1));
    title_anim_->add_animation("in", std::move(in));
    title_anim_->play("in");
    init();
    apply_parallax(eng::input().pointer_position().x);
    // The screen opens on this arrangement; a later start finds its picture kept.
    backdrop_arrangement_ = arrangement();
    if (auto* engine = eng::current_engine()) opened_at_ = engine->frame_count();
    // apply_parallax already called this, but with nothing recorded, so the layers were left to
    // draw themselves. Called again now, it can match the arrangement and knows opened_at_.
    show_backdrop();
}

eng::Sprite* MainMenu::make_layer(const char* name, const char* file) {
    auto* layer =
        title_->make_child<TitleLayer>({.name = name, .texture = picture(file), .position = {CENTRE_X, CENTRE_Y}});
    layers_.push_back(layer);
    return layer;
}

MainMenu::Character MainMenu::make_character(const char* name, eng::Vec2 feet, eng::Rect area) {
    // layer -> pivot at the feet (so squash and hop stand on the ground) -> body -> picture
    auto* layer = title_->make_child<eng::Node>();
    layer->name = name;
    layer->position = {CENTRE_X, CENTRE_Y};
    auto* pivot = layer->make_child<eng::Node>();
    pivot->name = "pivot";
    // Feet {340, 648} put the pivot at {-260, 318} from the layer, and the picture goes back by
    // {260, -318}, so at rest its centre is the layer's origin, as with the plain layers.
    pivot->position = feet - PICTURE_HALF;
    auto* body = pivot->make_child<eng::Node>();
    body->name = "body";
    auto* pic = body->make_child<TitleLayer>({.name = "picture", .position = PICTURE_HALF - feet});
    layers_.push_back(pic);

    // The button hangs on the layer and not on the pivot: it follows the parallax but keeps its
    // size while the character squashes.
    auto* hit = layer->make_child<eng::Button>();
    hit->name = "button";
    hit->flat = true;
    hit->position = area.pos - PICTURE_HALF;
    hit->size = area.size;

    auto* anim = layer->make_child<eng::AnimationPlayer>();
    anim->name = "animation";
    anim->add_animation("in", squash());
    anim->add_animation("act", hop());
    connections_ += hit->button_down.connect([anim] {
        anim->stop();
        anim->play("in");
    });
    connections_ += hit->button_up.connect([anim] {
        anim->stop();
        anim->play("act");
    });
    return {layer, pic, anim};
}

eng::Button* MainMenu::make_button(const char* name, const char* text, float y) {
    auto* b = make_child<eng::Button>();
    b->name = name;
    b->size = {200, 52};
    b->position = {COLUMN_X - 100, y};
    b->set_text(text);
    return b;
}

void MainMenu::init() {
    bool sfw = global().sfw;
    protagonist_picture_->texture = picture(sfw ? "tangxu_1.svg" : "tangxu_2.svg");
    customer_picture_->texture = picture(sfw ? "xiaopo_1.svg" : "xiaopo_2.svg");
    protagonist_glow_->visible = !sfw;
    customer_glow_->visible = !sfw;
}

// With the title at x 0, m is 324 - pointer_x: 224 for a pointer at 100, -500 for one at 824.
float MainMenu::pointer_offset(float pointer_x) const {
    return std::clamp(title_->position.x - pointer_x + 324.f, -1150.f, 1150.f);
}

eng::Rect MainMenu::customer_face() const {
    return {customer_->position - PICTURE_HALF + CUSTOMER_FACE.pos, CUSTOMER_FACE.size};
}

// Places are computed afresh from CENTRE_X, not added to the last ones. Rounding cannot build up,
// and the same pointer gives the same bytes, which the comparison in show_backdrop rests on.
void MainMenu::apply_parallax(float pointer_x) {
    float m = pointer_offset(pointer_x);
    far_->position.x = CENTRE_X + FAR_FACTOR * m;
    light1_->position.x = CENTRE_X + LIGHT_FACTOR * m;
    middle_->position.x = CENTRE_X + MIDDLE_FACTOR * m;
    protagonist_->position.x = CENTRE_X + PROTAGONIST_FACTOR * m;
    protagonist_glow_->position.x = CENTRE_X + PROTAGONIST_GLOW_FACTOR * m;
    customer_->position.x = CENTRE_X + CUSTOMER_FACTOR * m;
    customer_glow_->position.x = CENTRE_X + CUSTOMER_GLOW_FACTOR * m;

    // Pointer to the left (m up to 500) fades the lights out.
    float u = (std::clamp(m, -500.f, 500.f) + 500.f) / 1000.f;
    // At m = 0, u is 0.5 and the lights are at half; at m = 500 they are gone while the glows keep
    // 0.9.
    light1_->modulate.a = 1 - u;
    light2_->modulate.a = 1 - u;
    protagonist_glow_->modulate.a = 1 - 0.1f * u;
    customer_glow_->modulate.a = 1 - 0.1f * u;
    show_backdrop();
}

namespace {
// Each shown layer with the transform and colour the draw pass gives it below the
// title, whose own fade the backdrop takes as the layers do.
template <class F>
void each_shown(const std::vector<TitleLayer*>& layers, const eng::Node* title, F&& f) {
    // Goes up from the layer to just below the title, then multiplies back down from the outermost
    // node. The second light gives four entries: itself, body, pivot, protagonist. A hidden node
    // on the way hides the layer.
    const eng::Node* chain[8];
    for (const TitleLayer* l : layers) {
        int n = 0;
        for (const eng::Node* at = l; at && at != title && n < 8; at = at->parent()) chain[n++] = at;
        eng::Transform2D xf;
        eng::Color mod{1, 1, 1, 1};
        bool shown = true;
        for (int i = n - 1; i >= 0; --i) {
            xf = xf * chain[i]->transform();
            mod = mod * chain[i]->modulate;
            shown = shown && chain[i]->visible;
        }
        // self_modulate counts for the layer alone. A layer without a texture is left out, as the
        // character pictures are until init() gives them one.
        if (shown && !l->texture.empty()) f(*l, xf, mod * l->self_modulate);
    }
}
}  // namespace

// A key for exact comparison, not for reading: raw bytes of transform and colour follow each
// texture name, whose closing zero keeps it apart from them. The title's own fade is left out, so
// the backdrop can match during the fade-in.
std::string MainMenu::arrangement() const {
    std::string out;
    each_shown(layers_, title_, [&out](const TitleLayer& l, const eng::Transform2D& xf, eng::Color mod) {
        out += l.texture;
        out += '\0';
        out.append(reinterpret_cast<const char*>(&xf), sizeof xf);
        out.append(reinterpret_cast<const char*>(&mod), sizeof mod);
    });
    return out;
}

const eng::Texture* MainMenu::backdrop_picture(bool may_draw) {
    auto* engine = eng::current_engine();
    eng::Canvas* canvas = engine ? engine->canvas() : nullptr;
    if (!canvas) return nullptr;
    std::vector<std::string> sources;
    each_shown(layers_, title_,
               [&sources](const TitleLayer& l, const eng::Transform2D&, eng::Color) { sources.push_back(l.texture); });
    char name[64];
    std::snprintf(name, sizeof name, "%s@backdrop-%016llx", PICTURES,
                  static_cast<unsigned long long>(eng::content_hash(backdrop_arrangement_)));
    backdrop_->texture = name;
    std::function<void(eng::Canvas&)> draw;
    if (may_draw)
        draw = [this](eng::Canvas& c) {
            each_shown(layers_, title_, [&c](const TitleLayer& l, const eng::Transform2D& xf, eng::Color mod) {
                // Naming eng::Sprite calls its draw directly, past any override in TitleLayer,
                // whose stood_in may be set at this moment.
                l.eng::Sprite::draw(c, xf, mod);
            });
        };
    return canvas->compose(name, backdrop_arrangement_, sources, eng::SceneTree::VIEW_SIZE, draw);
}

void MainMenu::show_backdrop() {
    // Moving away only hides the backdrop; coming back to the recorded arrangement shows it again.
    // Clearing the record is final, as nothing after the constructor fills it.
    const bool still = !backdrop_arrangement_.empty() && arrangement() == backdrop_arrangement_;
    // With no picture kept (a first start) the first frame goes out without one: the
    // title is all but transparent in it. The layers are drawn into it on the next.
    auto* engine = eng::current_engine();
    // Opened at frame count 100, counts 100 and 101 are the first frame and 102 may draw the
    // picture. Without an engine this is false, no picture can be had, and the layers draw
    // themselves.
    const bool first_frame = engine && engine->frame_count() <= opened_at_ + 1;
    const eng::Texture* picture = still ? backdrop_picture(!first_frame) : nullptr;
    if (still && !picture && !first_frame) backdrop_arrangement_.clear();  // drawn layer by layer from now on
    backdrop_->visible = picture != nullptr;
    for (TitleLayer* l : layers_) l->stood_in = picture || (still && first_frame);
}

void MainMenu::process(double) {
    // Hidden under a practice battle it keeps the arrangement it had, whole, until it shows.
    if (!visible) return;
    apply_parallax(eng::input().pointer_position().x);
}

void MainMenu::_on_play_pressed() {
    if (play_->disabled) return;
    // Disabled before replay() so that a second press cannot start it twice; nothing here enables
    // it again.
    play_->disabled = true;
    global().replay();
}

void MainMenu::_on_settings_pressed() { global().settings_pressed(); }

void MainMenu::_on_quit_pressed() {
    if (auto* e = eng::current_engine()) e->request_quit();
}

}  // namespace ff
