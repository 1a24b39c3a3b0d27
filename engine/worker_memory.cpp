#include "worker_memory.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillom {
namespace {

// The highest values glibc's own adjustment reaches on 64-bit systems
// (after the first freed block of 32 MiB).
constexpr int kMapThresholdBytes = 32 << 20;
constexpr int kTrimThresholdBytes = 2 * kMapThresholdBytes;

}  // namespace

// glibc maps a block above its threshold afresh and hands the free top of a
// thread's heap back once it exceeds twice that threshold. Both start low
// and rise only as mapped blocks are freed, so a worker's coefficients and
// rows (12 MiB each at 2560 x 1600) came back as new pages on every load:
// some 3000 page faults, several milliseconds on the load's longest path.
void KeepFreedMemoryForWorkers() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
        mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    });
#endif
}

}  // namespace quillom
