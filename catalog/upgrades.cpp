/*
 * Builds the learning tree once, from a compact list of rows, and looks nodes up by id. Cost and
 * icon are not written in the rows but follow from a row's position, so the order of the rows is
 * data too. Global matches learned ids against these same strings.
 */
#include "catalog/upgrades.hpp"

namespace ff {

const std::vector<UpgradeNode>& upgrade_tree() {
    static const std::vector<UpgradeNode> table = [] {
        struct Row {
            const char* id;
            const char* prerequisite;  // "" for a chain's first node
            const char* info;
        };
        static const Row rows[] = {
            {"money1", "", "[资金管理Ⅰ]\n向博士申请更多外勤经费\n\n初始金币+1"},
            {"money2", "money1", "[资金管理Ⅱ]\n向博士申请更多外勤经费\n\n初始金币+2"},
            {"money3", "money2", "[资金管理Ⅲ]\n向博士申请更多外勤经费\n\n初始金币+3"},
            {"durable1", "", "[厨具护理Ⅰ]\n学习如何保养厨具\n\n烧糊素材时, 有5%几率使厨具损伤度不上涨"},
            {"durable2", "durable1", "[厨具护理Ⅱ]\n学习如何保养厨具\n\n烧糊素材时, 有10%几率使厨具损伤度不上涨"},
            {"durable3", "durable2", "[厨具护理Ⅲ]\n学习如何保养厨具\n\n烧糊素材时, 有15%几率使厨具损伤度不上涨"},
            {"crt1", "", "[施术理论Ⅰ]\n掌握晶砾技艺基础知识\n\n烧制素材时, 有5%几率使当前火力+50%"},
            {"crt2", "crt1", "[施术理论Ⅱ]\n掌握晶砾技艺基础知识\n\n烧制素材时, 有10%几率使当前火力+50%"},
            {"crt3", "crt2", "[施术理论Ⅲ]\n掌握晶砾技艺基础知识\n\n烧制素材时, 有15%几率使当前火力+50%"},
            {"skill0_1", "", "[故乡的舞乐-基础Ⅰ]\n\n初始技力+3"},
            {"skill0_2", "skill0_1", "[故乡的舞乐-基础Ⅱ]\n\n最大充能+1"},
            {"skill0_3", "skill0_2", "[故乡的舞乐-基础Ⅲ]\n\n技力消耗-1"},
            {"skill0_a", "", "[故乡的舞乐-专精Ⅰ]\n\n冲刺过程中, 每个被消除的素材, 使得技力+1"},
            {"skill0_b", "skill0_a", "[故乡的舞乐-专精Ⅱ]\n\n冲刺过程中, 每个被消除的素材, 使得烧糊度-2"},
            {"skill0_c", "skill0_b",
             "[故乡的舞乐-专精Ⅲ]\n\n每次冲刺结束时, 立即对火光范围内的素材进行一次当前火力200%的烧制"},
        };
        std::vector<UpgradeNode> t;
        int i = 0;
        for (const Row& r : rows) {
            // Position sets both values: crt2 is row 7, so 7 % 3 = 1 picks the cost 100 and the
            // icon is frame 7. A row added or moved inside a chain would shift both for the rows
            // after it.
            UpgradeNode n{r.id, {}, r.info, upgrade_tier_costs[i % upgrade_chain_length], i};
            // An empty string stops here, leaving a chain's first node with no prerequisites.
            if (*r.prerequisite) n.prerequisites.push_back(r.prerequisite);
            t.push_back(std::move(n));
            ++i;
        }
        return t;
    }();
    return table;
}

const UpgradeNode* find_upgrade(std::string_view id) {
    for (const auto& n : upgrade_tree())
        if (n.id == id) return &n;
    return nullptr;
}

}  // namespace ff
