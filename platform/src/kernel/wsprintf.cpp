// wsprintf: the classic formatter without floating point. Integers are 16
// bits unless the 'l' prefix asks for 32; a 16-bit argument arrives promoted
// to int, so it is read as int and cut to 16 bits.
#include <cstring>
#include <string>

#include "platform/system.h"

namespace platform {
namespace {

constexpr std::size_t kOutputLimit = 1024;  // terminating zero included

struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    bool alternate = false;
    int width = 0;
    // -1 means no precision was given. An explicit 0 differs: it prints the number zero as no
    // digits at all.
    int precision = -1;
    bool isLong = false;
    char type = 0;
};

int ReadNumber(const char*& p) {
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        // From 10000 on, further digits are skipped but not added, so the result stays at or below
        // 99999 and cannot overflow.
        if (value < 10000) value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

// Parses the part after '%'; leaves `p` on the character after the type.
Conversion ParseConversion(const char*& p) {
    Conversion desc;
    // Flags come in any order and may repeat. A leading '0' is taken here and never reaches the
    // width: "%-08lX" gives left alignment, zero padding, width 8, long and type 'X'.
    for (;; ++p) {
        if (*p == '-')
            desc.leftAlign = true;
        else if (*p == '0')
            desc.zeroPad = true;
        else if (*p == '#')
            desc.alternate = true;
        else
            break;
    }
    desc.width = ReadNumber(p);
    if (*p == '.') {
        ++p;
        desc.precision = ReadNumber(p);
    }
    if (*p == 'l' || *p == 'L') {
        desc.isLong = true;
        ++p;
    } else if (*p == 'h') {
        // 'h' changes nothing, because 16 bits is already the default.
        ++p;
    }
    desc.type = *p;
    // When the format ends inside a conversion, `p` stays on the terminating zero, so the caller's
    // loop stops there and does not run past the string.
    if (*p != '\0') ++p;
    return desc;
}

std::string Digits(std::uint32_t value, unsigned base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // The body runs at least once, so 0 gives "0". Remainders come lowest digit first, hence the
    // insertion at the front.
    do {
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

// Pads `body` (after its sign or prefix) to the desc's width.
std::string Pad(const Conversion& desc, const std::string& prefix, const std::string& body, bool numeric) {
    std::size_t width = static_cast<std::size_t>(desc.width);
    std::size_t length = prefix.size() + body.size();
    if (length >= width) return prefix + body;
    std::string fill(width - length, ' ');
    if (desc.leftAlign) return prefix + body + fill;
    // Zeros go between the prefix and the digits: -42 under "%06d" becomes "-00042". Left
    // alignment or a given precision turns zero padding off.
    if (numeric && desc.zeroPad && desc.precision < 0) return prefix + std::string(fill.size(), '0') + body;
    return fill + prefix + body;
}

// `arguments` is a reference, so each value read here moves the caller's cursor on to the next
// conversion's argument.
std::string FormatInteger(const Conversion& desc, va_list& arguments) {
    bool isSigned = desc.type == 'd' || desc.type == 'i';
    std::uint32_t magnitude = 0;
    const char* prefix = "";
    if (isSigned) {
        int raw = va_arg(arguments, int);
        // Without 'l' only the low 16 bits count, with their sign: 40000 prints as -25536.
        std::int32_t value = desc.isLong ? std::int32_t(raw) : std::int32_t(std::int16_t(raw));
        if (value < 0) prefix = "-";
        // Negating in unsigned arithmetic also works for the lowest value, -2147483648, whose
        // magnitude does not fit a signed 32-bit integer.
        magnitude = value < 0 ? 0u - std::uint32_t(value) : std::uint32_t(value);
    } else {
        unsigned raw = va_arg(arguments, unsigned);
        magnitude = desc.isLong ? std::uint32_t(raw) : std::uint32_t(std::uint16_t(raw));
    }
    bool hex = desc.type == 'x' || desc.type == 'X';
    std::string body = Digits(magnitude, hex ? 16 : 10, desc.type == 'X');
    if (desc.precision == 0 && magnitude == 0) body.clear();
    if (desc.precision > 0 && body.size() < std::size_t(desc.precision)) {
        // Precision sets a minimum number of digits, not counting the sign or "0x": 7 under "%.3d"
        // gives "007".
        body.insert(0, std::size_t(desc.precision) - body.size(), '0');
    }
    if (hex && desc.alternate && magnitude != 0) prefix = desc.type == 'X' ? "0X" : "0x";
    return Pad(desc, std::string(prefix), body, true);
}

std::string FormatText(const Conversion& desc, va_list& arguments) {
    const char* text = va_arg(arguments, const char*);
    if (text == nullptr) text = "(null)";
    std::size_t length = std::strlen(text);
    // Precision caps the text but does not bound the strlen above, so the argument must be
    // zero-terminated even when a precision is given.
    if (desc.precision >= 0 && length > std::size_t(desc.precision)) length = std::size_t(desc.precision);
    return Pad(desc, "", std::string(text, length), false);
}

std::string FormatOne(const Conversion& desc, va_list& arguments) {
    switch (desc.type) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
            return FormatInteger(desc, arguments);
        case 's':
            return FormatText(desc, arguments);
        case 'c':
            return Pad(desc, "", std::string(1, static_cast<char>(va_arg(arguments, int))), false);
        case '\0':
            return "";
        default:  // "%%" and unknown types stand for the character itself
            // No argument is consumed here, so the conversions that follow still read their own.
            return std::string(1, desc.type);
    }
}

}  // namespace
}  // namespace platform

INT16 wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments) {
    if (buffer == nullptr) return 0;
    std::string out;
    va_list cursor;
    // Where va_list is an array type, the parameter has decayed to a pointer and could not bind to
    // the helpers' va_list&; this local copy can.
    va_copy(cursor, arguments);
    // The limit is tested between items, so one wide conversion may overshoot it; the cut below
    // brings the text back to 1023 characters. No capacity is passed in, so `buffer` needs room
    // for up to 1024 bytes.
    for (const char* p = format == nullptr ? "" : format; *p != '\0' && out.size() < platform::kOutputLimit;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        platform::Conversion desc = platform::ParseConversion(p);
        out += platform::FormatOne(desc, cursor);
    }
    va_end(cursor);
    if (out.size() > platform::kOutputLimit - 1) out.resize(platform::kOutputLimit - 1);
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return static_cast<INT16>(out.size());
}

INT16 wsprintf(LPSTR buffer, LPCSTR format, ...) {
    va_list arguments;
    va_start(arguments, format);
    INT16 written = wvsprintf(buffer, format, arguments);
    va_end(arguments);
    return written;
}
