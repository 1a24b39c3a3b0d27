// wsprintf: the classic formatter without floating point. Integers are 16
// bits unless the 'l' prefix asks for 32; a 16-bit argument arrives promoted
// to int, so it is read as int and cut to 16 bits.
#include <cstring>
#include <string>

#include "platform/system.h"

namespace platform {
namespace {

constexpr std::size_t kOutputLimit = 1024;  // terminating zero included

struct Spec {
    bool leftAlign = false;
    bool zeroPad = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
    bool isLong = false;
    char type = 0;
};

int ReadNumber(const char*& p) {
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        if (value < 10000) value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

// Parses the part after '%'; leaves `p` on the character after the type.
Spec ParseSpec(const char*& p) {
    Spec spec;
    for (;; ++p) {
        if (*p == '-')
            spec.leftAlign = true;
        else if (*p == '0')
            spec.zeroPad = true;
        else if (*p == '#')
            spec.alternate = true;
        else
            break;
    }
    spec.width = ReadNumber(p);
    if (*p == '.') {
        ++p;
        spec.precision = ReadNumber(p);
    }
    if (*p == 'l' || *p == 'L') {
        spec.isLong = true;
        ++p;
    } else if (*p == 'h') {
        ++p;
    }
    spec.type = *p;
    if (*p != '\0') ++p;
    return spec;
}

std::string Digits(std::uint32_t value, unsigned base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

// Pads `body` (after its sign or prefix) to the spec's width.
std::string Pad(const Spec& spec, const std::string& prefix, const std::string& body, bool numeric) {
    std::size_t width = static_cast<std::size_t>(spec.width);
    std::size_t length = prefix.size() + body.size();
    if (length >= width) return prefix + body;
    std::string fill(width - length, ' ');
    if (spec.leftAlign) return prefix + body + fill;
    if (numeric && spec.zeroPad && spec.precision < 0) return prefix + std::string(fill.size(), '0') + body;
    return fill + prefix + body;
}

std::string FormatInteger(const Spec& spec, va_list& arguments) {
    bool isSigned = spec.type == 'd' || spec.type == 'i';
    std::uint32_t magnitude = 0;
    const char* prefix = "";
    if (isSigned) {
        int raw = va_arg(arguments, int);
        std::int32_t value = spec.isLong ? std::int32_t(raw) : std::int32_t(std::int16_t(raw));
        if (value < 0) prefix = "-";
        magnitude = value < 0 ? 0u - std::uint32_t(value) : std::uint32_t(value);
    } else {
        unsigned raw = va_arg(arguments, unsigned);
        magnitude = spec.isLong ? std::uint32_t(raw) : std::uint32_t(std::uint16_t(raw));
    }
    bool hex = spec.type == 'x' || spec.type == 'X';
    std::string body = Digits(magnitude, hex ? 16 : 10, spec.type == 'X');
    if (spec.precision == 0 && magnitude == 0) body.clear();
    if (spec.precision > 0 && body.size() < std::size_t(spec.precision)) {
        body.insert(0, std::size_t(spec.precision) - body.size(), '0');
    }
    if (hex && spec.alternate && magnitude != 0) prefix = spec.type == 'X' ? "0X" : "0x";
    return Pad(spec, std::string(prefix), body, true);
}

std::string FormatText(const Spec& spec, va_list& arguments) {
    const char* text = va_arg(arguments, const char*);
    if (text == nullptr) text = "(null)";
    std::size_t length = std::strlen(text);
    if (spec.precision >= 0 && length > std::size_t(spec.precision)) length = std::size_t(spec.precision);
    return Pad(spec, "", std::string(text, length), false);
}

std::string FormatOne(const Spec& spec, va_list& arguments) {
    switch (spec.type) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
            return FormatInteger(spec, arguments);
        case 's':
            return FormatText(spec, arguments);
        case 'c':
            return Pad(spec, "", std::string(1, static_cast<char>(va_arg(arguments, int))), false);
        case '\0':
            return "";
        default:  // "%%" and unknown types stand for the character itself
            return std::string(1, spec.type);
    }
}

}  // namespace
}  // namespace platform

INT16 wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments) {
    if (buffer == nullptr) return 0;
    std::string out;
    va_list cursor;
    va_copy(cursor, arguments);
    for (const char* p = format == nullptr ? "" : format; *p != '\0' && out.size() < platform::kOutputLimit;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        platform::Spec spec = platform::ParseSpec(p);
        out += platform::FormatOne(spec, cursor);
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
