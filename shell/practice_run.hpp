#pragma once
// A practice battle started from the recipe book's page, outside any expedition: the dish
// with its smallest pot, the learning-tree nodes learned and no collectibles. Nothing of
// the run, the records or the save file changes; afterwards a small card shows how it went
// and the book comes back.
#include <string>
#include <vector>

#include "catalog/dishes.hpp"
#include "core/global.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/scene/control.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace ff {

class RecipeBook;

class PracticeRun : public eng::Control {
public:
    static constexpr eng::Vec2 SIZE{380, 230};

    // Listens to the book's practice button.
    explicit PracticeRun(RecipeBook& book);

    // Fades out and starts the dish's battle; ignored during an expedition or another practice.
    void start(const std::string& dish);
    bool running() const { return running_; }
    // The card's lines for a finished practice.
    static std::string result_text(const std::string& dish, double overcook_precent);

    void process(double dt) override;

    eng::Label* result_label() const { return result_; }
    eng::Button* ok_button() const { return ok_; }

protected:
    std::unique_ptr<eng::Node> clone_self() const override;

private:
    eng::Task start_steps(std::string dish);
    // On finish_cook, while the curtain is closed: the battle goes, everything comes back.
    void finish();

    // What a battle may change, kept from before it.
    struct Kept {
        std::vector<Dish> recipe;
        PassRecord pass_record;
        std::vector<std::string> unlocked_upgrade;
        int explore_difficulty = 0, difficulty = 1, skill_charge = 0;
        double sp = 0;
        bool vc_available = false, va_available = false, settings_available = true, trainning = false;
    };

    RecipeBook& book_;
    Kept kept_;
    bool running_ = false;
    eng::Node* layer_ = nullptr;  // the battle's own canvas layer
    eng::Label* result_ = nullptr;
    eng::Button* ok_ = nullptr;
    eng::Connection done_;
    eng::Connections connections_;
};

}  // namespace ff
