#include "kernel/profile_document.h"

#include "platform/system.h"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Blanks around names and values: spaces, tabs and the old end-of-file mark
// Ctrl-Z.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\x1A'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AnsiUpperChar(static_cast<BYTE>(a[i])) != AnsiUpperChar(static_cast<BYTE>(b[i]))) return false;
    }
    return true;
}

std::string_view Unquote(std::string_view value) {
    bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// Where the line starting at `begin` ends: at CR, LF or CR LF.
struct LineSpan {
    std::size_t end;   // after the content
    std::size_t next;  // first byte of the next line
};

// The line end that starts at `end`, a CR LF pair counting as one.
std::size_t AfterLineEnd(std::string_view text, std::size_t end) {
    if (end >= text.size()) return text.size();
    bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return end + (pair ? 2 : 1);
}

LineSpan ScanLine(std::string_view text, std::size_t begin) {
    std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    return {end, AfterLineEnd(text, end)};
}

std::size_t BodyStart(std::string_view text) { return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0; }

// Calls visit(begin, end, equals) for every section header (equals is
// `header`) and every entry of `text`.
template <class Visit>
void ForEachIndexedLine(std::string_view text, std::size_t header, Visit visit) {
    for (std::size_t begin = BodyStart(text); begin < text.size();) {
        LineSpan span = ScanLine(text, begin);
        std::string_view content = Trim(text.substr(begin, span.end - begin));
        if (!content.empty() && content.front() != ';') {
            std::size_t equals = content.find('=');
            if (content.front() == '[' && content.find(']') != std::string_view::npos) {
                visit(begin, span.end, header);
            } else if (equals != std::string_view::npos) {
                visit(begin, span.end, static_cast<std::size_t>(content.data() + equals - text.data()));
            }
        }
        begin = span.next;
    }
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

bool ProfileDocument::CanStoreSection(std::string_view section) { return !HasLineBreak(section); }

bool ProfileDocument::CanStoreKey(std::string_view key) {
    if (HasLineBreak(key) || key.find('=') != std::string_view::npos) return false;
    std::string_view name = Trim(key);
    return name.empty() || (name.front() != '[' && name.front() != ';');
}

bool ProfileDocument::CanStoreValue(std::string_view value) { return !HasLineBreak(value); }

ProfileDocument::ProfileDocument(std::string text) : text_(std::move(text)) { Parse(); }

// Two scans, one to count and one to fill, so the index is allocated once
// and at its exact size.
void ProfileDocument::Parse() {
    std::size_t count = 0;
    ForEachIndexedLine(text_, kHeader, [&](std::size_t, std::size_t, std::size_t) { ++count; });
    lines_.clear();
    lines_.shrink_to_fit();
    lines_.reserve(count);
    ForEachIndexedLine(text_, kHeader, [&](std::size_t begin, std::size_t end, std::size_t equals) {
        lines_.push_back({static_cast<Offset>(begin), static_cast<Offset>(end), static_cast<Offset>(equals)});
    });
}

std::string_view ProfileDocument::Content(const Line& line) const {
    return Trim(std::string_view(text_).substr(line.begin, line.end - line.begin));
}

std::string_view ProfileDocument::Name(const Line& line) const {
    if (line.equals != kHeader) return Trim(std::string_view(text_).substr(line.begin, line.equals - line.begin));
    std::string_view content = Content(line);
    return Trim(content.substr(1, content.rfind(']') - 1));
}

// Names given are trimmed as the file's own are, so that any name a write
// takes is found again by the same name.
std::optional<ProfileDocument::SectionRange> ProfileDocument::FindSection(std::string_view section) const {
    section = Trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].equals != kHeader || !SameName(Name(lines_[i]), section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && lines_[end].equals != kHeader) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::FindEntry(const SectionRange& range, std::string_view key) const {
    key = Trim(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (SameName(Name(lines_[i]), key)) return i;
    }
    return std::nullopt;
}

// The first byte after the section: the next header, or the end of the text.
std::size_t ProfileDocument::RangeEnd(const SectionRange& range) const {
    return range.end < lines_.size() ? lines_[range.end].begin : text_.size();
}

std::optional<std::string_view> ProfileDocument::Value(std::string_view section, std::string_view key) const {
    std::optional<SectionRange> range = FindSection(section);
    if (!range) return std::nullopt;
    std::optional<std::size_t> entry = FindEntry(*range, key);
    if (!entry) return std::nullopt;
    const Line& line = lines_[*entry];
    return Unquote(Trim(std::string_view(text_).substr(line.equals + 1, line.end - line.equals - 1)));
}

std::vector<std::string_view> ProfileDocument::Keys(std::string_view section) const {
    std::vector<std::string_view> keys;
    std::optional<SectionRange> range = FindSection(section);
    if (!range) return keys;
    for (std::size_t i = range->header + 1; i < range->end; ++i) keys.push_back(Name(lines_[i]));
    return keys;
}

std::vector<std::string_view> ProfileDocument::Sections() const {
    std::vector<std::string_view> sections;
    for (const Line& line : lines_) {
        if (line.equals == kHeader) sections.push_back(Name(line));
    }
    return sections;
}

// The file's own line end (its first one), CR LF for a file without any.
std::string_view ProfileDocument::LineEnding() const {
    std::size_t end = text_.find_first_of("\r\n");
    if (end == std::string::npos) return "\r\n";
    if (text_[end] == '\n') return "\n";
    return AfterLineEnd(text_, end) == end + 2 ? "\r\n" : "\r";
}

// The first byte after the section's last line that holds anything but
// blanks (comments and other text included), where a new key goes.
std::size_t ProfileDocument::AfterLastContent(const SectionRange& range) const {
    std::string_view text(text_);
    std::size_t to = RangeEnd(range);
    std::size_t after = lines_[range.header].end;
    for (std::size_t begin = lines_[range.header].begin; begin < to;) {
        LineSpan span = ScanLine(text, begin);
        if (!Trim(text.substr(begin, span.end - begin)).empty()) after = span.end;
        begin = span.next;
    }
    return after;
}

void ProfileDocument::Replace(std::size_t from, std::size_t to, std::string_view bytes) {
    text_.replace(from, to - from, bytes);
    Parse();
}

void ProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    std::string ending(LineEnding());
    std::optional<SectionRange> range = FindSection(section);
    if (!range) {
        std::string added;
        if (text_.size() > BodyStart(text_)) {
            if (text_.back() != '\n' && text_.back() != '\r') added += ending;
            added += ending;
        }
        added.append("[").append(section).append("]").append(ending);
        added.append(key).append("=").append(value).append(ending);
        Replace(text_.size(), text_.size(), added);
        return;
    }
    if (std::optional<std::size_t> entry = FindEntry(*range, key)) {
        const Line& line = lines_[*entry];
        std::size_t from = line.equals + 1;
        bool bringsBlanks = value.empty() || IsBlank(value.front());
        while (!bringsBlanks && from < line.end && IsBlank(text_[from])) ++from;
        Replace(from, line.end, value);
        return;
    }
    // A new key goes after the section's last line with content, keeping the
    // blank lines that part it from the next section.
    std::size_t after = AfterLastContent(*range);
    std::size_t next = AfterLineEnd(text_, after);
    std::string added = next == after ? ending : std::string();
    added.append(key).append("=").append(value).append(ending);
    Replace(next, next, added);
}

void ProfileDocument::RemoveKey(std::string_view section, std::string_view key) {
    // Every copy of the key goes, so no later duplicate comes to light.
    for (std::optional<SectionRange> range = FindSection(section); range; range = FindSection(section)) {
        std::optional<std::size_t> entry = FindEntry(*range, key);
        if (!entry) return;
        Replace(lines_[*entry].begin, AfterLineEnd(text_, lines_[*entry].end), "");
    }
}

void ProfileDocument::RemoveSection(std::string_view section) {
    while (std::optional<SectionRange> range = FindSection(section)) {
        Replace(lines_[range->header].begin, RangeEnd(*range), "");
    }
}

}  // namespace platform
