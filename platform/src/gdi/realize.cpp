#include "gdi/realize.h"

#include <array>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace platform::gdi {
namespace {

constexpr int kFirstFree = kStaticHalf;
constexpr int kEndFree = kSystemPaletteSize - kStaticHalf;

Rgb ColourOfEntry(const PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue}; }

bool Collapses(const PALETTEENTRY& e) { return (e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED)) == 0; }

// Distance, colour and entry packed into one key; the distance (at most
// 3 × 255², 18 bits) sits above bit 24.
constexpr int kDistanceShift = 24;
constexpr int kDistanceBits = 18;
// The first band of distances taken (within about 32 of each channel); each
// next band reaches four times as far, the fifth past every distance.
constexpr std::uint64_t kFirstBand = 1024;
static_assert((kFirstBand << 8) >= (std::uint64_t(1) << kDistanceBits), "five bands cover every distance");

// Sorts keys made in ascending colour-entry order into ascending key order:
// a stable radix sort on the distance alone (two passes of 9 bits, both
// counted in one sweep) keeps equal distances in the order they were made.
// Several times faster than a comparison sort for the some 60 000 pairs of a
// full palette.
void SortByDistance(std::vector<std::uint64_t>& keys) {
    constexpr int kBits = kDistanceBits / 2;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    const auto digit = [](std::uint64_t key, int pass) {
        return std::size_t(key >> (kDistanceShift + pass * kBits)) & (kBuckets - 1);
    };
    std::array<std::array<std::size_t, kBuckets>, 2> start{};
    for (std::uint64_t key : keys) {
        ++start[0][digit(key, 0)];
        ++start[1][digit(key, 1)];
    }
    std::vector<std::uint64_t> spare(keys.size());
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t total = 0;
        for (std::size_t& count : start[pass]) total += std::exchange(count, total);
        for (std::uint64_t key : keys) spare[start[pass][digit(key, pass)]++] = key;
        keys.swap(spare);
    }
}

// The free entries by the colour they show, each colour's lowest entry
// first: a small open-addressing table of colours to the first entry, and
// for each entry the next one of the same colour.
class EntriesByColour {
public:
    explicit EntriesByColour(const SystemColours& system) {
        keys_.fill(kEmpty);
        next_.fill(-1);
        for (int i = kEndFree - 1; i >= kFirstFree; --i) {
            const std::size_t slot = SlotOf(XrgbOf(system[i]));
            next_[i] = firsts_[slot];
            firsts_[slot] = i;
        }
    }

    // The lowest free entry showing `c`, -1 when none does.
    int First(Rgb c) const {
        const std::uint32_t key = XrgbOf(c);
        for (std::size_t slot = Hash(key);; slot = (slot + 1) & (kSlots - 1)) {
            if (keys_[slot] == key) return firsts_[slot];
            if (keys_[slot] == kEmpty) return -1;
        }
    }
    // The next free entry after `entry` showing the same colour, -1 after the last.
    int Next(int entry) const { return next_[entry]; }

private:
    static constexpr std::size_t kSlots = 512;  // a power of two, over twice the free entries
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

    static std::size_t Hash(std::uint32_t key) { return (key * 2654435761u) >> 23; }
    // The slot of `key`, made empty-headed when the key is new.
    std::size_t SlotOf(std::uint32_t key) {
        std::size_t slot = Hash(key);
        while (keys_[slot] != kEmpty && keys_[slot] != key) slot = (slot + 1) & (kSlots - 1);
        if (keys_[slot] == kEmpty) {
            keys_[slot] = key;
            firsts_[slot] = -1;
        }
        return slot;
    }

    std::array<std::uint32_t, kSlots> keys_;
    std::array<int, kSlots> firsts_{};
    std::array<int, kSystemPaletteSize> next_;
};

class Allocator {
public:
    explicit Allocator(const SystemColours& current) : byColour_(current) { result_.system = current; }

    int StaticHolding(Rgb c) const {
        for (int i = 0; i < kStaticColourCount; ++i) {
            if (kStaticColours[i] == c) return StaticIndex(i);
        }
        return -1;
    }

    // The lowest free entry showing `c`, taken (claimed) or not by this
    // realization. Only until new colours are placed (ClaimNearestFree):
    // entries keep their colours until then.
    int FreeHolding(Rgb c, bool claimed) const {
        for (int i = byColour_.First(c); i >= 0; i = byColour_.Next(i)) {
            if (claimed_[i] == claimed) return i;
        }
        return -1;
    }

    int Claim(int index, Rgb c) {
        claimed_[index] = true;
        result_.system[index] = c;
        return index;
    }

