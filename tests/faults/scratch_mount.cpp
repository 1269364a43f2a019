/*
 * Puts a size-limited tmpfs over a folder for as long as its object lives. The process enters its
 * own mount namespace before anything is mounted, and the mount options are kept because the
 * read-only remount passes them again.
 */
#include "tests/faults/scratch_mount.h"

#include <sched.h>
#include <sys/mount.h>

namespace {

/// Moves this process into a mount namespace of its own, once; false when that is not allowed.
bool PrivateMountNamespace() {
  // A static local runs once, so later mounts reuse the first result, refusal included. Marking
  // the tree private matters because under shared propagation new mounts would still reach the
  // parent namespace.
  static const bool entered =
      ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return entered;
}

}  // namespace

std::unique_ptr<ScratchMount> ScratchMount::Tmpfs(const std::filesystem::path& folder, std::size_t sizeBytes) {
  if (!PrivateMountNamespace()) return nullptr;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::string options = "size=" + std::to_string(sizeBytes) + ",mode=0777";
  if (::mount("corvane-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return nullptr;
  return std::unique_ptr<ScratchMount>(new ScratchMount(folder, std::move(options)));
}

// A lazy unmount detaches the folder at once even if a file in it is still open.
ScratchMount::~ScratchMount() { ::umount2(folder_.c_str(), MNT_DETACH); }

bool ScratchMount::MakeReadOnly() {
  return ::mount("corvane-test", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
}
