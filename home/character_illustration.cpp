/*
 * Draws a character portrait as a stack of sprites and keeps it in step with the game state. The
 * constructor builds the layers and animations, then listens to Global: a change of clothes picks
 * new pictures through wear, and a cooked dish calls happy. Both happy and sad start a timer, and
 * when it runs out rest puts the calm face back. process runs each frame and switches the layers
 * that depend on the fight, leaving the choice of pictures to the other methods.
 */
#include "home/character_illustration.hpp"

#include <algorithm>
#include <array>

#include "catalog/outfits.hpp"
#include "core/global.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

namespace {

// These keys are compared with the outfit and collectible keys held by Global, so they have to
// match the catalog letter for letter.
constexpr const char* SWIMSUIT = "晴萼 FA062";
constexpr const char* TOWEL = "光溜溜";
constexpr const char* NEW_CLOTHES = "新装";
constexpr const char* CONTACT_LENSES = "隐形眼镜";
constexpr const char* SOAP_BUBBLES = "肥皂泡泡";
constexpr const char* LOOSE_HAIR = "散发";
constexpr const char* BARE_FEET = "光脚";
constexpr const char* EXTERNAL_BRAIN = "外置大脑";
constexpr int SWIMSUIT_INNER = 4;

// Back to front, each with the box of the portrait that its pictures cover: a layer
// draws only its own part, so the stack costs little more than one full picture.
struct LayerBox {
    // Serves as the sprite's node name, as the key for layer(), and as the start of the picture's
    // file name.
    const char* name;
    eng::Rect box;
};
constexpr std::array<LayerBox, CharacterIllustration::LAYER_COUNT> LAYERS{{
    {"light", {{0, 0}, {400, 600}}},
    {"body", {{0, 200}, {300, 400}}},
    {"legs", {{125, 425}, {175, 175}}},
    {"inner", {{100, 275}, {200, 250}}},
    {"cloth", {{75, 250}, {250, 300}}},
    {"arml", {{25, 150}, {275, 400}}},
    {"armr", {{125, 300}, {200, 175}}},
    {"arm", {{100, 300}, {200, 125}}},
    {"hair", {{75, 0}, {250, 400}}},
    {"face", {{75, 75}, {250, 250}}},
    {"eyes", {{125, 150}, {175, 100}}},
    {"mouth", {{150, 225}, {100, 50}}},
    {"ew", {{75, 75}, {250, 250}}},
    {"head", {{0, 0}, {350, 325}}},
    {"bug", {{75, 275}, {250, 275}}},
    {"bubble", {{25, 200}, {350, 375}}},
    {"glow", {{75, 175}, {275, 400}}},
}};
// An unknown name gives LAYERS.size(), one past the last layer, which layer() turns into nullptr.
// Being constexpr, it lets process work out its indices at compile time.
constexpr size_t index_of(std::string_view name) {
    for (size_t i = 0; i < LAYERS.size(); ++i)
        if (name == LAYERS[i].name) return i;
    return LAYERS.size();
}

// Layers with a single picture, whose file name carries no number.
constexpr std::array<const char*, 6> FIXED{"light", "body", "bug", "ew", "bubble", "glow"};

// An empty or unknown key falls back to picture 0.
int outfit_index(const char* slot, const std::string& key) {
    const Outfit* o = global().find_cloth(slot, key);
    return o ? o->index : 0;
}

}  // namespace

CharacterIllustration::CharacterIllustration(bool cooking_arms) : cooking(cooking_arms) {
    name = "illustration";
    set_rests_while_hidden(true);  // its process only shows the layers Global's state asks for
    build();
    build_animations();
    connections_ += expression_timer.timeout.connect([this] { rest(); });
    // Without a Global there is nothing to listen to, and the layers stay without pictures until
    // wear is called.
    if (has_global()) {
        Global& g = global();
        connections_ += g.change_clothes.connect([this] { wear(); });
        connections_ += g.fight_cooked.connect([this] { happy(); });
        wear();
    }
}

// Only the cooking flag is handed over: the constructor builds the copy's own layers and reads the
// clothes from Global afresh.
std::unique_ptr<eng::Node> CharacterIllustration::clone_self() const {
    return std::make_unique<CharacterIllustration>(cooking);
}

