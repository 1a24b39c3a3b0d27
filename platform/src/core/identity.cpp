/*
 * Holds one identity record, made on first use and replaced whole by SetProgramIdentity. The
 * readers return references into it, while the upper-case forms are built anew on each call.
 */
#include "core/identity.h"

#include <cctype>
#include <cerrno>

#include "platform/host.h"

namespace platform {
namespace {

struct Identity {
    // glibc's file name of the process (<errno.h>).
    std::string name = program_invocation_short_name;
    std::string settingsFolder = program_invocation_short_name;
    std::string usage;
};

Identity& State() {
    static Identity identity;
    return identity;
}

std::string UpperCased(const std::string& text, bool onlyLettersAndDigits) {
    std::string upper;
    // As unsigned char, a byte above 127 stays positive; isalnum and toupper are undefined for
    // other negative values than EOF.
    for (unsigned char c : text) {
        bool plain = std::isalnum(c) != 0;
        upper += onlyLettersAndDigits && !plain ? '_' : static_cast<char>(std::toupper(c));
    }
    return upper;
}

}  // namespace

void SetProgramIdentity(const ProgramIdentity& identity) {
    // The record is assigned in place, so references returned earlier see the new text. A null
    // usage becomes an empty string.
    State() = Identity{identity.name, identity.settingsFolder, identity.usage ? identity.usage : ""};
}

const std::string& ProgramUsage() { return State().usage; }

const std::string& ProgramName() { return State().name; }

const std::string& SettingsFolderName() { return State().settingsFolder; }

std::string ModuleName() { return UpperCased(State().name, false); }

std::string EnvironmentVariable(const char* suffix) { return UpperCased(State().name, true) + "_" + suffix; }

}  // namespace platform
