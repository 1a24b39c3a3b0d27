// Run-time library services: calendar time, the seeded 0..32767 generator and
// the directory search by wildcard.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace rtl {

using time_t32 = std::int32_t;

// Calendar time in whole seconds from the platform clock; also stored at `out`.
time_t32 time(time_t32* out);
double difftime(time_t32 later, time_t32 earlier);

inline constexpr int RAND_MAX_VALUE = 32767;
void srand(unsigned seed);
int rand();  // 0 to 32767

// Directory search. Attributes as the classic run-time library names them.
inline constexpr unsigned A_NORMAL = 0x00;
inline constexpr unsigned A_RDONLY = 0x01;
inline constexpr unsigned A_HIDDEN = 0x02;
inline constexpr unsigned A_SYSTEM = 0x04;
inline constexpr unsigned A_SUBDIR = 0x10;
inline constexpr unsigned A_ARCH = 0x20;

struct find_t {
    char name[256] = {};
    unsigned attrib = 0;
    std::uint32_t size = 0;
    void* state = nullptr;  // the search in progress; owned by the search
};

// Starts a search for `pattern` (a directory, a separator and a wildcard name
// such as "*.jpg"); 0 when an entry was found, nonzero when none. With
// attributes A_NORMAL only ordinary files are listed: no directories and no
// hidden files. Names are matched without regard to letter case; entries come
// in the order the directory gives them.
unsigned dos_findfirst(const char* pattern, unsigned attributes, find_t* entry);
unsigned dos_findnext(find_t* entry);
// Ends a search early (a search that ran out ends by itself).
void dos_findclose(find_t* entry);

}  // namespace rtl
