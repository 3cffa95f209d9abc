// SDL events into actions and pointer events.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <ranges>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_impl.hpp"

namespace eng {

namespace {

// Pad sources: the pad's instance in the high half, the button or stick direction below.
constexpr uint64_t STICK_BASE = 0x100;
// Packs one pad control into a source id, so two pads holding the same action stay apart and
// removal can match on the high half alone. Pad 2 with button 3 gives 0x200000003. SDL's button
// field is 8 bits wide, so a button code stays below STICK_BASE.
uint64_t pad_id(SDL_JoystickID pad, uint64_t code) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(pad)) << 32) | code;
}

// Extra buttons become None; like Middle, they are queued for the GUI but hold no action.
PointerEvent::Button mouse_button(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return PointerEvent::Button::Left;
        case SDL_BUTTON_RIGHT: return PointerEvent::Button::Right;
        case SDL_BUTTON_MIDDLE: return PointerEvent::Button::Middle;
        default: return PointerEvent::Button::None;
    }
}

// The actions bound to `code`.
auto bound(const std::unordered_multimap<int, std::string>& table, int code) {
    // An unbound code gives an empty range, so the callers' loops do nothing.
    auto [from, to] = table.equal_range(code);
    return std::ranges::subrange(from, to);
}

// Names to SDL's codes; a name SDL does not know is said and skipped.
template <class CodeOf>
void resolve(const std::vector<std::pair<std::string, std::string>>& names, const char* what,
             std::unordered_multimap<int, std::string>& out, CodeOf code_of, int unknown) {
    out.clear();
    for (const auto& [name, action] : names) {
        const int code = code_of(name.c_str());
        if (code == unknown) log_line(std::string("input: no ") + what + " is called \"" + name + "\"");
        else out.emplace(code, action);
    }
}

}  // namespace

void Input::set_bindings(Bindings b) {
    bindings_ = std::move(b);
    // Indexing creates a missing action and leaves an existing one with its holds. Entries must
    // not be erased, because Impl::find keeps pointers into this map.
    for (const auto& name : bindings_.actions) impl_->actions[name];
    resolve(
        bindings_.keys, "key", impl_->keys, [](const char* n) { return int(SDL_GetScancodeFromName(n)); },
        SDL_SCANCODE_UNKNOWN);
    resolve(
        bindings_.buttons, "pad button", impl_->buttons,
        [](const char* n) { return int(SDL_GameControllerGetButtonFromString(n)); }, SDL_CONTROLLER_BUTTON_INVALID);
}

