// libjpeg's header, which needs FILE declared before it.
#pragma once

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
