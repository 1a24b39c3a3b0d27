/*
 * Maps the argument text to a program mode by trying a small table from the top; text equal to no
 * entry selects setup without an owner.
 */
#include "entry.h"
#include "platform/system.h"

namespace {

struct ModeText {
    LPCSTR text;
    ProgramMode mode;
};

// Compared in this order with the whole argument text, ignoring letter case.
constexpr ModeText kModeTexts[] = {
    {"/s", ProgramMode::Saver},
    {"-s", ProgramMode::Saver},
    {"s", ProgramMode::Saver},
    {"/c", ProgramMode::SetupOwnedByActiveWindow},
    {"-c", ProgramMode::SetupOwnedByActiveWindow},
    {"c", ProgramMode::SetupOwnedByActiveWindow},
};

}  // namespace

ProgramMode ChooseMode(LPCSTR argumentText) {
    LPCSTR text = argumentText ? argumentText : "";
    for (const ModeText& entry : kModeTexts) {
        if (lstrcmpi(text, entry.text) == 0) return entry.mode;
    }
    // "/S" has matched above, but "/s x" equals no entry and ends here.
    return ProgramMode::SetupWithoutOwner;
}
