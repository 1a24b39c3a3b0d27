#include "gdi/realize.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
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

class Allocator {
public:
    explicit Allocator(const SystemColours& current) { result_.system = current; }

    int StaticHolding(Rgb c) const {
        for (int i = 0; i < kStaticColourCount; ++i) {
            if (kStaticColours[i] == c) return StaticIndex(i);
        }
        return -1;
    }

    // A free entry showing `c`, taken (claimed) or not by this realization.
    int FreeHolding(Rgb c, bool claimed) const {
        for (int i = kFirstFree; i < kEndFree; ++i) {
            if (claimed_[i] == claimed && result_.system[i] == c) return i;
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
    // left without one.
    std::vector<int> ClaimNearestFree(const std::vector<Rgb>& colours) {
        std::vector<int> free;
        for (int i = kFirstFree; i < kEndFree; ++i) {
            if (!claimed_[i]) free.push_back(i);
        }
        std::vector<std::uint64_t> pairs(colours.size() * free.size());  // distance, colour, entry
        std::size_t n = 0;
        for (std::size_t k = 0; k < colours.size(); ++k) {
            for (int i : free) {
                const auto d = std::uint64_t(DistanceSquared(result_.system[i], colours[k]));
                pairs[n++] = (d << kDistanceShift) | (std::uint64_t(k) << 8) | std::uint64_t(i);
            }
        }
        SortByDistance(pairs);
        std::vector<int> entries(colours.size(), -1);
        std::size_t left = std::min(colours.size(), free.size());
        for (auto pair = pairs.begin(); left > 0; ++pair) {
            const std::size_t k = (*pair >> 8) & 0xFFFF;
            const int i = int(*pair & 0xFF);
            if (entries[k] < 0 && !claimed_[i]) {
                entries[k] = Claim(i, colours[k]);
                --left;
            }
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
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (mapping[i] >= 0) continue;
        const Rgb c = ColourOfEntry(entries[i]);
        for (std::size_t j = 0; j < i && Collapses(entries[i]); ++j) {
            if (freshOf[j] >= 0 && Collapses(entries[j]) && ColourOfEntry(entries[j]) == c) freshOf[i] = freshOf[j];
        }
        if (freshOf[i] < 0) {
            freshOf[i] = int(fresh.size());
            fresh.push_back(c);
        }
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
