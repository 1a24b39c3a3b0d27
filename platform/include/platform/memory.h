// Global memory blocks: movable or fixed, with lock counts and a size cap.
#pragma once

#include "platform/types.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A block larger than the cap (1 GiB unless the host says otherwise) fails with 0.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Keeps the contents; with GMEM_ZEROINIT what grows is zero-filled. 0 on failure,
// the old block then stays as it was.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// 0 when freed; the handle itself when it could not be freed.
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);
// The size of the largest block GlobalAlloc can hand out: the cap. Blocks are
// never compacted, so `minFree` changes nothing.
DWORD GlobalCompact(DWORD minFree);
