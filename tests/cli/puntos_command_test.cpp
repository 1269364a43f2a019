/*
 * Checks the puntos command, which extracts a survey of numbered points from a DXF drawing. All
 * cases but the missing file, the help and the bad command lines read the same hand-labelled
 * drawing, so the differences in the survey come from the options alone. Each run is judged by its
 * status, a fragment of each stream and the exact survey text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

struct CliCase {
  std::string name;
  // "DXF" stands for the drawing labelled by hand, "TXT" for the survey written
  std::vector<std::string> arguments;
  int status;
  std::string stdoutPart;
  std::string stderrPart;
  // Compared in full in every case; "" is for runs that write no survey, because ReadBytes then
  // returns an empty text.
  std::string survey;  // what the TXT holds afterwards
};

class PuntosCommand : public testing::TestWithParam<CliCase> {};

TEST_P(PuntosCommand, ExitsWithItsStatus) {
  const CliCase& run = GetParam();
  TempDir dir;
  std::vector<std::string> arguments = {"puntos"};
  for (const std::string& argument : run.arguments) {
    if (argument == "DXF") {
      arguments.push_back(TestData("dxf_to_points/labelled_by_hand.dxf").string());
    } else if (argument == "TXT") {
      arguments.push_back(dir.path("puntos.txt").string());
    } else {
      arguments.push_back(argument);
    }
  }

  const CliRun result = RunCli(dir, arguments);

  EXPECT_EQ(result.status, run.status);
  EXPECT_NE(result.out.find(run.stdoutPart), std::string::npos) << result.out;
  EXPECT_NE(result.err.find(run.stderrPart), std::string::npos) << result.err;
  EXPECT_EQ(ReadBytes(dir.path("puntos.txt")), run.survey);
}

// Read while globals are initialised, before main runs, so that the table below can use it as an
// expected value.
const std::string kByHand = ReadBytes(TestData("dxf_to_points/labelled_by_hand.txt"));
// The line break and the space pin the figure to the start of its line, so a count of 11 would not
// match.
const std::string kBlocksAsPoints = "\n 1 puntos en la capa ARBOLES\n";

// Points without a number are called SN1, SN2 and so on in the order they are written. With the
// initial layers the survey has 7, 8 and SN1; once OTRA replaces the number layers no number is
// found, and the same three points become SN1, SN2 and SN3 while their heights stay.
INSTANTIATE_TEST_SUITE_P(
    Runs, PuntosCommand,
    testing::Values(
        CliCase{"BlocksOfTheLayersGiven", {"DXF", "TXT", "--capas-bloque=ARBOLES"}, 0, kBlocksAsPoints, "", kByHand},
        CliCase{"NoBlocksInitially", {"DXF", "TXT"}, 0, "\n 3 entidades no transformadas: INSERT, LINE", "",
                CrLfLines({"[PUNTO2]", "PUNTOS", "7 100.000 200.000 12.500", "8 120.000 200.000 3.250",
                           "SN1 160.000 200.000 0.000", "[FIN]"})},
        CliCase{"NumberLayersReplaceTheInitialOnes",
                {"DXF", "TXT", "--capa-numeros", "OTRA", "--capa-cotas=COTAS"},
                0,
                "\n 3 puntos sin número\n 0 textos de número o cota sin usar",
                "",
                CrLfLines({"[PUNTO2]", "PUNTOS", "SN1 100.000 200.000 12.500", "SN2 120.000 200.000 3.250",
                           "SN3 160.000 200.000 0.000", "[FIN]"})},
        CliCase{"ARadiusTooSmallForTheTurnedLabel",
                {"DXF", "TXT", "--radio=0,001"},
                0,
                "\n 1 puntos sin número\n",
                "",
                CrLfLines({"[PUNTO2]", "PUNTOS", "7 100.000 200.000 12.500", "8 120.000 200.000 3.250",
                           "SN1 160.000 200.000 0.000", "[FIN]"})},
        CliCase{"RadiusNotANumber", {"DXF", "TXT", "--radio=dos"}, 2, "",
                "--radio necesita un número mayor que 0 (con coma o punto decimal), no \"dos\"", ""},
        CliCase{"EmptyLayerList", {"DXF", "TXT", "--capa-cotas=A,"}, 2, "",
                "--capa-cotas necesita una lista de capas separadas por comas", ""},
        CliCase{"NamesTheWrongWayRound", {"DXF", "puntos.DXF"}, 2, "", "los nombres parecen estar al revés", ""},
        CliCase{"Help", {"--help"}, 0, "  corvane-cli puntos ENTRADA.DXF SALIDA.TXT [opciones]\n", "", ""},
        CliCase{"MissingDrawing", {"falta.dxf", "TXT"}, 1, "", "ERROR EN DXF->PUNTOS\nERROR  53: ", ""}),
    [](const testing::TestParamInfo<CliCase>& info) { return info.param.name; });

}  // namespace