    // Gives each colour a free entry not yet claimed, the closest pairs of a
    // colour and an entry's present colour first: pixels drawn earlier
    // through an entry then change as little as they can. -1 for colours
    // left without one. The pairs are taken in bands of distance, nearest
    // first, each band in (distance, colour, entry) order: the same order as
    // one sort of all pairs, while most colours find an entry in the first
    // bands and far pairs are never sorted.
    std::vector<int> ClaimNearestFree(const std::vector<Rgb>& colours) {
        std::vector<int> entries(colours.size(), -1);
        std::vector<std::size_t> open(colours.size());
        for (std::size_t k = 0; k < open.size(); ++k) open[k] = k;
        std::vector<int> free;
        for (int i = kFirstFree; i < kEndFree; ++i) {
            if (!claimed_[i]) free.push_back(i);
        }
        std::vector<std::uint64_t> pairs;
        std::uint64_t low = 0;
        for (std::uint64_t high = kFirstBand; !open.empty() && !free.empty(); low = high, high *= 4) {
            pairs.clear();
            for (std::size_t k : open) {
                for (int i : free) {
                    const auto d = std::uint64_t(DistanceSquared(result_.system[i], colours[k]));
                    if (d >= low && d < high) {
                        pairs.push_back((d << kDistanceShift) | (std::uint64_t(k) << 8) | std::uint64_t(i));
                    }
                }
            }
            SortByDistance(pairs);
            for (std::uint64_t pair : pairs) {
                const std::size_t k = (pair >> 8) & 0xFFFF;
                const int i = int(pair & 0xFF);
                if (entries[k] < 0 && !claimed_[i]) entries[k] = Claim(i, colours[k]);
            }
            std::erase_if(open, [&](std::size_t k) { return entries[k] >= 0; });
            std::erase_if(free, [&](int i) { return claimed_[i]; });
        }
        return entries;
    }

    // Nearest among the static entries and those this realization took.
    int NearestTaken(Rgb c) const {
        int best = 0;
        int bestDistance = INT_MAX;
        for (int i = 0; i < kSystemPaletteSize; ++i) {
            if (!IsStaticIndex(i) && !claimed_[i]) continue;
            const int d = DistanceSquared(result_.system[i], c);
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    }

    Realization& Result() { return result_; }

private:
    Realization result_;
    std::array<bool, kSystemPaletteSize> claimed_{};
    EntriesByColour byColour_;
};

}  // namespace

Realization RealizeForeground(const std::vector<PALETTEENTRY>& entries, const SystemColours& current) {
    Allocator allocator(current);
    std::vector<int> mapping(entries.size(), -1);
    // Exact matches: explicit indices, static colours, colours taken already
    // by this palette, and then free entries that show the colour now.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PALETTEENTRY& e = entries[i];
        const Rgb c = ColourOfEntry(e);
        if (e.peFlags & PC_EXPLICIT) {
            mapping[i] = e.peRed;
        } else if (Collapses(e)) {
            mapping[i] = allocator.StaticHolding(c);
            if (mapping[i] < 0) mapping[i] = allocator.FreeHolding(c, true);
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (mapping[i] >= 0 || !Collapses(entries[i])) continue;
        const Rgb c = ColourOfEntry(entries[i]);
        mapping[i] = allocator.FreeHolding(c, true);
        if (mapping[i] < 0) {
            const int kept = allocator.FreeHolding(c, false);
            if (kept >= 0) mapping[i] = allocator.Claim(kept, c);
        }
    }
    // New colours (one per distinct colour unless it must not collapse).
    std::vector<Rgb> fresh;
    std::vector<int> freshOf(entries.size(), -1);
    std::unordered_map<std::uint32_t, int> freshByColour;  // collapsing colours only
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (mapping[i] >= 0) continue;
        const Rgb c = ColourOfEntry(entries[i]);
        if (Collapses(entries[i])) {
            const auto [place, added] = freshByColour.try_emplace(XrgbOf(c), int(fresh.size()));
            freshOf[i] = place->second;
            if (!added) continue;
        } else {
            freshOf[i] = int(fresh.size());
        }
        fresh.push_back(c);
    }
    const std::vector<int> placed = allocator.ClaimNearestFree(fresh);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (freshOf[i] >= 0) mapping[i] = placed[std::size_t(freshOf[i])];
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (mapping[i] < 0) mapping[i] = allocator.NearestTaken(ColourOfEntry(entries[i]));
    }
    Realization& result = allocator.Result();
    result.mapping.assign(mapping.begin(), mapping.end());
    return std::move(result);
}

}  // namespace platform::gdi
