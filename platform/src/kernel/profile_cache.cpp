#include "kernel/profile_cache.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "kernel/profile_file.h"

namespace platform {
namespace {

struct KeptParse {
    std::string path;
    FileIdentity identity;
    ProfileDocument document;
    // False when the file changed within a tick of the file system's clock
    // of being read: a second change in that tick would leave its times as
    // they are, so such a parse is not reused.
    bool trusted = false;
};

std::optional<KeptParse> kept;
std::uint64_t parses = 0;

const ProfileDocument& EmptyDocument() {
    static const ProfileDocument empty;
    return empty;
}

std::int64_t Nanoseconds(const timespec& time) { return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec; }

// File times come from the coarse clock; its tick, and at least 10 ms.
std::int64_t FileClockTick() {
    timespec resolution{};
    clock_getres(CLOCK_REALTIME_COARSE, &resolution);
    return std::max<std::int64_t>(Nanoseconds(resolution), 10000000);
}

bool ChangedLongBefore(const FileIdentity& identity, const timespec& readAt) {
    std::int64_t last = std::max(Nanoseconds(identity.changed), Nanoseconds(identity.modified));
    return Nanoseconds(readAt) - last > FileClockTick();
}

}  // namespace

const ProfileDocument& ReadProfileDocument(const std::string& path) {
    std::optional<FileIdentity> now = IdentifyProfileFile(path);
    if (!now) return EmptyDocument();
    if (kept && kept->trusted && kept->path == path && kept->identity == *now) return kept->document;
    kept.reset();  // the old parse goes before the new one is made
    timespec readAt{};
    clock_gettime(CLOCK_REALTIME, &readAt);
    ProfileFileRead read = ReadProfileFile(path);
    if (read.status == ProfileFileRead::Status::Missing) return EmptyDocument();
    if (read.status == ProfileFileRead::Status::TooLarge) {
        ReportTooLargeProfile(path, static_cast<std::uint64_t>(read.identity.size), "its settings are not read");
    } else {
        ++parses;
    }
    // A file too large stays refused whatever a change of the same size did.
    bool trusted = read.status == ProfileFileRead::Status::TooLarge || ChangedLongBefore(read.identity, readAt);
    kept.emplace(KeptParse{path, read.identity, ProfileDocument(std::move(read.bytes)), trusted});
    return kept->document;
}

void ForgetProfileDocument() { kept.reset(); }

std::uint64_t ProfileParseCount() { return parses; }

}  // namespace platform
