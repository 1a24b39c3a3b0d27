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
    const RECT& client = engine.clientRect;
    const INT16 limitX = Sub16(client.right, engine.shownWidth);
    const INT16 limitY = Sub16(client.bottom, engine.shownHeight);

    engine.posX = Clamp16(Add16(engine.posX, static_cast<INT16>(engine.step * engine.dirX)), client.left, limitX);
    engine.posY = Clamp16(Add16(engine.posY, static_cast<INT16>(engine.step * engine.dirY)), client.top, limitY);

    // Four independent reversals: a picture that touches an edge leaves it on
    // the next step. The far edges are tested before the near ones.
    if (engine.posY >= limitY) engine.dirY = Negate16(engine.dirY);
    if (engine.posX >= limitX) engine.dirX = Negate16(engine.dirX);
    if (engine.posY <= 0) engine.dirY = Negate16(engine.dirY);
    if (engine.posX <= 0) engine.dirX = Negate16(engine.dirX);
}

// Scrolls right; once the next step would pass the right edge, the picture
// restarts just outside the left edge on a new random row.
void ParadeStep() {
    if (Add16(engine.posX, engine.step) > engine.clientRect.right) {
        PlaceAtRandom();
        engine.posX = Negate16(engine.shownWidth);
    } else {
        engine.posX = Add16(engine.posX, engine.step);
    }
}

}  // namespace

void MoveStep() {
    switch (engine.moveType) {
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
    if (engine.busy) return 0;
    engine.prevX = engine.posX;
    engine.prevY = engine.posY;
    quillom::MoveStep();
    quillom::RedrawMoved(window);
    return 1;
}
