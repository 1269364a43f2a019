#include "model/read_buffers.h"

#include <utility>

ReadBuffers::ReadBuffers(std::size_t size) : size_(size), kept_(std::make_shared<Kept>()) {}

std::shared_ptr<char[]> ReadBuffers::Lend() {
  std::unique_ptr<char[]> buffer;
  {
    std::lock_guard lock(kept_->mutex);
    if (!kept_->buffers.empty()) {
      buffer = std::move(kept_->buffers.back());
      kept_->buffers.pop_back();
    }
  }
  if (!buffer) buffer.reset(new char[size_]);
  // The holder of the last reference gives the buffer back; the kept list lives as long as any buffer.
  return std::shared_ptr<char[]>(buffer.release(), [kept = kept_](char* bytes) {
    std::unique_ptr<char[]> returned(bytes);
    std::lock_guard lock(kept->mutex);
    kept->buffers.push_back(std::move(returned));
  });
}
