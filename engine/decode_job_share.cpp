#include "decode_job_share.h"

#include <atomic>

namespace quillom {
namespace {

std::atomic<std::uint64_t> followersServed{0};

DecodeJob& JobOf(CoefficientHooks& hooks) { return *static_cast<DecodeJob*>(hooks.owner); }

// The leader, every scan read: its arrays go to the followers. Block
// smoothing guesses a progressive file's missing coefficients from where
// each decoder met the end of the data, which a follower never meets: the
// coefficients of a file that leaves some unknown serve only the leader,
// and every follower decodes the file itself.
void GiveCoefficients(CoefficientHooks& hooks) {
    DecodeJob& job = JobOf(hooks);
    JobCoefficients& k = job.coefficients;
    if (hooks.role != ShareRole::Leader || !k.inShare || !hooks.own) return;
    if (!EveryCoefficientKnown(job.decompress)) {
        LeaveShare(job);
        return;
    }
    hooks.own->onFree = TakeOverReservation(job, CoefficientBytes(job.decompress));
    k.inShare = false;
    k.share->Give(hooks.own);
}

// A follower's first look at its coefficients: the leader's, once given,
// when they are of the same file read the same way; otherwise the job
// starts again on its own.
void TakeLeaderArrays(CoefficientHooks& hooks) {
    DecodeJob& job = JobOf(hooks);
    // Nothing with a destructor may be left in this frame by the jumps out.
    hooks.taken = job.coefficients.share->Await(job.cancelled);
    if (job.cancelled.load()) {
        hooks.taken.reset();
        LeaveJob(job, JobState::Declined, 0);
    }
    if (!hooks.taken || !SameSource(hooks.taken->source, SourceOf(hooks))) {
        hooks.taken.reset();
        job.coefficients.solo = true;
        LeaveJob(job, JobState::Starting, 0);
    }
    followersServed.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t DecodesGivenCoefficients() { return followersServed.load(); }

void UseShare(DecodeJob& job) {
    CoefficientHooks& hooks = job.coefficients.hooks;
    if (hooks.role == ShareRole::None) return;
    hooks.leaderRead = GiveCoefficients;
    hooks.take = TakeLeaderArrays;
    if (hooks.role == ShareRole::Leader)
        hooks.otherBytes = std::size_t(job.picture.outWidth) * job.picture.pixelBytes * job.picture.outHeight;
    InstallCoefficientHooks(job.decompress, hooks);
}

void MeetShare(DecodeJob& job) {
    CoefficientHooks& hooks = job.coefficients.hooks;
    if (hooks.role == ShareRole::Leader) GiveCoefficients(hooks);
    if (hooks.role == ShareRole::Follower && !hooks.taken) TakeLeaderArrays(hooks);
}

void LeaveShare(DecodeJob& job) {
    JobCoefficients& k = job.coefficients;
    if (!k.inShare) return;
    k.inShare = false;
    k.share->Leave();
}

void EndShare(DecodeJob& job) {
    LeaveShare(job);
    ReleaseCoefficientHooks(job.coefficients.hooks);
    job.coefficients.share.reset();
}

}  // namespace quillom
