// PlaceAtRandom: the bounds of a new position and the one it replaces.
#include "placement.h"

#include <algorithm>

#include "engine_fixture.h"
#include "engine_state.h"

namespace engine_test {
namespace {

using quillom::engine;
using quillom::PlaceAtRandom;

struct PlacementCase {
    INT16 width, height;
    INT16 lowX, highX, lowY, highY;
};

TEST_F(EngineTest, PlacementStaysWithinTheRoomLeftByThePicture) {
    Start(24);
    const PlacementCase cases[] = {
        {200, 100, 0, 440, 0, 380},
        // Exactly as wide as the client area: always at the left edge.
        {640, 100, 0, 0, 0, 380},
        // Wider than the client area: partly off the left edge.
        {800, 100, -160, 0, 0, 380},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine.placement.clientRect = {0, 0, kScreenWidth, kScreenHeight};
        engine.placement.shownWidth = c.width;
        engine.placement.shownHeight = c.height;
        INT16 seenLowX = 32767, seenHighX = -32768, seenLowY = 32767, seenHighY = -32768;
        for (int i = 0; i < 3000; ++i) {
            INT16 oldX = engine.placement.posX, oldY = engine.placement.posY;
            PlaceAtRandom();
            ASSERT_EQ(oldX, engine.placement.prevX);
            ASSERT_EQ(oldY, engine.placement.prevY);
            seenLowX = std::min(seenLowX, engine.placement.posX),
            seenHighX = std::max(seenHighX, engine.placement.posX);
            seenLowY = std::min(seenLowY, engine.placement.posY),
            seenHighY = std::max(seenHighY, engine.placement.posY);
        }
        EXPECT_GE(seenLowX, c.lowX);
        EXPECT_LE(seenHighX, c.highX);
        EXPECT_GE(seenLowY, c.lowY);
        EXPECT_LE(seenHighY, c.highY);
        // Over many draws the positions reach close to both ends.
        EXPECT_LE(seenLowX - c.lowX, 2);
        EXPECT_LE(c.highX - seenHighX, 2);
        EXPECT_LE(c.highY - seenHighY, 2);
    }
}

}  // namespace
}  // namespace engine_test
