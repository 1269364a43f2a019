#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/number_format.h"
#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"

namespace {

/// A drawing read back as its group codes and values, in order.
struct Pair {
  int code;
  std::string value;
};

std::vector<Pair> PairsOf(const std::string& dxf) {
  std::vector<Pair> pairs;
  for (std::size_t at = 0; at < dxf.size();) {
    const std::size_t codeEnd = dxf.find("\r\n", at);
    const std::size_t valueEnd = dxf.find("\r\n", codeEnd + 2);
    const std::string code = dxf.substr(at, codeEnd - at);
    pairs.push_back({std::stoi(code), dxf.substr(codeEnd + 2, valueEnd - codeEnd - 2)});
    at = valueEnd + 2;
  }
  return pairs;
}

double Number(const std::string& value) {
  double number = 0;
  const std::string_view text = std::string_view(value).substr(value.find_first_not_of(' '));
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

/// The characters a CAD program shows for a text of the drawing: a "\U+XXXX" is one.
std::size_t ShownCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) at += text.substr(at).starts_with("\\U+") ? 7 : 1;
  return count;
}

struct Box {
  bool empty = true;
  std::array<double, 3> low{}, high{};

  void Add(double x, double y, double z) {
    const std::array<double, 3> point = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = empty ? point[axis] : std::min(low[axis], point[axis]);
      high[axis] = empty ? point[axis] : std::max(high[axis], point[axis]);
    }
    empty = false;
  }
};

/// What a drawing's entities say about its header and tables, found from the entities alone: the box of
/// every point, vertex and insertion point and of every text as its estimated box, and the layers in
/// the order the entities first use them.
struct EntitiesSeen {
  Box box;
  std::vector<std::string> layers;
};

EntitiesSeen SeeEntities(const std::vector<Pair>& pairs) {
  EntitiesSeen seen;
  std::size_t at = 0;
  while (!(pairs[at].code == 2 && pairs[at].value == "ENTITIES")) ++at;
  for (++at; pairs[at].value != "ENDSEC";) {
    const std::string kind = pairs[at].value;
    std::map<int, std::string> groups;
    for (++at; pairs[at].code != 0; ++at) groups[pairs[at].code] = pairs[at].value;
    if (groups.contains(8) && std::find(seen.layers.begin(), seen.layers.end(), groups[8]) == seen.layers.end()) {
      seen.layers.push_back(groups[8]);
    }
    if (kind == "POLYLINE" || kind == "SEQEND") continue;  // a 3D polyline's own point is no place
    const double x = Number(groups[10]), y = Number(groups[20]), z = Number(groups[30]);
    seen.box.Add(x, y, z);
    if (kind == "TEXT") {
      const double height = Number(groups[40]);
      seen.box.Add(x + 0.8 * height * static_cast<double>(ShownCharacters(groups[1])), y + height, z);
    }
    if (kind == "INSERT") {  // no library: every block is the placeholder, a circle of radius 0.5
      seen.box.Add(x - 0.5, y - 0.5, z);
      seen.box.Add(x + 0.5, y + 0.5, z);
    }
  }
  return seen;
}

/// The value of the first group `code` after the header variable or table entry `name`.
double ValueAfter(const std::vector<Pair>& pairs, std::string_view name, int code) {
  auto at = std::find_if(pairs.begin(), pairs.end(), [&](const Pair& pair) { return pair.value == name; });
  at = std::find_if(at, pairs.end(), [&](const Pair& pair) { return pair.code == code; });
  return Number(at->value);
}

/// The layer table: each name with its colour, in order.
std::vector<std::pair<std::string, int>> LayerTable(const std::vector<Pair>& pairs) {
  std::vector<std::pair<std::string, int>> layers;
  for (std::size_t at = 0; at + 1 < pairs.size(); ++at) {
    if (pairs[at].code == 0 && pairs[at].value == "LAYER") {
      layers.emplace_back(pairs[at + 1].value, static_cast<int>(Number(pairs[at + 3].value)));
    }
  }
  return layers;
}

/// The layer names as CAD programs compare them: Windows-1252 letters in capitals.
std::string Capitals(std::string name) {
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) c = char(byte - 0x20);
  }
  return name;
}

