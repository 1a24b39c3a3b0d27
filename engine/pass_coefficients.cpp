/*
 * Picks a sharing role for each pass of a progressive load, sets up the decoder's coefficient
 * hooks to match, and moves finished arrays from one pass to the next through a single kept set.
 * The JPEG header must already be read when a role is chosen, since the choice uses the picture's
 * size and scan count. A leader's arrays become the kept set, which a follower then takes; the set
 * stays until it is forgotten.
 */
#include "pass_coefficients.h"

#include <atomic>
#include <memory>

#include "coefficient_hooks.h"
#include "decode_pass.h"
#include "decode_pass_decoder.h"
#include "decode_pass_stages.h"
#include "decode_workers.h"
#include "engine_state.h"
#include "pass_plan.h"

namespace quillom {
namespace {

// Only the program's thread uses what is kept.
std::shared_ptr<const CoefficientSet> kept;
std::atomic<std::uint64_t> passesGiven{0};
std::atomic<bool> sharing{true};

constexpr INT16 kDecodeOrder[] = {kScaleQuarter, kScaleFull, kScaleHalf};

bool LoadDecodes(INT16 scale) {
    const jpeg_decompress_struct& d = decoder.decompress;
    ShownSize shown{engine.placement.shownWidth, engine.placement.shownHeight};
    return ProgressiveLoadDecodes(scale, shown, static_cast<WORD>(UprightWidth(d.image_width, d.image_height)),
                                  static_cast<WORD>(UprightHeight(d.image_width, d.image_height)));
}

// A pass of the load after this one decodes too.
bool LaterPassDecodes(INT16 scale) {
    // The flag is set after the test, so a pass never counts itself: for kScaleQuarter, full and
    // then half size are tested; for kScaleHalf, nothing is left and the answer is false.
    bool after = false;
    for (INT16 later : kDecodeOrder) {
        if (after && LoadDecodes(later)) return true;
        if (later == scale) after = true;
    }
    return false;
}

ShareRole RoleFor(INT16 scale) {
    jpeg_decompress_struct& d = decoder.decompress;
    if (!sharing.load() || !engine.settings.progressive || DecodeWorkerLimit() > 0 || scale == kScaleEighth)
        return ShareRole::None;
    if (!jpeg_has_multiple_scans(&d)) return ShareRole::None;
    // Only where its own arrays would fit the decoder's memory, so that a
    // pass fails for memory exactly where it fails without them.
    if (DecoderArrayBytes(d, true) > DecoderMemoryLimit()) return ShareRole::None;
    if (kept) {
        // While a set is kept, no pass becomes leader: one whose source differs decodes alone and
        // leaves the set as it is.
        bool same = SameSource(kept->source, SourceFromHeader(d, engine.runningPass.imageFile));
        return same ? ShareRole::Follower : ShareRole::None;
    }
    return LaterPassDecodes(scale) ? ShareRole::Leader : ShareRole::None;
}

}  // namespace

void ForgetKeptCoefficients() { kept.reset(); }

void UseKeptCoefficients(INT16 scale) {
    CoefficientHooks& hooks = decoder.coefficients;
    ReleaseCoefficientHooks(hooks);
    hooks.file = engine.runningPass.imageFile;
    hooks.role = RoleFor(scale);
    hooks.mapAhead = true;
    if (hooks.role == ShareRole::Follower) {
        hooks.taken = kept;
        passesGiven.fetch_add(1, std::memory_order_relaxed);
    }
    // Installed for every role, None included.
    InstallCoefficientHooks(decoder.decompress, hooks);
}

void KeepCoefficients() {
    CoefficientHooks& hooks = decoder.coefficients;
    // If some coefficients are still unknown, nothing is kept, and a later pass gets its role as
    // if this one had not led.
    if (hooks.role == ShareRole::Leader && hooks.own && EveryCoefficientKnown(decoder.decompress)) kept = hooks.own;
}

std::uint64_t PassesGivenKeptCoefficients() { return passesGiven.load(); }

void SetCoefficientSharing(bool on) { sharing.store(on); }

bool CoefficientSharing() { return sharing.load(); }

}  // namespace quillom
