// How the C library keeps freed memory, set once as the platform loads.
#include <cstdlib>  // defines __GLIBC__ where glibc is the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

// The highest threshold for mapping that glibc's own adjustment reaches on
// 64-bit systems (after the first freed mapped block of 32 MiB); a heap
// keeps at most as much free at its top (the adjustment would allow twice
// that, which with a heap for each worker kept some 200 MiB between loads).
constexpr int kMapThresholdBytes = 32 << 20;
constexpr int kTrimThresholdBytes = kMapThresholdBytes;

// glibc maps a block above its threshold afresh and hands the free top of a
// heap back once it exceeds twice that threshold. Both start low and rise
// only as mapped blocks are freed, so buffers the program makes and frees
// again and again (the screen under a dialog, a decode worker's coefficients
// and rows, 12 MiB each at 2560 x 1600) came back as new pages each time,
// thousands of page faults each. From the start, both are set high.
struct HeapPolicy {
    HeapPolicy() {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
        mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
#endif
    }
};
const HeapPolicy heapPolicy;

}  // namespace
}  // namespace platform
