#include "decode_pass_decoder.h"

#include "decompress_span.h"
#include "engine_state.h"
#include "load_failure.h"
#include "platform/memory.h"
#include "platform/window.h"

namespace quillom {

DecoderContext decoder;

namespace {

void ExitOnError(j_common_ptr common) {
    (*common->err->output_message)(common);
    decoder.abortFlag = 1;
    if (!decoder.rowsComplete) NoteDecoderError(common->err->msg_code);
    // After the last row the picture is whole in the DIB; only the trailer
    // of the file was bad.
    LeaveDecoder(decoder.rowsComplete ? 1 : 0);
}

// A file that would keep the decoder going for ever fails the pass.
[[noreturn]] void LeaveDamaged() {
    NoteLoadFailure(LoadFailure::Damaged);
    LeaveDecoder(0);
}

// Warnings and traces are counted, never shown; a file that keeps the
// decoder warning fails the pass.
void CountWarning(j_common_ptr common, int level) {
    if (WarnedTooOften(common, level)) LeaveDamaged();
}

void DispatchPendingMessages() {
    MSG message;
    while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

constexpr int kMessageBufferBytes = 200;

}  // namespace

void DiscardMessage(j_common_ptr common) {
    char text[kMessageBufferBytes > JMSG_LENGTH_MAX ? kMessageBufferBytes : JMSG_LENGTH_MAX];
    (*common->err->format_message)(common, text);
}

bool WarnedTooOften(j_common_ptr common, int level) { return level < 0 && ++common->err->num_warnings > kMaxWarnings; }

std::uint64_t GlobalBlockCap() { return GlobalCompact(0); }

std::uint64_t DecoderMemoryLimit() { return GlobalBlockCap() / 2; }

void PrepareDecoder() {
    decoder.progress.progress_monitor = PumpMessages;
    decoder.decompress.err = jpeg_std_error(&decoder.errorManager);
    decoder.errorManager.error_exit = ExitOnError;
    decoder.errorManager.output_message = DiscardMessage;
    decoder.errorManager.emit_message = CountWarning;
    decoder.abortFlag = 0;
    decoder.jumpResult = 0;
    decoder.created = false;
    decoder.starting = false;
    decoder.rowsComplete = false;
    decoder.inputEnd = InputEnd{};
}

void CreateDecoder() {
    decoder.created = true;
    jpeg_create_decompress(&decoder.decompress);
    decoder.decompress.progress = &decoder.progress;
    decoder.decompress.client_data = &decoder.coefficients;
    decoder.decompress.mem->max_memory_to_use = static_cast<long>(DecoderMemoryLimit());
}

void StartDecoder() {
    decoder.starting = true;
    StartDecompress(decoder.decompress);
    decoder.starting = false;
}

void DestroyDecoder() {
    if (!decoder.created) return;
    jpeg_destroy_decompress(&decoder.decompress);
    decoder.created = false;
    ReleaseCoefficientHooks(decoder.coefficients);
}

void LeaveDecoder(WORD result) {
    decoder.jumpResult = result;
    std::longjmp(decoder.exitJump, 1);
}

void PumpMessages(j_common_ptr common) {
    DispatchPendingMessages();
    if (engine.flags.quitRequested && decoder.abortFlag == 0) decoder.abortFlag = 1;
    // Every scan of a multi-scan file is read inside jpeg_start_decompress.
    if (!decoder.starting) return;
    NoteInputEnd(decoder.decompress, decoder.inputEnd);
    if (decoder.decompress.input_scan_number > kMaxScans) LeaveDamaged();
    if (decoder.abortFlag) {
        jpeg_abort(common);
        LeaveDecoder(1);
    }
}

}  // namespace quillom
