// A decoder whose virtual coefficient arrays are not libjpeg's own: the
// calls for them in its memory manager are replaced. A leader's arrays are
// made here to be kept beyond the decoder (coefficient_share.h); a
// follower reads the file's markers and scan headers only, its writes go
// to one scratch row, and its output reads a leader's arrays.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "coefficient_share.h"
#include "jpeg_library.h"

namespace quillom {

enum class ShareRole { None, Leader, Follower };

struct ArrayRequest;

struct CoefficientHooks {
    ShareRole role = ShareRole::None;
    // What owns the decoder, for the two calls below.
    void* owner = nullptr;
    // The picture file, whose identity goes with the arrays.
    FILE* file = nullptr;
    // A leader's other big buffer (its rows), counted with its arrays where
    // their size chooses whether they get pages of their own.
    std::size_t otherBytes = 0;
    // A leader on the program's thread has its pages mapped in ahead; a
    // worker's mapping would hold the process's memory map just when the
    // program's thread allocates for its first pass, keeping messages
    // waiting, and gains nothing while other cores run the passes.
    bool mapAhead = false;
    // A leader's first read of its arrays: every scan is in.
    void (*leaderRead)(CoefficientHooks&) = nullptr;
    // A follower's first read with no arrays taken yet: takes them into
    // `taken`, or leaves the decoder.
    void (*take)(CoefficientHooks&) = nullptr;

    std::shared_ptr<CoefficientSet> own;
    std::shared_ptr<const CoefficientSet> taken;
    std::vector<ArrayRequest*> requests;  // in the decoder's pool
    JBLOCKARRAY scratchRows = nullptr;
    void (*realizeOthers)(j_common_ptr) = nullptr;
};

// Before jpeg_start_decompress, `d`'s header read and its client_data
// pointing at `hooks`: a leader's or a follower's arrays (for a follower
// also the source that leaves out the coded data, and its warnings, which
// its reading of headers alone makes at every scan and restart, not
// counted: the leader met the file's own). Nothing for role None.
void InstallCoefficientHooks(jpeg_decompress_struct& d, CoefficientHooks& hooks);

// Lets go of every array and request (the decoder is gone or going).
void ReleaseCoefficientHooks(CoefficientHooks& hooks);

// The file and the arrays `hooks` asked for; the same from `d`'s header
// alone, for a decoder that has not asked yet.
CoefficientSource SourceOf(const CoefficientHooks& hooks);
CoefficientSource SourceFromHeader(const jpeg_decompress_struct& d, FILE* file);

// Every coefficient of the file is known once its scans are in: no block
// smoothing guesses any (a progressive file that stops early leaves some
// unknown, and its smoothing depends on where each decoder met the end).
bool EveryCoefficientKnown(const jpeg_decompress_struct& d);

// The bytes of the coefficient arrays libjpeg makes for `d` (a multi-scan
// file's), its header read.
std::uint64_t CoefficientBytes(const jpeg_decompress_struct& d);

// The big arrays libjpeg makes for `d`'s output, its output chosen: the
// coefficients of a multi-scan file (unless another decode's are taken),
// the picture a two-pass quantiser holds, and its small working memory.
std::uint64_t DecoderArrayBytes(const jpeg_decompress_struct& d, bool withCoefficients);

}  // namespace quillom
