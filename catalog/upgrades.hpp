#pragma once
// The learning tree: fifteen lasting upgrades bought with crystals, in five chains of three.
// The battle and the run setup read the learned ids; this table only says what each node
// needs, what it costs and how it is shown.
#include <string>
#include <string_view>
#include <vector>

namespace ff {

struct UpgradeNode {
    std::string id;                          // as stored in unlocked_upgrade
    std::vector<std::string> prerequisites;  // all must be learned
    std::string info;                        // the hover tooltip
    int cost = 100;                          // crystals
    int icon = 0;                            // frame in the node sheet
};

// The learning-tree node sheet: one row per chain, one column per tier.
inline constexpr std::string_view upgrade_sheet_url = "art/learning/nodes.svg";
inline constexpr int upgrade_sheet_columns = 3;
inline constexpr int upgrade_sheet_rows = 5;

// Crystals for the first, second and third node of a chain. A first expedition that ends
// at the first disaster check earns about 40, one that reaches the second about 90.
inline constexpr int upgrade_tier_costs[3] = {40, 100, 180};

// All fifteen: the main grid's chains (money, durable, crt), then the skill column's
// (skill0_1..3, skill0_a..c), each chain from its first node.
const std::vector<UpgradeNode>& upgrade_tree();
const UpgradeNode* find_upgrade(std::string_view id);

// The three chains of the main grid and the two of the skill column, by first node.
inline constexpr int upgrade_grid_chains = 3;
inline constexpr int upgrade_chain_length = 3;

}  // namespace ff
