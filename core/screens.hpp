#pragma once
// Screens are whole scenes that replace one another under one node of the tree.
// Each subsystem registers how its screen is made, so the state store needs no
// knowledge of the screens above it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/node.hpp"

namespace ff {

enum class ScreenId { MainMenu, Story, Home, Camp };
const char* screen_name(ScreenId id);

class Screens {
public:
    using Factory = std::function<std::unique_ptr<eng::Node>()>;

    explicit Screens(eng::Node& holder) : holder_(holder) {}
    void set_factory(ScreenId id, Factory f) { factories_[id] = std::move(f); }
    // Frees the current screen and makes the new one; a screen without a factory
    // becomes a placeholder that shows its name.
    void change_to(ScreenId id);
    eng::Node* current() const { return current_; }
    ScreenId current_id() const { return current_id_; }
    int changes() const { return changes_; }

private:
    eng::Node& holder_;
    std::map<ScreenId, Factory> factories_;
    eng::Node* current_ = nullptr;
    ScreenId current_id_ = ScreenId::MainMenu;
    int changes_ = 0;
};

}  // namespace ff
