#pragma once
// Where nodes live. A battle makes and frees thousands of pieces, and every frame the
// walks and the physics read each of them. From the general heap a piece's nodes sit
// between its strings, vectors and callbacks, kilobytes apart; here nodes of one size
// share slabs, so a crowd of pieces packs into as few cache lines and pages as it can.
// Main thread only, as the tree is.
#include <cstddef>

namespace eng::node_pool {

// Blocks up to this size come from slabs; larger nodes go to the general heap.
inline constexpr size_t largest_block = 4096;
// Every block starts a cache line.
inline constexpr size_t block_alignment = 64;

void* allocate(size_t size);
void release(void* p, size_t size) noexcept;

// For the small arrays a node reads with itself every frame (a collision object's
// shapes): from the same slabs, so they sit near the nodes, not across the heap.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(node_pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { release(p, n * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace eng::node_pool
