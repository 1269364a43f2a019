// TXT to DXF and back. Any TXT that converts gives a drawing that DXF to TXT lists completely, and every
// point, vertex, text and insert the drawing holds for the TXT comes back as a row of its section of the
// listing, with its layer (trailing blanks removed, as the reader takes names), its text or block name
// as the listing writes strings, and its coordinates to three decimals; the listing holds no other row,
// so that none is invented. The drawing is the TXT's items as the conversion wrote them, labels (texts)
// included, so the property holds with labels on or off and in either character set. Rows are matched
// only while every coordinate is below 10^12, where the three-decimal form is exact enough to compare.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dxf/dxf_text.h"
#include "dxf/pair_reader.h"
#include "dxf/percent_codes.h"
#include "dxf_to_txt/convert.h"
#include "fuzz/fuzz_support.h"
#include "messages/titles.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/option_choices.h"
#include "model/settings.h"
#include "txt_to_dxf/convert.h"

namespace {

constexpr double kNarrowCoordinate = 1e12;

/// One item of a drawing: the listing section it belongs to and the row text that identifies it.
struct Item {
  std::string section;
  std::string row;
};

/// The entity being read from the drawing.
struct Entity {
  std::string name;
  std::string layer;
  double coordinates[3] = {0, 0, 0};
  std::string text;
  std::string block;
};

/// The row key of a listed item: three coordinates, the layer and, for texts and blocks, the string
/// after the layer's column.
std::string RowKey(const std::string& x, const std::string& y, const std::string& z, std::string_view rest) {
  return x + " " + y + " " + z + "|" + std::string(TrimTrailingBlanks(rest));
}

/// The layer's column and a text after it: a layer that fills the column is kept apart from the text
/// by one blank.
std::string LayerColumnThen(std::string_view layer, std::string_view text) {
  constexpr std::size_t kLayerWidth = 15;
  std::string rest(TrimTrailingBlanks(layer));
  const std::string_view kept = TrimTrailingBlanks(text);
  if (rest.size() < kLayerWidth) {
    rest.append(kLayerWidth - rest.size(), ' ');
  } else if (!kept.empty() && kept.front() != ' ') {
    rest += ' ';
  }
  rest += kept;
  return rest;
}

/// The item an entity of the drawing should come back as; false for an entity that is not listed or too
/// wide to match.
bool ItemOf(const Entity& entity, Item& item, bool& narrow) {
  static const std::map<std::string, std::string> kSections = {
      {"POINT", "[PUNTOS]"}, {"TEXT", "[TEXTOS]"}, {"VERTEX", "[POLILINEAS]"}, {"INSERT", "[BLOQUES]"}};
  const auto section = kSections.find(entity.name);
  if (section == kSections.end()) return false;
  std::string coordinates[3];
  for (int axis = 0; axis < 3; ++axis) {
    if (!(std::abs(entity.coordinates[axis]) < kNarrowCoordinate)) narrow = false;
    coordinates[axis] = FormatFixed3(entity.coordinates[axis]);
  }
  const std::string layer = DecodeDxfString(TrimTrailingBlanks(entity.layer), DxfEncoding::Windows1252);
  std::string rest = layer;
  if (entity.name == "TEXT") {
    rest = LayerColumnThen(layer, TextValue(entity.text, DxfEncoding::Windows1252));
  } else if (entity.name == "INSERT") {
    rest = LayerColumnThen(layer, DecodeDxfString(TrimTrailingBlanks(entity.block), DxfEncoding::Windows1252));
  }
  item = {section->second, RowKey(coordinates[0], coordinates[1], coordinates[2], rest)};
  return true;
}

std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
  }
  return lines;
}

