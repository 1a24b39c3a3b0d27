// GetSystemMetrics: the screen size from the host, the rest fixed values of a
// VGA-class display with a mouse and no pen.
#include "core/options.h"
#include "platform/system.h"

namespace {

struct FixedMetric {
    INT16 index;
    INT16 value;
};

// Used both for SM_CYCAPTION and for the full-screen client height, so the two stay in step.
constexpr INT16 kCaptionHeight = 20;

constexpr FixedMetric kFixedMetrics[] = {
    {SM_CXVSCROLL, 17},   {SM_CYHSCROLL, 17},  {SM_CYCAPTION, kCaptionHeight},
    {SM_CXBORDER, 1},     {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 4},
    {SM_CYDLGFRAME, 4},   {SM_CXICON, 32},     {SM_CYICON, 32},
    {SM_CXCURSOR, 32},    {SM_CYCURSOR, 32},   {SM_CYMENU, 18},
    {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 17},  {SM_CXHSCROLL, 17},
    {SM_SWAPBUTTON, 0},   {SM_CXFRAME, 4},     {SM_CYFRAME, 4},
    {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4}, {SM_PENWINDOWS, 0},
    {SM_DBCSENABLED, 0},
};

}  // namespace

INT16 GetSystemMetrics(INT16 index) {
    const platform::HostOptions& options = platform::Options();
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return options.screenWidth;
        case SM_CYSCREEN:
            return options.screenHeight;
        case SM_CYFULLSCREEN:
            // The caption is taken off the height only, so a 640 by 480 screen reports 640 by 460
            // here.
            return static_cast<INT16>(options.screenHeight - kCaptionHeight);
        default:
            break;
    }
    // The table is searched in order and needs no sorting. An index it lacks gives 0, which a
    // caller cannot tell from a listed metric whose value is 0, such as SM_SWAPBUTTON.
    for (const FixedMetric& metric : kFixedMetrics) {
        if (metric.index == index) return metric.value;
    }
    return 0;
}
