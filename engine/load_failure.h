// Why a load failed, told on stderr with the picture's path: the step that
// fails notes its reason, and a load whose result is 0 tells the last one.
#pragma once

#include "engine_state.h"

namespace quillom {

void NoteLoadFailure(LoadFailure reason);
// The picture file could not be opened: `error` is the open's errno, or 0
// when the path names no regular file.
void NoteOpenFailure(int error);
// A fatal libjpeg error, by its message code.
void NoteDecoderError(int messageCode);

// Forgets the reason noted last (at the start of a load).
void ForgetLoadFailure();

// "cannot load PATH: REASON" on stderr.
void ReportLoadFailure(const char* path);

}  // namespace quillom
