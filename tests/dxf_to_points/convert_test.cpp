#include "dxf_to_points/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "model/fields.h"
#include "model/number_format.h"
#include "model/option_choices.h"
#include "tests/support/test_support.h"
#include "txt_to_dxf/convert.h"

namespace {

const std::string kBreak = "\n\r";

/// A point as a survey row gives it, its coordinates as the TXT and the drawing write them.
struct SurveyRow {
  std::string layer, number, x, y, z;
  auto operator<=>(const SurveyRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SurveyRow& row) {
  return out << '[' << row.layer << "] " << row.number << ' ' << row.x << ' ' << row.y << ' ' << row.z;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

/// A coordinate field of a TXT as the TXT to DXF conversion reads it.
double Coordinate(std::string_view field) {
  double value = 0;
  EXPECT_TRUE(ParseDecimal(field, value)) << field;
  return value;
}

/// The rows of the point sections of a survey; `punto2Numbered` false: the labels of "[PUNTO2]" show
/// no number, so that its points come back as the unnumbered ones do. A survey without sections is
/// one "[PUNTO1]" section of its rows in the initial columns, after its row of titles.
std::vector<SurveyRow> PointRows(const std::string& survey, bool punto2Numbered) {
  std::vector<SurveyRow> rows;
  std::vector<std::string> lines = Lines(survey);
  if (std::none_of(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("["); })) {
    lines.front() = "[PUNTO1]";  // the row of titles
  }
  int unnumbered = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool punto1 = lines[i].starts_with("[PUNTO1]");
    if (!punto1 && !lines[i].starts_with("[PUNTO2]")) continue;
    const std::string layer = punto1 ? "PUNTOS" : std::string(TrimTrailingBlanks(lines[++i]));
    for (++i; i < lines.size() && !lines[i].starts_with("[FIN]"); ++i) {
      if (IsBlankTxtRow(lines[i])) continue;
      const std::string number = punto1 || punto2Numbered ? std::string(NthField(lines[i], 0))
                                                          : "SN" + std::to_string(++unnumbered);
      rows.push_back({layer, number, FormatFixed3(Coordinate(NthField(lines[i], 1))),
                      FormatFixed3(Coordinate(NthField(lines[i], 2))),
                      FormatFixed3(Coordinate(NthField(lines[i], 3)))});
    }
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

/// The POINT entities of a drawing the TXT to DXF side wrote, as rows without numbers.
std::vector<SurveyRow> PointEntities(const std::string& drawing) {
  std::vector<SurveyRow> points;
  const std::vector<std::string> lines = Lines(drawing);
  bool inPoint = false;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] == "  0") {
      inPoint = lines[i + 1] == "POINT";
      if (inPoint) points.emplace_back();
      continue;
    }
    if (!inPoint) continue;
    SurveyRow& point = points.back();
    if (lines[i] == "  8") point.layer = lines[i + 1];
    if (lines[i] == " 10") point.x = lines[i + 1];
    if (lines[i] == " 20") point.y = lines[i + 1];
    if (lines[i] == " 30") point.z = lines[i + 1];
  }
  std::sort(points.begin(), points.end());
  return points;
}

/// A survey of points on a jittered lattice, in a "[PUNTO1]" section and two "[PUNTO2]" ones, numbered
/// as surveyors number them; a few at elevation 0.
std::string RandomSurvey(std::uint64_t seed) {
  RandomBits random(seed);
  const auto unit = [&] { return static_cast<double>(random() % 1000000) / 1000000; };
  const char* const headers[] = {"[PUNTO1]", "[PUNTO2]\r\nBORDE", "[PUNTO2]\r\nARBOL 2 "};
  const char* const prefixes[] = {"", "P", "00", "E-"};
  std::string survey;
  int place = 0;
  for (const char* header : headers) {
    survey += std::string(header) + "\r\n";
    const int rows = 20 + static_cast<int>(random() % 40);
    for (int row = 0; row < rows; ++row, ++place) {
      const double x = 345000 + (place % 17) * 25 + 6 * (unit() - 0.5);
      const double y = 4567000 + (place / 17) * 25 + 6 * (unit() - 0.5);
      const double z = random() % 10 == 0 ? 0 : 600 + 100 * (unit() - 0.5);
      survey += prefixes[random() % 4] + std::to_string(place + 1) + " " + FormatFixed3(x) + " " + FormatFixed3(y) +
                " " + FormatFixed3(z) + "\r\n";
    }
    survey += "[FIN]\r\n";
  }
  return survey;
}

