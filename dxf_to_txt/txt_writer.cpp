#include "dxf_to_txt/txt_writer.h"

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

/// Appends the text without its trailing blanks, filled with blanks up to `width`.
void AppendPadded(std::string& row, std::string_view text, int width, PadAlignment mode) {
  const std::string_view kept = TrimTrailingBlanks(text);
  const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t fill = kept.size() < wanted ? wanted - kept.size() : 0;
  if (mode == AlignRight) row.append(fill, ' ');
  row += kept;
  if (mode != AlignRight) row.append(fill, ' ');
}

/// Fields 1 to 5 of a row: X, Y, Z, one blank and the layer.
std::string PointFields(const PointRecord& record) {
  std::string row;
  row.reserve(96);
  AppendPadded(row, FormatFixed3(record.x), kCoordinateWidth, AlignLeft);
  AppendPadded(row, FormatFixed3(record.y), kCoordinateWidth, AlignRight);
  AppendPadded(row, FormatFixed3(record.z), kCoordinateWidth, AlignRight);
  row += ' ';
  AppendPadded(row, record.layer, kLayerWidth, AlignLeft);
  return row;
}

}  // namespace

std::string PadField(std::string_view text, int width, PadAlignment mode) {
  std::string padded;
  AppendPadded(padded, text, width, mode);
  return padded;
}

void WriteTxtSectionHeader(LineOutput& out, int section) {
  if (section < 1 || section > static_cast<int>(kSectionHeaders.size())) throw Failure(kSubscriptOutOfRange);
  const SectionHeader& header = kSectionHeaders[section - 1];
  out.WriteLine(header.name);
  out.WriteLine(header.columns);
}

void WriteTxtPointRow(LineOutput& out, const PointRecord& record) {
  out.WriteLine(TrimTrailingBlanks(PointFields(record)));
}

void WriteTxtTextRow(LineOutput& out, const PointRecord& record, std::string_view text) {
  std::string row = PointFields(record);
  row += TrimTrailingBlanks(text);
  out.WriteLine(TrimTrailingBlanks(row));
}
