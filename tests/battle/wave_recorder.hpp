#pragma once
// A wave played frame by frame on a headless pot, with every piece it places written
// down as it was placed: where, when, in which layer, its launch and its own timings.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/boss_figure.hpp"
#include "battle/line_piece.hpp"
#include "battle/wave_director.hpp"
#include "tests/battle/piece_fixture.hpp"

namespace ff::test {

enum class Layer { pot, bullet, ball, backdrop };
inline const char* layer_name(Layer l) {
    const char* names[] = {"pot", "bullet", "ball", "backdrop"};
    return names[int(l)];
}

// One recorded (or expected) piece of a wave.
struct Spawn {
    double time = 0;
    Layer layer = Layer::pot;
    eng::Vec2 at{};
    float rotation = 0;
    bool mirrored = false;
    WaveDirector::Launch launch{};        // bullets: all four values; balls: the velocity in dir
    std::string kind{};                   // the piece's name
    double wait = 0, stay = 0, warn = 0;  // boss 1's wait; a figure's or line's stay; a line's warning
    eng::Vec2 from{}, to{};               // boss 3's trip
};

struct WaveRecorder : PotFixture {
    std::vector<int> picks;  // what the wave's picks answer in turn; the last one repeats
    std::vector<Spawn> got;
    double now = 0;

    // A fresh pot at cookware `level`, created as a battle creates it, whose picks all
    // answer `answer` (or n - 1 if that is smaller) until `picks` says otherwise.
    void pot_at(int level, int answer = 0) {
        global().cook_level = level;
        new_director();
        director->create();
        picks = {answer};
        next_pick_ = 0;
        director->pick = [this](int n) {
            const int v = picks.empty() ? 0 : picks[std::min(next_pick_++, picks.size() - 1)];
            return std::min(v, n - 1);
        };
        director->on_launch = [this](IngredientPiece& p, const WaveDirector::Launch& l) {
            launched_[&p] = {l, p.position};
        };
    }

    // Starts `kind` afresh and writes down what it places at once.
    void start(const std::string& kind) {
        got.clear();
        seen_.clear();
        forget_.clear();
        launched_.clear();
        now = 0;
        frames_ = 0;
        director->attack(kind);
        collect();
    }
    // One frame of `dt`, and the pieces placed in it.
    void record_frame(double dt = FRAME) {
        ++frames_;
        now = frames_ * dt;
        frame(dt);
        collect();
    }
    // Frames of `dt` until `seconds` from the start.
    void record_until(double seconds, double dt = FRAME) {
        while ((frames_ + 1) * dt <= seconds + 1e-9) record_frame(dt);
    }
    void record(const std::string& kind, double seconds, double dt = FRAME) {
        start(kind);
        record_until(seconds, dt);
    }

private:
    size_t next_pick_ = 0;
    int frames_ = 0;
    // A freed piece's memory soon holds a new one: a piece is forgotten as it leaves.
    std::set<const eng::Node*> seen_;
    eng::Connections forget_;
    // A launched piece is written down where it was launched: a ball may move in the
    // same frame.
    struct Launched {
        WaveDirector::Launch launch;
        eng::Vec2 at;
    };
    std::map<const IngredientPiece*, Launched> launched_;

    void collect() {
        const std::pair<Layer, eng::Node*> layers[] = {{Layer::pot, director->pot_layer},
                                                       {Layer::bullet, director->bullet_layer},
                                                       {Layer::ball, director->ball_layer},
                                                       {Layer::backdrop, director->backdrop_layer}};
        for (auto [layer, node] : layers)
            for (auto& c : node->children()) {
                if (!seen_.insert(c.get()).second) continue;
                forget_ += c->tree_exiting.connect([this, n = c.get()] { seen_.erase(n); });
                got.push_back(read(*c, layer));
            }
    }
    Spawn read(const eng::Node& c, Layer layer) {
        Spawn s;
        s.time = now;
        s.layer = layer;
        s.at = c.position;
        s.rotation = c.rotation;
        s.mirrored = c.scale.x < 0;
        s.kind = c.name;
        if (auto* f = dynamic_cast<const BossFigure*>(&c)) s.stay = f->stay_time;
        if (auto* b1 = dynamic_cast<const Boss1Figure*>(&c)) s.wait = b1->wait_time;
        if (auto* b3 = dynamic_cast<const Boss3Figure*>(&c)) s.from = b3->from_position, s.to = b3->target_position;
        if (auto* l = dynamic_cast<const LinePiece*>(&c)) s.stay = l->stay_time, s.warn = l->warn_time;
        if (auto it = launched_.find(static_cast<const IngredientPiece*>(&c)); it != launched_.end()) {
            s.launch = it->second.launch;
            s.at = it->second.at;
            launched_.erase(it);
        }
        return s;
    }
};

}  // namespace ff::test