struct LabelClass {
  const char* name;
  double textHeight;
  LabelKind punto2Kind;
};


class PointsRoundTrip : public testing::TestWithParam<std::tuple<std::string, LabelClass>> {};

std::string SurveyNamed(const std::string& name) {
  if (name.starts_with("random")) return RandomSurvey(std::stoull(name.substr(6)));
  const std::filesystem::path sample = std::filesystem::path(CORVANE_SOURCE_DIR) / "data" / name;
  return std::filesystem::exists(sample) ? ReadBytes(sample) : "";
}

// A survey drawn with its number and elevation labels comes back as its points, each with its number,
// its coordinates and its layer; and drawn again, it gives the same points.
TEST_P(PointsRoundTrip, GivesBackEveryPointWhereItWas) {
  const auto& [name, labels] = GetParam();
  const std::string survey = SurveyNamed(name);
  if (survey.empty()) GTEST_SKIP() << name << " is not here";
  TempDir dir;
  const std::string txt = dir.write("levantamiento.txt", survey);
  OptionChoices choices;
  choices.textHeight = labels.textHeight;
  choices.punto2.kind = labels.punto2Kind;
  // Line vertices are labelled as points are, and many lie on points: they share their class.
  choices.linea.kind = labels.punto2Kind;
  Settings settings = SettingsWithChoices(choices);
  RecordingMessages messages;
  const std::string dxf = dir.path("plano.dxf").string();
  ASSERT_EQ(ConvertTxtToDxf(dxf, txt, settings, messages), ConversionOutcome::Completed);
  const std::string points = dir.path("puntos.txt").string();
  ASSERT_EQ(ConvertDxfToPoints(dxf, points, PointsOptions{}, settings, messages), ConversionOutcome::Completed);

  std::vector<SurveyRow> pointsBack = PointRows(ReadBytes(points), true);
  EXPECT_EQ(pointsBack, PointRows(survey, labels.punto2Kind != LabelKind::Layer));

  const std::string again = dir.path("otra_vez.dxf").string();
  ASSERT_EQ(ConvertTxtToDxf(again, points, settings, messages), ConversionOutcome::Completed);
  EXPECT_EQ(PointEntities(ReadBytes(again)), PointEntities(ReadBytes(dxf)));
}

INSTANTIATE_TEST_SUITE_P(
    SurveysAndLabels, PointsRoundTrip,
    testing::Combine(testing::Values("MUESTRA1.TXT", "MUESTRA2.TXT", "CAMPO.TXT", "random1", "random2", "random3"),
                     testing::Values(LabelClass{"NumeroCapa", 1, LabelKind::NumberLayer},
                                     LabelClass{"Numero", 0.5, LabelKind::Number},
                                     LabelClass{"NumeroMasCapa", 2.5, LabelKind::NumberAndLayer},
                                     LabelClass{"Capa", 1, LabelKind::Layer})),
    [](const testing::TestParamInfo<std::tuple<std::string, LabelClass>>& info) {
      std::string survey = std::get<0>(info.param);
      survey.erase(std::remove(survey.begin(), survey.end(), '.'), survey.end());
      return survey + "_" + std::get<1>(info.param).name;
    });

struct GoldenCase {
  const char* name;
  std::vector<std::string> blockLayers;
  std::string summary;  // what follows the two sizes
};

class PointsGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(PointsGolden, WritesTheExpectedSurveyAndSummary) {
  const GoldenCase& golden = GetParam();
  TempDir dir;
  const std::string dxf = TestData("dxf_to_points/" + std::string(golden.name) + ".dxf").string();
  const std::string expected = ReadBytes(TestData("dxf_to_points/" + std::string(golden.name) + ".txt"));
  PointsOptions options;
  options.blockLayers = golden.blockLayers;
  RecordingMessages messages;

  EXPECT_EQ(ConvertDxfToPoints(dxf, dir.path("puntos.txt").string(), options, StartUpSettings(), messages),
            ConversionOutcome::Completed);

