#pragma once
// Input's private state, shared by the headless logic and the SDL translation.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input/input.hpp"

struct _SDL_GameController;

namespace eng {

struct Input::Source {
    enum class Kind : uint8_t { Code, Key, Mouse, Wheel, Touch, Pad };
    Kind kind;
    uint64_t id;
    bool operator==(const Source&) const = default;
};

struct Input::Impl {
    struct Hold {
        Source src;
        float strength;
    };
    struct Action {
        std::vector<Hold> holds;
        uint64_t pressed_frame = 0;
        uint64_t released_frame = 0;
        float strength() const {
            float s = 0;
            for (auto& h : holds) s = std::max(s, h.strength);
            return s;
        }
    };
    // Looked up by name many times a frame: hashed, and by string_view without a copy.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Action, NameHash, std::equal_to<>> actions;
    // Wheel notches held for one frame: action and the frame it counts for.
    std::vector<std::pair<std::string, uint64_t>> notches;
    // (touch device, finger) -> touch index
    std::map<std::pair<int64_t, int64_t>, int> fingers;
    std::map<int32_t, _SDL_GameController*> pads;
    std::set<std::string, std::less<>> warned;

    Impl();
    const Action* find(std::string_view name) const {
        auto it = actions.find(name);
        return it == actions.end() ? nullptr : &it->second;
    }
};

}  // namespace eng
