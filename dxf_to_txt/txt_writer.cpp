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

/// Fields 1 to 5 of a row: X, Y, Z, one blank and the layer.
std::string PointFields(const PointRecord& record) {
  std::string row = PadField(FormatFixed3(record.x), kCoordinateWidth, AlignLeft);
  row += PadField(FormatFixed3(record.y), kCoordinateWidth, AlignRight);
  row += PadField(FormatFixed3(record.z), kCoordinateWidth, AlignRight);
  row += ' ';
  row += PadField(record.layer, kLayerWidth, AlignLeft);
  return row;
}

}  // namespace

std::string PadField(std::string_view text, int width, PadAlignment mode) {
  const std::string_view kept = TrimTrailingBlanks(text);
  if (width < 0 || kept.size() >= static_cast<std::size_t>(width)) return std::string(kept);
  const std::string fill(static_cast<std::size_t>(width) - kept.size(), ' ');
  return mode == AlignRight ? fill + std::string(kept) : std::string(kept) + fill;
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
