// BitBlt: rectangles copied between the screen and memory bitmaps.
#include <cstring>

#include "gdi/clip.h"
#include "gdi/drawing.h"
#include "gdi/pixel_convert.h"

using namespace platform::gdi;

namespace {

// One copy of a clipped box: dest box and the source position of its corner.
struct CopyJob {
    Box dest;
    int sourceX;
    int sourceY;
};

void CopySameFormat(const Surface& source, Surface& dest, const CopyJob& job) {
    const std::size_t bpp = std::size_t(BytesPerPixel(dest.Format()));
    const std::size_t bytes = std::size_t(job.dest.Width()) * bpp;
    const int rows = job.dest.Height();
    // Copy rows from the far end when a surface copies onto itself downwards.
    const bool backwards = &source == &dest && job.sourceY < job.dest.top;
    for (int i = 0; i < rows; ++i) {
        const int r = backwards ? rows - 1 - i : i;
        std::memmove(dest.Row(job.dest.top + r) + std::size_t(job.dest.left) * bpp,
                     source.Row(job.sourceY + r) + std::size_t(job.sourceX) * bpp, bytes);
    }
}

void CopyConverting(const DeviceContext& sourceDc, const Surface& source, const DeviceContext& destDc, Surface& dest,
                    const CopyJob& job) {
    RowConverter convert(sourceDc, source.Format(), destDc, dest.Format());
    for (int r = 0; r < job.dest.Height(); ++r) {
        convert.Convert(source, job.sourceX, job.sourceY + r, dest, job.dest.left, job.dest.top + r, job.dest.Width());
    }
}

// The parts of `dest` to copy, each inside a clip box of the destination and
// with its source inside the source surface.
std::vector<CopyJob> PlanCopies(const DrawTarget& to, const Box& dest, const Surface& source, int dx, int dy) {
    const Box reachable = Intersect(dest, Offset(source.Bounds(), -dx, -dy));
    std::vector<CopyJob> jobs;
    ForEachClipped(to, reachable, [&](const Box& part) { jobs.push_back({part, part.left + dx, part.top + dy}); });
    return jobs;
}

bool CoversAll(const Box& box, const Surface& surface) {
    const Box all = surface.Bounds();
    return box.left == all.left && box.top == all.top && box.right == all.right && box.bottom == all.bottom;
}

bool Overlaps(const std::vector<CopyJob>& jobs, const Box& sourceArea) {
    for (const CopyJob& job : jobs) {
        if (!Intersect(job.dest, sourceArea).Empty()) return true;
    }
    return false;
}

BOOL SourceCopy(Drawing& to, HDC sourceHdc, const Box& dest, int xSrc, int ySrc) {
    DeviceContext* sourceDc = FindDC(sourceHdc);
    DrawTarget from;
    if (!sourceDc || !TargetOf(*sourceDc, from)) return FALSE;
    const int dx = xSrc + from.originX - dest.left;
    const int dy = ySrc + from.originY - dest.top;
    std::vector<CopyJob> jobs = PlanCopies(to.target, dest, *from.surface, dx, dy);
    Surface* source = from.surface;
    // A copy within one surface through several clip boxes could overwrite
    // source pixels of a later box: copy from a snapshot then.
    std::unique_ptr<Surface> snapshot;
    if (source == to.target.surface && jobs.size() > 1 && Overlaps(jobs, Offset(dest, dx, dy))) {
        snapshot = MakeSurface(source->Format(), source->Width(), source->Height());
        if (!snapshot) return FALSE;
        std::memcpy(snapshot->Row(0), source->Row(0), source->Stride() * std::size_t(source->Height()));
        source = snapshot.get();
    }
    Surface& target = *to.target.surface;
    if (source != &target && jobs.size() == 1 && CoversAll(jobs.front().dest, target)) target.WillOverwriteAll();
    for (const CopyJob& job : jobs) {
        if (source->Format() == to.Format()) {
            CopySameFormat(*source, *to.target.surface, job);
        } else {
            CopyConverting(*sourceDc, *source, *to.dc, *to.target.surface, job);
        }
    }
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, INT16 x, INT16 y, INT16 width, INT16 height, HDC source, INT16 xSrc, INT16 ySrc, DWORD rop) {
    if (rop != SRCCOPY) return PatBlt(dest, x, y, width, height, rop);
    Drawing to(dest);
    if (!to) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    return SourceCopy(to, source, to.target.ToDevice(x, y, x + width, y + height), xSrc, ySrc);
}
