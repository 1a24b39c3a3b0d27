// Which passes take their rows from a decode on a worker thread: a
// progressive load starts the decodes of its passes after the first when it
// starts, so they run while the earlier passes are shown. Everything else of
// a pass stays on the program's thread, in order. With no workers (one or
// two cores) every pass decodes itself.
#pragma once

#include <cstdint>

#include "decode_job.h"
#include "platform/types.h"

namespace quillom {

// At the start of a progressive load: decodes for its passes after the
// first (each finds out from the header whether its pass decodes at all).
void StartDecodesAhead();

// A decode for the next pass at `scale`, started now (benchmarks time a
// later pass alone so).
void StartPassDecode(INT16 scale, INT16 colourMode);

// The decode under way whose rows the pass at `scale` takes; nullptr when
// the pass decodes itself. The pass hands it back with EndPassDecode.
DecodeJob* DecodeForPass(INT16 scale);
void EndPassDecode();

// A quit request: every decode stops at once, except the one the running
// pass takes its rows from, which stops at the pass's next check.
void CancelDecodesAhead();

// At the end of a load: every decode stops and frees what it holds, on its
// own thread; nothing waits for it.
void StopAllDecodes();

// Waits for every worker's end (at clean-up).
void JoinAllDecodes();

// How many passes took their rows from a worker since the library loaded.
std::uint64_t PassesTakenFromWorkers();

}  // namespace quillom
