#pragma once
// The outfits 棠絮 can wear, one per slot, and what she owns and wears on a fresh profile.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

struct Outfit {
    std::string slot;  // one of cloth_slots
    std::string key;
    int index = 0;        // frame in the slot's icon sheet, the avatar's layer sheets and the portrait layers
    int num = 0;          // 1 once available to wear; the state store owns mutable copies
    bool hidden = false;  // listed only once available, never with the strict filter, never restored as worn
    std::string info;     // tooltip flavour; a medal prize ends with "来源: [medal]"
};

// Slots, always walked in this order.
inline constexpr std::array<std::string_view, 4> cloth_slots{"body", "head", "legs", "inner"};

// Slot -> outfit key.
using Wearing = std::map<std::string, std::string>;

// All outfits, slot by slot in cloth_slots order, then display order.
const std::vector<Outfit>& outfit_table();
const Outfit* find_outfit(std::string_view slot, std::string_view key);
// The first match walking the slots in order: medal prizes name only a key.
const Outfit* find_outfit_any_slot(std::string_view key);
// The same lookups in a mutable copy (the state store's).
const Outfit* find_outfit(const std::vector<Outfit>& list, std::string_view slot, std::string_view key);
Outfit* find_outfit(std::vector<Outfit>& list, std::string_view slot, std::string_view key);
const Outfit* find_outfit_any_slot(const std::vector<Outfit>& list, std::string_view key);
Outfit* find_outfit_any_slot(std::vector<Outfit>& list, std::string_view key);

// Icon sheet of a slot; "" for an unknown slot.
std::string_view cloth_url_list(std::string_view slot);

// A fresh profile's owned outfits and worn set.
const std::vector<std::string>& default_clothes_got();
const Wearing& default_player_wearing();

}  // namespace ff
