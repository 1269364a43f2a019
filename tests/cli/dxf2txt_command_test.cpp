/*
 * Checks the dxf2txt command, which turns a DXF drawing into a text listing, by running it through
 * RunCli in a fresh folder. In the first suite each case says whether the output must equal the
 * stored listing or stay as it was, and each run also verifies that the drawing is untouched. A
 * second, smaller suite sends the listing through names of an already open descriptor, where the
 * log's earlier content must survive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

const std::string kOldListing = "listado anterior\r\n";

struct CliCase {
  std::string name;
  // "DXF", "TXT", "OLD" (an existing TXT), "SAME" (the DXF by another name), "MISSING" and "BINARY" (a binary
  // DXF) stand for files of the test
  std::vector<std::string> arguments;
  int status;
  // Every text starts with the empty one, so "" leaves standard output unchecked; an empty
  // stderrPart does the same for standard error.
  std::string stdoutStart;
  std::string stderrPart;
  bool listed;  // the TXT holds the listing of the drawing afterwards
};

class Dxf2TxtCommand : public testing::TestWithParam<CliCase> {};

TEST_P(Dxf2TxtCommand, ExitsWithItsStatus) {
  const CliCase& run = GetParam();
  TempDir dir;
  const std::string dxf = dir.write("dibujo.dxf", ReadBytes(TestData("dxf_to_txt/complete_example.dxf")));
  const std::string old = dir.write("anterior.txt", kOldListing);
  // A hard link shares the drawing's content under an unrelated name, so comparing the two names
  // as text cannot reveal that input and output are one file.
  std::filesystem::create_hard_link(dxf, dir.path("mismo.txt"));
  std::vector<std::string> arguments = {"dxf2txt"};
  for (const std::string& argument : run.arguments) {
    if (argument == "DXF") {
      arguments.push_back(dxf);
    } else if (argument == "TXT") {
      arguments.push_back(dir.path("listado.txt").string());
    } else if (argument == "OLD") {
      arguments.push_back(old);
    } else if (argument == "SAME") {
      arguments.push_back(dir.path("mismo.txt").string());
    } else if (argument == "MISSING") {
      arguments.push_back(dir.path("falta.dxf").string());
    } else if (argument == "BINARY") {
      arguments.push_back(TestData("dxf_to_txt/binary.dxf").string());
    } else {
      arguments.push_back(argument);
    }
  }

  const CliRun result = RunCli(dir, arguments);

  EXPECT_EQ(result.status, run.status);
  EXPECT_TRUE(result.out.starts_with(run.stdoutStart)) << result.out;
  EXPECT_NE(result.err.find(run.stderrPart), std::string::npos) << result.err;
  const std::string listing = ReadBytes(TestData("dxf_to_txt/complete_example.txt"));
  // Picks the file to inspect from the placeholder, not from the expanded path. The SAME case
  // therefore looks at listado.txt, which it never creates, and relies on the last check to see
  // that the linked drawing kept its bytes.
  const bool toOld = std::find(run.arguments.begin(), run.arguments.end(), "OLD") != run.arguments.end();
  const std::string written = ReadBytes(toOld ? dir.path("anterior.txt") : dir.path("listado.txt"));
  if (run.listed) {
    EXPECT_EQ(written, listing);
  } else {
    // ReadBytes gives "" for a file that does not exist, so a refused run passes when listado.txt
    // was never made.
    EXPECT_EQ(written, toOld ? kOldListing : "");
  }
  EXPECT_EQ(ReadBytes(dxf), ReadBytes(TestData("dxf_to_txt/complete_example.dxf")));
}

// The sizes and counts belong to complete_example.dxf and its listing; changing either fixture
// means changing these figures.
const std::string kSummaryStart =
    "TRANSFORMACIÓN FINALIZADA\nEl fichero TXT tiene  663 bytes\nEl fichero DXF tiene  821 bytes\n\n\n"
    "Se han detectado y transformado\n 2 entidades de punto\n 2 entidades de texto\n 1 entidades de linea\n"
    " 1 entidades de polilineas\n";

// Force lifts only the refusal to overwrite: SameFile is given -f and still ends with 1. The
// option may stand before or after the names.
INSTANTIATE_TEST_SUITE_P(
    Runs, Dxf2TxtCommand,
    testing::Values(
        CliCase{"NewListing", {"DXF", "TXT"}, 0, kSummaryStart, "", true},
        CliCase{"ExistingListingWithoutForceIsKept", {"DXF", "OLD"}, 1, "", "OPERACIÓN PELIGROSA", false},
        CliCase{"ExistingListingReplacedWithForce", {"DXF", "OLD", "-f"}, 0, "TRANSFORMACIÓN FINALIZADA\n", "", true},
        CliCase{"LongForceBeforeTheNames", {"--forzar", "DXF", "OLD"}, 0, "TRANSFORMACIÓN FINALIZADA\n", "", true},
        CliCase{"MissingDrawing", {"MISSING", "TXT"}, 1, "", "ERROR EN DXF->TXT\nERROR  53: ", false},
        CliCase{"SameFile", {"DXF", "SAME", "-f"}, 1, "", "IMPOSIBLE CONTINUAR\n", false},
        CliCase{"BinaryDrawingWritesNothing", {"BINARY", "TXT"}, 1, "",
                "IMPOSIBLE CONTINUAR\nEl fichero no es un dibujo DXF de texto:\n", false},
        CliCase{"OneName", {"DXF"}, 2, "", "dxf2txt necesita ENTRADA.DXF y SALIDA.TXT", false},
        CliCase{"ThreeNames", {"DXF", "TXT", "otro.txt"}, 2, "", "Uso:", false},
        CliCase{"UnknownOption", {"DXF", "TXT", "--cuadricula"}, 2, "", "opción desconocida: --cuadricula", false}),
    [](const testing::TestParamInfo<CliCase>& info) { return info.param.name; });

// A name that stands for a descriptor the tool was given is written through it: appended to where the
// shell opened it to append, the summary on standard error, and nothing renamed over the file behind it.
class OwnDescriptorOutput : public testing::TestWithParam<std::string> {};

TEST_P(OwnDescriptorOutput, AppendsWhereTheShellOpenedItToAppend) {
  TempDir dir;
  const std::string dxf = dir.write("dibujo.dxf", ReadBytes(TestData("dxf_to_txt/complete_example.dxf")));
  // Without an earlier line in the log, appending and truncating would give the same result.
  const std::string log = dir.write("registro.txt", "línea anterior\n");

  const CliRun result = RunCli(dir, {"dxf2txt", dxf, GetParam(), "-f"}, CliStreams::OutputAppendedTo(log));

  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadBytes(log), "línea anterior\n" + ReadBytes(TestData("dxf_to_txt/complete_example.txt")));
  EXPECT_TRUE(result.err.starts_with(kSummaryStart)) << result.err;
  // Only the drawing and the log may be in the folder; a third entry would be a file the command
  // left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), std::filesystem::directory_iterator()), 2);
}

INSTANTIATE_TEST_SUITE_P(Names, OwnDescriptorOutput, testing::Values("/dev/stdout", "/proc/self/fd/1", "/dev/fd/1"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // gtest accepts no slash in a test name, so "/dev/fd/1" loses its first
                           // character and becomes "dev_fd_1".
                           std::string name = info.param.substr(1);
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

}  // namespace
