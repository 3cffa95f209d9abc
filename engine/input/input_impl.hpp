#pragma once
// Input's private state, shared by the headless logic and the SDL translation.
#include <array>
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
    // The bindings by SDL scancode and pad button.
    std::unordered_multimap<int, std::string> keys;
    std::unordered_multimap<int, std::string> buttons;
    std::set<std::string, std::less<>> warned;

    // Actions are asked for by literal names many times a frame: where each literal
    // led last is kept, and checked against the name before it is trusted.
    Action* find(std::string_view name) {
        Recent& r = recent[(reinterpret_cast<uintptr_t>(name.data()) >> 3) % recent.size()];
        if (r.data == name.data() && r.key && *r.key == name) return r.action;
        auto it = actions.find(name);
        if (it == actions.end()) return nullptr;
        r = {name.data(), &it->first, &it->second};  // map nodes stay put, and none is erased
        return &it->second;
    }
    const Action* find(std::string_view name) const { return const_cast<Impl*>(this)->find(name); }

private:
    struct Recent {
        const char* data = nullptr;
        const std::string* key = nullptr;
        Action* action = nullptr;
    };
    std::array<Recent, 16> recent{};
};

}  // namespace eng
