// Full paths of the picture files: the picture directory joined with a file
// name, and the directory's search pattern. Paths use this platform's
// separator; a stored directory has no trailing separator, and a picture in
// the root directory has the empty text as its directory ("/name").
#pragma once

#include "platform/types.h"
#include "quillom/quillom.h"

inline constexpr char kPathSeparator = '/';
// Capacities, the terminating zero included, of the settings record's fields
// and of the search pattern buffer.
inline constexpr UINT kImageNameSize = sizeof(SaverSettings::currentImage);
inline constexpr UINT kImagePathSize = sizeof(SaverSettings::imagePath);
inline constexpr UINT kSearchPatternSize = 300;

// Whether a directory entry's name fits "Current Image" and, joined to
// `directory`, the record's imagePath. A name or path cut to fit would name
// another file, or none.
bool ImageNameFits(LPCSTR directory, LPCSTR name);

// Whether "Current Image" in the settings file can hold `name` unchanged: a
// line break cannot be written, and the reader trims blanks around a value
// and one pair of enclosing quotes. A name it would change could not be
// found again in the directory.
bool SettingsFileHoldsName(LPCSTR name);

// Writes directory, separator and name into `path` (kImagePathSize bytes).
// When the joined text does not fit, leaves `path` empty and returns FALSE.
BOOL JoinImagePath(LPCSTR directory, LPCSTR name, LPSTR path);

// Writes directory, separator and "*.jpg" into `pattern` (kSearchPatternSize
// bytes); FALSE, and `pattern` empty, when it does not fit.
BOOL BuildSearchPattern(LPCSTR directory, LPSTR pattern);
