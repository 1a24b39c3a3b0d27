/*
 * Finds the picture after a given name in one directory, or lists them all, over a
 * find-first/find-next search. After construction and after each Next, the search either stands on
 * an entry that passes both name tests or has Found false, so Name is meaningful only while Found
 * holds.
 */
#include "folder_search.h"

#include "image_path.h"
#include "platform/runtime.h"
#include "platform/system.h"

namespace {

// A search through the JPEG files of one directory that lists only the
// entries "Current Image" can hold whole.
class JpegFileSearch {
public:
    explicit JpegFileSearch(LPCSTR directory) {
        char pattern[kSearchPatternSize];
        // When no pattern can be built, dos_findfirst is skipped and found_ is false, so the
        // destructor closes nothing.
        found_ = BuildSearchPattern(directory, pattern) && rtl::dos_findfirst(pattern, rtl::A_NORMAL, &entry_) == 0;
        PassOverUnfitEntries();
    }
    ~JpegFileSearch() {
        // A search that ran out has ended by itself.
        if (found_) rtl::dos_findclose(&entry_);
    }
    JpegFileSearch(const JpegFileSearch&) = delete;
    JpegFileSearch& operator=(const JpegFileSearch&) = delete;

    bool Found() const { return found_; }
    LPCSTR Name() const { return entry_.name; }
    bool Next() {
        Advance();
        PassOverUnfitEntries();
        return found_;
    }

private:
    void Advance() { found_ = rtl::dos_findnext(&entry_) == 0; }
    void PassOverUnfitEntries() {
        while (found_ && !(IsJpegName(entry_.name) && HoldsAsCurrentImage(entry_.name))) Advance();
    }

    rtl::find_t entry_;
    bool found_ = false;
};

}  // namespace

std::optional<std::string> NameAfterInFolder(LPCSTR directory, LPCSTR current) {
    {
        JpegFileSearch search(directory);
        while (search.Found() && lstrcmp(search.Name(), current) != 0) search.Next();
        // With a.jpg and b.jpg, a.jpg gives b.jpg here; b.jpg or an unknown name falls through to
        // the restart, which gives a.jpg.
        if (search.Found() && search.Next()) return std::string(search.Name());
    }
    JpegFileSearch restart(directory);
    if (!restart.Found()) return std::nullopt;
    return std::string(restart.Name());
}

std::vector<std::string> PicturesInFolder(LPCSTR directory) {
    std::vector<std::string> names;
    for (JpegFileSearch search(directory); search.Found(); search.Next()) names.emplace_back(search.Name());
    return names;
}
