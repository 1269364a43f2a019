#include "dxf_to_txt/held_rows.h"

#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "model/failure.h"
#include "model/file_system.h"
#include "model/system_calls.h"

namespace {

/// Rows up to this many bytes stay in memory: a small drawing never writes a file of its own for them.
constexpr std::size_t kHeldInMemory = 1 << 20;
constexpr std::size_t kReadBackAtOnce = 1 << 20;

}  // namespace

HeldRows::HeldRows(std::string folder) : folder_(std::move(folder)) {}

HeldRows::~HeldRows() {
  if (spill_) spill_->CloseQuietly();
  if (spillFile_ >= 0) ::close(spillFile_);
}

void HeldRows::WriteLine(std::string_view line) {
  // Spilled before a row that would pass the bound is added, so that a long row is never held twice.
  if (!spill_ && held_.size() + line.size() + 2 > kHeldInMemory) Spill();
  if (spill_) {
    WriteToSpill(line);
    WriteToSpill("\r\n");
    return;
  }
  held_ += line;
  held_ += "\r\n";
}

void HeldRows::WriteLines(std::string_view lines) {
  if (!spill_ && held_.size() + lines.size() > kHeldInMemory) Spill();
  if (spill_) {
    WriteToSpill(lines);
    return;
  }
  held_ += lines;
}

void HeldRows::Spill() {
  spillFile_ = CreateTemporaryFile(folder_);
  spill_.emplace(StreamDescriptor{spillFile_});
  WriteToSpill(held_);
  std::string().swap(held_);
}

template <typename Call>
void HeldRows::OnSpill(Call call) {
  // The spill writes through an output of its own, whose failures would be told as the listing's.
  try {
    call();
  } catch (const Failure& failure) {
    throw Failure::OfTemporary(failure.code(), folder_);
  }
}

void HeldRows::WriteToSpill(std::string_view lines) {
  OnSpill([&] { spill_->WriteLines(lines); });
}

void HeldRows::AppendTo(TextOutput& out) {
  if (spill_) AppendSpillTo(out);
  out.WriteLines(held_);
  held_.clear();
}

void HeldRows::AppendSpillTo(TextOutput& out) {
  OnSpill([&] { spill_->Close(); });
  spill_.reset();
  // Read back through its descriptor, a large piece at a time: the output writes a piece of its
  // buffer's size or more as it is, without copying it first.
  std::vector<char> piece(kReadBackAtOnce);
  for (off_t offset = 0;;) {
    const ssize_t count = RetriedIfInterrupted([&] { return ::pread(spillFile_, piece.data(), piece.size(), offset); });
    if (count < 0) throw Failure::OfTemporary(FailureCodeFromErrno(errno), folder_);
    if (count == 0) break;
    out.WriteLines(std::string_view(piece.data(), static_cast<std::size_t>(count)));
    offset += count;
  }
  ::close(spillFile_);
  spillFile_ = -1;
}