/// The items of the drawing's ENTITIES section, as the writer of this program lays them out; false when
/// one is too wide to match.
bool DrawingItems(std::string_view dxf, std::multimap<std::string, std::string>& items) {
  const std::vector<std::string_view> lines = Lines(dxf);
  bool inEntities = false;
  bool narrow = true;
  Entity entity;
  const auto finish = [&] {
    Item item;
    if (inEntities && ItemOf(entity, item, narrow)) items.emplace(item.section, item.row);
  };
  for (std::size_t at = 0; at + 1 < lines.size(); at += 2) {
    const int code = GroupCodeOf(lines[at]);
    const std::string_view value = lines[at + 1];
    if (code == 0) {
      finish();
      entity = Entity{};
      entity.name = value;
    } else if (code == 2 && entity.name == "SECTION") {
      inEntities = value == "ENTITIES";
    } else if (code == 8) {
      entity.layer = value;
    } else if (code == 10 || code == 20 || code == 30) {
      const std::string_view number = TrimBlanks(value);
      std::from_chars(number.data(), number.data() + number.size(), entity.coordinates[code / 10 - 1]);
    } else if (code == 1) {
      entity.text = value;
    } else if (code == 2) {
      entity.block = value;
    }
  }
  return narrow;
}

/// The rows of the listing by section, each as its key: coordinates, then what follows the Z column.
std::multimap<std::string, std::string> ListedRows(std::string_view listing) {
  std::multimap<std::string, std::string> rows;
  std::string section;
  bool header = false;
  for (const std::string_view line : Lines(listing)) {
    if (line.starts_with("[")) {
      section = line;
      header = true;
      continue;
    }
    if (header || line.empty()) {
      header = false;
      continue;
    }
    std::string fields[3];
    std::size_t pos = 0;
    for (std::string& field : fields) {
      pos = line.find_first_not_of(' ', pos);
      const std::size_t end = std::min(line.find(' ', pos), line.size());
      field = line.substr(pos, end - pos);
      pos = end;
    }
    const std::string_view rest = pos < line.size() ? line.substr(pos + 1) : std::string_view();
    rows.emplace(section, RowKey(fields[0], fields[1], fields[2], rest));
  }
  return rows;
}

Settings SettingsOf(std::uint8_t choice) {
  OptionChoices choices;
  const bool on = choice % 2 == 1;
  choices.punto1Elevations = choices.punto1Numbers = on;
  choices.punto2 = choices.linea = LabelClassChoice{on, on, LabelKind::NumberAndLayer};
  return SettingsWithChoices(choices);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static FuzzFiles toDxf("ENTRADA.TXT", "SALIDA.DXF");
  static FuzzFiles toTxt("SALIDA.DXF", "LISTADO.TXT");
  static const Settings listingSettings = StartUpSettings();
  Settings settings = SettingsOf(data[0]);
  const ConversionOutcome first =
      toDxf.RunConversion(AsText(data + 1, size - 1), kTxtToDxfErrorTitle,
                          [&](const ConversionFile& in, const ConversionFile& out, MessageBoxes& messages) {
                            return ConvertTxtToDxf(out, in, settings, messages);
                          });
  if (first != ConversionOutcome::Completed) return 0;

  const std::string dxf = toDxf.output().Bytes();
  const ConversionOutcome second = toTxt.RunConversion(
      dxf, kDxfToTxtErrorTitle, [&](const ConversionFile& in, const ConversionFile& out, MessageBoxes& messages) {
        return ConvertDxfToTxt(in, out, listingSettings, messages);
      });
  if (second != ConversionOutcome::Completed) FuzzFault("the drawing of a converted TXT did not list");

  std::multimap<std::string, std::string> expected;
  if (!DrawingItems(dxf, expected)) return 0;
  std::multimap<std::string, std::string> listed = ListedRows(toTxt.output().Bytes());
  for (const auto& [section, row] : expected) {
    auto found = listed.end();
    for (auto [at, end] = listed.equal_range(section); at != end; ++at) {
      if (at->second == row) {
        found = at;
        break;
      }
    }
    if (found == listed.end()) FuzzFault("not listed in " + section + ": " + row);
    listed.erase(found);
  }
  if (!listed.empty()) {
    FuzzFault("listed but not drawn in " + listed.begin()->first + ": " + listed.begin()->second);
  }
  return 0;
}
