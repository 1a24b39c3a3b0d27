#include "gdi/realize.h"

#include <array>
#include <climits>

namespace platform::gdi {
namespace {

constexpr int kFirstFree = kStaticHalf;
constexpr int kEndFree = kSystemPaletteSize - kStaticHalf;

Rgb ColourOfEntry(const PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue}; }

bool Collapses(const PALETTEENTRY& e) { return (e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED)) == 0; }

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

    int ClaimNext(Rgb c) {
        for (; cursor_ < kEndFree; ++cursor_) {
            if (!claimed_[cursor_]) return Claim(cursor_, c);
        }
        return -1;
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
    int cursor_ = kFirstFree;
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
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (mapping[i] >= 0) continue;
        const Rgb c = ColourOfEntry(entries[i]);
        if (Collapses(entries[i])) mapping[i] = allocator.FreeHolding(c, true);
        if (mapping[i] < 0) mapping[i] = allocator.ClaimNext(c);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (mapping[i] < 0) mapping[i] = allocator.NearestTaken(ColourOfEntry(entries[i]));
    }
    Realization& result = allocator.Result();
    result.mapping.assign(mapping.begin(), mapping.end());
    return std::move(result);
}

}  // namespace platform::gdi
