#pragma once

#include <cstdint>
#include <string>

#include "model/failure.h"

// The system calls behind the text files, each failure thrown as a `Failure` with the program's codes.

/// The folder a file is in, "." for a name without one.
std::string FolderOf(const std::string& name);

/// Fails with 52 for a name no file can have: empty, or holding a zero byte.
void CheckName(const std::string& name, FailedFile file);

/// Opens `name` with `flags` (close-on-exec added; a new file gets 0666 less the umask).
int OpenOrThrow(const std::string& name, int flags, FailedFile file);

/// A duplicate of an open descriptor, closed on exec.
int DuplicateOrThrow(int descriptor, FailedFile file);

/// Opens `name` for reading and closes it again, without waiting for a writer when it is a FIFO.
/// A folder is 75; every other failure is the one opening it to read would meet.
void CheckReadable(const std::string& name);

/// An output file while it is written: the file itself, or a new file that takes its place when complete.
struct Replacement {
  /// How the new contents reach the output's name.
  enum class Way {
    InPlace,     ///< written into the file itself: a device, a FIFO, a stream, or Truncate and Append
    Renamed,     ///< a new file beside it, renamed over it (or to its name) when complete
    CopiedOver,  ///< a new file beside it, copied over it when complete, so that the file itself stays
  };
  Way way = Way::InPlace;
  int descriptor = -1;
  bool unnamed = false;  ///< the new file has no name yet, so nothing of it is left if the process ends
  std::string newFile;   ///< the new file's name, once it has one
  std::string target;    ///< the file it replaces: the name with its symbolic links followed
  int targetDescriptor = -1;  ///< CopiedOver: the existing file, open to be written over
};

/// Starts replacing `name`. A name that is a device, a FIFO or a folder is opened for writing as it is; any
/// other gets a new file next to the file the name leads to (links followed): without a name where the
/// system allows it, named ".NAME.xxxxxxxxxxxx" otherwise (removed should a signal end the program). The new
/// file takes what an existing file had, as far as the user may give it: permissions, group, owner,
/// extended attributes and access lists. Where the owner cannot be kept, or the file has other hard links,
/// the existing file is to be written over in place instead (`Way::CopiedOver`). An existing file that may
/// not be written is 70, as opening it to write would be.
Replacement StartReplacement(const std::string& name);

/// Completes the output: a new file is sent to disk, takes the name (renamed, or copied over the file in
/// place) and its folder is sent to disk, so that a power cut leaves the old file or the new one, whole. A
/// failure before the name is taken keeps the old file and removes the new one; a failure of the copy
/// over the file keeps the new contents in a file of their own, named in the failure.
void FinishReplacement(Replacement& replacement);

/// Closes the file, reporting nothing, and removes a new file.
void DropReplacement(Replacement& replacement) noexcept;

/// A new file without a name for the program's own use, in `folder`, open to read and write, that no one
/// else can reach: it disappears with its last descriptor. Where the file system has no files without a
/// name, one with a name of its own is made (never through a link already there) and removed at once.
/// Failures are those of a temporary file in `folder`.
int CreateTemporaryFile(const std::string& folder);

/// The system's temporary folder: TMPDIR, or /tmp.
std::string TemporaryFolder();

/// Has the file system set aside room for `length` bytes of the regular file `descriptor` from `offset`
/// on, leaving its size as it is: a large file written into room set aside is written a third quicker,
/// without the bookkeeping of room taken only when the file goes to disk, and it replaces another
/// without being sent to disk first. False where it cannot (not a regular file, a file system without
/// it, too little room left); the file is then written as it would have been.
bool ReserveRoom(int descriptor, std::int64_t offset, std::int64_t length) noexcept;

/// Gives back what room was set aside past the end of the file `descriptor`, of `size` bytes.
void GiveBackRoomPastEnd(int descriptor, std::int64_t size, FailedFile file);

/// A temporary file (`CreateTemporaryFile`) in the system's temporary folder holding all that `descriptor`
/// has still to give, positioned at its start.
int CopyToTemporaryFile(int descriptor);