void CharacterIllustration::build() {
    pose_ = make_child<eng::Node>();
    pose_->name = "pose";
    for (size_t i = 0; i < LAYERS.size(); ++i) {
        // Children are made in the order of LAYERS, which gives the back-to-front stacking. Taking
        // ANCHOR off each offset puts that point of the portrait at the origin of `pose`, so all
        // layers move and scale together.
        layers_[i] = pose_->make_child<eng::Sprite>({
            .name = LAYERS[i].name,
            .size = LAYERS[i].box.size,
            .centered = false,
            .offset = LAYERS[i].box.pos - ANCHOR,
        });
    }
    layer("light")->self_modulate.a = 0;
    layer("bug")->self_modulate.a = 0;
    layer("ew")->visible = false;
    layer("bubble")->visible = false;
    layer("glow")->visible = false;
}

void CharacterIllustration::build_animations() {
    anim_ = make_child<eng::AnimationPlayer>();
    anim_->name = "animation";
    const eng::Vec2 rest{0, 0}, one{1, 1};
    {
        eng::Animation a;  // a little hop of joy
        a.length = 0.45;
        // The track finds its node by the name "pose", which build gives it. Both animations end
        // at position (0, 0) and scale 1, so the portrait does not stay shifted or squashed.
        a.add(eng::Track::position("pose")).key(0, rest).key(0.12, eng::Vec2{0, -18}).key(0.3, rest);
        a.add(eng::Track::scale("pose"))
            .key(0, eng::Vec2{1.03f, 0.97f})
            .key(0.12, eng::Vec2{0.98f, 1.03f})
            .key(0.3, eng::Vec2{1.02f, 0.98f})
            .key(0.45, one);
        anim_->add_animation("happy", a);
    }
    {
        eng::Animation a;  // a wince: she shrinks back and shakes
        a.length = 0.5;
        a.add(eng::Track::position("pose"))
            .key(0, rest)
            .key(0.06, eng::Vec2{-8, 4})
            .key(0.14, eng::Vec2{7, 4})
            .key(0.22, eng::Vec2{-5, 3})
            .key(0.3, eng::Vec2{3, 2})
            .key(0.5, rest);
        a.add(eng::Track::scale("pose")).key(0, eng::Vec2{1.02f, 0.96f}).key(0.5, one);
        anim_->add_animation("sad", a);
    }
}

// The result is null for an unknown name. The methods here use it unchecked, so they must be given
// names from LAYERS.
eng::Sprite* CharacterIllustration::layer(std::string_view n) const {
    const size_t i = index_of(n);
    return i < layers_.size() ? layers_[i] : nullptr;
}

std::optional<eng::Rect> CharacterIllustration::box_of(std::string_view n) {
    for (const LayerBox& l : LAYERS)
        if (n == l.name) return l.box;
    return std::nullopt;
}

// Gives -1 when the layer has no picture yet or its name has no number, as with "body.svg".
int CharacterIllustration::image_of(std::string_view n) const {
    // The number is the tail of the picture's name: ".../hair1.svg" shows 1.
    const std::string& t = layer(n)->texture;
    const size_t end = t.rfind('.');
    if (end == std::string::npos) return -1;
    size_t begin = end;
    while (begin > 0 && t[begin - 1] >= '0' && t[begin - 1] <= '9') --begin;
    return begin == end ? -1 : std::stoi(t.substr(begin, end - begin));
}

void CharacterIllustration::set_image(std::string_view n, int number) {
    layer(n)->texture = "art/character/" + character + "/" + std::string(n) + std::to_string(number) + ".svg";
}

void CharacterIllustration::set_fixed(std::string_view n) {
    layer(n)->texture = "art/character/" + character + "/" + std::string(n) + ".svg";
}

// The head indices listed here go with hair picture 0, all others with picture 1: head 14 gives 0,
// head 5 gives 1.
int CharacterIllustration::hair_of(int head_index) {
    static constexpr std::array<int, 6> loose{0, 3, 4, 14, 16, 17};
    return std::find(loose.begin(), loose.end(), head_index) != loose.end() ? 0 : 1;
}

void CharacterIllustration::wear() {
    const Global& g = global();
    auto worn = [&g](const char* slot) {
        auto it = g.player_wearing.find(slot);
        return it == g.player_wearing.end() ? std::string() : it->second;
    };
    body = worn("body");
    head = worn("head");
    legs = worn("legs");
    inner = worn("inner");
    for (const char* n : FIXED) set_fixed(n);

    const int head_index = outfit_index("head", head);
    set_image("head", head_index);
    layer("head")->visible = head != LOOSE_HAIR;
    set_image("hair", hair_of(head_index));

    // The swimsuit brings its own inner picture, whatever is worn in that slot.
    const int inner_image = body == SWIMSUIT ? SWIMSUIT_INNER : outfit_index("inner", inner);
    set_image("inner", inner_image);

    set_image("legs", outfit_index("legs", legs));
    layer("legs")->visible = legs != BARE_FEET;

    // Must be settled before the face, the arms and the expression are chosen below, since they
    // all read it.
    nude = body == TOWEL || body == NEW_CLOTHES || (!g.sfw && head == CONTACT_LENSES);
    const int body_index = outfit_index("body", body);
    for (const char* n : {"cloth", "arm"}) {
        set_image(n, body_index);
        layer(n)->visible = !nude;
    }

    // The resting face until the first moment runs out.
    set_image("face", nude ? 1 : 0);
    renew_arms();
    if (nude) sad();
    else happy();
    // Tests the picture shown, not the key worn, so an unknown inner key counts as 0 here too.
    layer("glow")->visible = nude && inner_image == 0;
}

