/*
 * Picks a random position for the shown picture, saving the old one first so that the redraw can
 * erase its trail.
 */
#include "placement.h"

#include <cstdint>

#include "engine_state.h"
#include "platform/runtime.h"

namespace quillom {
namespace {

// A draw of 0..32767 spread over 0..room; 32767 reaches room exactly.
INT16 SpreadOver(INT16 room) {
    // 32 bits hold the product: draw 16384 over room 500 gives 8192000 / 32767 = 250.
    std::int32_t draw = rtl::rand();
    return static_cast<INT16>(draw * room / rtl::RAND_MAX_VALUE);
}

}  // namespace

void PlaceAtRandom() {
    engine.placement.prevX = engine.placement.posX;
    engine.placement.prevY = engine.placement.posY;
    engine.placement.posX =
        SpreadOver(static_cast<INT16>(engine.placement.clientRect.right - engine.placement.shownWidth));
    engine.placement.posY =
        SpreadOver(static_cast<INT16>(engine.placement.clientRect.bottom - engine.placement.shownHeight));
}

}  // namespace quillom
