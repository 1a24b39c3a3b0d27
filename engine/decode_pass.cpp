#include "decode_pass.h"

#include <csetjmp>
#include <cstring>

#include "decode_job.h"
#include "decode_pass_data_end.h"
#include "decode_pass_decoder.h"
#include "decode_pass_ink.h"
#include "decode_pass_quantiser.h"
#include "decode_pass_stages.h"
#include "decode_workers.h"
#include "decompress_span.h"
#include "engine_state.h"
#include "load_failure.h"
#include "pass_coefficients.h"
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
    pass.modeAsked = colourMode;
    pass.output.colourMode = colourMode;
    engine.runningPass.bandRows = 0;
    engine.runningPass.rowIndex = 0;
    PrepareDecoder();
}

// The picture's size upright, as it is shown.
WORD ImageWidth() {
    const jpeg_decompress_struct& d = decoder.decompress;
    return static_cast<WORD>(UprightWidth(d.image_width, d.image_height));
}

WORD ImageHeight() {
    const jpeg_decompress_struct& d = decoder.decompress;
    return static_cast<WORD>(UprightHeight(d.image_width, d.image_height));
}

void SetShownSize() {
    ShownSize shown = ComputeShownSize(ImageWidth(), ImageHeight(), engine.settings.xMax, engine.settings.yMax,
                                       engine.settings.stretchToMax != 0);
    engine.placement.shownWidth = shown.width;
    engine.placement.shownHeight = shown.height;
}

