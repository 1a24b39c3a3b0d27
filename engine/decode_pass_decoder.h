// The libjpeg decompressor of a decode pass with its error manager and its
// progress monitor, the engine's message pump.
//
// libjpeg's error exit must not return, so a fatal error leaves the decoder by
// a longjmp back into DecodePass, the one function that holds the setjmp. No
// object with a destructor may live in any frame between the two: the pass
// code is plain procedures over plain records.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include "coefficient_hooks.h"
#include "decode_pass_data_end.h"
#include "jpeg_library.h"
#include "platform/types.h"

namespace quillom {

// A pass fails once the decoder has started more scans, or reported more
// warnings, than these: hostile files cannot make a pass run for ever.
inline constexpr int kMaxScans = 100;
inline constexpr long kMaxWarnings = 1000;

struct DecoderContext {
    // Set by the error exit, and by PumpMessages once a quit is requested.
    WORD abortFlag = 0;
    jpeg_decompress_struct decompress{};
    jpeg_error_mgr errorManager{};
    jpeg_progress_mgr progress{};
    // Where a jump out of the decoder lands, and the pass result it carries.
    std::jmp_buf exitJump{};
    WORD jumpResult = 0;
    bool created = false;
    // Inside jpeg_start_decompress or the engine's own quantiser pre-pass: a
    // quit request leaves the decoder at once (the quantiser's pre-pass,
    // reading every scan of a progressive file).
    bool starting = false;
    // Every row is in the DIB: a fatal error after this keeps the picture.
    bool rowsComplete = false;
    // Where the decoder met the file's end while starting.
    InputEnd inputEnd;
    // Its coefficient arrays when it shares them with the load's other
    // passes (the decompressor's client_data points here).
    CoefficientHooks coefficients;
};

extern DecoderContext decoder;

// Set-up: the error manager with its replaced routines, the progress monitor
// and the abort flag, before any decoder call of the pass.
void PrepareDecoder();

// jpeg_create_decompress with the progress monitor and the memory limit.
void CreateDecoder();

// jpeg_start_decompress, during which a quit request stops the decoder.
void StartDecoder();

void DestroyDecoder();

// Leaves the decoder for DecodePass with `result` as the pass result.
[[noreturn]] void LeaveDecoder(WORD result);

// The progress monitor: notes a quit request in abortFlag and dispatches
// every pending message of the task's queue.
void PumpMessages(j_common_ptr common);

// Messages are formatted as the library would show them, then discarded.
void DiscardMessage(j_common_ptr common);

// Counts a warning (level < 0; traces are not counted): true once there
// are more than kMaxWarnings.
bool WarnedTooOften(j_common_ptr common, int level);

// The limit of libjpeg's own memory, half the platform's block cap.
std::uint64_t DecoderMemoryLimit();

// The largest global block the platform hands out.
std::uint64_t GlobalBlockCap();

}  // namespace quillom
