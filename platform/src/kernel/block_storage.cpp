#include "kernel/block_storage.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

// From this size a block's storage is a mapping of its own; a smaller block
// grown past it is copied there once.
constexpr std::size_t kMappedFrom = std::size_t(16) << 20;

std::size_t WholePages(std::size_t bytes) {
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (std::max<std::size_t>(bytes, 1) + page - 1) / page * page;
}

BYTE* Map(std::size_t bytes) {
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return at == MAP_FAILED ? nullptr : static_cast<BYTE*>(at);
}

// A range is unmapped a piece at a time: the end of the process, which waits
// for a thread inside a call, then finds this one between two pieces and
// tears the rest down itself.
constexpr std::size_t kUnmapPiece = std::size_t(8) << 20;

void UnmapInPieces(BYTE* at, std::size_t bytes) {
    for (std::size_t done = 0; done < bytes; done += kUnmapPiece)
        munmap(at + done, std::min(kUnmapPiece, bytes - done));
}

// Unmaps the ranges handed to it on a thread of its own, started on first
// use and never stopped (the end of the process takes what is left). The
// program no longer refers to a range handed over, and no new mapping can
// take its place before it is unmapped. A forked child, which has no such
// thread, unmaps at once.
class Unmapper {
public:
    void Unmap(BYTE* at, std::size_t bytes) {
        if (bytes == 0) return;
        const pid_t self = getpid();
        const pid_t owner = owner_.load();
        if (owner != 0 && owner != self) {
            munmap(at, bytes);
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (owner_.load() == 0 && !Start(self)) {
            munmap(at, bytes);
            return;
        }
        ranges_.emplace_back(at, bytes);
        pending_.notify_one();
    }

private:
    bool Start(pid_t self) {
        try {
            std::thread([this] { Run(); }).detach();
        } catch (const std::system_error&) {
            return false;
        }
        owner_.store(self);
        return true;
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            pending_.wait(lock, [this] { return !ranges_.empty(); });
            std::pair<BYTE*, std::size_t> range = ranges_.back();
            ranges_.pop_back();
            lock.unlock();
            UnmapInPieces(range.first, range.second);
            lock.lock();
        }
    }

    std::atomic<pid_t> owner_{0};
    std::mutex mutex_;
    std::condition_variable pending_;
    std::vector<std::pair<BYTE*, std::size_t>> ranges_;
};

// Never destroyed: its thread may still run while the program's statics go.
Unmapper& unmapper = *new Unmapper;

bool AllocateMapped(BlockStorage& storage, std::size_t bytes) {
    const std::size_t whole = WholePages(bytes);
    BYTE* data = Map(whole);
    if (data == nullptr) return false;
    storage = {data, whole, true};
    return true;
}

bool ResizeMapped(BlockStorage& storage, std::size_t bytes) {
    const std::size_t whole = WholePages(bytes);
    if (whole <= storage.capacity) {
        unmapper.Unmap(storage.data + whole, storage.capacity - whole);
        storage.capacity = whole;
        return true;
    }
    // The pages move with their contents; a tail still waiting to be
    // unmapped stays where it is.
    void* moved = mremap(storage.data, storage.capacity, whole, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) return false;
    storage.data = static_cast<BYTE*>(moved);
    storage.capacity = whole;
    return true;
}

}  // namespace

bool AllocateStorage(BlockStorage& storage, std::size_t bytes, bool zeroed) {
    if (bytes >= kMappedFrom) return AllocateMapped(storage, bytes);
    const std::size_t size = std::max<std::size_t>(bytes, 1);
    auto* data = static_cast<BYTE*>(zeroed ? std::calloc(size, 1) : std::malloc(size));
    if (data == nullptr) return false;
    storage = {data, bytes, false};
    return true;
}

bool ResizeStorage(BlockStorage& storage, std::size_t bytes, std::size_t keep) {
    if (storage.mapped) return ResizeMapped(storage, bytes);
    if (bytes >= kMappedFrom) {
        BlockStorage grown;
        if (!AllocateMapped(grown, bytes)) return false;
        std::memcpy(grown.data, storage.data, std::min({keep, storage.capacity, bytes}));
        std::free(storage.data);
        storage = grown;
        return true;
    }
    void* moved = std::realloc(storage.data, std::max<std::size_t>(bytes, 1));
    if (moved == nullptr) return false;
    storage.data = static_cast<BYTE*>(moved);
    storage.capacity = bytes;
    return true;
}

void ReleaseStorage(BlockStorage& storage) {
    if (storage.mapped) {
        unmapper.Unmap(storage.data, storage.capacity);
    } else {
        std::free(storage.data);
    }
    storage = BlockStorage{};
}

}  // namespace platform
