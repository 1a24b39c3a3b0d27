// Fuzzes the profile parser and writer: every input is a settings file and
// one edit of it. The first byte picks the edit (set a value, delete a key,
// delete a section); a section name, a key and a value follow, each ended by
// a zero byte; the rest is the file's text. Edits the format cannot hold are
// refused before they reach the document, as the API refuses them.
//
// After the edit the text, parsed again as the next read would, must show
// the written value under the names given, nothing under a deleted key or
// section, every other entry as it was and no entry that was not there; and
// the same edit once more must change nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/profile_document.h"
#include "platform/system.h"

namespace {

using platform::ProfileDocument;

struct Edit {
    enum class Kind { SetValue, RemoveKey, RemoveSection } kind = Kind::SetValue;
    std::string section;
    std::string key;
    std::string value;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "profile fuzz: %s\n", what);
    std::abort();
}

// The bytes up to the next zero byte (or the end), and the zero byte, go.
std::string TakeField(std::string_view& input) {
    std::size_t end = input.find('\0');
    std::string field(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return field;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\x1A'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// What a read gives for a value written as `value`: blanks trimmed, one pair
// of enclosing quotes removed.
std::string ReadBack(std::string_view value) {
    value = Trimmed(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// Names as lookups compare them: trimmed, letters upper-cased.
std::string Folded(std::string_view name) {
    std::string folded(Trimmed(name));
    for (char& c : folded) c = static_cast<char>(platform::AnsiUpperChar(static_cast<BYTE>(c)));
    return folded;
}

using Entry = std::pair<std::string, std::string>;  // folded section and key
using Entries = std::map<Entry, std::string>;

// Every entry a lookup can see: in the first section of each name, the first
// key of each name.
Entries Visible(const ProfileDocument& document) {
    Entries entries;
    for (std::string_view section : document.Sections()) {
        for (std::string_view key : document.Keys(section)) {
            Entry entry{Folded(section), Folded(key)};
            if (entries.count(entry) == 0) entries[entry] = std::string(document.Value(section, key).value_or(""));
        }
    }
    return entries;
}

void Apply(const Edit& edit, ProfileDocument& document) {
    switch (edit.kind) {
        case Edit::Kind::SetValue:
            document.SetValue(edit.section, edit.key, edit.value);
            break;
        case Edit::Kind::RemoveKey:
            document.RemoveKey(edit.section, edit.key);
            break;
        case Edit::Kind::RemoveSection:
            document.RemoveSection(edit.section);
            break;
    }
}

bool Storable(const Edit& edit) {
    return ProfileDocument::CanStoreSection(edit.section) && ProfileDocument::CanStoreKey(edit.key) &&
           ProfileDocument::CanStoreValue(edit.value);
}

// Whether the edit touches `entry` (it may change or remove it).
bool Touches(const Edit& edit, const Entry& entry) {
    if (entry.first != Folded(edit.section)) return false;
    return edit.kind == Edit::Kind::RemoveSection || entry.second == Folded(edit.key);
}

void CheckEdited(const Edit& edit, const Entries& before, const ProfileDocument& after) {
    Entries now = Visible(after);
    std::optional<std::string_view> value = after.Value(edit.section, edit.key);
    switch (edit.kind) {
        case Edit::Kind::SetValue:
            if (!value || *value != ReadBack(edit.value)) Fail("a written value does not read back");
            break;
        case Edit::Kind::RemoveKey:
            if (value) Fail("a deleted key still reads");
            break;
        case Edit::Kind::RemoveSection:
            for (const auto& [entry, text] : now) {
                if (entry.first == Folded(edit.section)) Fail("a key of a deleted section still reads");
            }
            break;
    }
    for (const auto& [entry, text] : before) {
        if (Touches(edit, entry)) continue;
        auto found = now.find(entry);
        if (found == now.end()) Fail("another key went");
        if (found->second != text) Fail("another key changed");
    }
    for (const auto& [entry, text] : now) {
        if (before.count(entry) == 0 && !Touches(edit, entry)) Fail("a key appeared that was never written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    Edit edit;
    edit.kind = static_cast<Edit::Kind>(data[0] % 3);
    edit.section = TakeField(input);
    edit.key = TakeField(input);
    edit.value = TakeField(input);
    if (!Storable(edit)) return 0;
    std::string text(input);

    Entries before = Visible(ProfileDocument(text));
    ProfileDocument edited(text);
    Apply(edit, edited);
    ProfileDocument reread(edited.Text());
    CheckEdited(edit, before, reread);
    Apply(edit, reread);
    if (reread.Text() != edited.Text()) Fail("the same edit again changed the text");
    return 0;
}
