#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/text_output.h"

/// The rows of a section of the listing that comes after the one being written, held until they are
/// appended to it: in memory up to a bound, then in a temporary file of their own in `folder`, which no
/// one else can reach and which disappears with the holder whatever the outcome of the conversion.
/// Failures of that file are failures of a temporary file in `folder`.
class HeldRows final : public LineOutput {
 public:
  explicit HeldRows(std::string folder);
  HeldRows(const HeldRows&) = delete;
  HeldRows& operator=(const HeldRows&) = delete;
  ~HeldRows();

  void WriteLine(std::string_view line) override;
  void WriteLines(std::string_view lines) override;
  /// Appends every row held, in the order written, to `out`; afterwards none is held.
  void AppendTo(TextOutput& out);

 private:
  void Spill();
  /// Runs `call` on the spill, its failures told as those of a temporary file in the folder.
  template <typename Call>
  void OnSpill(Call call);
  void WriteToSpill(std::string_view lines);
  void AppendSpillTo(TextOutput& out);

  std::string folder_;
  std::string held_;  // rows with their CR LF, while they fit in memory
  int spillFile_ = -1;
  std::optional<TextOutput> spill_;  // writes to `spillFile_`
};
