// The text of a single-line edit with its caret and selection, and the
// changes typing makes to it, apart from any window.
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

    std::size_t limit() const { return limit_; }
    // 0 restores the default limit.
    void SetLimit(std::size_t limit) { limit_ = limit == 0 ? kDefaultEditLimit : limit; }

    // Replaces the text (the limit does not apply); the caret goes to its start.
    void SetText(std::string_view text);
    // Selects from `start` to `end` (clamped to the text; the caret at `end`).
    void Select(std::size_t start, std::size_t end);
    // Moves the caret; with `extend` the selection grows from its anchor.
    void MoveCaret(std::size_t position, bool extend);

    // Typing or pasting: the selection is replaced by `chars`. Refused when
    // the result is past the limit or `fits` rejects it.
    EditOutcome Replace(std::string_view chars, const Fits& fits);
    // Backspace and Delete: the selection, else the character before or after
    // the caret.
    EditOutcome DeleteBack();
    EditOutcome DeleteForward();

private:
    EditOutcome Cut(std::size_t from, std::size_t to);

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_ = kDefaultEditLimit;
};

}  // namespace platform::dlg
