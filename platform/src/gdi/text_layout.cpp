/*
 * Turns a text into lines ready to be drawn, each with its width and the index of its underlined
 * character. The text is first split at newlines, then each piece has its & prefixes resolved, its
 * tabs replaced by blanks if asked, and is broken at blanks or kept whole. Prefixes go first
 * because a removed & must not count towards a tab position or a line's width. Every path ends in
 * Finish, which measures the final characters.
 */
#include "gdi/text_layout.h"

#include "platform/gdi.h"

namespace platform::gdi {
namespace {

constexpr int kTabColumns = 8;

// One line's characters before breaking, with its prefix resolved.
struct RawLine {
    std::string text;
    int underlined = -1;
};

// The character after an & is taken without further tests, so "a&&b" gives "a&b" with no
// underline, and "&File" gives "File" with index 0. When several characters are marked the last
// one wins: "&A&B" gives "AB" with index 1.
RawLine ResolvePrefixes(std::string_view line, UINT format) {
    RawLine raw;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '&' && !(format & DT_NOPREFIX)) {
            if (i + 1 >= line.size()) continue;  // a trailing & shows nothing
            c = line[++i];
            if (c != '&') raw.underlined = int(raw.text.size());
        }
        raw.text.push_back(c);
    }
    return raw;
}

std::string ExpandTabs(FontFace& face, const std::string& text, int* underlined) {
    // At least 1, because the tab position is divided by it; the blank's width is also kept at 1
    // or more, or the loop adding blanks might not end.
    const int tabWidth = std::max(1, face.Metrics().averageWidth * kTabColumns);
    const int spaceWidth = std::max(1, face.GlyphFor(' ').advance);
    std::string out;
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (int(i) == *underlined) *underlined = int(out.size());
        if (text[i] != '\t') {
            out.push_back(text[i]);
            x += face.GlyphFor(BYTE(text[i])).advance;
            continue;
        }
        // A tab moves to the next stop even when x is already on one. With stops every 48 pixels,
        // blanks 5 wide and x at 20, six blanks are added and x becomes 50, slightly past the
        // stop; the next tab then aims for 96.
        const int next = (x / tabWidth + 1) * tabWidth;
        for (; x < next; x += spaceWidth) out.push_back(' ');
    }
    return out;
}

// There is at least one line, even for empty text, and a final newline adds an empty line: "a\r\n"
// gives "a" and "". The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text, UINT format) {
    std::vector<std::string_view> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(text);
        return lines;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

TextLine Finish(FontFace& face, std::string text, int underlined) {
    TextLine line;
    // Width and index are taken before the text is moved away. An index outside the text becomes
    // -1.
    line.width = face.TextWidth(text);
    line.underlinedCharacter = underlined >= 0 && underlined < int(text.size()) ? underlined : -1;
    line.text = std::move(text);
    return line;
}

// Breaks a line at blanks so each piece fits `width`; a word wider than the
// width stays whole on a line of its own. Blanks at a break are dropped.
void BreakWords(FontFace& face, const RawLine& raw, int width, std::vector<TextLine>& out) {
    const std::string& s = raw.text;
    std::size_t start = 0;
    while (true) {
        // With characters 5 wide and a width of 25, "aa bb cc" tries "aa" (10), "aa bb" (25) and
        // the whole (40), so `end` stops at 5 and the next line starts at 6 with "cc".
        std::size_t end = start;  // end of the longest fitting run of words
        std::size_t scan = start;
        while (scan < s.size()) {
            std::size_t wordEnd = s.find(' ', scan);
            if (wordEnd == std::string::npos) wordEnd = s.size();
            const bool fits = face.TextWidth(std::string_view(s).substr(start, wordEnd - start)) <= width;
            // Only a line that already holds something gives up the word that does not fit. A
            // first word is taken even when too wide; otherwise `end` would not advance and the
            // outer loop would not finish.
            if (!fits && end > start) break;
            end = wordEnd;
            scan = wordEnd;
            while (scan < s.size() && s[scan] == ' ') ++scan;
            if (!fits) break;
        }
        // The index counts from the start of the whole text, so it is shifted to this piece: 6
        // becomes 0 on a line starting at 6.
        const int underlined =
            raw.underlined >= int(start) && raw.underlined < int(end) ? raw.underlined - int(start) : -1;
        out.push_back(Finish(face, s.substr(start, end - start), underlined));
        start = end;
        while (start < s.size() && s[start] == ' ') ++start;
        if (start >= s.size()) break;
    }
}

}  // namespace

std::vector<TextLine> LayOutText(FontFace& face, std::string_view text, UINT format, int width) {
    std::vector<TextLine> lines;
    // Declared outside the branch because `text`, and the pieces split from it, refer to its
    // characters until the loop ends.
    std::string singleLine;
    if (format & DT_SINGLELINE) {  // line breaks do not break the line and show nothing
        singleLine.assign(text);
        std::erase_if(singleLine, [](char c) { return c == '\r' || c == '\n'; });
        text = singleLine;
    }
    for (std::string_view piece : SplitLines(text, format)) {
        RawLine raw = ResolvePrefixes(piece, format);
        if (format & DT_EXPANDTABS) raw.text = ExpandTabs(face, raw.text, &raw.underlined);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            BreakWords(face, raw, width, lines);
        } else {
            lines.push_back(Finish(face, std::move(raw.text), raw.underlined));
        }
    }
    return lines;
}

}  // namespace platform::gdi
