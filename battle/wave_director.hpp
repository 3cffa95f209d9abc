#pragma once
// The object at the centre of a battle's pot: the pot drawing and walls, the four
// piece layers, the shuffled bags of wave variants, the pot's spin, and the
// whole-field actions (light all, clean all, the burst, area cooking).
//
// Positions handed to pieces are offsets from the pot centre in pot units.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/piece_layer.hpp"
#include "engine/core/timer.hpp"
#include "engine/scene/node.hpp"

namespace eng {
class AnimationPlayer;
class StaticBody;
}  // namespace eng

namespace ff {

class FallingPiece;
class Ball;
class Bullet;
class LinePiece;

class WaveDirector : public eng::Node {
public:
    WaveDirector();
    ~WaveDirector() override;

    // ---- Set by the battle before create() ----
    eng::Node* player = nullptr;  // the foxfire: waves aim at its position
    int type = 1;                 // pot shape: 1 "碟", 2 "碗", 3 "盘"
    int size_debug = 0;           // a cookware level; 0 is off
    // The battle's burn event, called once per burst that burnt something.
    std::function<void(double)> case_dmg;
    // Plays the foxfire's burst flash "light".
    std::function<void()> player_flash;
    // J(a): a uniform real in [-a, a]; replaceable so tests can pin the jitter.
    std::function<double(double)> jitter;

    // ---- State ----
    std::vector<int> attack_array_veg, attack_array_bullet, attack_array_ball, attack_array_line, attack_array_boss;
    int next_attack_veg = 0, next_attack_bullet = 0, next_attack_ball = 0, next_attack_line = 0, next_attack_boss = 0;
    double playground_size = 1.0;
    double rotation_p = 0.0;

    // ---- Parts ----
    eng::Node* pot = nullptr;                 // the drawing; the battle scales it by the cookware
    std::array<eng::Node*, 3> pots{};         // the three shapes
    std::array<eng::StaticBody*, 3> walls{};  // their walls, layer 0 until shown
    PieceLayer* pot_layer = nullptr;          // turns with the pot
    PieceLayer* bullet_layer = nullptr;
    PieceLayer* ball_layer = nullptr;
    PieceLayer* backdrop_layer = nullptr;
    eng::AnimationPlayer* flash = nullptr;  // full-pot flash, "light"
    eng::Timer rice_ready_timer{eng::Clock::Game, 1.0, false};
    eng::Timer rice_light_timer{eng::Clock::Game, 2.0, false};

    // Creation: spin, the rice cooker, cookware size, the bags. Reads Global.
    void create();
    // Shows pot shape t (1..3) with its wall on the pot-wall layer; hides the others.
    void show_pot(int t);
    // The cookware's look: 0 clay, 1 copper, 2 gilt.
    void set_pot_frame(int frame);

    // Start one wave of the named kind; unknown kinds and a paused game start nothing.
    void attack(const std::string& kind);
    void light_all();
    void clean_all();
    void boom();
    void case_cook_all(double num);
    void cook_range(double num);

    // The variant at the bag's cursor; a finished cycle reshuffles the bag.
    static int take(std::vector<int>& bag, int& cursor);
    // Every piece of the four layers, in layer order.
    std::vector<IngredientPiece*> pieces() const;
    std::array<PieceLayer*, 4> layers() const { return {pot_layer, bullet_layer, ball_layer, backdrop_layer}; }
    template <class F>
    void for_each_piece(F&& f) const {
        for (const PieceLayer* layer : layers()) layer->for_each_piece(f);
    }

    // The pot's turn.
    void physics_process(double dt) override;
    void enter_tree() override;
    void exit_tree() override;
    // From the pot centre to the shown pot's wall along dir (in the director's unturned
    // frame), in pot units, with the pot's turn and size: the foxfire's centre stays its
    // body radius short of it.
    float wall_distance(eng::Vec2 dir) const;

    // ---- Spawning, used by the wave patterns ----
    // The foxfire's offset from the pot centre (unturned).
    eng::Vec2 player_offset() const;
    // An offset in the pot's turning frame for a piece of the pot layer.
    FallingPiece* add_veg(eng::Vec2 offset, float rotation = 0);
    LinePiece* add_line(eng::Vec2 offset, float rotation = 0, bool mirrored = false);
    Ball* add_ball(eng::Vec2 offset);
    Bullet* add_bullet(eng::Vec2 offset);
    // F + J(5) x s, the aimed offset before any clamp, in the pot layer's frame.
    eng::Vec2 aimed_offset();
    double J(double a) const { return jitter(a); }
    double s() const { return playground_size; }

    // R(n): a uniform whole number in [0, n). Every coin, side, corner and shuffle of
    // the waves draws through it, so tests can pin the choices as they pin J.
    std::function<int(int)> pick = random_pick;
    static int random_pick(int n);
    // What a wave hands a piece at launch: a bullet's wait, life, speed and direction,
    // or a ball's velocity in `dir`.
    struct Launch {
        double wait = 0, life = 0, speed = 0;
        eng::Vec2 dir;
    };
    // Called for every launch, before the piece gets it (tests record waves with it).
    std::function<void(IngredientPiece&, const Launch&)> on_launch;
    void shoot(Bullet* b, const Launch& l);
    void throw_ball(Ball* b, eng::Vec2 velocity);

    // ---- Wave patterns, started by `attack`; the digit is the pot shape ----
    // Each takes its variant from its bag as it is called and returns that variant's
    // choreography, which `attack` starts at once.
    eng::Task veg_attack1();
    eng::Task veg_attack2();
    eng::Task veg_attack3();
    eng::Task veg2_attack1();
    eng::Task veg2_attack2();
    eng::Task veg2_attack3();
    eng::Task bullet_attack1();
    eng::Task bullet_attack2();
    eng::Task bullet_attack3();
    eng::Task bullet2_attack1();
    eng::Task bullet2_attack2();
    eng::Task bullet2_attack3();
    eng::Task ball_attack1();
    eng::Task ball0_attack();
    eng::Task line_attack1();
    eng::Task line_attack2();
    eng::Task line_attack3();
    eng::Task boss1_attack();
    eng::Task boss2_attack();
    eng::Task boss3_attack();
    // Boss 2 opens every round of its bag with variant 0; the others draw as the basic kinds.
    int take_boss2();

private:
    void _on_rice_ready();
    bool rice_started_ = false;
    int shown_ = 0;  // index of the shown pot
    eng::Connections conns_;
    eng::Connection shown_conn_;  // the pieces' looks a drawn frame shows
};

// Clamps of aimed offsets.
eng::Vec2 clamp_box(eng::Vec2 p, float hx, float hy);
eng::Vec2 clamp_radius(eng::Vec2 p, float r);

}  // namespace ff
