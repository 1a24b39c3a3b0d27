// A folder of test pictures: small JPEGs of one solid colour each, so that a
// screenshot tells which one shows, and files that are no picture at all.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "picture.h"

namespace testing_support {

class PictureFolder {
public:
    // Makes the folder.
    explicit PictureFolder(std::string path);

    const std::string& path() const { return path_; }
    // path() joined with a relative name.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // A 64 x 48 picture of `colour` (0x00RRGGBB).
    void Add(const std::string& name, std::uint32_t colour, bool progressive = false);
    // A file the decoder refuses at its first bytes.
    void AddBroken(const std::string& name);
    // The names of the folder's JPEG files (.jpg, .jpeg, .jpe in any letter
    // case) in the order the platform's directory search gives them, names the
    // settings file would change (line breaks, blanks at either end) left out.
    std::vector<std::string> Listed() const;
    // The name of the added picture that covers most of `screen`, at least
    // half of its own size; "" when none does.
    std::string Covering(const Picture& screen) const;

private:
    std::string path_;
    std::vector<std::pair<std::string, std::uint32_t>> colours_;
};

}  // namespace testing_support
