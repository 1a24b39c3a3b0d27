/*
 * Feeds ChooseMode a table of argument texts and checks the mode each one selects. Only the
 * letters s and c, in either case and after at most one slash or dash, pick a mode of their own;
 * the other texts, the empty one included, must give setup without an owner.
 */
#include <gtest/gtest.h>

#include "entry.h"

namespace {

struct ModeCase {
    const char* text;
    ProgramMode mode;
};

const ModeCase kCases[] = {
    {"/s", ProgramMode::Saver},
    {"-s", ProgramMode::Saver},
    {"s", ProgramMode::Saver},
    {"/S", ProgramMode::Saver},
    {"-S", ProgramMode::Saver},
    {"S", ProgramMode::Saver},
    {"/c", ProgramMode::SetupOwnedByActiveWindow},
    {"-c", ProgramMode::SetupOwnedByActiveWindow},
    {"c", ProgramMode::SetupOwnedByActiveWindow},
    {"/C", ProgramMode::SetupOwnedByActiveWindow},
    {"-C", ProgramMode::SetupOwnedByActiveWindow},
    {"C", ProgramMode::SetupOwnedByActiveWindow},
    // The whole text is compared: nothing is skipped, nothing may follow.
    {"", ProgramMode::SetupWithoutOwner},
    {" /s", ProgramMode::SetupWithoutOwner},
    {"/s ", ProgramMode::SetupWithoutOwner},
    {"/s2", ProgramMode::SetupWithoutOwner},
    {"/s:1234", ProgramMode::SetupWithoutOwner},
    {"/c:1234", ProgramMode::SetupWithoutOwner},
    {"/p", ProgramMode::SetupWithoutOwner},
    {"//s", ProgramMode::SetupWithoutOwner},
    {"/a", ProgramMode::SetupWithoutOwner},
};

TEST(ChooseModeTest, WholeTextSelectsTheMode) {
    for (const ModeCase& c : kCases) {
        // A wrong row does not stop the loop, and the quotes make a stray blank visible.
        EXPECT_EQ(c.mode, ChooseMode(c.text)) << "argument text \"" << c.text << "\"";
    }
}

}  // namespace