// Cooking comes first and changes the left arm alone; the right one keeps picture 2 whatever is
// worn.
void CharacterIllustration::renew_arms() {
    int left = 2, right = 2;
    if (cooking) left = 3;
    else if (body == TOWEL) left = right = 1;
    else if (nude) left = right = 0;
    set_image("arml", left);
    set_image("armr", right);
}

// Each call adds 1 until HAPPY_TOP is reached. From then on the number stays and the eyes change
// to another picture. The face is left alone, as wear and rest set it.
void CharacterIllustration::happy() {
    expression_timer.start(EXPRESSION_TIME);
    anim_->play("happy");
    set_image("mouth", 1);
    if (happyness < HAPPY_TOP) {
        happyness += 1;
        set_image("eyes", nude ? 3 : 2);
    } else {
        set_image("eyes", nude ? 1 : 0);
    }
}

// Takes off 2 where happy adds 1, so one wince undoes two joys. The floor is tested before the
// step: from one above SAD_FLOOR it lands one below.
void CharacterIllustration::sad() {
    expression_timer.start(EXPRESSION_TIME);
    anim_->play("sad");
    set_image("mouth", 3);
    if (happyness > SAD_FLOOR) {
        happyness -= 2;
        set_image("eyes", 3);
    } else {
        set_image("eyes", 1);
    }
}

// Runs when the expression timer ends. It leaves `happyness` as it is, so the mood carries over to
// the next happy or sad.
void CharacterIllustration::rest() {
    set_image("face", nude ? 1 : 0);
    set_image("mouth", nude ? 2 : 0);
    set_image("eyes", nude ? 3 : 2);
    renew_arms();
}

// Amounts outside 0 to 1 are clamped, so 1.4 gives full light.
void CharacterIllustration::set_light(double amount) {
    layer("light")->self_modulate.a = float(std::clamp(amount, 0.0, 1.0));
}

// Remembers the index, so most frames need one comparison instead of a search. The key is checked
// again on each call, because the list may have been reordered or shortened. Gives 0 when the item
// is not in the list.
int CharacterIllustration::brains_held(const Global& g) {
    // Where it was last time, unless the list has changed under it.
    const auto& list = g.scp_list;
    if (brain_at_ >= list.size() || list[brain_at_].key != EXTERNAL_BRAIN) {
        auto it = std::find_if(list.begin(), list.end(), [](const Collectible& c) { return c.key == EXTERNAL_BRAIN; });
        if (it == list.end()) return 0;
        brain_at_ = static_cast<size_t>(it - list.begin());
    }
    return list[brain_at_].num;
}

void CharacterIllustration::process(double /*dt*/) {
    // Every frame: the layers by their place, not by their names.
    static constexpr size_t BUG = index_of("bug"), CLOTH = index_of("cloth"), ARM = index_of("arm"),
                            EW = index_of("ew"), FACE = index_of("face"), MOUTH = index_of("mouth"),
                            EYES = index_of("eyes"), BUBBLE = index_of("bubble");
    const Global& g = global();
    const bool glitch = g.boss == 1;
    layers_[BUG]->self_modulate.a = glitch ? 1.f : 0.f;
    // Fades by alpha and leaves `visible` alone, because wear uses that to hide these two layers
    // and this runs every frame.
    for (size_t i : {CLOTH, ARM}) layers_[i]->self_modulate.a = glitch ? 0.f : 1.f;

    // The brain count comes last, so the list is looked at only in a fight with a charged skill.
    const bool scheming = g.fighting && g.skill_charge >= 1 && brains_held(g) > 0;
    layers_[EW]->visible = scheming;
    // The "ew" picture takes the place of these three, so they must be hidden while it shows and
    // brought back afterwards.
    for (size_t i : {FACE, MOUTH, EYES}) layers_[i]->visible = !scheming;

    layers_[BUBBLE]->visible = inner == SOAP_BUBBLES;
}

}  // namespace ff
