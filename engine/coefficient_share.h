// The coefficients of a multi-scan file, entropy-decoded once for all the
// passes of a progressive load. A picture's coefficients do not depend on
// the scale it is decoded at, so the decode of the load's largest picture
// (the leader) keeps them in arrays of its own, and the decodes of its
// smaller pictures (the followers) read only the file's markers and scan
// headers, then take the leader's arrays for their output: each follower's
// picture is the one its own decode of the file gives, to the last bit,
// and the file is entropy-decoded once instead of once per pass.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "jpeg_library.h"

namespace quillom {

// One coefficient array as libjpeg asked for it: rows of blocks.
struct CoefficientArray {
    JDIMENSION blocksPerRow = 0;
    JDIMENSION rows = 0;
    JBLOCK* blocks = nullptr;
    std::size_t bytes = 0;
    std::vector<JBLOCKROW> rowTable;
};

// Which file the coefficients are of, and the arrays' shapes: a follower
// takes them only when its own decoder reads the same file the same way.
struct CoefficientSource {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::vector<std::pair<JDIMENSION, JDIMENSION>> shapes;  // blocks per row, rows
};

bool SameSource(const CoefficientSource& a, const CoefficientSource& b);

// The leader's arrays, zero as made; `onFree` runs when the last holder lets
// them go (the memory they count against is handed back then).
struct CoefficientSet {
    CoefficientSource source;
    std::vector<CoefficientArray> arrays;
    std::function<void()> onFree;

    CoefficientSet(const CoefficientSet&) = delete;
    CoefficientSet& operator=(const CoefficientSet&) = delete;
    ~CoefficientSet();

    // Arrays too large for the heap to keep between loads get pages of
    // their own, mapped in ahead of the decoder (below); smaller ones come
    // from the heap, whose pages are usually mapped in already.
    explicit CoefficientSet(bool pagesOfTheirOwn) : pagesOfTheirOwn_(pagesOfTheirOwn) {}

    // One array of `rows` × `blocksPerRow` zero blocks; false when its
    // memory cannot be had.
    bool Add(JDIMENSION blocksPerRow, JDIMENSION rows);

    // Fresh pages of the arrays are mapped in on a thread of their own, top
    // first, while the decoder starts writing them: mapping a page in costs
    // about as much as the first scan spends on its blocks.
    void MapInAhead();

private:
    bool pagesOfTheirOwn_ = false;
    std::thread mapping_;
};

// The meeting point of one load's decodes. It is made for all the decodes
// that take part, before any of them starts; each either gives the set or
// leaves, and a follower waits until a set is given or nobody who could
// give one is left.
class CoefficientShare {
public:
    explicit CoefficientShare(int decodes) : taking_(decodes) {}
    void Leave();
    // The leader, once every scan is read: the set goes to the followers
    // (the first set given stays). Counts as the leader's leaving.
    void Give(std::shared_ptr<const CoefficientSet> set);
    // The set given, or nullptr once none can come or `cancelled` is set.
    std::shared_ptr<const CoefficientSet> Await(const std::atomic<bool>& cancelled);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int taking_;
    std::shared_ptr<const CoefficientSet> set_;
};

}  // namespace quillom
