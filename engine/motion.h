// The motion step: the next position of the shown picture for the move type,
// computed in 16-bit signed arithmetic as the saver's settings expect.
#pragma once

namespace quillom {

// Moves `posX`, `posY` (and, for Float, `dirX`, `dirY`) one step for
// `moveType`: Float drifts and bounces, RandomPositions jumps, Parade scrolls
// right and re-enters from the left on a new row. Other types stay put.
void MoveStep();

}  // namespace quillom
