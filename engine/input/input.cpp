// Placeholder until input lands.
#include "engine/input/input.hpp"
namespace eng {
struct Input::Impl {};
Input::Input() : impl_(std::make_shared<Impl>()) {}
void Input::begin_frame() { ++frame_; }
bool Input::is_action_pressed(std::string_view) const { return false; }
bool Input::is_action_just_pressed(std::string_view) const { return false; }
bool Input::is_action_just_released(std::string_view) const { return false; }
float Input::get_action_strength(std::string_view) const { return 0; }
float Input::get_axis(std::string_view, std::string_view) const { return 0; }
void Input::action_press(std::string_view, float) {}
void Input::action_release(std::string_view) {}
void Input::handle_event(const SDL_Event&) {}
std::vector<PointerEvent> Input::take_pointer_events() { return std::move(pointer_events_); }
void Input::push_pointer_event(const PointerEvent& e) { pointer_events_.push_back(e); }
Input& input() { static Input i; return i; }
}
