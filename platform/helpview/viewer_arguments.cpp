/*
 * Reads blank-separated name=value words into a cleared ViewerArguments and stops at the first one
 * it does not accept. When a name is repeated, the later value wins.
 */
#include "viewer_arguments.h"

#include <charconv>
#include <sstream>

namespace platform::helpview {

bool ParseViewerArguments(const char* commandLine, ViewerArguments* out, std::string* error) {
    *out = ViewerArguments{};
    std::istringstream words(commandLine ? commandLine : "");
    std::string word;
    while (words >> word) {
        std::size_t equals = word.find('=');
        std::string name = word.substr(0, equals);
        std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
        if (name == "ready") {
            auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), out->readyFd);
            // The number must fill the whole value: "7x" stops at the x and is refused, as are an
            // empty value and a negative number.
            if (failure != std::errc() || end != value.data() + value.size() || out->readyFd < 0) {
                *error = "ready= needs a descriptor number";
                return false;
            }
        } else if (name == "address" && !value.empty()) {
            out->address = value;
        } else {
            *error = "unknown argument '" + word + "'";
            return false;
        }
    }
    // Checked after the loop because the words may come in either order.
    if (out->address.empty()) {
        *error = "usage: helpview [host options] -- [ready=FD] address=NAME";
        return false;
    }
    return true;
}

}  // namespace platform::helpview
