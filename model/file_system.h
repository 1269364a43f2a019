#pragma once

#include <cstdint>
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

/// An output file while it is written: the target itself, or a new file that replaces it when complete.
struct Replacement {
  int descriptor = -1;
  bool unnamed = false;  ///< the new file has no name yet, so nothing of it is left if the process ends
  std::string newFile;   ///< the new file's name, once it has one
  std::string target;    ///< the file it replaces: the name with its symbolic links followed
};

/// Starts replacing `name`. A name that is a device, a FIFO or a folder is opened for writing as it is; any
/// other gets a new file next to the file the name leads to (links followed), with that file's permissions:
/// without a name where the system allows it, named ".NAME.xxxxxxxxxxxx" otherwise. An existing file that
/// may not be written is 70, as opening it to write would be.
Replacement StartReplacement(const std::string& name);

/// Closes the file and gives a new file the target's name; the new file is removed if any of it fails.
void FinishReplacement(Replacement& replacement);

/// Closes the file, reporting nothing, and removes a new file.
void DropReplacement(Replacement& replacement) noexcept;

/// Has the file system set aside room for `length` bytes of the regular file `descriptor` from `offset`
/// on, leaving its size as it is: a large file written into room set aside is written a third quicker,
/// without the bookkeeping of room taken only when the file goes to disk, and it replaces another
/// without being sent to disk first. False where it cannot (not a regular file, a file system without
/// it, too little room left); the file is then written as it would have been.
bool ReserveRoom(int descriptor, std::int64_t offset, std::int64_t length) noexcept;

/// Gives back what room was set aside past the end of the file `descriptor`, of `size` bytes.
void GiveBackRoomPastEnd(int descriptor, std::int64_t size, FailedFile file);

/// A new file without a name in the system's temporary folder holding all that `descriptor` has still to
/// give, positioned at its start; it disappears with its last descriptor.
int CopyToUnnamedFile(int descriptor);
