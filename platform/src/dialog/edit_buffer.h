// The text of a single-line edit with its caret and selection, and the
// changes typing makes to it, apart from any window. Positions are bytes of
// the text. A text set that shows as UTF-8 (ShownAsUtf8) keeps that form: its
// positions fall between whole characters and what is typed into it goes in
// as UTF-8; any other text is Windows-1252, a character a byte.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::dlg {

inline constexpr std::size_t kDefaultEditLimit = 30000;

enum class EditOutcome { Changed, Unchanged, Refused };

class EditBuffer {
public:
    // Whether a candidate text may stand (for instance: it fits the width).
    using Fits = std::function<bool(const std::string& candidate)>;

    const std::string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selectionStart() const { return std::min(caret_, anchor_); }
    std::size_t selectionEnd() const { return std::max(caret_, anchor_); }
    bool hasSelection() const { return caret_ != anchor_; }
    bool utf8() const { return utf8_; }

    // The character boundaries before and after `at`.
    std::size_t Before(std::size_t at) const;
    std::size_t After(std::size_t at) const;
    // The number of characters in bytes of the text (from boundary to boundary).
    std::size_t CharacterCount(std::string_view bytes) const;

    std::size_t limit() const { return limit_; }
    // 0 restores the default limit.
    void SetLimit(std::size_t limit) { limit_ = limit == 0 ? kDefaultEditLimit : limit; }

    // Replaces the text (the limit does not apply) and decides its form; the
    // caret goes to its start.
    void SetText(std::string_view text);
    // Selects from `start` to `end` (clamped to the text, each at the start of
    // its character; the caret at `end`).
    void Select(std::size_t start, std::size_t end);
    // Moves the caret; with `extend` the selection grows from its anchor.
    void MoveCaret(std::size_t position, bool extend);

    // Typing or pasting: the selection is replaced by `chars`, Windows-1252
    // characters, in the text's form. Refused when the result is past the
    // limit (in bytes) or `fits` rejects it.
    EditOutcome Replace(std::string_view chars, const Fits& fits);
    // Backspace and Delete: the selection, else the character before or after
    // the caret.
    EditOutcome DeleteBack();
    EditOutcome DeleteForward();

private:
    EditOutcome Cut(std::size_t from, std::size_t to);
    bool InsideCharacter(std::size_t at) const;
    std::size_t BoundaryAt(std::size_t at) const;

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = kDefaultEditLimit;
    bool utf8_ = false;
};

}  // namespace platform::dlg
