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
    // The latest frame any press counts for: most frames nothing is just pressed.
    uint64_t latest_press = 0;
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
        // Two ways per set, spread by a multiplicative hash: names that sit side by side
        // (the bindings' strings, 32 bytes apart) would share sets by their low bits.
        const uint64_t at = reinterpret_cast<uintptr_t>(name.data());
        Recent* set = &recent[((at * 0x9E3779B97F4A7C15ull) >> (64 - SET_BITS)) * 2];
        for (int w = 0; w < 2; ++w)
            if (set[w].data == name.data() && set[w].key && *set[w].key == name) return set[w].action;
        auto it = actions.find(name);
        if (it == actions.end()) return nullptr;
        // The older way goes; map nodes stay put, and none is erased.
        set[1] = set[0];
        set[0] = {name.data(), &it->first, &it->second};
        return &it->second;
    }
    const Action* find(std::string_view name) const { return const_cast<Impl*>(this)->find(name); }

private:
    struct Recent {
        const char* data = nullptr;
        const std::string* key = nullptr;
        Action* action = nullptr;
    };
    static constexpr int SET_BITS = 5;
    std::array<Recent, size_t{2} << SET_BITS> recent{};
};

}  // namespace eng
