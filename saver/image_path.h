// Full paths of the picture files: the picture directory joined with a file
// name, the directory's search pattern, and which names the rotation takes.
// Paths use this platform's separator; a stored directory has no trailing
// separator, and a picture in the root directory has the empty text as its
// directory ("/name").
#pragma once

#include "platform/types.h"
#include "quillom/quillom.h"

inline constexpr char kPathSeparator = '/';
// Capacity, the terminating zero included, of the search pattern buffer:
// the longest directory, a separator and the wildcard.
inline constexpr UINT kSearchPatternSize = kLongDirectoryBytes + 8;

// Whether the name ends in ".jpg", ".jpeg" or ".jpe", in any letter case.
bool IsJpegName(LPCSTR name);

// Whether "Current Image" holds `name` whole: it fits the extension's field
// and the settings file keeps it unchanged (a line break cannot be written,
// and the reader trims blanks around a value and one pair of enclosing
// quotes). A name it would change could not be found again.
bool HoldsAsCurrentImage(LPCSTR name);

// Writes directory, separator and name into `path` (kLongPathBytes bytes, so
// that the longest directory and name fit).
void JoinImagePath(LPCSTR directory, LPCSTR name, LPSTR path);

// Copies `path` into the record's imagePath when it fits; leaves the field
// empty when it does not (a path cut to fit would name another file, or none).
void CopyIntoRecordPath(LPCSTR path, char (&recordPath)[sizeof(SaverSettings::imagePath)]);

// Writes directory, separator and the wildcard that lists the JPEG files
// ("*.jp*": IsJpegName picks among them) into `pattern`
// (kSearchPatternSize bytes); FALSE, and `pattern` empty, when it does not fit.
BOOL BuildSearchPattern(LPCSTR directory, LPSTR pattern);
