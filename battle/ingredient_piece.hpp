#pragma once
// What every cookable object in the pot shares: readiness after a warning, cooking
// ticks while the foxfire's light covers it, the core contact that burns it, and the
// way it leaves (cooked, burnt, ended, out). The kinds add their capacity and motion.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/timer.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class Area;
class AnimationPlayer;
class Particles;
class Shape;
class Sprite;
}  // namespace eng

namespace ff {

class PieceLayer;

// Collision layer values of a battle.
inline constexpr uint32_t layer_pot_wall = 16;
inline constexpr uint32_t layer_foxfire_core = 32;
inline constexpr uint32_t layer_foxfire_light = 64;
inline constexpr uint32_t layer_piece = 96;

class IngredientPiece : public eng::Node {
public:
    IngredientPiece();
    ~IngredientPiece() override;
    // Cooked, burnt, ended or out: nothing reaches it any more.
    bool done() const { return done_; }

    // What each step reads of every piece, together on a line of its own.
    alignas(64) bool is_boss = false;
    bool ready = false;
    // Dark ball or bullet of the "■■" tag: drawn black, never tinted.
    bool dark = false;
    double hp = 0;
    double hp_max = 1;
    eng::Sprite* image = nullptr;  // the ingredient; its child is the hit area

protected:
    float tinted_share_ = -1;  // the cook share the image was last tinted for

public:
    bool cooking = false;
    // The foxfire's light while it covers this piece.
    eng::Node* player = nullptr;
    double base_atk = 1.0;
    double base_cook_p = 0.5;
    double best_cook_p = 1.0;
    // Candidate image names; one is drawn at init.
    std::vector<std::string> cur_list;
    std::string image_name;

    // Between the basic kinds' cooking ticks while the light stays on (a kind may set its
    // own on cook_timer); and how long cooking outlasts the light.
    static constexpr double cook_interval = 0.2;
    static constexpr double light_hold_time = 1.0;

    // One cooking tick of strength atk; ignored unless ready.
    virtual void cook(double atk);
    // The burst's heat on a piece under the light: the tick's progress, and then it is
    // burnt rather than cooked through (no bonus). Ignored unless ready.
    void scorch(double atk);
    virtual void cooked();
    virtual void burn();
    virtual void light();
    // Silent removal: no event, untinted burst.
    virtual void end();
    // Sent away by a wave; the kinds without a leaving move of their own end quietly.
    virtual void out() { end(); }
    // The foxfire's core touched this ready piece: a dash cooks it, anything else burns it.
    virtual void core_touched(bool dashing);
    // Where it is heading, px/s; pieces that sit or move by their own script say zero.
    virtual eng::Vec2 velocity() const { return {}; }
    // Its velocity and in how many seconds it sets off with it: a waiting ball or bullet
    // already knows its launch; and how long its warning still lasts, during which it
    // cannot hurt. The bot reads it to look a moment ahead.
    struct Heading {
        eng::Vec2 velocity;
        double delay = 0;
        double harmless_for = 0;
    };
    Heading heading() const;
    // heading().velocity alone, without reading the clock.
    eng::Vec2 heading_velocity() const;

    void player_entered(eng::Node* body);
    void player_exited(eng::Node* body);

    // Parts a test or the director may look at.
    eng::Area* hit_area = nullptr;
    eng::Node* warning = nullptr;  // where the piece will be ready
    // Balls and bullets start beyond the view's edge: a chevron on the edge shows where
    // one is and which way it comes, until it is in sight.
    eng::Shape* edge_marker = nullptr;
    // What the last frames left to a drawn one: the warning's pulse, the edge marker as
    // the last step found it.
    void pose_due_looks(const PieceLayer& layer);
    eng::Node* mark = nullptr;  // result mark: child 0 cooked, child 1 burnt
    int mark_frame = -1;
    eng::Particles* out_fx = nullptr;  // burst of the piece's image
    eng::Particles* fog_fx = nullptr;
    eng::AnimationPlayer* mark_anim = nullptr;  // mark: "in"
    eng::Timer cook_timer{eng::Clock::Game, cook_interval, false};
    eng::Timer light_timer{eng::Clock::Game, light_hold_time, true};

    // The image's animations: "in" (pops up), "atk" (flashes), "out" (fades).
    void play_image(std::string_view name);
    std::string_view image_animation() const { return image_anim_; }

    void physics_process(double dt) override;
    void process(double dt) override;
    void enter_tree() override;

