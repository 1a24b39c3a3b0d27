#include "kernel/profile_document.h"

#include "platform/system.h"

namespace platform {
namespace {

// Blanks around names and values: spaces, tabs, carriage returns and the old
// end-of-file mark Ctrl-Z.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\x1A'; }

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

}  // namespace

ProfileDocument::ProfileDocument(std::string text) : text_(std::move(text)) { Parse(); }

void ProfileDocument::Parse() {
    lines_.clear();
    std::size_t begin = 0;
    while (begin < text_.size()) {
        std::size_t feed = text_.find('\n', begin);
        std::size_t end = feed == std::string::npos ? text_.size() : feed;
        std::size_t next = feed == std::string::npos ? text_.size() : feed + 1;
        lines_.push_back(ParseLine(begin, end, next));
        begin = next;
    }
}

ProfileDocument::Line ProfileDocument::ParseLine(std::size_t begin, std::size_t end, std::size_t next) const {
    Line line{begin, end, next};
    std::string_view content = Trim(std::string_view(text_).substr(begin, end - begin));
    if (content.empty() || content.front() == ';') return line;
    if (content.front() == '[') {
        std::size_t close = content.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = Trim(content.substr(1, close - 1));
            return line;
        }
    }
    std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return line;
    line.kind = LineKind::Entry;
    line.name = Trim(content.substr(0, equals));
    line.valueBegin = static_cast<std::size_t>(content.data() + equals + 1 - text_.data());
    return line;
}

std::optional<ProfileDocument::SectionRange> ProfileDocument::FindSection(std::string_view section,
                                                                          std::size_t fromLine) const {
    for (std::size_t i = fromLine; i < lines_.size(); ++i) {
        if (lines_[i].kind != LineKind::Section || !SameName(lines_[i].name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != LineKind::Section) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::FindEntry(const SectionRange& range, std::string_view key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (lines_[i].kind == LineKind::Entry && SameName(lines_[i].name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> ProfileDocument::Value(std::string_view section, std::string_view key) const {
    std::optional<SectionRange> range = FindSection(section);
    if (!range) return std::nullopt;
    std::optional<std::size_t> entry = FindEntry(*range, key);
    if (!entry) return std::nullopt;
    const Line& line = lines_[*entry];
    return Unquote(Trim(std::string_view(text_).substr(line.valueBegin, line.end - line.valueBegin)));
}

std::vector<std::string_view> ProfileDocument::Keys(std::string_view section) const {
    std::vector<std::string_view> keys;
    std::optional<SectionRange> range = FindSection(section);
    if (!range) return keys;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (lines_[i].kind == LineKind::Entry) keys.push_back(lines_[i].name);
    }
    return keys;
}

std::vector<std::string_view> ProfileDocument::Sections() const {
    std::vector<std::string_view> sections;
    for (const Line& line : lines_) {
        if (line.kind == LineKind::Section) sections.push_back(line.name);
    }
    return sections;
}

// The file's own line ending (that of its first line), CRLF for a new file.
std::string_view ProfileDocument::LineEnding() const {
    for (const Line& line : lines_) {
        if (line.next == line.end) continue;  // the last line, without a feed
        return line.end > line.begin && text_[line.end - 1] == '\r' ? "\r\n" : "\n";
    }
    return "\r\n";
}

void ProfileDocument::Replace(std::size_t from, std::size_t to, std::string_view bytes) {
    text_.replace(from, to - from, bytes);
    Parse();
}

void ProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string ending(LineEnding());
    std::optional<SectionRange> range = FindSection(section);
    if (!range) {
        std::string added;
        if (!text_.empty() && text_.back() != '\n') added += ending;
        if (!text_.empty()) added += ending;
        added.append("[").append(section).append("]").append(ending);
        added.append(key).append("=").append(value).append(ending);
        Replace(text_.size(), text_.size(), added);
        return;
    }
    if (std::optional<std::size_t> entry = FindEntry(*range, key)) {
        // Keep the key as spelt, the blanks after the '=' and a carriage
        // return before the feed.
        const Line& line = lines_[*entry];
        std::size_t from = line.valueBegin;
        while (from < line.end && (text_[from] == ' ' || text_[from] == '\t')) ++from;
        bool keepsReturn = line.end > from && text_[line.end - 1] == '\r';
        Replace(from, keepsReturn ? line.end - 1 : line.end, value);
        return;
    }
    // A new key goes after the section's last non-blank line.
    std::size_t after = range->header;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (!Trim(std::string_view(text_).substr(lines_[i].begin, lines_[i].end - lines_[i].begin)).empty()) after = i;
    }
    const Line& last = lines_[after];
    std::string added = last.next == last.end ? ending : std::string();
    added.append(key).append("=").append(value).append(ending);
    Replace(last.next, last.next, added);
}

void ProfileDocument::RemoveKey(std::string_view section, std::string_view key) {
    std::optional<SectionRange> range = FindSection(section);
    if (!range) return;
    // Every copy of the key goes, so no later duplicate comes to light.
    while (std::optional<std::size_t> entry = FindEntry(*range, key)) {
        Replace(lines_[*entry].begin, lines_[*entry].next, "");
        range = FindSection(section);
    }
}

void ProfileDocument::RemoveSection(std::string_view section) {
    while (std::optional<SectionRange> range = FindSection(section)) {
        std::size_t from = lines_[range->header].begin;
        std::size_t to = range->end < lines_.size() ? lines_[range->end].begin : text_.size();
        Replace(from, to, "");
    }
}

}  // namespace platform