bool SkipsForSize() {
    if (engine.flags.halfScaleNeeded || pass.scale == kScaleEighth) return false;
    return TooLargeForShownSize({engine.placement.shownWidth, engine.placement.shownHeight}, ImageWidth(),
                                ImageHeight(), pass.scale);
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

// The earlier pass's picture stays in the DIB and on screen as the load's.
WORD KeepEarlierPicture() {
    if (engine.flags.lastPassResult) CopyKeptPicture();
    return engine.flags.lastPassResult;
}

// The first `rows` image rows are all that can show the file's data. When
// they are a small share of the picture, a larger pass would add little of
// the data to this one's and decode the rest for nothing: the later passes
// of the load keep this pass's picture, and the decodes started ahead for
// them stop.
void NoteDataEnd(std::uint32_t rows) {
    if (!DataEndMetEarly(decoder.decompress, rows)) return;
    engine.flags.dataEndsEarly = 1;
    CancelDecodesAhead();
}

WORD CannotHoldPicture() {
    NoteLoadFailure(LoadFailure::TooLarge);
    return KeepEarlierPicture();
}

// A decode on a worker failed where the pass's own decoder would have: the
// same reason is noted and the pass leaves with the same result.
[[noreturn]] void LeaveAsTheWorkerFailed() {
    const DecodeJob& job = *pass.job;
    if (job.failMessageCode >= 0) {
        NoteDecoderError(job.failMessageCode);
    } else {
        NoteLoadFailure(LoadFailure::Damaged);
    }
    LeaveDecoder(job.failResult);
}

j_common_ptr Common() { return reinterpret_cast<j_common_ptr>(&decoder.decompress); }

void PumpWhileWaiting() { PumpMessages(Common()); }

bool KeepWaitingForStart() {
    PumpMessages(Common());
    return !engine.flags.quitRequested;
}

bool MatchesPass(const JobPicture& p) {
    const jpeg_decompress_struct& d = decoder.decompress;
    return p.imageWidth == d.image_width && p.imageHeight == d.image_height && p.outWidth == pass.outWidth &&
           p.outHeight == pass.outHeight && p.pixelBytes == OutputPixelBytes(d, pass.output) && p.output == pass.output;
}

// The rows come from a decode on a worker when one is under way or can
// start, else from the pass's own decoder; false when a quit request
// stopped the start.
bool StartDecoding() {
    if (!pass.output.quantisesInk) pass.job = DecodeForPass(pass.scale);
    if (pass.job) {
        // The decoder's own start pumps when it calls the monitor; a start
        // on a worker is waited for with the queue pumped just then.
        JobState state =
            AwaitJobStart(*pass.job, StartCallsMonitor(decoder.decompress) ? KeepWaitingForStart : nullptr);
        if (state == JobState::Starting) return false;
        if (state == JobState::Failed) LeaveAsTheWorkerFailed();
        if (state != JobState::Declined && MatchesPass(pass.job->picture)) return true;
        EndPassDecode();
        pass.job = nullptr;
    }
    UseKeptCoefficients(pass.scale);
    StartDecoder();
    KeepCoefficients();
    return !StopForQuit();
}

// The worker's rows copied into the DIB, the queue pumped and a quit
// looked for around each as the pass's own decoder would: before a decoded
// row, a quit is looked for and then the monitor pumps; before a copied
// one, the other way round.
bool CopyWorkerRows() {
    RunningPass& running = engine.runningPass;
    DecodeJob& job = *pass.job;
    while (running.rowIndex < pass.outHeight) {
        bool copied = running.rowIndex >= job.repeatsFrom.load(std::memory_order_relaxed);
        if (!copied && StopForQuit()) return false;
        PumpMessages(Common());
        if (copied && StopForQuit()) return false;
        if (!AwaitJobRow(job, running.rowIndex, PumpWhileWaiting)) LeaveAsTheWorkerFailed();
        std::memcpy(running.rowTable[running.rowIndex], JobRow(job, running.rowIndex), pass.rowBytes);
        RowsDone(1);
    }
    return true;
}

// After the last row. The decoder's own ending calls no monitor, so the
// worker's is waited for without pumping.
void EndDecoding() {
    if (!pass.job) {
        EndDecompress(decoder.decompress);
        return;
    }
    if (AwaitJobEnd(*pass.job, nullptr) == JobState::Failed) LeaveAsTheWorkerFailed();
    jpeg_abort_decompress(&decoder.decompress);
}

// The steps up to the end of decoding; the result of the pass.
WORD RunPass() {
    CreateDecoder();
    if (!OpenImageFile()) return 0;
    jpeg_stdio_src(&decoder.decompress, engine.runningPass.imageFile);
    KeepOrientationMarkers();
    jpeg_read_header(&decoder.decompress, TRUE);
    ReadOrientation();
    SetShownSize();
    if (SkipsForSize()) {
        engine.flags.halfScaleNeeded = 1;
        return 1;
    }
    pass.dataEndsEarly =
        DataEndsEarly(decoder.decompress, DataBytesAfterHeader(decoder.decompress, engine.runningPass.imageFile));
    // A larger picture of a file whose data ends early would add no more of
    // it than the whole picture an earlier pass of this load left.
    if ((pass.dataEndsEarly || engine.flags.dataEndsEarly) && engine.flags.lastPassResult) return KeepEarlierPicture();
    if (!ConfigureOutput()) return Failed(LoadFailure::ColourForm, 0);
    // A picture whose memory cannot be had leaves the DIB as it is: whole
    // when an earlier pass of this load filled it.
    if (!DibFitsCap() || !QuantiserFitsLimit()) return CannotHoldPicture();
    if (!StartDecoding()) return 1;
    if (pass.output.inkPicture && !pass.job) AllocateInkRow();
    if (pass.output.quantisesInk) ReadPictureForQuantiser();
    NoteDataEnd(RowsBeforeInputEnd(decoder.decompress, decoder.inputEnd));
    if (!ReserveTurnBuffer() || !FillDib()) return CannotHoldPicture();
    SetUpPainting();
    if (!(pass.job ? CopyWorkerRows() : DecodeRows())) return 1;
    TurnUpright();
    PaintFinishedPass();
    decoder.rowsComplete = true;
    engine.flags.lastPassResult = 1;
    EndDecoding();
    return 1;
}

WORD EndPass(WORD result) {
    EndPassDecode();
    ReleasePainting();
    ReleaseTurnBuffer();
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
        // The pass's own quantiser holds no rows past the data's end of a
        // file whose data ends early: the rest repeat the last one mapped.
        if (pass.output.quantisesInk && running.rowIndex == QuantiserRowsHeld()) return RepeatLastRow();
        std::uint32_t read = ReadRow(running.rowTable[running.rowIndex]);
        if (read == 0) break;  // only a suspending source gives no row; a file never does
        RowsDone(read);
        if (!RestRepeatsLastRow(watch, decoder.decompress, running.rowIndex, LastRowsSoFar())) continue;
        NoteDataEnd(RowsBeforeWatchEnd(watch, decoder.decompress));
        return RepeatLastRow();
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