    // The picture of an image name: sheet path and frame.
    struct Picture {
        std::string texture;
        int frame = 0;
    };
    static Picture picture_of(std::string_view image_name);

protected:
    // Capacity, rates and image from Global at the moment the piece is added.
    virtual void init() = 0;
    // Fills cur_list from the pot through a kind's table, falling back to `fallback`.
    void pick_image(const std::vector<std::pair<std::string_view, std::string_view>>& table, std::string_view fallback);
    void set_hit_area(bool on);
    // Balls and bullets: dark with chance 20 in 100 under "■■" (returns the haze),
    // and grown by "菌类".
    eng::Node* darken_and_size(float haze_radius);
    void show_mark(int frame);
    void add_edge_marker();
    // Each step of a piece with a marker: what placing it needs, kept for the next draw.
    void note_edge_marker();
    // Shown on the view's edge while the piece (seen through `view`) is beyond it.
    void place_edge_marker(const eng::Transform2D& view, eng::Vec2 way, bool live);
    void burst(eng::Color tint, bool fog = true);
    // The four basic kinds cook for a tenth in a boss battle.
    void scale_for_boss_battle();
    // How far the result mark turns back against the layer (and the piece's own turn).
    virtual float mark_turn() const { return 0; }
    // hp over hp_max, in 0..1.
    float cook_share() const;
    // The picture reddens as the piece cooks (dark pieces stay black).
    void refresh_tint();
    eng::Color cook_tint() const;
    // Whether the picture, warning or mark still changes each frame.
    virtual bool still_moving() const;
    // The floating number of a tick shows the amount times this (a tenth in a boss battle).
    virtual double number_scale() const;
    // Readiness: after the warning the piece can be cooked, burnt and hit.
    void become_ready();
    void fade_warning();
    void pose_warning(double pulse);
    // Done for good: no more ticks, reports or timers.
    void finish();
    void puff();
    // Balls and bullets: the launch they wait for, with its velocity, due in `seconds`.
    void expect_launch(eng::Vec2 velocity, double seconds);
    // A warning that ends in `seconds`.
    void expect_ready(double seconds);
    // Warned for `seconds`, then in: ready, its hit area on, shown coming in.
    eng::Task warn_then_land(double seconds);
    // A tick's progress and floating number; true when it used up what was left.
    bool heat(double atk);
    eng::Task remove_after(double seconds);

    void animate_image(double dt);
    std::string_view image_anim_;
    double image_anim_t_ = 0;

    eng::Vec2 launch_velocity_;
    double launch_at_ = -1;  // game time of the awaited launch; -1 for none
    double ready_at_ = -1;   // game time its warning ends; -1 for none
    bool drops_in_ = false;  // "in" drops the picture onto its spot
    bool inited_ = false;
    bool done_ = false;  // cooked, burnt, ended or out: it happens once
    bool warning_fading_ = false;
    bool warning_due_ = false;
    double pulse_ = 0;
    double warning_pulse_ = 0;     // the pulse the warning is to be drawn at
    eng::Vec2 marker_way_;         // the view way the edge marker was last turned to
    PieceLayer* layer_ = nullptr;  // the layer it is in, if it is in one
    // What the last step saw of the piece for its marker: where it stood, where it was
    // heading, whether it was still in play.
    struct MarkerDue {
        eng::Vec2 at, way;
        bool live = false;
        bool due = false;
    } marker_due_;

private:
    void hear_timers();
    void _on_cook_timer();
    void _on_light_timer();
    bool timers_heard_ = false;
    eng::Connections conns_;
};

// A kind's capacity multiplier for the tag "水产" plus the given extras.
double aquatic_factor();
// 0.85 to the power of the "鳞肉" level: how much a warning is shortened.
double scale_meat_warning();
// The learning tree's strong tick: 1.5 with chance 15, 10 or 5 in 100 by the best node held.
double strength_bonus();
// "%0.1f", the floating numbers' format.
std::string one_decimal(double v);
// Whether pieces show their cooking numbers (the player may turn them off).
bool piece_numbers_shown();
// A cooking tick's number over a piece, `spread` view pixels off at random: smaller
// than the bar's and gone sooner, so a crowd of them stays legible.
void show_piece_number(const eng::Node& piece, float spread, double amount);
inline constexpr int piece_number_size = 14;
inline constexpr double piece_number_life = 0.6;

}  // namespace ff
