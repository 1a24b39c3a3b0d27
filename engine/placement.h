// Random placement of the shown picture in the saver window's client area.
#pragma once

namespace quillom {

// Keeps the position in prevX, prevY and picks a new posX, posY between 0
// and the client area's right and bottom edges less the shown size (partly
// off the left or top edge for a picture larger than the client area).
void PlaceAtRandom();

}  // namespace quillom
