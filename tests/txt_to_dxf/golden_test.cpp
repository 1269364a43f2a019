#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"

namespace {

struct GoldenCase {
  std::string name;
  std::string fixture;
  SlotValues values;
  double textHeight = 1.0;
};

SlotValues Join(SlotValues first, const SlotValues& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

const SlotValues kNoPunto1Labels = {{Punto1ElevationLabels, 0}, {Punto1NumberLabels, 0}};
const SlotValues kNoLabelsAtAll = {{Punto1ElevationLabels, 0},
                                   {Punto1NumberLabels, 0},
                                   {LineaElevationLabels, 0},
                                   {LineaIdLabels, 0}};

SlotValues Grid(int interval, int type, int textSize) {
  return Join(kNoPunto1Labels, {{GridBoxState, 1}, {DrawGrid, 1}, {GridInterval, interval}, {GridType, type},
                                {GridTextSize, textSize}});
}

class GoldenDxfTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenDxfTest, WritesTheExpectedBytes) {
  const GoldenCase& c = GetParam();
  TempDir dir;
  Settings settings = SettingsWith(c.values, c.textHeight);
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  EXPECT_EQ(ConvertTxtToDxf(dxf, TestData("txt_to_dxf/" + c.fixture).string(), settings, messages),
            ConversionOutcome::Completed);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "TRANSFORMACIÓN FINALIZADA");
  EXPECT_EQ(ReadBytes(dxf), ReadBytes(TestData("txt_to_dxf/" + c.name + ".dxf")));
  EXPECT_FALSE(messages.busy);
  EXPECT_EQ(messages.busyCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, GoldenDxfTest,
    testing::Values(
        GoldenCase{"headers", "headers.txt", {}},
        GoldenCase{"no_sections", "no_sections.txt", {}},
        GoldenCase{"mixed_line_ends", "mixed_line_ends.txt", {{Punto1ElevationLabels, 0}}},
        GoldenCase{"punto1_both_labels", "punto1_rows.txt", {}},
        GoldenCase{"punto1_numbers_only", "punto1_rows.txt", {{Punto1ElevationLabels, 0}}},
        GoldenCase{"punto1_elevations_only", "punto1_rows.txt", {{Punto1NumberLabels, 0}}, 2.5},
        GoldenCase{"punto1_no_labels", "punto1_rows.txt", kNoPunto1Labels},
        GoldenCase{"punto2_number_layer", "punto2_layers.txt", {}},
        GoldenCase{"punto2_layer", "punto2_layers.txt", SelectedOption(Punto2IdIsLayer, 0)},
        GoldenCase{"punto2_number", "punto2_layers.txt",
                   Join(SelectedOption(Punto2IdIsLayer, 1), {{Punto2ElevationLabels, 0}}), 0.5},
        GoldenCase{"punto2_number_and_layer", "punto2_layers.txt", SelectedOption(Punto2IdIsLayer, 3)},
        GoldenCase{"punto2_no_labels", "punto2_layers.txt",
                   Join(SelectedOption(Punto2IdIsLayer, 1), {{Punto2ElevationLabels, 0}, {Punto2IdLabels, 0}})},
        GoldenCase{"lines_number_layer", "lines.txt", kNoPunto1Labels},
        GoldenCase{"lines_layer", "lines.txt",
                   Join(Join(SelectedOption(LineaIdIsLayer, 0), kNoPunto1Labels), {{LineaElevationLabels, 0}})},
        GoldenCase{"lines_number", "lines.txt", Join(SelectedOption(LineaIdIsLayer, 1), kNoPunto1Labels)},
        GoldenCase{"lines_number_and_layer", "lines.txt", Join(SelectedOption(LineaIdIsLayer, 3), kNoPunto1Labels)},
        GoldenCase{"lines_no_labels", "lines.txt", Join(SelectedOption(LineaIdIsLayer, 1), kNoLabelsAtAll)},
        GoldenCase{"blocks", "blocks.txt", kNoLabelsAtAll}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Grids, GoldenDxfTest,
    testing::Values(GoldenCase{"grid_crosses", "grid_points.txt", Grid(10, 0, 1), 0.5},
                    GoldenCase{"grid_mesh", "grid_points.txt", Grid(10, 1, 2)},
                    GoldenCase{"grid_none", "grid_points.txt", Grid(10, 2, 1)},
                    GoldenCase{"grid_without_points", "no_sections.txt",
                               {{GridBoxState, 1}, {DrawGrid, 1}, {GridInterval, 100}, {GridType, 0}, {GridTextSize, 1}}}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

struct SummaryCase {
  std::string name;
  std::string fixture;
  SlotValues values;
  std::string text;
};

class SummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryTest, ReportsSizesAndCounters) {
  TempDir dir;
  Settings settings = SettingsWith(GetParam().values);
  RecordingMessages messages;
  ConvertTxtToDxf(dir.path("salida.dxf").string(), TestData("txt_to_dxf/" + GetParam().fixture).string(), settings,
                  messages);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "TRANSFORMACIÓN FINALIZADA");
  EXPECT_EQ(messages.messages[0].text, GetParam().text);
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SummaryTest,
    testing::Values(
        SummaryCase{"without_grid", "lines.txt", kNoPunto1Labels,
                    "El fichero TXT tiene  226 bytes\n\rEl fichero DXF tiene  2413 bytes\n\r\n\r\n\r"
                    "Se han detectado y tranformado\n\r\n\r 3 Entidades de [PUNTO1]\n\r 0 Entidades de [PUNTO2]\n\r"
                    " 3 Entidades de [LINEA1]\n\r 2 Entidades de [LINEA2]\n\r 0 Entidades de [BLOQUE1]\n\r"
                    " 0 Entidades de [BLOQUE2]\n\r"},
        SummaryCase{"with_grid", "grid_points.txt", Grid(10, 2, 1),
                    "El fichero TXT tiene  37 bytes\n\rEl fichero DXF tiene  5782 bytes\n\r\n\r\n\r"
                    "Se han detectado y tranformado\n\r\n\r 2 Entidades de [PUNTO1]\n\r 0 Entidades de [PUNTO2]\n\r"
                    " 0 Entidades de [LINEA1]\n\r 0 Entidades de [LINEA2]\n\r 0 Entidades de [BLOQUE1]\n\r"
                    " 0 Entidades de [BLOQUE2]\n\r\n\rSe ha dibujado la cuadrícula de coordenadas"},
        SummaryCase{"blocks_counted_by_row", "blocks.txt", kNoLabelsAtAll,
                    "El fichero TXT tiene  225 bytes\n\rEl fichero DXF tiene  695 bytes\n\r\n\r\n\r"
                    "Se han detectado y tranformado\n\r\n\r 1 Entidades de [PUNTO1]\n\r 0 Entidades de [PUNTO2]\n\r"
                    " 1 Entidades de [LINEA1]\n\r 0 Entidades de [LINEA2]\n\r 2 Entidades de [BLOQUE1]\n\r"
                    " 3 Entidades de [BLOQUE2]\n\r"}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return info.param.name; });

}  // namespace
