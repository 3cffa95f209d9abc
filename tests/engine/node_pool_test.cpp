// Where nodes live: packed in making order, each on its own cache lines, and still
// watched by the address sanitizer once freed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/area.hpp"
#include "engine/scene/node.hpp"

using namespace eng;

namespace {

// A size no other kind has, so its blocks come from slabs of its own.
struct Stout : Node {
    char load[2000] = {};
};
struct Huge : Node {
    char load[node_pool::largest_block] = {};
};

uintptr_t at(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(NodePoolTest, NodesMadeInARowSitSideBySideEachOnItsOwnLines) {
    std::vector<std::unique_ptr<Stout>> made;
    for (int i = 0; i < 20; ++i) made.push_back(std::make_unique<Stout>());
    size_t side_by_side = 0;
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(at(made[i].get()) % node_pool::block_alignment, 0u) << i;
        if (i > 0 && at(made[i].get()) - at(made[i - 1].get()) == sizeof(Stout)) ++side_by_side;
    }
    // A slab holds many of them; only a change of slab may break the row.
    EXPECT_GE(side_by_side, made.size() - 2);

    // Kinds too big for a slab, and a collision object's shapes, keep the alignment.
    auto huge = std::make_unique<Huge>();
    EXPECT_EQ(at(huge.get()) % node_pool::block_alignment, 0u);
    huge->load[sizeof(huge->load) - 1] = 1;
    auto area = std::make_unique<Area>();
    for (int i = 0; i < 5; ++i) area->shapes.push_back(CollisionShape::circle(float(i)));
    EXPECT_EQ(area->shapes[4].radius, 4.f);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(NodePoolDeathTest, ANodeTouchedAfterItIsFreedIsStillCaught) {
    EXPECT_DEATH(
        {
            auto* n = new Node;
            Node* gone = n;
            delete n;
            volatile float x = gone->position.x;
            (void)x;
        },
        "use-after-poison");
}
#endif

}  // namespace
