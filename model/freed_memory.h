#pragma once

#include <thread>

/// Has the allocator keep the memory a conversion frees, for the batches after, instead of handing it
/// back to the system at once: memory handed back is cleared again page by page on its next use, which
/// cost a large conversion a tenth of its time. Called once, at start-up.
void KeepFreedMemoryForReuse();

/// Starts handing the memory the allocator keeps back to the system, on a thread that the one returned
/// joins when it goes: for the end of a large conversion, whose threads need it no more. Clearing that
/// much memory's mappings takes milliseconds, spent beside the conversion's last writes instead of at
/// the process's exit, or never, in the windows' process, which keeps running. None is started where
/// no thread can be had.
std::jthread HandBackFreedMemoryAside();