/// The table the layers of the entities should get: "0", then each of them once, the program's own in
/// their colours and the others in the twelve colours in turn.
std::vector<std::pair<std::string, int>> ExpectedLayerTable(const std::vector<std::string>& used) {
  const std::map<std::string, int> own = {{"PUNTOS", 7}, {"NUMEROS", 3}, {"COTAS", 4}, {"CODIGOS", 6}, {"CUADRO", 8}};
  constexpr std::array<int, 12> colours = {1, 2, 3, 4, 5, 6, 30, 40, 140, 200, 210, 220};
  std::vector<std::pair<std::string, int>> table = {{"0", 7}};
  std::size_t next = 0;
  for (const std::string& layer : used) {
    const bool known = std::any_of(table.begin(), table.end(), [&](const auto& entry) {
      return Capitals(entry.first) == Capitals(layer);
    });
    if (known) continue;
    if (own.contains(Capitals(layer))) {
      table.emplace_back(layer, own.at(Capitals(layer)));
    } else {
      table.emplace_back(layer, colours[next++ % colours.size()]);
    }
  }
  return table;
}

/// A random survey of every kind of section, its numbers, layers and block names in Windows-1252 or
/// UTF-8 (then with characters beyond ASCII, and one Windows-1252 lacks), with every row valid.
class RandomSurvey {
 public:
  /// Sections of up to `rows` rows: a few rows stay in one small stretch of the file, thousands cross
  /// stretches and what the reading holds in memory.
  RandomSurvey(RandomBits& random, bool utf8, int rows)
      : random_(random), utf8_(utf8), far_(random() % 2 ? 436000 : 0), rows_(rows) {}

  std::string Text() {
    std::string txt = "un levantamiento\r\n";
    const int sections = 1 + Below(16);  // past the twelfth colour at times
    for (int section = 0; section < sections; ++section) txt += Section();
    return txt;
  }

 private:
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }

  std::string Coordinate() {
    return FormatFixed3(far_ + static_cast<double>(Below(200000)) / 1000 - 100);
  }

  std::string Name(std::string_view stem) {
    static constexpr std::array<std::string_view, 4> kWindows1252 = {"", "\xD1", "\xE1", "a"};
    static constexpr std::array<std::string_view, 4> kUtf8 = {"", "\xC3\x91", "\xE2\x82\xAC", "\xE4\xB8\xAD"};
    return std::string(stem) + std::string((utf8_ ? kUtf8 : kWindows1252)[Below(4)]) + std::to_string(Below(3));
  }

  std::string NewNumber() {
    std::string number = Below(3) == 0 ? Name("P") : std::to_string(Below(100000));
    numbers_.push_back(number);
    return number;
  }

  std::string KnownNumber() { return numbers_[Below(numbers_.size())]; }

  /// No code at times, else one of a few, which name layers of their own or share one.
  std::string Code() {
    static constexpr std::array<std::string_view, 5> kCodes = {"", " ARB", " POZO", " arb", " TN"};
    return std::string(kCodes[Below(kCodes.size())]);
  }

  std::string PointRows() {
    std::string rows;
    for (int row = 1 + static_cast<int>(Below(rows_)); row > 0; --row) {
      rows += NewNumber() + " " + Coordinate() + " " + Coordinate() + " " + Coordinate() + Code() + "\r\n";
    }
    return rows;
  }

  std::string Section() {
    // Layer names that differ only in case are one layer.
    const std::string layer = Below(4) == 0 ? "puntos" : Name(Below(2) ? "CAPA" : "capa");
    switch (Below(numbers_.empty() ? 4 : 6)) {
      case 0:
        return "[PUNTO1]\r\n" + PointRows() + "[FIN]\r\n";
      case 1:
        return "[PUNTO2]\r\n" + layer + "\r\n" + PointRows() + "[FIN]\r\n";
      case 2:
        return "[LINEA1]\r\n" + layer + "\r\n" + PointRows() + "[FIN]\r\n";
      case 3: {
        std::string rows;
        for (int row = static_cast<int>(Below(rows_)); row > 0; --row) {
          rows += Name("B") + " " + Coordinate() + " " + Coordinate() + " " + Coordinate() + "\r\n";
        }
        return "[BLOQUE1]\r\n" + layer + "\r\n" + rows + "[FIN]\r\n";
      }
      case 4: {
        std::string rows;
        for (int row = static_cast<int>(Below(rows_)); row > 0; --row) rows += KnownNumber() + "\r\n";
        return "[LINEA2]\r\n" + layer + "\r\n" + rows + "[FIN]\r\n";
      }
      default: {
        std::string rows;
        for (int row = static_cast<int>(Below(3)); row > 0; --row) rows += KnownNumber() + " " + Name("B") + "\r\n";
        return "[BLOQUE2]\r\n" + layer + "\r\n" + rows + "[FIN]\r\n";
      }
    }
  }

  RandomBits& random_;
  bool utf8_;
  double far_;  // the survey lies around 0 or in UTM coordinates
  std::vector<std::string> numbers_;
  int rows_;
};

