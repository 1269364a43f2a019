#pragma once

#include <filesystem>
#include <memory>
#include <string>

/// A small tmpfs mounted on a folder for one test, in a mount namespace private to this test process,
/// so nothing is left mounted on the machine whatever happens to the test.
class ScratchMount {
 public:
  /// Mounts a tmpfs of `sizeBytes` on `folder` (created if needed); null when the machine does not allow it.
  static std::unique_ptr<ScratchMount> Tmpfs(const std::filesystem::path& folder, std::size_t sizeBytes);
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  /// Remounts it read-only, keeping its files; false when that is refused.
  bool MakeReadOnly();
  const std::filesystem::path& folder() const { return folder_; }

 private:
  ScratchMount(std::filesystem::path folder, std::string options)
      : folder_(std::move(folder)), options_(std::move(options)) {}

  std::filesystem::path folder_;
  std::string options_;
};
