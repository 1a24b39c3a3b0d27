// A worker's part in its load's coefficient share (coefficient_share.h):
// the leader's arrays go to the share once every scan is in; a follower
// waits for them, or starts again on its own when none it can take come.
#pragma once

#include <cstdint>

#include "decode_job.h"

namespace quillom {

// After the output is chosen, before jpeg_start_decompress: the decoder of
// a leader or a follower gets its arrays through the share; nothing for a
// job outside it.
void UseShare(DecodeJob& job);

// After jpeg_start_decompress, before the job's picture is published: the
// leader's arrays go to the followers; a follower waits for them, or starts
// again on its own when they cannot be had.
void MeetShare(DecodeJob& job);

// The job is out of the share (a decode that will not give arrays); its
// hold on the arrays ends with EndShare, on the worker's thread.
void LeaveShare(DecodeJob& job);
void EndShare(DecodeJob& job);

// How many followers took a leader's arrays since the library loaded.
std::uint64_t DecodesGivenCoefficients();

}  // namespace quillom
