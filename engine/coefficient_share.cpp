/*
 * Keeps zeroed coefficient arrays beyond the decoder that fills them, and passes a finished set
 * from one decode to those waiting for it. A set is built by Add, may then have its pages mapped
 * in by a thread of its own, and joins that thread before it frees anything. The share pairs one
 * set with a count under a mutex: Give and Leave both lower the count and wake the waiters in
 * Await.
 */
#include "coefficient_share.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace quillom {

bool SameSource(const CoefficientSource& a, const CoefficientSource& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec && a.shapes == b.shapes;
}

CoefficientSet::~CoefficientSet() {
    // The thread may still be populating these ranges, and an unmapped address can soon belong to
    // another mapping.
    if (mapping_.joinable()) mapping_.join();
    for (CoefficientArray& array : arrays) {
        if (pagesOfTheirOwn_) {
            munmap(array.blocks, array.bytes);
        } else {
            std::free(array.blocks);
        }
    }
    if (onFree) onFree();
}

bool CoefficientSet::Add(JDIMENSION blocksPerRow, JDIMENSION rows) {
    CoefficientArray array;
    array.blocksPerRow = blocksPerRow;
    array.rows = rows;
    // Never zero: mmap refuses an empty length, and calloc may answer it with null, which would
    // pass for a failure here.
    array.bytes = std::max<std::size_t>(std::size_t(blocksPerRow) * rows * sizeof(JBLOCK), 1);
    if (pagesOfTheirOwn_) {
        void* pages = mmap(nullptr, array.bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) return false;
        array.blocks = static_cast<JBLOCK*>(pages);
    } else {
        array.blocks = static_cast<JBLOCK*>(std::calloc(array.bytes, 1));
        if (array.blocks == nullptr) return false;
    }
    array.rowTable.resize(rows);
    for (JDIMENSION row = 0; row < rows; ++row) array.rowTable[row] = array.blocks + std::size_t(row) * blocksPerRow;
    arrays.push_back(std::move(array));
    return true;
}

// Call at most once, after the last Add: assigning over a joinable thread terminates the program.
void CoefficientSet::MapInAhead() {
    if (!pagesOfTheirOwn_) return;
    std::vector<std::pair<void*, std::size_t>> ranges;
    for (const CoefficientArray& array : arrays) ranges.emplace_back(array.blocks, array.bytes);
    mapping_ = std::thread([ranges] {
        // Slices keep the mapping ahead of the decoder row by row; a kernel
        // without the call leaves the pages to the decoder's own faults.
        constexpr std::size_t kSlice = 1u << 20;
        for (const auto& [start, bytes] : ranges) {
            if (start == nullptr) continue;
            for (std::size_t done = 0; done < bytes; done += kSlice) {
                if (madvise(static_cast<char*>(start) + done, std::min(kSlice, bytes - done), MADV_POPULATE_WRITE) != 0)
                    return;
            }
        }
    });
}

void CoefficientShare::Leave() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        --taking_;
    }
    changed_.notify_all();
}

void CoefficientShare::Give(std::shared_ptr<const CoefficientSet> set) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The first set stays; a later one is dropped but still lowers the count.
        if (!set_) set_ = std::move(set);
        --taking_;
    }
    changed_.notify_all();
}

std::shared_ptr<const CoefficientSet> CoefficientShare::Await(const std::atomic<bool>& cancelled) {
    // A cancel does not notify this share: it is looked at every slice.
    constexpr auto kSlice = std::chrono::milliseconds(2);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (cancelled.load()) return nullptr;
        // Null here means the count ran out with no set given.
        if (set_ || taking_ <= 0) return set_;
        changed_.wait_for(lock, kSlice);
    }
}

}  // namespace quillom
