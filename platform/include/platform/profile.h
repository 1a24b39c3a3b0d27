// Private profile files (the classic .ini format) and the Windows directory.
//
// A bare file name such as "control.ini" lives in the Windows directory; a
// name with a '/' is used as a path. Sections and keys are found without
// regard to letter case, blanks around names and values are ignored, a line
// ends at CR, LF or CR LF, a leading UTF-8 byte-order mark is passed over, and
// a missing file, section or key gives the default. A write replaces the file
// atomically and keeps every other line of it byte for byte, its line ends
// included. A file larger than 1 MiB reads as missing (said on stderr) and is
// never written. A file is parsed once and the parse reused while it stays
// unchanged.
#pragma once

#include "platform/types.h"

// The integer under `key`: leading decimal digits with an optional sign, taken
// modulo 65536 ("-5" gives 65531, "102abc" 102, "B42" 0). `defaultValue` when
// the key is absent or its value empty.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT16 defaultValue, LPCSTR file);

// Copies the text under `key` (or `defaultText` when absent) into `buffer`,
// cut to `capacity` - 1 characters and zero-terminated; returns its length.
// With a NULL key, lists the section's keys instead; with a NULL section, the
// file's sections (each zero-terminated, the list ending with an empty one).
INT16 GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, INT16 capacity,
                              LPCSTR file);

// Stores `value` under `key`, making the file, section or key as needed. A NULL
// value deletes the key, a NULL key the whole section. FALSE when the file
// could not be written (it then stays as it was) or when a name or value holds
// a line break (or a key an '='), which the format cannot store.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// The Windows directory (made when missing): the host option, else the
// program's NAME_WINDIR, else its settings folder under $XDG_CONFIG_HOME
// (~/.config); for qjpeg $QJPEG_WINDIR and ~/.config/qjpeg. Returns the
// length; when it does not fit, the size needed (terminator included) and
// nothing copied.
UINT GetWindowsDirectory(LPSTR buffer, UINT capacity);
