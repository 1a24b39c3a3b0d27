#include "decode_pass.h"

#include <csetjmp>
#include <cstring>

#include "decode_pass_data_end.h"
#include "decode_pass_decoder.h"
#include "decode_pass_ink.h"
#include "decode_pass_quantiser.h"
#include "decode_pass_stages.h"
#include "decompress_span.h"
#include "engine_state.h"
#include "load_failure.h"
#include "platform/window.h"
#include "shown_size.h"

namespace quillom {

PassSettings pass;
PassEndedProc passEnded = nullptr;

namespace {

void BeginPass(HWND window, INT16 scale, INT16 colourMode) {
    pass = PassSettings{};
    pass.window = window;
    pass.scale = scale;
    pass.output.colourMode = colourMode;
    engine.runningPass.bandRows = 0;
    engine.runningPass.rowIndex = 0;
    PrepareDecoder();
}

void SetShownSize() {
    const jpeg_decompress_struct& d = decoder.decompress;
    ShownSize shown = ComputeShownSize(static_cast<WORD>(d.image_width), static_cast<WORD>(d.image_height),
                                       engine.settings.xMax, engine.settings.yMax, engine.settings.stretchToMax != 0);
    engine.placement.shownWidth = shown.width;
    engine.placement.shownHeight = shown.height;
}

bool SkipsForSize() {
    if (engine.flags.halfScaleNeeded || pass.scale == kScaleEighth) return false;
    const jpeg_decompress_struct& d = decoder.decompress;
    return TooLargeForShownSize({engine.placement.shownWidth, engine.placement.shownHeight},
                                static_cast<WORD>(d.image_width), static_cast<WORD>(d.image_height), pass.scale);
}

std::uint32_t ReadRow(BYTE* target) {
    if (pass.output.quantisesInk) {
        // The decoder read every row in the pre-pass; messages still flow
        // once per row.
        MapRow(engine.runningPass.rowIndex, target);
        PumpMessages(reinterpret_cast<j_common_ptr>(&decoder.decompress));
        return 1;
    }
    JSAMPROW row = pass.output.inkPicture ? pass.inkRow : target;
    std::uint32_t read = jpeg_read_scanlines(&decoder.decompress, &row, 1);
    if (pass.output.inkPicture && read != 0) InkRowToBgr(pass.inkRow, target, pass.outWidth, pass.output.invertedInk);
    return read;
}

bool StopForQuit() {
    if (!engine.flags.quitRequested) return false;
    jpeg_abort_decompress(&decoder.decompress);
    return true;
}

// `read` more rows are in the DIB: a full band, or the last rows, is painted.
void RowsDone(std::uint32_t read) {
    RunningPass& running = engine.runningPass;
    running.bandRows = static_cast<INT16>(running.bandRows + read);
    if (running.bandRows >= kBandRows || running.rowIndex + read == pass.outHeight) {
        PaintBand(read);
        running.bandRows = 0;
    }
    running.rowIndex += read;
}

LastRows LastRowsSoFar() {
    const RunningPass& running = engine.runningPass;
    if (running.rowIndex < 2) return {};
    return {running.rowTable[running.rowIndex - 1], running.rowTable[running.rowIndex - 2], pass.rowBytes,
            pass.outWidth};
}

// The rest of the rows as copies of the last one decoded, the queue pumped
// before each as the decoder's monitor does before every row it decodes.
bool RepeatLastRow() {
    RunningPass& running = engine.runningPass;
    const BYTE* last = running.rowTable[running.rowIndex - 1];
    while (running.rowIndex < pass.outHeight) {
        PumpMessages(reinterpret_cast<j_common_ptr>(&decoder.decompress));
        if (StopForQuit()) return false;
        std::memcpy(running.rowTable[running.rowIndex], last, pass.rowBytes);
        RowsDone(1);
    }
    return true;
}

WORD Failed(LoadFailure reason, WORD result) {
    NoteLoadFailure(reason);
    return result;
}

// The steps up to the end of decoding; the result of the pass.
WORD RunPass() {
    CreateDecoder();
    if (!OpenImageFile()) return 0;
    jpeg_stdio_src(&decoder.decompress, engine.runningPass.imageFile);
    jpeg_read_header(&decoder.decompress, TRUE);
    SetShownSize();
    if (SkipsForSize()) {
        engine.flags.halfScaleNeeded = 1;
        return 1;
    }
    if (!ConfigureOutput()) return Failed(LoadFailure::ColourForm, 0);
    // A picture whose memory cannot be had leaves the DIB as it is: whole
    // when an earlier pass of this load filled it.
    if (!DibFitsCap() || !QuantiserFitsLimit()) return Failed(LoadFailure::TooLarge, engine.flags.lastPassResult);
    StartDecoder();
    if (StopForQuit()) return 1;
    if (pass.output.inkPicture) AllocateInkRow();
    if (pass.output.quantisesInk) ReadPictureForQuantiser();
    if (!FillDib()) return Failed(LoadFailure::TooLarge, engine.flags.lastPassResult);
    SetUpPainting();
    if (!DecodeRows()) return 1;
    PaintFinishedPass();
    decoder.rowsComplete = true;
    engine.flags.lastPassResult = 1;
    EndDecompress(decoder.decompress);
    return 1;
}

WORD EndPass(WORD result) {
    ReleasePainting();
    DestroyDecoder();
    CloseImageFile();
    if (engine.flags.quitRequested) PostMessage(pass.window, WM_CLOSE, 0, 0);
    if (passEnded) passEnded(pass.scale, result);
    return result;
}

}  // namespace

// The rows decoded so far count the loop: the decoder's own count has run
// ahead when the pass's quantiser read every row first.
bool DecodeRows() {
    RunningPass& running = engine.runningPass;
    DataEndWatch watch = WatchForDataEnd(decoder.decompress, pass.output.quantisesInk, pass.outWidth);
    while (running.rowIndex < pass.outHeight) {
        if (StopForQuit()) return false;
        std::uint32_t read = ReadRow(running.rowTable[running.rowIndex]);
        if (read == 0) break;  // only a suspending source gives no row; a file never does
        RowsDone(read);
        if (RestRepeatsLastRow(watch, decoder.decompress, running.rowIndex, LastRowsSoFar())) return RepeatLastRow();
    }
    return true;
}

// The one function that holds the setjmp: every fatal decoder error and a
// quit request inside jpeg_start_decompress land here, and the ending below
// releases whatever the pass holds on every path.
WORD DecodePass(HWND window, INT16 scale, INT16 colourMode) {
    BeginPass(window, scale, colourMode);
    WORD result;
    if (setjmp(decoder.exitJump) == 0) {
        result = RunPass();
    } else {
        result = decoder.jumpResult;
    }
    return EndPass(result);
}

}  // namespace quillom
