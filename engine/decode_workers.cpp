#include "decode_workers.h"

#include <cstring>

#include "decode_pass_decoder.h"
#include "engine_state.h"

namespace quillom {
namespace {

// One decode per scale (indexed like paletteByScale).
DecodeJob decodes[kPaletteSlots];
DecodeJob* inUse = nullptr;
std::uint64_t passesTaken = 0;

JobRequest RequestFor(INT16 scale, INT16 colourMode, bool ahead) {
    JobRequest request;
    std::memcpy(request.imagePath, engine.settings.imagePath, sizeof request.imagePath);
    request.scale = scale;
    request.colourMode = colourMode;
    request.aheadOfProgressiveLoad = ahead;
    request.xMax = engine.settings.xMax;
    request.yMax = engine.settings.yMax;
    request.stretchToMax = engine.settings.stretchToMax != 0;
    request.blockCap = GlobalBlockCap();
    request.decoderMemoryLimit = DecoderMemoryLimit();
    return request;
}

}  // namespace

void StartDecodesAhead() {
    if (DecodeWorkerLimit() <= 0) return;
    for (INT16 scale : {kScaleQuarter, kScaleFull, kScaleHalf}) {
        if (!JobRunning(decodes[scale])) StartJob(decodes[scale], RequestFor(scale, engine.picture.colourMode, true));
    }
}

void StartPassDecode(INT16 scale, INT16 colourMode) {
    if (DecodeWorkerLimit() <= 0 || JobRunning(decodes[scale])) return;
    StartJob(decodes[scale], RequestFor(scale, colourMode, false));
}

DecodeJob* DecodeForPass(INT16 scale) {
    DecodeJob& job = decodes[scale];
    if (!JobRunning(job)) return nullptr;
    inUse = &job;
    return &job;
}

void EndPassDecode() {
    if (!inUse) return;
    if (inUse->picture.outHeight && inUse->rowsReady.load() != 0) ++passesTaken;
    ReleaseJob(*inUse);
    inUse = nullptr;
}

void CancelDecodesAhead() {
    for (DecodeJob& job : decodes) {
        if (&job != inUse && JobRunning(job)) CancelJob(job);
    }
}

std::uint64_t PassesTakenFromWorkers() { return passesTaken; }

void ReleaseAllDecodes() {
    for (DecodeJob& job : decodes) ReleaseJob(job);
    inUse = nullptr;
}

}  // namespace quillom
