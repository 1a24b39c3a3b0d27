#include "password_encoding.h"

#include "platform/system.h"

namespace {

// Mixed into the first character of each pass. Chosen so that a text of one
// tab, line break or end-of-file mark, which the earlier step leaves alone,
// still becomes a letter: as it stood the profile reader would trim it.
constexpr BYTE ScrambleStartByte = 0x4E;

// Printable ASCII but for what a profile line gives a meaning: "[" and "]"
// open and close a section, "=" ends a key, and the reader strips a pair of
// quotes around a value. Above 0x7E only the Latin-1 printables 0xA1 to
// 0xFF but the soft hyphen: they read alike as Windows-1252 and as
// ISO-8859-1, where 0x80 to 0x9F are control codes and 0xA0 is a blank.
constexpr bool IsStorableAscii(BYTE c) {
    return c >= 0x21 && c <= 0x7E && c != '[' && c != ']' && c != '=' && c != '"' && c != '\'';
}
constexpr bool IsStorableHigh(BYTE c) { return c >= 0xA1 && c != 0xAD; }

// One step with key k: the character XOR the key's low byte, kept only when
// the result is storable.
BYTE ScrambleStep(BYTE c, unsigned k) {
    BYTE t = static_cast<BYTE>(c ^ (k & 0xFF));
    return IsStorableCharacter(t) ? t : c;
}

// The chain of steps at one position of a pass; `neighbour` is the character
// the pass has just written next to it, or absent at the pass's first position.
BYTE ScrambleAt(BYTE c, unsigned length, unsigned position, const BYTE* neighbour) {
    c = ScrambleStep(c, length);
    if (!neighbour) return ScrambleStep(c, ScrambleStartByte);
    c = ScrambleStep(c, position);
    return ScrambleStep(c, *neighbour);
}

void UpwardPass(BYTE* text, unsigned length) {
    for (unsigned i = 0; i < length; ++i) text[i] = ScrambleAt(text[i], length, i, i == 0 ? nullptr : &text[i - 1]);
}

void DownwardPass(BYTE* text, unsigned length) {
    for (unsigned i = length; i-- > 0;) {
        text[i] = ScrambleAt(text[i], length, i, i == length - 1 ? nullptr : &text[i + 1]);
    }
}

}  // namespace

bool IsStorableCharacter(BYTE c) { return IsStorableAscii(c) || IsStorableHigh(c); }

void EncodePassword(LPSTR text) {
    AnsiUpper(text);
    auto* bytes = reinterpret_cast<BYTE*>(text);
    unsigned length = static_cast<unsigned>(lstrlen(text));
    if (length == 0) return;
    UpwardPass(bytes, length);
    if (length > 1) DownwardPass(bytes, length);
}
