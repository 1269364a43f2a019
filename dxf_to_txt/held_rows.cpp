#include "dxf_to_txt/held_rows.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "model/failure.h"

namespace {

/// Rows up to this many bytes stay in memory: a small drawing never writes a file of its own for them.
constexpr std::size_t kHeldInMemory = 1 << 20;

}  // namespace

HeldRows::HeldRows(std::filesystem::path folder) : folder_(std::move(folder)) {}

HeldRows::~HeldRows() {
  if (spill_) spill_->CloseQuietly();
  RemoveSpillFile();
}

void HeldRows::WriteLine(std::string_view line) {
  if (spill_) {
    spill_->WriteLine(line);
    return;
  }
  held_ += line;
  held_ += "\r\n";
  if (held_.size() > kHeldInMemory) Spill();
}

void HeldRows::WriteLines(std::string_view lines) {
  if (spill_) {
    spill_->WriteLines(lines);
    return;
  }
  held_ += lines;
  if (held_.size() > kHeldInMemory) Spill();
}

void HeldRows::Spill() {
  std::string name = (folder_ / ".corvane-filas-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw Failure(FailureCodeFromErrno(errno));
  spillName_ = name;
  if (::close(fd) != 0) throw Failure(FailureCodeFromErrno(errno));
  // Appended to, not truncated: a file truncated and written again is sent to disk when it is
  // closed (ext4), and these rows are read back at once and removed.
  spill_.emplace(spillName_, TextOutput::Mode::Append);
  spill_->WriteLines(held_);
  std::string().swap(held_);
}

void HeldRows::AppendTo(TextOutput& out) {
  if (spill_) {
    spill_->Close();
    spill_.reset();
    out.AppendFile(spillName_);
    RemoveSpillFile();
  }
  out.WriteLines(held_);
  held_.clear();
}

void HeldRows::RemoveSpillFile() noexcept {
  if (spillName_.empty()) return;
  ::unlink(spillName_.c_str());
  spillName_.clear();
}

std::filesystem::path HeldRowsFolder(const ConversionFile& output) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(output.name, error);
  if (output.stream || (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))) {
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (!error) return temporary;
  }
  const std::filesystem::path folder = std::filesystem::path(output.name).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}
