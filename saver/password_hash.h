// Salted, slow one-way hashes of passwords, made with the system's crypt in
// its preferred method, so that a stored value never gives a password away.
#pragma once

#include <string>

#include "platform/types.h"

// A fresh random salt for every hash: the same phrase gives a different hash
// each time. Empty when no hash could be made.
std::string HashPassphrase(LPCSTR phrase);

// Whether `text` has the form of a hash made by HashPassphrase (a crypt
// method prefix, and longer than any password).
bool IsPassphraseHash(LPCSTR text);

// Whether `phrase` hashes to `hash` under the salt and method it names.
bool PassphraseMatchesHash(LPCSTR phrase, LPCSTR hash);
