/*
 * Creates and frees device contexts and works out where each drawing call lands. TargetOf turns a
 * DC into a surface, an origin and clip boxes, the call draws through those, and FinishDrawing
 * then reports the touched area. Objects carry a count of the DCs that have them selected, so a
 * change of selection must go through NoteSelected, and FreeDC gives the counts back. The window
 * layout and the drawn hook are process-wide and are set from outside.
 */
#include "gdi/dc.h"

#include "gdi/screen.h"
#include "gdi/stock.h"
#include "gdi/window_dc.h"

namespace platform::gdi {
namespace {

// An object that is already gone is skipped, and the count never drops below 0.
void Release(HGDIOBJ object) {
    if (GdiObject* o = FindAny(object); o && o->selections > 0) --o->selections;
}

void Retain(HGDIOBJ object) {
    if (GdiObject* o = FindAny(object)) ++o->selections;
}

void ReleaseSelections(const DcAttributes& a) {
    Release(a.brush);
    Release(a.pen);
    Release(a.font);
    Release(a.palette);
    Release(a.bitmap);
}

DcAttributes DefaultAttributes(bool memory) {
    DcAttributes a;
    a.brush = HBRUSH(StockObject(WHITE_BRUSH));
    a.pen = HPEN(StockObject(BLACK_PEN));
    a.font = HFONT(StockObject(SYSTEM_FONT));
    a.palette = HPALETTE(StockObject(DEFAULT_PALETTE));
    if (memory) a.bitmap = StockBitmap();
    return a;
}

}  // namespace

DeviceContext* FindDC(HDC hdc) { return FindObject<DeviceContext>(hdc.value, ObjectKind::DeviceContext); }

// The unique_ptr owns the DC until it has a handle. After that the handle table's entry is the way
// to reach it, and FreeDC deletes it.
HDC MakeDC(HWND window, bool memory, POINT origin, std::vector<Box> clip) {
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    dc->memory = memory;
    dc->origin = origin;
    dc->clip = std::move(clip);
    dc->attributes = DefaultAttributes(memory);
    const WORD value = InsertHandle(ObjectKind::DeviceContext, dc.get());
    if (value == 0) return HDC();
    // Selections are counted only once the handle exists, so the failure return above has no
    // counts to undo.
    const DcAttributes& a = dc.release()->attributes;
    Retain(a.brush);
    Retain(a.pen);
    Retain(a.font);
    Retain(a.palette);
    Retain(a.bitmap);
    return HDC(value);
}

// Gives back the current selections only; the saved levels hold none, as SaveDC counts nothing.
// The handle goes before the memory, so no lookup can reach a deleted DC.
void FreeDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return;
    ReleaseSelections(dc->attributes);
    RemoveHandle(hdc.value);
    delete dc;
}

namespace {

WindowLayout& Layout() {
    static WindowLayout layout;
    return layout;
}

std::vector<Box> BoxesOf(const std::vector<RECT>& rects) {
    std::vector<Box> boxes;
    boxes.reserve(rects.size());
    for (const RECT& r : rects) boxes.push_back({r.left, r.top, r.right, r.bottom});
    return boxes;
}

// A following DC takes its window's place afresh when the windows changed.
void Follow(DeviceContext& dc) {
    const WindowLayout& layout = Layout();
    // Without a layout the DC keeps the origin and clip it already has.
    if (dc.follows == WindowArea::None || !layout.version) return;
    const std::uint64_t version = layout.version();
    // The same version means no window changed, which spares asking for the origin and visible
    // boxes on every drawing call.
    if (version == dc.layoutVersion) return;
    dc.layoutVersion = version;
    dc.origin = layout.origin(dc.window, dc.follows);
    dc.clip = BoxesOf(layout.visible(dc.window, dc.follows));
}

}  // namespace

void SetWindowLayout(const WindowLayout& layout) { Layout() = layout; }

namespace {

// Whether a fill of `r` through `target` overwrites every screen pixel.
bool CoversScreen(const DrawTarget& target, const RECT& r) {
    const Box screen = ScreenShape().Bounds();
    const Box box = target.ToDevice(r.left, r.top, r.right, r.bottom);
    // Needs one clip box equal to the screen. Several boxes that only together cover it count as
    // not covering.
    return target.clip.size() == 1 && target.clip.front() == screen && Intersect(box, screen) == screen;
}

}  // namespace

bool TargetOf(DeviceContext& dc, DrawTarget& target, const RECT* covering) {
    Follow(dc);
    target.originX = dc.origin.x;
    target.originY = dc.origin.y;
    // Cleared so that a reused target keeps no boxes from an earlier call.
    target.clip.clear();
    if (dc.memory) {
        Bitmap* bitmap = Find<Bitmap>(dc.attributes.bitmap);
        if (!bitmap || !bitmap->surface) return false;
        target.surface = bitmap->surface.get();
        target.screen = false;
        target.clip.push_back(target.surface->Bounds());
        return true;
    }
    target.screen = true;
    const Box bounds = ScreenShape().Bounds();
    // A window DC with nothing visible still succeeds; its clip list is empty, so clipped drawing
    // paints nothing.
    for (const Box& box : dc.clip) {
        const Box inside = Intersect(box, bounds);
        if (!inside.Empty()) target.clip.push_back(inside);
    }
    // Has to come before ScreenSurface() is fetched, so that a desktop about to be covered is not
    // painted first.
    if (ScreenDesktopPending() && covering && CoversScreen(target, *covering)) CoverPendingDesktop();
    target.surface = &ScreenSurface();
    return true;
}

// Call after drawing, since the touched box grows as the call draws. Memory DCs report nothing.
void FinishDrawing(const DeviceContext& dc, const DrawTarget& target) {
    if (!target.screen) return;
    NoteScreenDrawn(target.touched);
    if (ScreenDrawnHook hook = CurrentScreenDrawnHook(); hook && !target.touched.Empty()) {
        const Box& t = target.touched;
        hook(dc.window, {INT16(t.left), INT16(t.top), INT16(t.right), INT16(t.bottom)});
    }
}

// Retains before releasing, so selecting the same object again takes its count from 1 to 2 and
// back, never through 0.
void NoteSelected(HGDIOBJ selected, HGDIOBJ previous) {
    Retain(selected);
    Release(previous);
}

ScreenDrawnHook& CurrentScreenDrawnHook() {
    static ScreenDrawnHook hook = nullptr;
    return hook;
}

void SetScreenDrawnHook(ScreenDrawnHook hook) { CurrentScreenDrawnHook() = hook; }

HDC CreateWindowDeviceContext(HWND owner, POINT origin, std::vector<RECT> clip) {
    return MakeDC(owner, false, origin, BoxesOf(clip));
}

// Starts with an empty clip, which Follow fills at once from the current layout. When MakeDC
// fails, its null handle is returned.
HDC CreateFollowingDeviceContext(HWND owner, WindowArea area) {
    HDC hdc = MakeDC(owner, false, POINT{}, {});
    if (DeviceContext* dc = FindDC(hdc)) {
        dc->follows = area;
        Follow(*dc);
    }
    return hdc;
}

// Leaves memory DCs alone; those are freed by DeleteDC, which in turn refuses window DCs.
void DestroyWindowDeviceContext(HDC hdc) {
    if (DeviceContext* dc = FindDC(hdc); dc && !dc->memory) FreeDC(hdc);
}

HWND WindowOfDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->window : HWND();
}

}  // namespace platform::gdi
