// Global memory blocks behind 16-bit handles. A block keeps a capacity of its
// own and keeps it when it shrinks, so the engine's repeated reallocation of
// one large block (shrunk for a coarse pass, grown back for the next) costs
// no copy and no fresh page faults; GlobalSize reports the size last asked for.
// Large blocks give their pages back off the program's thread
// (kernel/block_storage.h).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/handles.h"
#include "core/options.h"
#include "kernel/block_storage.h"
#include "platform/memory.h"

namespace platform {
namespace {

struct GlobalBlock {
    BlockStorage storage;
    std::size_t size = 0;
    unsigned lockCount = 0;
};

bool WithinCap(DWORD bytes) { return bytes <= Options().memoryCap; }

GlobalBlock* FindBlock(HGLOBAL handle) { return FindObject<GlobalBlock>(handle.value, ObjectKind::GlobalMemory); }

// Storage above this is too much to hold on to for a block that no longer
// needs it; below it (every photograph the engine shows fits) a block keeps
// its storage however far it shrinks.
constexpr std::size_t kKeepCapacityUpTo = std::size_t(256) << 20;

// A block with very large storage shrunk below a quarter of it gives the rest back.
bool ShouldRelease(const GlobalBlock& block, std::size_t bytes) {
    return block.storage.capacity > kKeepCapacityUpTo && bytes < block.storage.capacity / 4;
}

}  // namespace
}  // namespace platform

using platform::GlobalBlock;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (!platform::WithinCap(bytes)) return HGLOBAL();
    auto* block = new GlobalBlock;
    if (!platform::AllocateStorage(block->storage, bytes, (flags & GMEM_ZEROINIT) != 0)) {
        delete block;
        return HGLOBAL();
    }
    block->size = bytes;
    WORD value = platform::InsertHandle(platform::ObjectKind::GlobalMemory, block);
    if (value == 0) {
        platform::ReleaseStorage(block->storage);
        delete block;
    }
    return HGLOBAL(value);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags) {
    GlobalBlock* block = platform::FindBlock(handle);
    if (block == nullptr || !platform::WithinCap(bytes)) return HGLOBAL();
    bool mustGrow = bytes > block->storage.capacity;
    if (mustGrow || platform::ShouldRelease(*block, bytes)) {
        if (!platform::ResizeStorage(block->storage, bytes, std::min<std::size_t>(block->size, bytes)))
            return HGLOBAL();
    }
    if ((flags & GMEM_ZEROINIT) != 0 && bytes > block->size) {
        std::memset(block->storage.data + block->size, 0, bytes - block->size);
    }
    block->size = bytes;
    return handle;
}

LPVOID GlobalLock(HGLOBAL handle) {
    GlobalBlock* block = platform::FindBlock(handle);
    if (block == nullptr) return nullptr;
    ++block->lockCount;
    return block->storage.data;
}

BOOL GlobalUnlock(HGLOBAL handle) {
    GlobalBlock* block = platform::FindBlock(handle);
    if (block == nullptr || block->lockCount == 0) return FALSE;
    --block->lockCount;
    return block->lockCount != 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    GlobalBlock* block = platform::FindBlock(handle);
    if (block == nullptr) return handle;
    platform::RemoveHandle(handle.value);
    platform::ReleaseStorage(block->storage);
    delete block;
    return HGLOBAL();
}

DWORD GlobalSize(HGLOBAL handle) {
    const GlobalBlock* block = platform::FindBlock(handle);
    return block == nullptr ? 0 : static_cast<DWORD>(block->size);
}

DWORD GlobalCompact(DWORD) {
    return static_cast<DWORD>(std::min<std::uint64_t>(platform::Options().memoryCap, 0xFFFFFFFF));
}
