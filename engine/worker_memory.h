// The C library's handling of freed memory while decodes run on workers.
#pragma once

namespace quillom {

// Once, before the first worker starts: the big buffers a worker frees at
// the end of a load stay mapped for the next load's workers.
void KeepFreedMemoryForWorkers();

}  // namespace quillom
