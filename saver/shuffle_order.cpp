#include "shuffle_order.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string_view>
#include <unordered_set>

#include "platform/data_file.h"

namespace {

constexpr char kHeader[] = "QJPEG shuffle order 1";
constexpr char kFolderLine[] = "folder=";
constexpr char kSubfoldersLine[] = "subfolders=";
constexpr char kShownLine[] = "shown=";
// Far above the order of any real folder (100 000 names of 600 bytes).
constexpr std::uint64_t kOrderFileCap = 64u << 20;

// The order as stored: the pictures of one round, the first `shown` of them
// shown already.
struct StoredOrder {
    std::string folder;
    bool subfolders = false;
    std::size_t shown = 0;
    std::vector<std::string> order;
};

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

std::size_t RandomBelow(std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(Generator());
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

bool TakeValue(std::string_view line, std::string_view key, std::string_view& value) {
    if (!line.starts_with(key)) return false;
    value = line.substr(key.size());
    return true;
}

// The stored order; nothing when there is none or it is damaged.
std::optional<StoredOrder> ReadOrder() {
    std::optional<std::string> bytes = platform::ReadDataFile(kShuffleFile, kOrderFileCap);
    if (!bytes) return std::nullopt;
    std::vector<std::string_view> lines = Lines(*bytes);
    std::string_view folder, subfolders, shown;
    if (lines.size() < 4 || lines[0] != kHeader || !TakeValue(lines[1], kFolderLine, folder) ||
        !TakeValue(lines[2], kSubfoldersLine, subfolders) || !TakeValue(lines[3], kShownLine, shown))
        return std::nullopt;
    StoredOrder stored{std::string(folder), subfolders == "1", 0, {}};
    auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), stored.shown);
    if (error != std::errc() || end != shown.data() + shown.size()) return std::nullopt;
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 4; i < lines.size(); ++i) {
        if (!lines[i].empty() && seen.insert(lines[i]).second) stored.order.emplace_back(lines[i]);
    }
    stored.shown = std::min(stored.shown, stored.order.size());
    return stored;
}

void WriteOrder(const StoredOrder& stored) {
    std::string text = std::string(kHeader) + "\n" + kFolderLine + stored.folder + "\n" + kSubfoldersLine +
                       (stored.subfolders ? "1" : "0") + "\n" + kShownLine + std::to_string(stored.shown) + "\n";
    for (const std::string& name : stored.order) text += name + "\n";
    // An order that cannot be stored starts afresh at the next run; the
    // pictures are shown all the same.
    platform::ReplaceDataFile(kShuffleFile, text);
}

std::vector<std::string> Shuffled(std::vector<std::string> pictures) {
    std::shuffle(pictures.begin(), pictures.end(), Generator());
    return pictures;
}

// `kept` in its order with `added` spread among it, every place as likely.
std::vector<std::string> JoinedAtRandomPlaces(std::vector<std::string> kept, std::vector<std::string> added) {
    if (added.empty()) return kept;
    std::vector<char> isAdded(kept.size() + added.size(), 0);
    std::fill(isAdded.begin(), isAdded.begin() + std::ptrdiff_t(added.size()), 1);
    std::shuffle(isAdded.begin(), isAdded.end(), Generator());
    std::vector<std::string> joined;
    joined.reserve(isAdded.size());
    auto nextKept = kept.begin();
    auto nextAdded = added.begin();
    for (char fromAdded : isAdded) joined.push_back(std::move(fromAdded ? *nextAdded++ : *nextKept++));
    return joined;
}

// The stored round with the pictures removed since taken out and the ones
// added since put at random places among those still to be shown.
void CarryOn(const StoredOrder& stored, const std::vector<std::string>& pictures, std::vector<std::string>& shown,
             std::vector<std::string>& remaining) {
    std::unordered_set<std::string_view> present(pictures.begin(), pictures.end());
    std::unordered_set<std::string_view> known;
    for (std::size_t i = 0; i < stored.order.size(); ++i) {
        const std::string& name = stored.order[i];
        known.insert(name);
        if (present.count(name)) (i < stored.shown ? shown : remaining).push_back(name);
    }
    std::vector<std::string> added;
    for (const std::string& name : pictures) {
        if (!known.count(name)) added.push_back(name);
    }
    remaining = JoinedAtRandomPlaces(std::move(remaining), Shuffled(std::move(added)));
}

}  // namespace

std::optional<std::string> NextInShuffle(LPCSTR directory, bool subfolders, LPCSTR current,
                                         const std::vector<std::string>& pictures) {
    if (pictures.empty()) return std::nullopt;
    std::vector<std::string> shown, remaining;
    std::optional<StoredOrder> stored = ReadOrder();
    if (stored && stored->folder == directory && stored->subfolders == subfolders) {
        CarryOn(*stored, pictures, shown, remaining);
    } else {
        // A new order: the picture on the screen counts as shown.
        for (const std::string& name : pictures) (name == current ? shown : remaining).push_back(name);
        remaining = Shuffled(std::move(remaining));
    }
    if (remaining.empty()) {
        shown.clear();
        remaining = Shuffled(pictures);
        if (remaining.size() > 1 && remaining.front() == current)
            std::swap(remaining.front(), remaining[1 + RandomBelow(remaining.size() - 1)]);
    }
    std::string chosen = remaining.front();
    shown.push_back(chosen);
    StoredOrder next{directory, subfolders, shown.size(), std::move(shown)};
    next.order.insert(next.order.end(), remaining.begin() + 1, remaining.end());
    WriteOrder(next);
    return chosen;
}
