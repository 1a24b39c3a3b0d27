// The text of a profile file as lines, sections and entries. Lookups follow
// the classic rules (names compared without regard to case, the first of
// duplicate sections and keys wins); edits touch only the lines they must, so
// every other byte of the text stays as it was.
#pragma once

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

    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void RemoveKey(std::string_view section, std::string_view key);
    void RemoveSection(std::string_view section);

private:
    enum class LineKind { Other, Section, Entry };
    struct Line {
        std::size_t begin = 0;  // first byte
        std::size_t end = 0;    // after the content, before the line feed
        std::size_t next = 0;   // first byte of the next line
        LineKind kind = LineKind::Other;
        std::string_view name;       // section or key, trimmed
        std::size_t valueBegin = 0;  // entries: first byte after the '='
    };
    struct SectionRange {
        std::size_t header;  // line index of "[name]"
        std::size_t end;     // line index after its last line
    };

    void Parse();
    Line ParseLine(std::size_t begin, std::size_t end, std::size_t next) const;
    std::optional<SectionRange> FindSection(std::string_view section, std::size_t fromLine = 0) const;
    std::optional<std::size_t> FindEntry(const SectionRange& range, std::string_view key) const;
    std::string_view LineEnding() const;
    void Replace(std::size_t from, std::size_t to, std::string_view bytes);

    std::string text_;
    std::vector<Line> lines_;
};

}  // namespace platform
