// MOVETHEWINDOW and the three motions, in 16-bit signed arithmetic.
#include "motion.h"

#include "coord16.h"
#include "engine_state.h"
#include "placement.h"
#include "quillom/quillom.h"
#include "redraw.h"

namespace quillom {
namespace {

// Keeps `value` within [low, high], testing the upper limit first.
INT16 Clamp16(INT16 value, INT16 low, INT16 high) {
    if (value > high) return high;
    if (value < low) return low;
    return value;
}

void FloatStep() {
    PlacementAndMotion& place = engine.placement;
    const RECT& client = place.clientRect;
    const INT16 step = engine.settings.step;
    const INT16 limitX = Sub16(client.right, place.shownWidth);
    const INT16 limitY = Sub16(client.bottom, place.shownHeight);

    place.posX = Clamp16(Add16(place.posX, static_cast<INT16>(step * place.dirX)), client.left, limitX);
    place.posY = Clamp16(Add16(place.posY, static_cast<INT16>(step * place.dirY)), client.top, limitY);

    // Four independent reversals: a picture that touches an edge leaves it on
    // the next step. The far edges are tested before the near ones.
    if (place.posY >= limitY) place.dirY = Negate16(place.dirY);
    if (place.posX >= limitX) place.dirX = Negate16(place.dirX);
    if (place.posY <= 0) place.dirY = Negate16(place.dirY);
    if (place.posX <= 0) place.dirX = Negate16(place.dirX);
}

// Scrolls right; once the next step would pass the right edge, the picture
// restarts just outside the left edge on a new random row.
void ParadeStep() {
    PlacementAndMotion& place = engine.placement;
    if (Add16(place.posX, engine.settings.step) > place.clientRect.right) {
        PlaceAtRandom();
        place.posX = Negate16(place.shownWidth);
    } else {
        place.posX = Add16(place.posX, engine.settings.step);
    }
}

}  // namespace

void MoveStep() {
    switch (engine.settings.moveType) {
        case kMoveFloat:
            FloatStep();
            break;
        case kMoveRandomPositions:
            PlaceAtRandom();
            break;
        case kMoveParade:
            ParadeStep();
            break;
        default:
            break;
    }
}

}  // namespace quillom

extern "C" WORD MOVETHEWINDOW(HWND window) {
    using quillom::engine;
    if (engine.flags.busy) return 0;
    engine.placement.prevX = engine.placement.posX;
    engine.placement.prevY = engine.placement.posY;
    quillom::MoveStep();
    quillom::RedrawMoved(window);
    return 1;
}
