/*
 * Builds the walking figure from stacked sprite layers and drives her each physics step. The
 * constructor makes the layers, then the animation players, and then dresses her through wear(),
 * which needs both. From then on a clothes change picks each layer's frame and starts either a
 * twirl or the startled hop, while physics_process turns input into velocity, lean, facing, leg
 * animation and movement. Animation callbacks feed back into the same state: they swap leg frames,
 * open the eyes, and give back the moveable flag that wear() takes away for the hop.
 */
#include "camp/avatar.hpp"

#include <algorithm>
#include <cmath>

#include "catalog/outfits.hpp"
#include "core/global.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene/animation_player.hpp"
#include "engine/scene/sprite.hpp"

namespace ff {

namespace {

// Every layer sheet has cells of the same size, drawn at half their pixel size so
// she stays sharp at the closest zoom. Her feet stand at FEET inside a cell.
constexpr eng::Vec2 CELL{128, 192};
// Subtracting this cell pixel puts the feet at the node's origin, so the position can serve as the
// map point she stands on and as the input of depth_of.
constexpr eng::Vec2 FEET{64, 184};
// The head turns about her neck.
constexpr eng::Vec2 NECK{64, 100};
constexpr int SHEET_COLUMNS = 6;

constexpr const char* SWIMSUIT = "晴萼 FA062";
constexpr const char* TOWEL = "光溜溜";  // straight out of the shower
constexpr const char* NEW_CLOTHES = "新装";
constexpr const char* CONTACT_LENSES = "隐形眼镜";
constexpr const char* SOAP_BUBBLES = "肥皂泡泡";
// The last of the five frames in the inner sheet, shown under the swimsuit whatever inner outfit
// is worn.
constexpr int SWIMSUIT_INNER_FRAME = 4;

// Lean in radians per unit of input speed: walking at 300 leans 0.06, running at 600 leans 0.12.
// At TILT_RATE the walking lean takes 0.3 s to build up, and at TILT_RETURN_RATE it is gone in
// 0.12 s.
constexpr float TILT_PER_SPEED = 0.0002f;
constexpr float TILT_RATE = 0.2f, TILT_RETURN_RATE = 0.5f, HEAD_RATE = 5.0f;
// Compared with the length of the velocity. Walking diagonally gives about 424, still below this,
// so the fast cycle needs the run speed.
constexpr float RUN_FAST_ABOVE = 550.0f;
constexpr float STAND_BELOW = 150.0f;

// The engine's axis, as a whole step: keys, pad and joystick all walk at one speed.
float axis_step(const char* negative, const char* positive) {
    float v = eng::input().get_axis(negative, positive);
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

// A key that the catalogue lacks falls back to frame 0, so callers can set a frame without
// checking.
int outfit_index(const std::string& slot, const std::string& key) {
    const Outfit* o = global().find_cloth(slot, key);
    return o ? o->index : 0;
}

// Lays the frames out in rows of six: 18 frames make 6 by 3, 12 make 6 by 2, and 5 make a single
// row of 5. A sheet's picture must follow this grid. The pivot is the parent's own position, taken
// off again so that a layer under the head lands in the same cell as one under the pose.
eng::Sprite* add_layer(eng::Node* parent, const char* name, const char* sheet, int frames, eng::Vec2 pivot = {}) {
    return parent->make_child<eng::Sprite>({
        .name = name,
        .texture = std::string("art/avatar/") + sheet,
        .hframes = std::min(frames, SHEET_COLUMNS),
        .vframes = (frames + SHEET_COLUMNS - 1) / SHEET_COLUMNS,
        .size = CELL,
        .centered = false,
        // Every sheet is drawn in the same cell, so the layers line up however they are parented.
        .offset = eng::Vec2{} - FEET - pivot,
    });
}

}  // namespace

// The figure owns the new body; the returned pointer is for further adjustment and lives no longer
// than the figure.
eng::StaticBody* add_footprint(eng::Node& figure, eng::Vec2 feet) {
    auto* body = figure.make_child<eng::StaticBody>();
    body->name = "footprint";
    body->position = feet;
    body->shapes.push_back(eng::CollisionShape::rectangle({72, 28}));
    return body;
}

Avatar::Avatar() {
    name = "avatar";
    // Lies flat around her feet, 52 units wide and 24 high, so her upper body can overlap a wall
    // while her feet stop at it.
    shapes.push_back(eng::CollisionShape::capsule({-14, 0}, {14, 0}, 12));
    // wear() reaches into the layers and players made here, so both builders must run before it.
    // The signal reports later changes, hence the direct call for what she already has on. Without
    // a Global she keeps the look build() gives her.
    build();
    build_animations();
    z_index = depth_of(position.y);
    if (has_global()) {
        clothes_changed_ = global().change_clothes.connect([this] { wear(); });
        wear();
    }
}

// Any other key, the empty one included, shows bare legs. Just the texture is swapped on a layer
// built with 6 frames, so each of these sheets needs the same six cells, with standing at 0 and
// the two strides at 3 and 5.
std::string Avatar::leg_sheet(const std::string& legs_key) {
    if (legs_key == "绒裤袜") return "art/avatar/legs_tights.svg";
    if (legs_key == "登山靴") return "art/avatar/legs_boots.svg";
    if (legs_key == "过膝袜") return "art/avatar/legs_socks.svg";
    return "art/avatar/legs_bare.svg";
}

// Rounds down instead of toward zero, so the bands stay equally deep above the origin: y = 450
// gives 20, y = 50 gives 0 and y = -50 gives -10, where a plain cast would put the last two in one
// band.
int Avatar::depth_of(float y) { return 10 * static_cast<int>(std::floor(y / DEPTH_BAND)); }

void Avatar::build() {
    // doll: facing and tilt; pose: what the animations bob and squash.
    doll_ = make_child<eng::Node>();
    // The names given to doll, pose, head and the layers are used as paths by the animation tracks
    // and as keys by layer(), so a rename has to be made there too.
    doll_->name = "doll";
    auto* pose = doll_->make_child<eng::Node>();
    pose->name = "pose";

    // Layers go in from back to front: the back arm comes before the body, the front arm after the
    // head.
    add_layer(pose, "shadow", "shadow.svg", 1);
    add_layer(pose, "tail", "tail.svg", 1);
    add_layer(pose, "arm_back", "arm_back.svg", 12);
    add_layer(pose, "legs", "legs_boots.svg", 6);
    add_layer(pose, "body", "body.svg", 1);
    add_layer(pose, "inner", "inner.svg", 5);
    add_layer(pose, "cloth", "cloth.svg", 12);
    add_layer(pose, "glow", "glow.svg", 1)->visible = false;

    // Works out as (0, -84), the neck as seen from the feet. Head layers then get an offset of
    // (-64, -100), which puts the neck pixel on the pivot they rotate about.
    eng::Vec2 neck = NECK - FEET;
    head_pivot_ = pose->make_child<eng::Node>();
    head_pivot_->name = "head";
    head_pivot_->position = neck;
    add_layer(head_pivot_, "hair", "hair.svg", 18, neck);
    add_layer(head_pivot_, "face", "face.svg", 2, neck);
    add_layer(head_pivot_, "eyes", "eyes.svg", 4, neck)->frame = 2;
    add_layer(head_pivot_, "mouth", "mouth.svg", 2, neck);
    add_layer(head_pivot_, "hat", "hat.svg", 18, neck);
    add_layer(head_pivot_, "exclaim", "exclaim.svg", 1, neck)->visible = false;

    add_layer(pose, "arm_front", "arm_front.svg", 12);
    add_layer(pose, "hands", "hands.svg", 1)->visible = false;
    add_layer(pose, "bubbles", "bubbles.svg", 1)->visible = false;
}

void Avatar::build_animations() {
    auto player = [this](const char* n) {
        auto* p = make_child<eng::AnimationPlayer>();
        p->name = n;
        return p;
    };
    // Separate players let blinking, the exclamation mark and the twirl run beside the walk cycle,
    // and let wear() stop the eyes alone.
    state_ = player("state_animation");
    eyes_ = player("eye_animation");
    face_ = player("face_animation");
    action_ = player("action_animation");

    const eng::Vec2 rest{0, 0};
    {
        eng::Animation a;  // a slow breath
        a.length = 2.0;
        a.loop = true;
        a.add(eng::Track::position("doll/pose")).key(0, rest).key(1.0, eng::Vec2{0, -2}).key(2.0, rest);
        a.add(eng::Track::scale("doll/pose"))
            .key(0, eng::Vec2{1, 1})
            .key(1.0, eng::Vec2{1.01f, 1.015f})
            .key(2.0, eng::Vec2{1, 1});
        state_->add_animation("idle", a);
    }
    // The run cycles are authored slow: playback runs at 1 + speed / 100.
    auto run = [&](double length, float hop) {
        eng::Animation a;
        a.length = length;
        a.loop = true;
        double half = length / 2;
        a.add(eng::Track::position("doll/pose"))
            .key(0, rest)
            .key(half / 2, eng::Vec2{0, -hop})
            .key(half, rest)
            .key(half + half / 2, eng::Vec2{0, -hop})
            .key(length, rest);
        a.add(eng::Track::rotation("doll/tail")).key(0, 0.f).key(half, 0.12f).key(length, 0.f);
        // One stride at the start and one halfway, so each loop shows both leg frames.
        a.call_at(0, [this] { animation_move(); });
        a.call_at(half, [this] { animation_move(); });
        return a;
    };
    // At walking speed 300 playback is 4 times as fast, so the 1.6 s cycle takes 0.4 s. At 600 the
    // fast cycle plays at 7 times, about 0.34 s for its 2.4 s.
    state_->add_animation("run", run(1.6, 5));
    state_->add_animation("run_fast", run(2.4, 9));
    {
        eng::Animation a;  // a startled hop; she can walk again once it is over
        a.length = 1.2;
        a.add(eng::Track::position("doll/pose")).key(0, rest).key(0.12, eng::Vec2{0, -26}).key(0.3, rest);
        a.add(eng::Track::scale("doll/pose"))
            .key(0, eng::Vec2{1.1f, 0.9f})
            .key(0.12, eng::Vec2{0.94f, 1.08f})
            .key(0.3, eng::Vec2{1.06f, 0.94f})
            .key(0.45, eng::Vec2{1, 1});
        // Ends the hop that wear() began. Without this call moveable would stay false and the eyes
        // would stay stopped.
        a.call_at(1.2, [this] { animation_motion(); });
        state_->add_animation("amaze", a);
    }
    {
        eng::Animation a;  // open eyes, and a blink near the end of each loop
        a.length = 3.2;
        a.loop = true;
        a.call_at(0, [this] { animation_eyes(); });
        a.call_at(2.95, [this] {
            if (auto* e = layer("eyes")) e->frame = 0;
        });
        // Reopens after 0.13 s through animation_eyes(), so the frame matches what she wears at
        // that moment.
        a.call_at(3.08, [this] { animation_eyes(); });
        eyes_->add_animation("idle", a);
    }
    {
        // As long as the hop in state_, since wear() starts the two together.
        eng::Animation a;
        a.length = 1.2;
        a.add(eng::Track::visible("doll/pose/head/exclaim")).key(0, true).key(1.2, false);
        a.add(eng::Track::scale("doll/pose/head/exclaim"))
            .key(0, eng::Vec2{0.3f, 0.3f})
            .key(0.15, eng::Vec2{1.15f, 1.15f})
            .key(0.3, eng::Vec2{1, 1});
        face_->add_animation("amaze", a);
    }
    {
        eng::Animation a;  // a little twirl of the new clothes
        a.length = 0.5;
        a.add(eng::Track::scale("doll/pose"))
            .key(0, eng::Vec2{1, 1})
            .key(0.1, eng::Vec2{1.08f, 0.92f})
            .key(0.25, eng::Vec2{0.95f, 1.06f})
            .key(0.5, eng::Vec2{1, 1});
        action_->add_animation("act", a);
    }
    eyes_->play("idle");
}

eng::Sprite* Avatar::layer(const std::string& n) const {
    // Must match the layers that build() hangs on head_pivot_; other names are looked up under
    // pose.
    static const std::string head_layers[] = {"hair", "face", "eyes", "mouth", "hat", "exclaim"};
    bool in_head = std::find(std::begin(head_layers), std::end(head_layers), n) != std::end(head_layers);
    return (in_head ? head_pivot_ : doll_->find("pose"))->find_as<eng::Sprite>(n);
}

void Avatar::set_facing(int sign) {
    facing_ = sign;
    // Mirroring the doll also reverses how its children's rotation appears, which is why the
    // head's counter-lean is multiplied by facing_.
    doll_->scale.x = static_cast<float>(sign);
}

void Avatar::face_to_left() { set_facing(-1); }
void Avatar::face_to_right() { set_facing(1); }
void Avatar::set_face_direction(float radians) { face_direction = radians; }

void Avatar::wear() {
    const Wearing& w = global().player_wearing;
    auto worn = [&w](const char* slot) {
        auto it = w.find(slot);
        return it == w.end() ? std::string() : it->second;
    };
    head = worn("head");
    body = worn("body");
    legs = worn("legs");
    inner = worn("inner");

    int body_index = outfit_index("body", body);
    // The cloth and both arm sheets share one frame order of 12, so a body outfit's index has to
    // stay within 0 to 11. Hat and hair share an index in the same way, with 18 frames.
    layer("cloth")->frame = body_index;
    layer("cloth")->visible = true;
    layer("arm_back")->frame = body_index;
    layer("arm_front")->frame = body_index;

    eng::Sprite* inner_layer = layer("inner");
    inner_layer->frame = body == SWIMSUIT ? SWIMSUIT_INNER_FRAME : outfit_index("inner", inner);
    inner_layer->visible = true;

    int head_index = outfit_index("head", head);
    layer("hat")->frame = head_index;
    layer("hair")->frame = head_index;
    layer("hat")->visible = true;

    layer("legs")->texture = leg_sheet(legs);

    nude = body == TOWEL || body == NEW_CLOTHES || (!global().sfw && head == CONTACT_LENSES);

    if (body == TOWEL) {
        moveable = false;
        eyes_->stop();
        face_->play("amaze");
        state_->stop();
        // animate() may have left this at 4 or more from walking, which would rush the hop.
        state_->speed_scale = 1;
        layer("face")->frame = 1;
        layer("mouth")->frame = 1;
        state_->play("amaze");
    } else {
        moveable = true;
        action_->speed_scale = 1;
        action_->play("act");
        animation_motion();
    }
    // Needs the inner frame chosen above; an unknown inner outfit counts as frame 0 too.
    layer("glow")->visible = nude && inner_layer->frame == 0;
}

void Avatar::animation_move() {
    layer("legs")->frame = step == 0 ? 3 : 5;
    step = 1 - step;
}

void Avatar::animation_eyes() { layer("eyes")->frame = nude ? 3 : 2; }

// Settles the face, arms and eyes after dressing: at once for ordinary clothes, at the end of the
// hop for the towel.
void Avatar::animation_motion() {
    if (nude) {
        layer("face")->frame = 1;
        moveable = true;
    } else {
        layer("face")->frame = 0;
    }
    bool towel = body == TOWEL;
    layer("mouth")->frame = towel ? 1 : 0;
    layer("arm_back")->visible = !towel;
    layer("arm_front")->visible = !towel;
    layer("hands")->visible = towel;
    eyes_->play("idle");
}

void Avatar::animate(float input_x, float input_y) {
    // Leaves the hop alone, since switching to idle or run would cut it off before its closing
    // callback.
    if (state_->current_animation() == "amaze") return;
    float speed = velocity.length();
    // play() restarts a running animation, so only switch when it changes.
    auto keep_playing = [this](const char* n) {
        if (state_->current_animation() != n) state_->play(n);
    };
    if (input_x != 0 || input_y != 0) {
        keep_playing(speed > RUN_FAST_ABOVE ? "run_fast" : "run");
        state_->speed_scale = 1 + speed / 100;
    } else {
        keep_playing("idle");
        state_->speed_scale = 1;
        if (velocity.x < STAND_BELOW && velocity.y < STAND_BELOW) layer("legs")->frame = 0;
    }
}

void Avatar::physics_process(double dt) {
    const float d = static_cast<float>(dt);
    const Global& g = global();
    SPEED = eng::input().is_action_pressed("shift") ? RUN_SPEED : WALK_SPEED;

    // With input blocked the axes read as zero, so she slows down by friction instead of stopping
    // dead.
    float ix = 0, iy = 0;
    if (!g.fighting && g.player_moveable && g.cur_ui_page.empty()) {
        ix = axis_step("left", "right");
        iy = axis_step("up", "down");
    }

    float tilt = doll_->rotation;
    if (ix != 0 && moveable) {
        velocity.x = eng::approach(velocity.x, ix * SPEED, ACC * d);
        tilt = eng::approach(tilt, TILT_PER_SPEED * ix * SPEED, TILT_RATE * d);
        // Turning left shows at once, turning right only at full speed: she leans
        // into the turn before she looks the new way.
        if (velocity.x >= ix * SPEED) set_facing(ix > 0 ? 1 : -1);
    } else {
        velocity.x = eng::approach(velocity.x, 0, F_ACC * d);
        tilt = eng::approach(tilt, 0, TILT_RETURN_RATE * d);
    }
    doll_->rotation = tilt;
    // The head stays upright against the lean.
    head_pivot_->rotation =
        eng::approach(head_pivot_->rotation, face_direction - tilt * static_cast<float>(facing_), HEAD_RATE * d);

    if (iy != 0 && moveable) velocity.y = eng::approach(velocity.y, iy * SPEED, ACC * d);
    else velocity.y = eng::approach(velocity.y, 0, F_ACC * d);

    animate(ix, iy);

    // Checked every step, so these layers follow a switch of sfw without a change of clothes; the
    // other branch restores what this one hides.
    if (!g.sfw && head == CONTACT_LENSES) {
        layer("cloth")->visible = false;
        layer("arm_back")->frame = 0;
        layer("arm_front")->frame = 0;
    } else {
        int body_index = outfit_index("body", body);
        layer("cloth")->visible = true;
        layer("arm_back")->frame = body_index;
        layer("arm_front")->frame = body_index;
    }
    layer("bubbles")->visible = inner == SOAP_BUBBLES;

    // Sets the position directly, without sliding along walls. At 60 steps a second she covers a
    // sixth of the remaining way each step, so 60 units take about 27 steps before the snap. The
    // cap at 1 keeps a step longer than 0.1 s from overshooting.
    if (step_to) {
        velocity = {};
        position += (*step_to - position) * std::min(1.0f, 10.0f * d);
        if ((*step_to - position).length() < 0.5f) {
            position = *step_to;
            step_to.reset();
        }
    } else {
        velocity = move_and_slide(velocity, dt);
    }
    // Comes after the movement so the draw order fits where she now stands.
    z_index = depth_of(position.y);
}

}  // namespace ff
