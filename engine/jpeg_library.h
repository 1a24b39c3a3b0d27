// libjpeg's header, which needs FILE declared before it, and what the
// engine reads of a decoder the same way on every libjpeg version.
#pragma once

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace quillom {

// A component decoded to one sample per block (at 1/8 scale) shows its DC
// coefficient alone.
inline bool ShowsDcAlone(const jpeg_component_info& component) {
#if JPEG_LIB_VERSION >= 70
    return component.DCT_h_scaled_size == 1;
#else
    return component.DCT_scaled_size == 1;
#endif
}

}  // namespace quillom