/// Random label, elevation decimals, text height and grid choices.
Settings RandomSettings(RandomBits& random) {
  return SettingsChosen([&](OptionChoices& c) {
    constexpr std::array<double, 3> kHeights = {0.5, 1, 2.5};
    c.textHeight = kHeights[random() % 3];
    c.punto1Elevations = random() % 2;
    c.punto1Numbers = random() % 2;
    c.punto2 = {random() % 2 == 0, random() % 2 == 0, static_cast<LabelKind>(random() % 4)};
    c.linea = {random() % 2 == 0, random() % 2 == 0, static_cast<LabelKind>(random() % 4)};
    c.codes.punto1Labels = random() % 2;
    c.codes.punto2Labels = random() % 2;
    c.codes.lineaLabels = random() % 2;
    c.codes.layerByCode = random() % 2;
    if (random() % 2) Grid(random() % 2 ? 10 : 50, static_cast<GridKind>(random() % 3), 1 + random() % 2)(c);
    c.elevationDecimals = static_cast<std::int32_t>(random() % (kMostElevationDecimals + 1));
  });
}

// Over random surveys in either character set and with random settings, codes among them, of small
// sections and of large ones, many of them alike: the header's extents are the
// box of what the entities hold (texts as their estimated boxes), the view is centred on them, and
// the layer table holds "0" and every layer the entities use, in order of first use, in its colour.
TEST(HeaderAndTables, TellWhatTheEntitiesHoldForRandomSurveys) {
  RandomBits random(20270102);
  for (int round = 0; round < 150; ++round) {
    const bool utf8 = round % 2 == 1;
    const std::string txt = RandomSurvey(random, utf8, round % 10 == 9 ? 6000 : 5).Text();
    Settings settings = RandomSettings(random);
    TempDir dir;
    RecordingMessages messages;
    const std::string dxf = dir.path("dibujo.dxf").string();
    ASSERT_EQ(ConvertTxtToDxf(dxf, dir.write("datos.txt", txt), settings, messages), ConversionOutcome::Completed)
        << txt;
    const std::vector<Pair> pairs = PairsOf(ReadBytes(dxf));
    const EntitiesSeen seen = SeeEntities(pairs);

    const std::array<std::string_view, 3> axes = {" 10", " 20", " 30"};
    for (int axis = 0; axis < 3; ++axis) {
      const int code = 10 * (axis + 1);
      EXPECT_NEAR(ValueAfter(pairs, "$EXTMIN", code), seen.box.low[axis], 1e-9) << axes[axis] << "\n" << txt;
      EXPECT_NEAR(ValueAfter(pairs, "$EXTMAX", code), seen.box.high[axis], 1e-9) << axes[axis] << "\n" << txt;
    }
    EXPECT_NEAR(ValueAfter(pairs, "*ACTIVE", 12), (seen.box.low[0] + seen.box.high[0]) / 2, 0.00051) << txt;
    EXPECT_NEAR(ValueAfter(pairs, "*ACTIVE", 22), (seen.box.low[1] + seen.box.high[1]) / 2, 0.00051) << txt;
    EXPECT_EQ(LayerTable(pairs), ExpectedLayerTable(seen.layers)) << txt;
    EXPECT_EQ(ValueAfter(pairs, "$TEXTSIZE", 40), settings.textHeight);
    EXPECT_EQ(ValueAfter(pairs, "$PDSIZE", 40), settings.textHeight / 2);
  }
}

}  // namespace