  EXPECT_EQ(ReadBytes(dir.path("puntos.txt")), expected);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "TRANSFORMACIÓN FINALIZADA");
  EXPECT_EQ(messages.messages[0].text, "El fichero TXT tiene  " + std::to_string(expected.size()) + " bytes" + kBreak +
                                           "El fichero DXF tiene  " + std::to_string(ReadBytes(dxf).size()) + " bytes" +
                                           kBreak + kBreak + kBreak + golden.summary);
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, PointsGolden,
    testing::Values(
        // Labels as TEXT, as a top-left MTEXT, turned a quarter turn; a block on a layer of points, one
        // elsewhere; an unlabelled point and a stray number.
        GoldenCase{"labelled_by_hand", {"ARBOLES"},
                   "Se han encontrado" + kBreak + " 3 puntos en la capa PUNTOS" + kBreak +
                       " 1 puntos en la capa ARBOLES" + kBreak + " 3 números tomados de textos" + kBreak +
                       " 1 cotas tomadas de textos" + kBreak + " 1 puntos sin número" + kBreak +
                       " 1 textos de número o cota sin usar" + kBreak + " 2 entidades no transformadas: INSERT, LINE"},
        GoldenCase{"no_points", {},
                   "El dibujo no tiene puntos" + kBreak + " 0 números tomados de textos" + kBreak +
                       " 0 cotas tomadas de textos" + kBreak + " 0 puntos sin número" + kBreak +
                       " 1 textos de número o cota sin usar" + kBreak + " 1 entidades no transformadas: LINE"},
        // A drawing of UTF-8 strings: the survey is in Windows-1252, what it cannot hold escaped.
        GoldenCase{"utf8_names", {},
                   "Se han encontrado" + kBreak + " 2 puntos en la capa ÁRBOL" + kBreak +
                       " 2 números tomados de textos" + kBreak + " 0 cotas tomadas de textos" + kBreak +
                       " 0 puntos sin número" + kBreak + " 0 textos de número o cota sin usar"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

TEST(ConvertDxfToPoints, LayersAreNamedAsTyped) {
  TempDir dir;
  PointsOptions options;
  options.labels.numbers = {{"ÁRBOL  "}, false};
  options.labels.elevations = {{}, false};
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToPoints(TestData("dxf_to_points/utf8_names.dxf").string(), dir.path("p.txt").string(),
                               options, StartUpSettings(), messages),
            ConversionOutcome::Completed);
  EXPECT_EQ(ReadBytes(dir.path("p.txt")), ReadBytes(TestData("dxf_to_points/utf8_names.txt")));
}

TEST(ConvertDxfToPoints, AMissingDrawingIsReportedUnderItsTitleAndLeavesTheSurveyAsItWas) {
  TempDir dir;
  const std::string txt = dir.write("puntos.txt", "el trabajo de ayer\r\n");
  const std::string dxf = dir.path("no_esta.dxf").string();
  RecordingMessages messages(MessageAnswer::Yes);
  EXPECT_EQ(ConvertDxfToPoints(dxf, txt, PointsOptions{}, StartUpSettings(), messages), ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[1].title, "ERROR EN DXF->PUNTOS");
  EXPECT_TRUE(messages.messages[1].text.ends_with("\n\rFichero: " + dxf)) << messages.messages[1].text;
  EXPECT_EQ(ReadBytes(txt), "el trabajo de ayer\r\n");
  EXPECT_FALSE(messages.busy);
}

TEST(ConvertDxfToPoints, ADrawingNotOfTextStopsWithoutWriting) {
  TempDir dir;
  const std::string dxf = dir.write("plano.dxf", "AutoCAD Binary DXF\r\n\x1a");
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToPoints(dxf, dir.path("puntos.txt").string(), PointsOptions{}, StartUpSettings(), messages),
            ConversionOutcome::Stopped);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "IMPOSIBLE CONTINUAR");
  EXPECT_EQ(messages.messages[0].text, "El fichero no es un dibujo DXF de texto:\n\r" + dxf);
  EXPECT_FALSE(std::filesystem::exists(dir.path("puntos.txt")));
}

}  // namespace
