/*
 * Checks how a drawing's texts are matched to its points as number and elevation labels. Small
 * drawings laid down by hand state the expected text of each point, and their labels are put in
 * place by the label placement functions, turned or shifted where the case needs it. Crowded
 * random drawings are compared with a slow pairing that sorts every candidate pair. Two further
 * tests cover the reading of a single text, as the number shown in a row and as an elevation.
 */
#include "dxf_to_points/label_pairing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/label_places.h"
#include "tests/support/test_support.h"

namespace {

constexpr std::uint32_t kNone = PointLabels::kNone;

/// A drawing's points and texts, laid down by hand.
struct Sketch {
  DrawingPoints drawing;

  Sketch& Point(const std::string& layer, double x, double y, double z = 0) {
    drawing.points.push_back({drawing.layers.IndexOf(layer), x, y, z});
    return *this;
  }
  Sketch& Text(const std::string& layer, double x, double y, const std::string& text, double height = 1,
               double rotation = 0) {
    // The bytes go in before the record, because the size stored with it is where this text ends:
    // after "A" and then "12" the stored ends are 1 and 3.
    drawing.textBytes += text;
    drawing.texts.push_back({drawing.layers.IndexOf(layer), {x, y}, height, rotation, drawing.textBytes.size()});
    return *this;
  }
  /// A text where the label placement puts a point's number label (single, or upper of two), turned
  /// about the point by `rotation` degrees and moved by (dx, dy).
  Sketch& NumberLabel(const std::string& layer, double x0, double y0, const std::string& text, double height = 1,
                      double rotation = 0, double dx = 0, double dy = 0, bool upper = false) {
    // The place is worked out for a point at the origin, since the turn must be applied to the
    // offset from the point before the point's own position is added.
    const double y = upper ? UpperLabelY(0, height) : SingleLabelY(0, height);
    return Turned(layer, x0, y0, LabelX(0, height), y, text, height, rotation, dx, dy);
  }
  Sketch& ElevationLabel(const std::string& layer, double x0, double y0, const std::string& text, double height = 1,
                         double rotation = 0, double dx = 0, double dy = 0) {
    return Turned(layer, x0, y0, LabelX(0, height), ElevationLabelY(0, height), text, height, rotation, dx, dy);
  }

