// The program's lines on standard error.
#include <cstdio>
#include <string>

#include "core/identity.h"
#include "platform/system.h"

namespace platform {

// Control bytes become visible escapes, so `text` cannot break the line: a newline comes out as
// the four characters \x0A. Bytes from 0x80 up pass unchanged.
void WriteErrorLine(std::string_view text) {
    std::string line = ProgramName() + ": ";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
