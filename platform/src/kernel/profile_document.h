// The text of a profile file as sections and entries. Lookups follow the
// classic rules (names compared without regard to case and blanks around
// them, the first of duplicate sections and keys wins); edits touch only the
// lines they must, so every other byte of the text stays as it was.
//
// A line ends at a carriage return, a line feed or the pair of them, as the
// editors that save these files do. A UTF-8 byte-order mark at the start of
// the text is passed over and kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileDocument {
public:
    explicit ProfileDocument(std::string text = {});

    const std::string& Text() const { return text_; }

    // The value under `key` in the first section named `section`, blanks
    // trimmed and one pair of enclosing quotes removed.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
    std::vector<std::string_view> Keys(std::string_view section) const;
    std::vector<std::string_view> Sections() const;

    // What the format can hold as given: no name or value holds a line
    // break, and a key holds no '=' and does not start (after blanks) with
    // '[' or ';'. Edits take only what these allow.
    static bool CanStoreSection(std::string_view section);
    static bool CanStoreKey(std::string_view key);
    static bool CanStoreValue(std::string_view value);

    // The entry's line becomes the key as the file spells it, "=" and
    // `value`; the blanks after the "=" stay unless `value` brings its own,
    // so writing the same value again changes nothing.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void RemoveKey(std::string_view section, std::string_view key);
    void RemoveSection(std::string_view section);

private:
    // Only section headers and entries are indexed (12 bytes each, so that
    // the index stays a few times the text's size whatever the text holds);
    // blank lines, comments and other text are passed over.
    using Offset = std::uint32_t;
    static constexpr Offset kHeader = ~Offset(0);
    struct Line {
        Offset begin;   // first byte of the line
        Offset end;     // after its content, before the line end
        Offset equals;  // entries: the '='; kHeader for a section header
    };
    struct SectionRange {
        std::size_t header;  // index of "[name]" in lines_
        std::size_t end;     // index after its last entry
    };

    void Parse();
    std::string_view Content(const Line& line) const;
    std::string_view Name(const Line& line) const;
    std::optional<SectionRange> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindEntry(const SectionRange& range, std::string_view key) const;
    std::size_t RangeEnd(const SectionRange& range) const;
    std::size_t AfterLastContent(const SectionRange& range) const;
    std::string_view LineEnding() const;
    void Replace(std::size_t from, std::size_t to, std::string_view bytes);

    std::string text_;
    std::vector<Line> lines_;
};

}  // namespace platform
