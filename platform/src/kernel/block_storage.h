// The storage behind a global memory block: the heap for small blocks, a
// mapping of its own for large ones. A large block's pages go back to the
// system off the calling thread: returning a gigabyte of them takes over a
// tenth of a second, which neither a key ending the program nor the next
// load's first pass should wait for.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace platform {

struct BlockStorage {
    BYTE* data = nullptr;
    // The bytes usable at `data` (a mapping's whole pages).
    std::size_t capacity = 0;
    bool mapped = false;
};

// Storage for `bytes` (some for an empty block), zero-filled when asked;
// false when no memory is left.
bool AllocateStorage(BlockStorage& storage, std::size_t bytes, bool zeroed);

// Storage of about `bytes` in place of `storage`, keeping its first `keep`
// bytes (at most both sizes): trimmed in place or moved. False, with the
// storage unchanged, when no memory is left.
bool ResizeStorage(BlockStorage& storage, std::size_t bytes, std::size_t keep);

// Gives the storage back; the call does not wait for a mapping's pages.
void ReleaseStorage(BlockStorage& storage);

}  // namespace platform
