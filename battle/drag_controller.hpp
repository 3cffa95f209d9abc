#pragma once
// Turns one finger's drag (or the held left mouse button) into the movement actions:
// the foxfire walks the way the finger moves and stops when it rests. A follower
// point chases the finger; the gap between them is the direction.
//
// Lives on Global's background layer, which shows it during a battle with the drag
// control chosen. Hidden or gone, it lets go of what it pressed.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/node.hpp"

namespace ff {

class DragController : public eng::Node {
public:
    DragController();
    ~DragController() override;

    static constexpr int NONE = -2;   // no touch tracked
    static constexpr int MOUSE = -1;  // the held left button counts as a finger

    int touch_index = NONE;
    eng::Vec2 follower;  // chases the finger with weight 50 x dt
    eng::Vec2 finger;

    bool tracking() const { return touch_index != NONE; }

    // Touch reports, in view pixels.
    void touch_pressed(int index, eng::Vec2 pos);
    void touch_dragged(int index, eng::Vec2 pos);
    void touch_released(int index);

    // Reads the fingers (and the mouse) from the input: every frame, so a release is
    // seen while the game is paused, and before each step, so a move steers at once.
    void process(double dt) override;
    // Turns the gap into action strengths.
    void physics_process(double dt) override;
    void exit_tree() override;

private:
    void release_all();
    void poll();
    std::vector<int> seen_;  // touch indices on the screen last frame
    bool mouse_was_down_ = false;
};

}  // namespace ff
