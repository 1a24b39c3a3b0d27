#include "dialog/edit_buffer.h"

#include <algorithm>

namespace platform::dlg {

void EditBuffer::SetText(std::string_view text) {
    text_.assign(text);
    caret_ = anchor_ = 0;
}

void EditBuffer::Select(std::size_t start, std::size_t end) {
    anchor_ = std::min(start, text_.size());
    caret_ = std::min(end, text_.size());
}

void EditBuffer::MoveCaret(std::size_t position, bool extend) {
    caret_ = std::min(position, text_.size());
    if (!extend) anchor_ = caret_;
}

EditOutcome EditBuffer::Replace(std::string_view chars, const Fits& fits) {
    if (chars.empty() && !hasSelection()) return EditOutcome::Unchanged;
    const std::size_t start = selectionStart();
    std::string candidate = text_.substr(0, start);
    candidate.append(chars);
    candidate.append(text_, selectionEnd());
    if (candidate.size() > limit_ || (fits && !fits(candidate))) return EditOutcome::Refused;
    text_ = std::move(candidate);
    caret_ = anchor_ = start + chars.size();
    return EditOutcome::Changed;
}

EditOutcome EditBuffer::Cut(std::size_t from, std::size_t to) {
    if (from >= to) return EditOutcome::Unchanged;
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
    return EditOutcome::Changed;
}

EditOutcome EditBuffer::DeleteBack() {
    if (hasSelection()) return Cut(selectionStart(), selectionEnd());
    return caret_ == 0 ? EditOutcome::Unchanged : Cut(caret_ - 1, caret_);
}

EditOutcome EditBuffer::DeleteForward() {
    if (hasSelection()) return Cut(selectionStart(), selectionEnd());
    return caret_ >= text_.size() ? EditOutcome::Unchanged : Cut(caret_, caret_ + 1);
}

}  // namespace platform::dlg
