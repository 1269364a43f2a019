#pragma once

#include <string>

#include "model/failure.h"

// The system calls behind the text files, each failure thrown as a `Failure` with the program's codes.

/// Fails with 52 for a name no file can have: empty, or holding a zero byte.
void CheckName(const std::string& name, FailedFile file);

/// Opens `name` with `flags` (close-on-exec added; a new file gets 0666 less the umask).
int OpenOrThrow(const std::string& name, int flags, FailedFile file);

/// A duplicate of an open descriptor, closed on exec.
int DuplicateOrThrow(int descriptor, FailedFile file);

/// Opens `name` for reading and closes it again, without waiting for a writer when it is a FIFO.
/// A folder is 75; every other failure is the one opening it to read would meet.
void CheckReadable(const std::string& name);

/// Where a replacing output writes until it is complete.
struct Replacement {
  int descriptor = -1;
  std::string newFile;  ///< a new file in the target's folder; empty when the target is written directly
  std::string target;   ///< the file it replaces: the name with its symbolic links followed
};

/// Starts replacing `name`. A name that is a device, a FIFO or a folder is opened for writing as it is; any
/// other gets a new file next to the file the name leads to (links followed), with that file's permissions.
/// An existing file that may not be written is 70, as opening it to write would be.
Replacement StartReplacement(const std::string& name);

/// Gives the new file of `replacement` the target's name; the new file is removed if that fails.
void FinishReplacement(Replacement& replacement);

/// Removes the new file of `replacement`, if any, reporting nothing.
void DropReplacement(Replacement& replacement) noexcept;

/// A new file without a name in the system's temporary folder holding all that `descriptor` has still to
/// give, positioned at its start; it disappears with its last descriptor.
int CopyToUnnamedFile(int descriptor);
