/*
 * Edits a single line of text held as bytes, with the caret and anchor as byte offsets into it.
 * SetText fixes whether the bytes are UTF-8, and movement and deletion then step by whole
 * characters through BoundaryAt. Edits leave the caret and anchor together, and a refused one
 * leaves everything as it was.
 */
#include "dialog/edit_buffer.h"

#include <algorithm>

#include "core/code_page.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

bool IsContinuationByte(char c) { return (BYTE(c) & 0xC0) == 0x80; }

}  // namespace

bool EditBuffer::InsideCharacter(std::size_t at) const {
    return utf8_ && at < text_.size() && IsContinuationByte(text_[at]);
}

// `at` clamped to the text and moved back to the start of its character.
std::size_t EditBuffer::BoundaryAt(std::size_t at) const {
    at = std::min(at, text_.size());
    while (at > 0 && InsideCharacter(at)) --at;
    return at;
}

// With a two-byte character at 1 and 2, Before(3) tries 2, finds a continuation byte and settles
// on 1.
std::size_t EditBuffer::Before(std::size_t at) const { return at == 0 ? 0 : BoundaryAt(at - 1); }

std::size_t EditBuffer::After(std::size_t at) const {
    if (at >= text_.size()) return text_.size();
    // Moves at least one byte; the end of the text is never inside a character, which stops the
    // loop.
    do {
        ++at;
    } while (InsideCharacter(at));
    return at;
}

std::size_t EditBuffer::CharacterCount(std::string_view bytes) const {
    if (!utf8_) return bytes.size();
    // Continuation bytes are left out, so a character counts once, by its first byte.
    return std::size_t(std::count_if(bytes.begin(), bytes.end(), [](char c) { return !IsContinuationByte(c); }));
}

void EditBuffer::SetText(std::string_view text) {
    text_.assign(text);
    utf8_ = ShownAsUtf8(text_);
    caret_ = anchor_ = 0;
}

void EditBuffer::Select(std::size_t start, std::size_t end) {
    anchor_ = BoundaryAt(start);
    caret_ = BoundaryAt(end);
}

void EditBuffer::MoveCaret(std::size_t position, bool extend) {
    caret_ = BoundaryAt(position);
    if (!extend) anchor_ = caret_;
}

EditOutcome EditBuffer::Replace(std::string_view chars, const Fits& fits) {
    if (chars.empty() && !hasSelection()) return EditOutcome::Unchanged;
    const std::string added = utf8_ ? Windows1252ToUtf8(chars) : std::string(chars);
    const std::size_t start = selectionStart();
    // The result is built aside so that the limit and `fits` judge the whole text before anything
    // changes.
    std::string candidate = text_.substr(0, start);
    candidate.append(added);
    candidate.append(text_, selectionEnd());
    if (candidate.size() > limit_ || (fits && !fits(candidate))) return EditOutcome::Refused;
    text_ = std::move(candidate);
    // Counts the converted bytes, as one typed character may become several in UTF-8.
    caret_ = anchor_ = start + added.size();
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
    return Cut(Before(caret_), caret_);
}

EditOutcome EditBuffer::DeleteForward() {
    if (hasSelection()) return Cut(selectionStart(), selectionEnd());
    return Cut(caret_, After(caret_));
}

}  // namespace platform::dlg
