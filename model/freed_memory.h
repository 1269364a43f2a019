#pragma once

/// Has the allocator keep the memory a conversion frees, for the batches after, instead of handing it
/// back to the system at once: memory handed back is cleared again page by page on its next use, which
/// cost a large conversion a tenth of its time. Called once, at start-up.
void KeepFreedMemoryForReuse();
