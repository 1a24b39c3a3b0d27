#include "password_store.h"

#include <crypt.h>

#include <cstring>
#include <string>

#include "password_encoding.h"
#include "password_hash.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "string_buffers.h"

static_assert(kStoredPasswordSize >= CRYPT_OUTPUT_SIZE, "a stored hash must fit its buffer");

namespace {

// At most the first 20 characters of a text, as a password buffer holds them.
std::string PasswordPart(LPCSTR text) { return std::string(text, strnlen(text, kPasswordMaxLength)); }

// The hashed text: upper-cased, so that equality of hashes is lstrcmpi's
// equality of encoded texts.
std::string CaseFolded(LPCSTR encoded) {
    std::string folded = PasswordPart(encoded);
    AnsiUpper(folded.data());
    return folded;
}

bool PlainFormMatches(LPCSTR encoded, LPCSTR stored) { return lstrcmpi(encoded, PasswordPart(stored).c_str()) == 0; }

}  // namespace

void ReadStoredPassword(LPSTR buffer) {
    GetPrivateProfileString(PasswordSection, PasswordKey, "", buffer, kStoredPasswordSize, SettingsFile);
}

bool EncodedPasswordMatches(LPCSTR encoded, LPCSTR stored) {
    if (IsPassphraseHash(stored)) return PassphraseMatchesHash(CaseFolded(encoded).c_str(), stored);
    return PlainFormMatches(encoded, stored);
}

BOOL StoreEncodedPassword(LPCSTR encoded) {
    std::string value;
    if (encoded[0] != '\0') {
        value = HashPassphrase(CaseFolded(encoded).c_str());
        if (value.empty()) return FALSE;
    }
    return WritePrivateProfileString(PasswordSection, PasswordKey, value.c_str(), SettingsFile);
}