// Translates one SDL event into holds on actions, directly for keys and pads and through
// route_pointer for mouse and fingers. Several events may arrive between two frames; all of them
// are stamped for the same coming frame.
void Input::handle_event(const SDL_Event& e) {
    using T = PointerEvent::Type;
    // Events are pumped before the frame they belong to begins.
    const uint64_t next = frame_ + 1;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A repeat would otherwise press the action again after release_action dropped the
            // hold of a key that is still down.
            if (e.key.repeat) break;
            if (e.type == SDL_KEYDOWN) last_device_ = Device::Keyboard;
            Source src{Source::Kind::Key, static_cast<uint64_t>(e.key.keysym.scancode)};
            for (const auto& [code, action] : bound(impl_->keys, e.key.keysym.scancode)) {
                if (e.type == SDL_KEYDOWN) hold(action, src, 1.f, next);
                else unhold(action, src, next);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // Touches come through the finger events; SDL's copies of them are dropped.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            route_pointer({T::Move, PointerEvent::Button::None, {float(e.motion.x), float(e.motion.y)}, {}, -1}, next);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            route_pointer({e.type == SDL_MOUSEBUTTONDOWN ? T::Down : T::Up,
                           mouse_button(e.button.button),
                           {float(e.button.x), float(e.button.y)},
                           {},
                           -1},
                          next);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL reports reversed values under natural scrolling; turning the sign back keeps
            // positive y on wheel_up either way.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            PointerEvent pe{T::Wheel, PointerEvent::Button::None, pointer_, {}, -1};
            pe.wheel = Vec2{float(e.wheel.x), float(e.wheel.y)} * flip;
            route_pointer(pe, next);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse posing as a finger
            auto key = std::make_pair(int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId));
            auto& fingers = impl_->fingers;
            auto it = fingers.find(key);
            if (e.type == SDL_FINGERDOWN && it == fingers.end()) {
                // The smallest free index, so the first finger down is always 0.
                int index = 0;
                while (touches_.count(index)) ++index;
                // With fingers 0 and 1 down, lifting 0 frees that index: the next finger to land
                // gets 0 and acts as the mouse button, while the other one stays 1.
                it = fingers.emplace(key, index).first;
            }
            if (it == fingers.end()) break;  // motion or lift of a finger we never saw land
            int index = it->second;
            T type = e.type == SDL_FINGERDOWN ? T::Down : e.type == SDL_FINGERUP ? T::Up : T::Move;
            // The index was copied out above because erasing invalidates the iterator. The
            // matching entry in touches_ goes in route_pointer, which frees the index for reuse.
            if (type == T::Up) fingers.erase(it);
            route_pointer({type, PointerEvent::Button::Left, touch_to_view(e.tfinger.x, e.tfinger.y), {}, index}, next);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added pad this field is a device index, for a removed one the instance id.
            // The pads map and the source ids use the instance id, which stays the same while the
            // pad is connected.
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
            if (!gc) break;
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            auto [it, fresh] = impl_->pads.emplace(id, gc);
            if (!fresh) SDL_GameControllerClose(gc);  // already open: SDL hands out a second reference
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_JoystickID id = e.cdevice.which;
            // Whatever the pad held must not stay stuck down.
            for (auto& [name, a] : impl_->actions) {
                // Searching the holds themselves finds buttons and stick directions alike,
                // whatever the bindings say by now.
                auto n = std::erase_if(a.holds, [&](const Impl::Hold& h) {
                    return h.src.kind == Source::Kind::Pad && (h.src.id >> 32) == static_cast<uint32_t>(id);
                });
                if (n && a.holds.empty()) a.released_frame = next;
            }
            if (auto it = impl_->pads.find(id); it != impl_->pads.end()) {
                SDL_GameControllerClose(it->second);
                impl_->pads.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.type == SDL_CONTROLLERBUTTONDOWN) last_device_ = Device::Pad;
            Source src{Source::Kind::Pad, pad_id(e.cbutton.which, e.cbutton.button)};
            for (const auto& [code, action] : bound(impl_->buttons, e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN) hold(action, src, 1.f, next);
                else unhold(action, src, next);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!x && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
            // The raw value runs from -32768 to 32767, so the far negative end would fall slightly
            // below -1 without the clamp.
            float v = std::clamp(float(e.caxis.value) / 32767.f, -1.f, 1.f);
            const std::string& neg = x ? bindings_.stick_left : bindings_.stick_up;
            const std::string& pos = x ? bindings_.stick_right : bindings_.stick_down;
            // Each direction is a source of its own: the X axis uses codes 0x100 and 0x101, the Y
            // axis 0x102 and 0x103.
            Source sneg{Source::Kind::Pad, pad_id(e.caxis.which, STICK_BASE + e.caxis.axis * 2)};
            Source spos{Source::Kind::Pad, pad_id(e.caxis.which, STICK_BASE + e.caxis.axis * 2 + 1)};
            if (std::abs(v) > DEAD_ZONE) last_device_ = Device::Pad;
            // Both directions are settled on every motion, so a stick thrown from left to right
            // within one event still lets go of the left action. A raw X of 16384 gives about 0.5:
            // right is held at that strength and left is released. The strength is not rescaled
            // past the dead zone, so the weakest hold is just above 0.2.
            if (v < -DEAD_ZONE) hold(neg, sneg, -v, next);
            else unhold(neg, sneg, next);
            if (v > DEAD_ZONE) hold(pos, spos, v, next);
            else unhold(pos, spos, next);
            break;
        }
        default: break;
    }
}

}  // namespace eng
