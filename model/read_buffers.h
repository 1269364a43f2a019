#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

/// Buffers of one size for the stretches of a file read by several threads, each kept for use again once
/// nothing holds it any more: a new buffer costs a page fault for every page of it written the first
/// time. The buffers handed out may outlive the pool; they are freed with the last of them.
class ReadBuffers {
 public:
  explicit ReadBuffers(std::size_t size);

  /// A buffer of `size()` bytes, used before or new; safe from any thread.
  std::shared_ptr<char[]> Lend();
  std::size_t size() const { return size_; }

 private:
  struct Kept {
    std::mutex mutex;
    std::vector<std::unique_ptr<char[]>> buffers;
  };

  std::size_t size_;
  std::shared_ptr<Kept> kept_;
};
