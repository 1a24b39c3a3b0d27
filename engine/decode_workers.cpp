/*
 * Keeps at most one current decode job per scale and lets a pass borrow the one for its scale. A
 * job starts in its scale's slot, is lent out by DecodeForPass and moves to the retired list when
 * the pass ends, when its slot is needed again or when all decodes stop. Retired jobs are released
 * once ended, which is checked at each new start, or all together in JoinAllDecodes.
 */
#include "decode_workers.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "decode_pass_decoder.h"
#include "engine_state.h"

namespace quillom {
namespace {

// The decode of each scale (indexed like paletteByScale), and the decodes
// handed back whose workers are still freeing what they held: nothing on
// the program's thread waits for those, they are joined once ended. Every
// worker is waited for before the program's statics go.
struct Decodes {
    std::unique_ptr<DecodeJob> byScale[kPaletteSlots];
    std::vector<std::unique_ptr<DecodeJob>> retired;
    // Borrowed from a slot of byScale, never owned; while set, it shields that job from
    // CancelDecodesAhead.
    DecodeJob* inUse = nullptr;
    std::uint64_t passesTaken = 0;
    // The body runs before the members are destroyed, so both containers can still be used here.
    ~Decodes() { JoinAllDecodes(); }
};
Decodes decodes;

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

bool Running(INT16 scale) { return decodes.byScale[scale] && JobRunning(*decodes.byScale[scale]); }

// Moving the job out leaves the slot null, so retiring the same slot twice is harmless.
void Retire(std::unique_ptr<DecodeJob>& job) {
    if (!job) return;
    if (JobRunning(*job)) HandBackJob(*job);
    decodes.retired.push_back(std::move(job));
}

void JoinEndedDecodes() {
    std::vector<std::unique_ptr<DecodeJob>>& retired = decodes.retired;
    for (auto it = retired.begin(); it != retired.end();) {
        if (JobEnded(**it)) {
            ReleaseJob(**it);
            it = retired.erase(it);
        } else {
            ++it;
        }
    }
}

void Start(INT16 scale, INT16 colourMode, bool ahead, std::shared_ptr<CoefficientShare> share = nullptr) {
    JoinEndedDecodes();
    Retire(decodes.byScale[scale]);
    decodes.byScale[scale] = std::make_unique<DecodeJob>();
    StartJob(*decodes.byScale[scale], RequestFor(scale, colourMode, ahead), std::move(share));
}

}  // namespace

void StartDecodesAhead() {
    if (DecodeWorkerLimit() <= 0) return;
    constexpr INT16 kAhead[] = {kScaleQuarter, kScaleFull, kScaleHalf};
    // The decodes share one entropy decode of the file when all of them
    // start here.
    std::shared_ptr<CoefficientShare> share;
    // The share is built for three decodes, so it is handed out only when all three start. If the
    // quarter scale is already running, the other two start with a null share.
    bool allNew = true;
    for (INT16 scale : kAhead) allNew = allNew && !Running(scale);
    if (allNew) share = std::make_shared<CoefficientShare>(int(std::size(kAhead)));
    for (INT16 scale : kAhead) {
        if (!Running(scale)) Start(scale, engine.picture.colourMode, true, share);
    }
}

// A decode already running for this scale is kept, without comparing its colour mode with the one
// asked for.
void StartPassDecode(INT16 scale, INT16 colourMode) {
    if (DecodeWorkerLimit() <= 0 || Running(scale)) return;
    Start(scale, colourMode, false);
}

DecodeJob* DecodeForPass(INT16 scale) {
    if (!Running(scale)) return nullptr;
    decodes.inUse = decodes.byScale[scale].get();
    return decodes.inUse;
}

void EndPassDecode() {
    DecodeJob* job = decodes.inUse;
    if (!job) return;
    // A job counts as taken only once its size is known and at least one row was ready.
    if (job->picture.outHeight && job->rowsReady.load() != 0) ++decodes.passesTaken;
    decodes.inUse = nullptr;
    Retire(decodes.byScale[job->request.scale]);
}

// Cancelled jobs stay in their slots until a later start or stop retires them.
void CancelDecodesAhead() {
    for (std::unique_ptr<DecodeJob>& job : decodes.byScale) {
        if (job && job.get() != decodes.inUse && JobRunning(*job)) CancelJob(*job);
    }
}

std::uint64_t PassesTakenFromWorkers() { return decodes.passesTaken; }

void StopAllDecodes() {
    // Cleared first, so that a later EndPassDecode returns at once.
    decodes.inUse = nullptr;
    for (std::unique_ptr<DecodeJob>& job : decodes.byScale) Retire(job);
}

void JoinAllDecodes() {
    StopAllDecodes();
    for (std::unique_ptr<DecodeJob>& job : decodes.retired) ReleaseJob(*job);
    decodes.retired.clear();
}

}  // namespace quillom
