#include "password_hash.h"

#include <crypt.h>

#include <cstring>
#include <memory>

#include "password_encoding.h"

namespace {

// crypt's work area is 32 KB: too large for the stack of a dialog procedure.
std::unique_ptr<crypt_data> NewCryptData() { return std::make_unique<crypt_data>(); }

// Compares without an early exit, so the time taken says nothing about where
// two hashes first differ.
bool SameInConstantTime(const char* a, const char* b) {
    std::size_t length = std::strlen(a);
    if (length != std::strlen(b)) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < length; ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

std::string HashPassphrase(LPCSTR phrase) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // No prefix: the preferred method at its default cost; no bytes given:
    // the salt comes from the system's random source.
    if (!crypt_gensalt_rn(nullptr, 0, nullptr, 0, setting, sizeof setting)) return {};
    auto data = NewCryptData();
    const char* hash = crypt_rn(phrase, setting, data.get(), sizeof *data);
    return hash ? std::string(hash) : std::string();
}

bool IsPassphraseHash(LPCSTR text) { return text[0] == '$' && std::strlen(text) > std::size_t(kPasswordMaxLength); }

bool PassphraseMatchesHash(LPCSTR phrase, LPCSTR hash) {
    auto data = NewCryptData();
    const char* again = crypt_rn(phrase, hash, data.get(), sizeof *data);
    return again && SameInConstantTime(again, hash);
}
