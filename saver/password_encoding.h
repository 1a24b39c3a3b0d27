// The scramble that turns a typed password into its encoded form. Encoding
// the same text always gives the same form, so passwords are compared
// encoded and never decoded.
#pragma once

#include "platform/types.h"

// A password holds at most 20 characters; its buffers hold 21 bytes.
inline constexpr INT16 kPasswordMaxLength = 20;
inline constexpr INT16 kPasswordBufferSize = kPasswordMaxLength + 1;

// The bytes a scramble step may produce: those a profile value holds
// unchanged and that print.
bool IsStorableCharacter(BYTE c);

// Upper-cases the text (AnsiUpper) and scrambles it in place, keeping its
// length: one pass upwards, and a second one downwards when it has more than
// one character.
void EncodePassword(LPSTR text);
