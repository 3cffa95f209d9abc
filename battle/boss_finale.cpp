// The boss's last stand at the close of a boss battle: its figures between the
// cinematic bars, the last of them dying.
#include <memory>

#include "battle/battle.hpp"
#include "battle/boss_figure.hpp"
#include "battle/end_sequence.hpp"
#include "battle/piece_layer.hpp"
#include "battle/wave_director.hpp"
#include "core/global.hpp"
#include "engine/scene/animation_player.hpp"
#include "shell/cinematic_bars.hpp"

namespace ff {

namespace {

constexpr eng::Vec2 stage{950, 300};

// A figure of the finale, drawn larger than in the pot; `set` fills its fields before
// it enters, since a figure reads them on arrival.
template <class Figure, class Set>
void place(eng::Node& finale, eng::Vec2 at, float size, Set set) {
    auto f = std::make_unique<Figure>();
    f->position = at;
    f->scale = {size, size};
    f->in_finale = true;
    set(*f);
    finale.add_child(std::move(f));
}

// Near the stage, up to 100 px off on each axis.
eng::Vec2 near_stage() {
    auto& g = global();
    return stage + eng::Vec2{float(g.visual_rng.randf_range(-100, 100)), float(g.visual_rng.randf_range(-100, 100))};
}

}  // namespace

// The cinematic bars close over the top of the view, where the bar is: it is lifted
// above them, so the dish's result stays readable; and the pieces the pause froze fade
// away while the bars come in, leaving the stage to the boss.
void EndSequence::clear_stage() {
    auto& g = global();
    auto* hud = make_child<eng::CanvasLayer>();
    hud->name = "finale_hud";
    hud->layer = static_cast<eng::CanvasLayer&>(g.interface_layer()).layer;
    hud->z_relative = false;
    hud->z_index = (g.movie ? g.movie->z_index : 0) + 1;
    if (eng::Node* bar = find("bar")) hud->add_child(bar->detach());

    if (!battle_.director) return;
    auto* fade = make_child<eng::AnimationPlayer>();
    eng::Animation a;
    a.length = CinematicBars::SLIDE_TIME;
    for (PieceLayer* layer : battle_.director->layers()) {
        a.add(eng::Track::modulate(layer)).key(0, layer->modulate).key(a.length, layer->modulate.with_alpha(0));
        a.add(eng::Track::visible(layer)).key(0, true).key(a.length, false);
    }
    fade->add_animation("out", std::move(a));
    fade->play("out");
}

eng::Task EndSequence::boss_finale() {
    auto& g = global();
    if (!finale) {
        finale = make_child<eng::Node>();
        finale->name = "finale";
    }
    clear_stage();
    g.movie_in();
    if (g.boss == 1) {
        // Shaking blinks, no warnings: five that quicken, five quick ones, one that dies.
        auto shade = [&](eng::Vec2 at, double stay_time, bool die) {
            place<Boss1Figure>(*finale, at, 1.6f, [&](Boss1Figure& f) {
                f.warn = false;
                f.shake = true;
                f.wait_time = 0.1;
                f.stay_time = stay_time;
                f.die = die;
            });
        };
        for (int i = 0; i < 5; ++i) {
            shade(near_stage(), 0.5 - 0.1 * i, false);
            co_await eng::wait(0.6 - 0.1 * i);
        }
        for (int i = 0; i < 5; ++i) {
            shade(near_stage(), 0.1, false);
            co_await eng::wait(0.2);
        }
        shade(stage, 1.5, true);
        co_await eng::wait(2.5);
    } else if (g.boss == 2) {
        place<Boss2Figure>(*finale, stage, 1.3f, [](Boss2Figure& f) { f.die = true; });
        co_await eng::wait(3.5);
    } else {
        place<Boss3Figure>(*finale, stage, 2.0f, [](Boss3Figure& f) {
            f.from_position = f.target_position = stage;
            f.die = true;
        });
        co_await eng::wait(3.5);
    }
    g.movie_out();
}

}  // namespace ff
