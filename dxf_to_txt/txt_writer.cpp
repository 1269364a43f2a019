#include "dxf_to_txt/txt_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/fields.h"
#include "model/number_format.h"

namespace {

constexpr std::string_view kPointHeader = "         X             Y           Z CAPA";
constexpr std::string_view kTextHeader = "         X             Y           Z CAPA           TEXTO";
constexpr std::string_view kBlockHeader = "         X             Y           Z CAPA           BLOQUE";

struct SectionHeader {
  std::string_view name;
  std::string_view columns;
};

constexpr std::array<SectionHeader, 5> kSectionHeaders{{
    {"[PUNTOS]", kPointHeader},
    {"[TEXTOS]", kTextHeader},
    {"[LINEAS]", kPointHeader},
    {"[POLILINEAS]", kPointHeader},
    {"[BLOQUES]", kBlockHeader},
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
    if (!spilled_ && count <= kBlanks.size() && used_ + kBlanks.size() <= room_.size()) {
      // A fixed-size copy is a single store, where filling `count` bytes was a call; the blanks
      // past `count` are unused room. Longer runs of blanks, which no row has, go to the heap.
      std::memcpy(room_.data() + used_, kBlanks.data(), kBlanks.size());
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

  static constexpr std::array<char, 16> kBlanks = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                   ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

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

/// True when a field of this text, filled to `width`, ends with something other than a blank.
bool FillsItsWidth(std::string_view text, int width) {
  const std::string_view kept = TrimTrailingBlanks(text);
  return !kept.empty() && kept.size() >= static_cast<std::size_t>(width);
}

/// Fields 1 to 5 of a row: X, Y, Z, one blank and the layer. Where a field would touch the one
/// before it (a value that fills its width after one that does), one blank stands between them, so
/// that every row can be cut into its fields.
void AppendPointFields(RowText& row, const PointRecord& record) {
  const Fixed3Text x(record.x);
  const Fixed3Text y(record.y);
  const Fixed3Text z(record.z);
  AppendPadded(row, x.view(), kCoordinateWidth, AlignLeft);
  // A right-aligned value starts with a blank unless it fills its width; Y always ends with a digit.
  if (FillsItsWidth(x.view(), kCoordinateWidth) && FillsItsWidth(y.view(), kCoordinateWidth)) row.AppendBlanks(1);
  AppendPadded(row, y.view(), kCoordinateWidth, AlignRight);
  if (FillsItsWidth(z.view(), kCoordinateWidth)) row.AppendBlanks(1);
  AppendPadded(row, z.view(), kCoordinateWidth, AlignRight);
  row.AppendBlanks(1);
  AppendPadded(row, record.layer, kLayerWidth, AlignLeft);
}

}  // namespace

std::string PadField(std::string_view text, int width, PadAlignment mode) {
  RowText padded;
  AppendPadded(padded, text, width, mode);
  return std::string(padded.View());
}

void WriteTxtSectionHeader(LineOutput& out, ListedSection section) {
  const SectionHeader& header = kSectionHeaders[static_cast<std::size_t>(section)];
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
  const std::string_view kept = TrimTrailingBlanks(text);
  if (FillsItsWidth(record.layer, kLayerWidth) && !kept.empty() && kept.front() != ' ') row.AppendBlanks(1);
  row.Append(kept);
  out.WriteLine(TrimTrailingBlanks(row.View()));
}
