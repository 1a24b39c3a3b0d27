// A worker's part in its load's coefficient share (coefficient_share.h):
// libjpeg's virtual coefficient arrays replaced, in the decoder's own memory
// manager, by the leader's arrays, or for a follower by a scratch row while
// it reads the file's headers and by the leader's arrays once it gives its
// rows.
#pragma once

#include <cstdint>

#include "decode_job.h"

namespace quillom {

// The bytes of the coefficient arrays libjpeg makes for `d` (a multi-scan
// file's), its header read.
std::uint64_t CoefficientBytes(const jpeg_decompress_struct& d);

// After the output is chosen, before jpeg_start_decompress: the decoder of
// a leader or a follower gets its arrays through the share (a follower's
// source then leaves out the coded data); nothing for a job outside it.
void UseShare(DecodeJob& job);

// After jpeg_start_decompress, before the job's picture is published: the
// leader's arrays go to the followers; a follower waits for them, or starts
// again on its own when they cannot be had.
void MeetShare(DecodeJob& job);

// The leader, every scan read: its arrays go to the followers.
void GiveCoefficients(DecodeJob& job);

// The job is out of the share (a decode that will not give arrays); its
// hold on the arrays ends with EndShare, on the worker's thread.
void LeaveShare(DecodeJob& job);
void EndShare(DecodeJob& job);

// How many followers took a leader's arrays since the library loaded.
std::uint64_t DecodesGivenCoefficients();

}  // namespace quillom
