#include "quillom/quillom.h"

// Kept for the library's interface; the saver never calls it.
extern "C" WORD READJPEGIMAGE(WORD) { return 1; }
