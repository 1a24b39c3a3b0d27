/*
 * Reads text digit by digit and returns an empty result as soon as something does not fit.
 */
#include "dialog/dialog_int.h"

namespace platform::dlg {

ReadNumber ParseDialogInt(std::string_view text, bool isSigned) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = isSigned && i < text.size() && text[i] == '-';
    if (negative) ++i;
    if (i == text.size()) return {};
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return {};
        value = value * 10 + (text[i] - '0');
        // Checked at every digit, so a long number cannot overflow `value`.
        if (value > 65535) return {};
    }
    if (negative) value = -value;
    if (isSigned && (value < -32768 || value > 32767)) return {};
    // Negatives come back as 16-bit patterns: -1 gives 65535.
    return {static_cast<UINT>(value & 0xFFFF), true};
}

}  // namespace platform::dlg
