/*
 * Gives each message name a number from 0xC000 up, in order of first registration, and the same
 * number when it is asked for again. Names are compared in upper case, so "Abc" and "ABC" share
 * one.
 */
#include <cstdlib>
#include <map>
#include <string>

#include "core/identity.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

constexpr UINT kFirstRegistered = 0xC000;

std::map<std::string, UINT>& Registered() {
    static std::map<std::string, UINT> names;
    return names;
}

bool RegistrationFailsForTests() {
    const char* fail = std::getenv(platform::EnvironmentVariable("FAIL_REGISTER_MESSAGE").c_str());
    return fail && std::string(fail) == "1";
}

std::string UpperCased(LPCSTR name) {
    std::string key;
    for (const char* p = name; *p; ++p) key += static_cast<char>(platform::AnsiUpperChar(static_cast<BYTE>(*p)));
    return key;
}

}  // namespace

UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name || RegistrationFailsForTests()) return 0;
    std::map<std::string, UINT>& names = Registered();
    std::string key = UpperCased(name);
    auto found = names.find(key);
    if (found != names.end()) return found->second;
    // Entries are not removed, so the count gives the next free number: the third name gets
    // 0xC002. Past 0xFFFF the call fails with 0.
    std::size_t next = kFirstRegistered + names.size();
    if (next > 0xFFFF) return 0;
    return names[key] = static_cast<UINT>(next);
}
