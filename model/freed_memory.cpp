#include "model/freed_memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  // Blocks of a batch's size come from the heap, not from a mapping of their own, and a freed top of
  // the heap is kept up to a few hundred megabytes.
  constexpr int kMappedFrom = 64 << 20;
  constexpr int kKeptUpTo = 256 << 20;
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  mallopt(M_TRIM_THRESHOLD, kKeptUpTo);
#endif
}
