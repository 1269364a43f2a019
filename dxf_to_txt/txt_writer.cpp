#include "dxf_to_txt/txt_writer.h"

#include <algorithm>
#include <array>

#include "model/failure.h"
#include "model/fields.h"
#include "model/number_format.h"

namespace {

constexpr std::string_view kPointHeader = "         X             Y           Z CAPA";
constexpr std::string_view kTextHeader = "         X             Y           Z CAPA           TEXTO";

struct SectionHeader {
  std::string_view name;
  std::string_view columns;
};

constexpr std::array<SectionHeader, 4> kSectionHeaders{{
    {"[PUNTOS]", kPointHeader},
    {"[TEXTOS]", kTextHeader},
    {"[LINEAS]", kPointHeader},
    {"[POLILINEAS]", kPointHeader},
}};

constexpr int kCoordinateWidth = 12;
constexpr int kLayerWidth = 15;

/// A row under construction, kept on the stack unless a long layer or text needs more room: a
/// heap string per row was a tenth of the time of a large listing.
class RowText {
 public:
  void Append(std::string_view text) {
    if (!spilled_ && used_ + text.size() <= room_.size()) {
      std::copy(text.begin(), text.end(), room_.begin() + used_);
      used_ += text.size();
      return;
    }
    Spill();
    spill_ += text;
  }
  void AppendBlanks(std::size_t count) {
    if (!spilled_ && used_ + count <= room_.size()) {
      std::fill_n(room_.begin() + used_, count, ' ');
      used_ += count;
      return;
    }
    Spill();
    spill_.append(count, ' ');
  }
  std::string_view View() const { return spilled_ ? std::string_view(spill_) : std::string_view(room_.data(), used_); }

 private:
  void Spill() {
    if (spilled_) return;
    spill_.assign(room_.data(), used_);
    spilled_ = true;
  }

  std::array<char, 160> room_;
  std::size_t used_ = 0;
  bool spilled_ = false;
  std::string spill_;
};

/// Appends the text without its trailing blanks, filled with blanks up to `width`.
void AppendPadded(RowText& row, std::string_view text, int width, PadAlignment mode) {
  const std::string_view kept = TrimTrailingBlanks(text);
  const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t fill = kept.size() < wanted ? wanted - kept.size() : 0;
  if (mode == AlignRight) row.AppendBlanks(fill);
  row.Append(kept);
  if (mode != AlignRight) row.AppendBlanks(fill);
}

/// Fields 1 to 5 of a row: X, Y, Z, one blank and the layer.
void AppendPointFields(RowText& row, const PointRecord& record) {
  AppendPadded(row, FormatFixed3(record.x), kCoordinateWidth, AlignLeft);
  AppendPadded(row, FormatFixed3(record.y), kCoordinateWidth, AlignRight);
  AppendPadded(row, FormatFixed3(record.z), kCoordinateWidth, AlignRight);
  row.AppendBlanks(1);
  AppendPadded(row, record.layer, kLayerWidth, AlignLeft);
}

}  // namespace

std::string PadField(std::string_view text, int width, PadAlignment mode) {
  RowText padded;
  AppendPadded(padded, text, width, mode);
  return std::string(padded.View());
}

void WriteTxtSectionHeader(LineOutput& out, int section) {
  if (section < 1 || section > static_cast<int>(kSectionHeaders.size())) throw Failure(kSubscriptOutOfRange);
  const SectionHeader& header = kSectionHeaders[section - 1];
  out.WriteLine(header.name);
  out.WriteLine(header.columns);
}

void WriteTxtPointRow(LineOutput& out, const PointRecord& record) {
  RowText row;
  AppendPointFields(row, record);
  out.WriteLine(TrimTrailingBlanks(row.View()));
}

void WriteTxtTextRow(LineOutput& out, const PointRecord& record, std::string_view text) {
  RowText row;
  AppendPointFields(row, record);
  row.Append(TrimTrailingBlanks(text));
  out.WriteLine(TrimTrailingBlanks(row.View()));
}
