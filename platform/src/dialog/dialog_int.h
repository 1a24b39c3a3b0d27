// The number in a control's text as GetDlgItemInt reads it.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace platform::dlg {

struct ReadNumber {
    UINT value = 0;
    bool translated = false;
};

// Leading blanks, then (when `isSigned`) an optional minus, then one or more
// digits and nothing else; the value must fit 16 bits (0 to 65535, or
// -32768 to 32767 signed). Anything else is not translated and reads 0.
ReadNumber ParseDialogInt(std::string_view text, bool isSigned);

}  // namespace platform::dlg
