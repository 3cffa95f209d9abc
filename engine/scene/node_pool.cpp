#include "engine/scene/node_pool.hpp"

#include <array>
#include <new>
#include <vector>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block stays poisoned, so a node used after it is freed is still caught.
#define FF_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define FF_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define FF_POISON(p, n) ((void)(p), (void)(n))
#define FF_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace eng::node_pool {
namespace {

constexpr size_t line = block_alignment;
constexpr size_t classes = largest_block / line;
constexpr size_t slab_bytes = 64 * 1024;
// Slabs are cut from chunks the size of a large page, which the kernel is asked to
// back with one: a frame that reads thousands of pieces then misses the address
// cache a few times instead of once for every few pieces.
constexpr size_t chunk_bytes = 2 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One list of free blocks per size. Memory is never given back: a battle's peak comes
// again with the next battle.
struct Pool {
    std::array<FreeBlock*, classes> free{};
    std::vector<char*> chunks;  // owned here, not by the free blocks in them
    size_t chunk_used = chunk_bytes;

    char* slab() {
        if (chunk_used == chunk_bytes) {
            auto* c = static_cast<char*>(::operator new (chunk_bytes, std::align_val_t{chunk_bytes}));
#ifdef MADV_HUGEPAGE
            madvise(c, chunk_bytes, MADV_HUGEPAGE);  // only a wish: small pages work as well
#endif
            chunks.push_back(c);
            chunk_used = 0;
        }
        char* s = chunks.back() + chunk_used;
        chunk_used += slab_bytes;
        return s;
    }
    void grow(size_t c) {
        const size_t block = (c + 1) * line;
        char* s = slab();
        // Pushed from the end, so blocks go out in address order: nodes made one after
        // another are read one after another.
        for (size_t i = slab_bytes / block; i-- > 0;) push(c, s + i * block);
    }
    void push(size_t c, void* p) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = free[c];
        free[c] = b;
        FF_POISON(p, (c + 1) * line);
    }
    void* pop(size_t c) {
        if (!free[c]) grow(c);
        FreeBlock* b = free[c];
        FF_UNPOISON(b, sizeof(FreeBlock));
        free[c] = b->next;
        FF_UNPOISON(b, (c + 1) * line);
        return b;
    }
};

Pool& pool() {
    // Never destroyed: nodes in static storage may still be freed at exit.
    static Pool* p = new Pool;
    return *p;
}

size_t class_of(size_t size) { return (size + line - 1) / line - 1; }

}  // namespace

void* allocate(size_t size) {
    if (size == 0 || size > largest_block) return ::operator new (size, std::align_val_t{line});
    return pool().pop(class_of(size));
}

void release(void* p, size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > largest_block) return ::operator delete (p, std::align_val_t{line});
    pool().push(class_of(size), p);
}

}  // namespace eng::node_pool