 private:
  Sketch& Turned(const std::string& layer, double x0, double y0, double ox, double oy, const std::string& text,
                 double height, double rotation, double dx, double dy) {
    // The offset turns counterclockwise and the shift is added afterwards, so dx and dy follow the
    // drawing's axes whatever the turn. At 90 degrees an offset (ox, oy) becomes (-oy, ox).
    const double radians = rotation * std::numbers::pi / 180;
    const double x = x0 + std::cos(radians) * ox - std::sin(radians) * oy + dx;
    const double y = y0 + std::sin(radians) * ox + std::cos(radians) * oy + dy;
    return Text(layer, x, y, text, height, rotation);
  }
};

/// The number and elevation texts of each point, as indexes of texts.
struct Expected {
  // Both lists have one entry per point, in the order the points were added. An entry counts the
  // sketch's texts from 0, or is kNone where the point gets no label of that role.
  std::vector<std::uint32_t> number;
  std::vector<std::uint32_t> elevation;
};

struct PairingCase {
  const char* name;
  Sketch sketch;
  Expected expected;
  // Last and with a default, so that a case with nothing special to ask leaves it out.
  PairingOptions options{};
};

std::vector<PairingCase> PairingCases() {
  PairingOptions draughtsman;
  // The false turns off the point's own layer as a source of labels, leaving just the named one.
  draughtsman.numbers = {{"NUM"}, false};
  draughtsman.elevations = {{"COTA"}, false};
  PairingOptions tight;
  tight.radius = 0.1;
  // In the first case the texts of the second point are added first, so the lists read {2, 0} and
  // {3, 1}. In the case of "far" and "near", "far" is earlier in the file and 1.1 from both
  // points' places, but "near" is 0.3 from the first point's and takes it, leaving "far" to the
  // second. With height 2 the initial reach is 4, so a shift of 3.9 is in and one of 4.1 is out.
  return {
      {"each point takes the labels at its places",
       Sketch().Point("PUNTOS", 0, 0).Point("PUNTOS", 10, 0)
           .NumberLabel("NUMEROS", 10, 0, "2").ElevationLabel("COTAS", 10, 0, "5.5")
           .NumberLabel("NUMEROS", 0, 0, "1").ElevationLabel("COTAS", 0, 0, "4.5"),
       {{2, 0}, {3, 1}}},
      {"points sharing a place take the labels in file order",
       Sketch().Point("PUNTOS", 3, 3).Point("PUNTOS", 3, 3)
           .NumberLabel("NUMEROS", 3, 3, "A").NumberLabel("NUMEROS", 3, 3, "B"),
       {{0, 1}, {kNone, kNone}}},
      {"of two labels equally near the earlier wins, the other is left",
       Sketch().Point("PUNTOS", 0, 0)
           .NumberLabel("NUMEROS", 0, 0, "A", 1, 0, 0.2, 0).NumberLabel("NUMEROS", 0, 0, "B", 1, 0, -0.2, 0),
       {{0}, {kNone}}},
      {"a nearer text takes the label a farther one asked for first",
       Sketch().Point("PUNTOS", 0, 0).Point("PUNTOS", 2.2, 0)
           .NumberLabel("NUMEROS", 0, 0, "far", 1, 0, 1.1, 0).NumberLabel("NUMEROS", 0, 0, "near", 1, 0, 0.3, 0),
       {{1, 0}, {kNone, kNone}}},
      {"a label turned about its point is found where the turn puts it",
       Sketch().Point("PUNTOS", 0, 0).Point("PUNTOS", 0, 1.3)
           .NumberLabel("NUMEROS", 0, 0, "7", 1, 90).ElevationLabel("COTAS", 0, 0, "8", 1, 90),
       {{0, kNone}, {1, kNone}}},
      {"a number below its point is its elevation, and a second copy of it no number",
       Sketch().Point("P", 0, 0).ElevationLabel("P", 0, 0, "5.5").ElevationLabel("P", 0, 0, "5.5"),
       {{kNone}, {0}}},
      {"a number on no elevation layer is a number wherever it lies",
       Sketch().Point("PUNTOS", 0, 0).ElevationLabel("NUMEROS", 0, 0, "5"), {{0}, {kNone}}},
      {"the upper label of the two-label form is a number too",
       Sketch().Point("P", 0, 0).NumberLabel("P", 0, 0, "P").NumberLabel("P", 0, 0, "12", 1, 0, 0, 0, true),
       {{1}, {kNone}}},
      {"a number-layer label gives its number, not the layer",
       Sketch().Point("CAPA", 0, 0).NumberLabel("CAPA", 0, 0, "7 CAPA"), {{0}, {kNone}}},
      {"within two heights of the place, and not beyond",
       Sketch().Point("PUNTOS", 0, 0).Point("PUNTOS", 100, 0)
           .NumberLabel("NUMEROS", 0, 0, "in", 2, 0, 3.9, 0).NumberLabel("NUMEROS", 100, 0, "out", 2, 0, 4.1, 0),
       {{0, kNone}, {kNone, kNone}}},
      {"a given radius holds for every height",
       Sketch().Point("PUNTOS", 0, 0).Point("PUNTOS", 100, 0)
           .NumberLabel("NUMEROS", 0, 0, "in", 5, 0, 0.09, 0).NumberLabel("NUMEROS", 100, 0, "out", 5, 0, 0.11, 0),
       {{0, kNone}, {kNone, kNone}}, tight},
      {"texts of other layers, and elevations that are no numbers, label nothing",
       Sketch().Point("PUNTOS", 0, 0).NumberLabel("EJES", 0, 0, "1").ElevationLabel("COTAS", 0, 0, "alta"),
       {{kNone}, {kNone}}},
      {"a text on the point's own layer labels it; a text that is one field of nothing does not",
       Sketch().Point("P", 0, 0).Point("P", 10, 0).NumberLabel("P", 0, 0, "3").NumberLabel("P", 10, 0, " ; "),
       {{0, kNone}, {kNone, kNone}}},
      {"named layers replace the initial ones and the point's own",
       Sketch().Point("PUNTOS", 0, 0).Point("PUNTOS", 10, 0)
           .NumberLabel("NUMEROS", 0, 0, "1").NumberLabel("PUNTOS", 0, 0, "2")
           .NumberLabel("NUM", 10, 0, "3").ElevationLabel("COTA", 10, 0, "4"),
       {{kNone, 2}, {kNone, 3}}, draughtsman},
  };
}

class Pairing : public testing::TestWithParam<PairingCase> {};

TEST_P(Pairing, TakesTheNearestPairsFirst) {
  const PairingCase& pairing = GetParam();
  const PointLabels labels = PairLabels(pairing.sketch.drawing, pairing.options);
  EXPECT_EQ(labels.number, pairing.expected.number);
  EXPECT_EQ(labels.elevation, pairing.expected.elevation);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pairing, testing::ValuesIn(PairingCases()),
                         [](const testing::TestParamInfo<PairingCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // case's sentence is rewritten with underscores. Two sentences that
                           // differ just in punctuation would end up with one name.
                           std::string name = info.param.name;
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

struct ShownNumberCase {
  const char* text;
  const char* layer;
  std::optional<std::string> row;  // as the row writes it
};

TEST(ShownNumber, IsTheTextAsOneFieldOfARow) {
  // A trailing layer name is dropped when a blank parts it from the number: "7 CAPA" gives 7,
  // while "7CAPA" stays whole. Inside the text a run of separators becomes one underscore. The
  // last literal is split in two because \xD11 would be read as one longer hexadecimal escape.
  const ShownNumberCase cases[] = {
      {"12", "P", "12"},           {"  0012 \t", "P", "0012"}, {"P 7", "X", "P_7"},     {"a;b\bc  d", "X", "a_b_c_d"},
      {"7 CAPA", "CAPA", "7"},     {"7  CAPA", "CAPA", "7"},   {"CAPA", "CAPA", {}},    {"7CAPA", "CAPA", "7CAPA"},
      {"[FIN]", "P", {}},          {"[FIN] 3", "P", {}},       {" [FIN]", "P", {}},     {"", "P", {}},
      {";", "P", {}},              {"N\xD1" "1", "P", "N\xD1" "1"},
  };
  for (const ShownNumberCase& c : cases) {
    const std::optional<std::string_view> shown = ShownNumber(c.text, c.layer);
    // RowNumber is called just when there is a number to write, so an empty row here means that
    // the text shows none.
    const std::optional<std::string> row = shown ? std::optional(RowNumber(*shown)) : std::nullopt;
    EXPECT_EQ(row, c.row) << '"' << c.text << "\" on " << c.layer;
  }
}

TEST(LabelElevation, IsANumberThatIsAllOfTheText) {
  EXPECT_EQ(LabelElevation("653.105"), 653.105);
  // A comma serves as the decimal sign, and blanks around the number are passed over.
  EXPECT_EQ(LabelElevation(" -0,5 "), -0.5);
  EXPECT_EQ(LabelElevation("12"), 12.0);
  EXPECT_EQ(LabelElevation("12 m"), std::nullopt);
  EXPECT_EQ(LabelElevation("P12"), std::nullopt);
  EXPECT_EQ(LabelElevation(""), std::nullopt);
}

/// The pairing as the rule states it, by brute force: every pair of a text and a point's label
/// within reach, sorted, taken nearest first.
PointLabels PairedByBruteForce(const DrawingPoints& drawing, const PairingOptions& options) {
  struct Pair {
    double distance;
    std::uint32_t text, point;
    int role;
    // Equal distances fall to the earlier text, then to the earlier point, then to the number
    // role, 0, before the elevation role, 1. No two candidates share both text and point, so the
    // result does not depend on how the sort treats equals.
    bool operator<(const Pair& other) const {
      return std::tie(distance, text, point, role) < std::tie(other.distance, other.text, other.point, other.role);
    }
  };
  // Named layers are compared by name and the point's own layer by its number; either match is
  // enough.
  const auto onLayers = [&](const LabelLayers& layers, std::uint32_t textLayer, std::uint32_t pointLayer) {
    const std::string& name = drawing.layers.Name(textLayer);
    return std::find(layers.names.begin(), layers.names.end(), name) != layers.names.end() ||
           (layers.ownLayer && textLayer == pointLayer);
  };
  std::vector<Pair> pairs;
  for (std::uint32_t t = 0; t < drawing.texts.size(); ++t) {
    const DrawnText& text = drawing.texts[t];
    const double h = text.height;
    const double radius = options.radius.value_or(2 * h);
    const double c = std::cos(text.rotation * std::numbers::pi / 180);
    const double s = std::sin(text.rotation * std::numbers::pi / 180);
    for (std::uint32_t p = 0; p < drawing.points.size(); ++p) {
      const DrawnPoint& point = drawing.points[p];
      // The label's offset turns with the text about the point. The distance from that place to
      // the text stays squared, since neither the order nor the limit needs the root.
      const auto distanceTo = [&](double ox, double oy) {
        return std::pow(point.x + c * ox - s * oy - text.at.x, 2) + std::pow(point.y + s * ox + c * oy - text.at.y, 2);
      };
      // A text and a point give one candidate at most, in the role whose place is nearer. The
      // strict comparison further down keeps the number role on a tie.
      std::optional<Pair> nearest;
      if (onLayers(options.numbers, text.layer, point.layer) &&
          ShownNumber(drawing.TextOf(t), drawing.layers.Name(point.layer))) {
        // A number may stand alone or above an elevation, so the nearer of its two places counts.
        const double d = std::min(distanceTo(LabelX(0, h), SingleLabelY(0, h)), distanceTo(LabelX(0, h), UpperLabelY(0, h)));
        // Both sides are squared, and a text exactly at the radius is still within reach.
        if (d <= radius * radius) nearest = Pair{d, t, p, 0};
      }
      if (onLayers(options.elevations, text.layer, point.layer) && LabelElevation(drawing.TextOf(t))) {
        const double d = distanceTo(LabelX(0, h), ElevationLabelY(0, h));
        if (d <= radius * radius && (!nearest || d < nearest->distance)) nearest = Pair{d, t, p, 1};
      }
      if (nearest) pairs.push_back(*nearest);
    }
  }
  std::sort(pairs.begin(), pairs.end());
  PointLabels labels;
  labels.number.assign(drawing.points.size(), kNone);
  labels.elevation.assign(drawing.points.size(), kNone);
  std::vector<bool> used(drawing.texts.size());
  // A pair is dropped when its text is already used or its point already has a label of that role.
  // A text that loses one point is not lost: its farther pairs come later and may still find a
  // free slot.
  for (const Pair& pair : pairs) {
    std::uint32_t& slot = pair.role == 0 ? labels.number[pair.point] : labels.elevation[pair.point];
    if (used[pair.text] || slot != kNone) continue;
    slot = pair.text;
    used[pair.text] = true;
  }
  return labels;
}

// Crowded drawings, where labels reach several points and points share labels' places: the search
// around each text and the taking of slots give what sorting every pair gives.
TEST(Pairing, IsThePairingOfTheNearestPairsFirstOnCrowdedRandomDrawings) {
  RandomBits random(280028);
  // Gives multiples of a millionth from 0 to 0.999999, so multiplying by 5 and taking the floor
  // gives 0 to 4.
  const auto unit = [&] { return static_cast<double>(random() % 1000000) / 1000000; };
  const std::string layers[] = {"NUMEROS", "COTAS", "P1", "P2"};
  const std::string texts[] = {"1", "2.5", "P1", "7 P2", "x", "-3,25", " ", "12"};
  for (int round = 0; round < 40; ++round) {
    Sketch sketch;
    // The side runs from 4 to just under 24, so the same 60 points and 120 texts are tightly
    // packed in some rounds and looser in others.
    const double side = 4 + 20 * unit();
    for (int p = 0; p < 60; ++p) {
      // Some points on a coarse lattice, so that some share a place and some distances tie.
      const bool onLattice = random() % 3 == 0;
      // Lattice coordinates are whole numbers from 0 to 4 whatever the side, so about twenty
      // points fall on 25 places.
      const double x = onLattice ? std::floor(unit() * 5) : unit() * side;
      const double y = onLattice ? std::floor(unit() * 5) : unit() * side;
      sketch.Point(layers[2 + random() % 2], x, y, random() % 2 ? 0 : 100 * unit());
    }
    for (int t = 0; t < 120; ++t) {
      // About half the texts are level. The others turn by a multiple of 45 degrees, and about one
      // in four of those by a fraction of a degree more.
      const double rotation = random() % 2 ? 0 : std::floor(unit() * 8) * 45 + (random() % 4 == 0 ? unit() : 0);
      sketch.Text(layers[random() % 4], unit() * side, unit() * side, texts[random() % 8], 0.5 + 2 * unit(), rotation);
    }
    PairingOptions options;
    // Rounds 1, 5, 9 and so on give a radius below 3, rounds 2, 6, 10 and so on take numbers from
    // layer P1 alone, and the others keep the initial options.
    if (round % 4 == 1) options.radius = 3 * unit();
    if (round % 4 == 2) options.numbers = {{"P1"}, false};
    const PointLabels labels = PairLabels(sketch.drawing, options);
    const PointLabels expected = PairedByBruteForce(sketch.drawing, options);
    ASSERT_EQ(labels.number, expected.number) << "round " << round;
    ASSERT_EQ(labels.elevation, expected.elevation) << "round " << round;
  }
}

}  // namespace
