// One help request as it travels from WinHelp to the viewer: the command,
// its data and the help book (a folder of topic files, by absolute path).
//   request: "HELP <command> <data> <book length>\n" and the book's bytes
//   reply:   "OK\n" when the viewer took it, "NO\n" when it refused it
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform::help {

struct HelpRequest {
    UINT command = 0;
    DWORD data = 0;
    std::string book;

    friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

// The longest request: a header line and a book path of at most 4096 bytes.
inline constexpr std::size_t kLongestBookPath = 4096;
inline constexpr std::size_t kLongestRequest = 64 + kLongestBookPath;

inline constexpr std::string_view kReplyTaken = "OK\n";
inline constexpr std::string_view kReplyRefused = "NO\n";

std::string EncodeRequest(const HelpRequest& request);

enum class DecodeResult { Complete, Incomplete, Malformed };

// Decodes the request at the start of `bytes`; Incomplete while more bytes
// must come, Malformed for anything that is no request.
DecodeResult DecodeRequest(std::string_view bytes, HelpRequest* request);

}  // namespace platform::help
