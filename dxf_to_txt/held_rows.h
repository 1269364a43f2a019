#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/text_files.h"

/// The rows of a section of the listing that comes after the one being written, held until they are
/// appended to it: in memory up to a bound, then in a file of their own in `folder`. That file is
/// removed when the rows are appended, and when they are abandoned (the holder is destroyed), so that
/// no outcome of a conversion leaves it behind.
class HeldRows final : public LineOutput {
 public:
  explicit HeldRows(std::filesystem::path folder);
  HeldRows(const HeldRows&) = delete;
  HeldRows& operator=(const HeldRows&) = delete;
  ~HeldRows();

  void WriteLine(std::string_view line) override;
  void WriteLines(std::string_view lines) override;
  /// Appends every row held, in the order written, to `out`; afterwards none is held.
  void AppendTo(TextOutput& out);

 private:
  void Spill();
  void RemoveSpillFile() noexcept;

  std::filesystem::path folder_;
  std::string held_;  // rows with their CR LF, while they fit in memory
  std::string spillName_;
  std::optional<TextOutput> spill_;
};

/// Where the held rows of a listing written to `output` go: the folder of the output, or the system's
/// temporary folder when the output is not a regular file (a stream, a device such as /dev/null).
std::filesystem::path HeldRowsFolder(const ConversionFile& output);
