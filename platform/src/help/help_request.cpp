/*
 * Converts a help request to bytes and back, for a stream that may deliver it in pieces. The
 * decoder holds no state: the caller passes all bytes gathered so far each time and reads on while
 * the answer is Incomplete. The output request is written only on Complete.
 */
#include "help/help_request.h"

#include <charconv>

namespace platform::help {
namespace {

constexpr std::string_view kMagic = "HELP ";
// The header line is short; more bytes without its end are no request.
constexpr std::size_t kLongestHeader = 64;

// Reads a decimal number and the blank or newline after it.
template <class Number>
bool NextNumber(std::string_view& text, char separator, Number* value) {
    // from_chars takes no leading blank or plus sign and reports overflow as an error. The end is
    // compared before `*end` is read, as the digits may run up to the last byte.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    if (error != std::errc() || end == text.data() || end == text.data() + text.size() || *end != separator)
        return false;
    text.remove_prefix(std::size_t(end - text.data()) + 1);
    return true;
}

}  // namespace

std::string EncodeRequest(const HelpRequest& request) {
    // Command 1, data 0 and book "/a/b" give "HELP 1 0 4", a newline and "/a/b". The length marks
    // the end, so the book may itself contain blanks or newlines.
    return std::string(kMagic) + std::to_string(request.command) + ' ' + std::to_string(request.data) + ' ' +
           std::to_string(request.book.size()) + '\n' + request.book;
}

DecodeResult DecodeRequest(std::string_view bytes, HelpRequest* request) {
    std::size_t newline = bytes.find('\n');
    if (newline == std::string_view::npos) {
        // "HEL" may still grow into a request, but "HEX" is turned down at once instead of waiting
        // for more bytes.
        bool couldStillBe = bytes.size() < kLongestHeader && kMagic.substr(0, bytes.size()) == bytes.substr(0, 5);
        return couldStillBe ? DecodeResult::Incomplete : DecodeResult::Malformed;
    }
    if (newline > kLongestHeader || bytes.substr(0, kMagic.size()) != kMagic) return DecodeResult::Malformed;
    // The newline stays in the header, because the last number needs it as its separator.
    std::string_view header = bytes.substr(kMagic.size(), newline + 1 - kMagic.size());
    HelpRequest decoded;
    std::size_t bookLength = 0;
    if (!NextNumber(header, ' ', &decoded.command) || !NextNumber(header, ' ', &decoded.data) ||
        !NextNumber(header, '\n', &bookLength) || !header.empty() || bookLength > kLongestBookPath) {
        return DecodeResult::Malformed;
    }
    std::string_view rest = bytes.substr(newline + 1);
    if (rest.size() < bookLength) return DecodeResult::Incomplete;
    decoded.book.assign(rest.substr(0, bookLength));
    // A zero byte would cut the path short wherever it is passed on as a C string.
    if (decoded.book.find('\0') != std::string::npos) return DecodeResult::Malformed;
    *request = std::move(decoded);
    return DecodeResult::Complete;
}

}  // namespace platform::help
