// The stored password: key PasswordKey of section PasswordSection in
// SettingsFile. A password is kept as a salted hash of its encoded form; the
// empty value means no password.
#pragma once

#include "platform/types.h"

// Holds any stored value, hashes included (crypt's longest output).
inline constexpr INT16 kStoredPasswordSize = 384;

// Reads the stored value into `buffer` (kStoredPasswordSize bytes); empty
// when none is stored.
void ReadStoredPassword(LPSTR buffer);

// Whether an encoded password matches a stored value, regardless of letter
// case. A hash is checked against the encoded text upper-cased; any other
// value (empty, or the plain encoded form of an older store) is compared
// with lstrcmpi over its first 20 characters.
bool EncodedPasswordMatches(LPCSTR encoded, LPCSTR stored);

// Stores an encoded password: the empty text as the empty value, any other
// as a fresh salted hash. FALSE when no hash could be made or the file could
// not be written; the stored value is then as it was.
BOOL StoreEncodedPassword(LPCSTR encoded);
