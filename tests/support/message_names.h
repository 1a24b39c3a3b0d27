// Messages by their names, for logs that read like the classic system's
// message traces: "WM_INITDIALOG", "WM_USER+21", "0x49".
#pragma once

#include <string>

#include "platform/types.h"

namespace testing_support {

std::string MessageName(UINT message);

}  // namespace testing_support
