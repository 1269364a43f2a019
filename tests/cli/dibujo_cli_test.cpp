/*
 * Runs the dibujo command through RunCli and checks its exit status, what it prints and the
 * picture it leaves. A table of cases passes through one parameterised test that swaps placeholder
 * words for real paths; separate tests cover the standard streams, the texts inside an SVG and
 * drawings that end too early. Each test owns a TempDir, and relative picture names are read back
 * from there. Status 0 goes with a picture, 1 with a job that failed or was refused, 2 with a
 * command line that was not accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct DibujoCase {
  std::string name;
  std::vector<std::string> arguments;  // "DXF": the drawing; "MISSING": a name of no file; "OLD": a picture already there
  int status;
  std::string stderrPart;  // empty: nothing printed
  std::string written;     // the picture file expected, with how it starts
  // A few bytes tell the formats apart, PNG signature or XML declaration; for a picture that must
  // survive it is the old text.
  std::string startsWith;
};

/// The problem of a bad width, at the start of standard error: the option is named once, as it is written.
const std::string kWidthProblem = "corvane-cli: --ancho necesita un número entero de píxeles entre 16 y 10000\n";
/// The report of a picture whose folder is missing, at the start of standard error: the only box.
const std::string kOneBoxFor76 = "Ver dibujo\nERROR  76: ";

/// True for the parts that must open standard error, nothing printed before them.
bool OpensStandardError(const std::string& part) { return part == kWidthProblem || part == kOneBoxFor76; }

class DibujoCommand : public testing::TestWithParam<DibujoCase> {};

TEST_P(DibujoCommand, ExitsWithItsStatus) {
  const DibujoCase& run = GetParam();
  TempDir dir;
  // The command gets a copy, so the closing comparison can show that no run, failed or not,
  // changes its input.
  const std::string dxf = dir.write("plano.dxf", ReadBytes(TestData("picture/every_kind.dxf")));
  const std::string old = dir.write("anterior.png", "imagen anterior");
  std::vector<std::string> arguments = {"dibujo"};
  // Only an argument equal to a placeholder is replaced; options and names such as plano.png pass
  // as they are and resolve in the test's folder.
  for (const std::string& argument : run.arguments) {
    if (argument == "DXF") {
      arguments.push_back(dxf);
    } else if (argument == "OLD") {
      arguments.push_back(old);
    } else if (argument == "MISSING") {
      arguments.push_back(dir.path("falta.dxf").string());
    } else {
      arguments.push_back(argument);
    }
  }
  // Without a display: the command must not need one.
  const CliRun result = RunCli(dir, arguments);
  EXPECT_EQ(result.status, run.status) << result.err;
  EXPECT_EQ(result.out, "");
  // An empty part demands silence, not just any text. The two constants must open standard error,
  // so no other box may come first; the other parts may stand anywhere in it.
  if (run.stderrPart.empty()) {
    EXPECT_EQ(result.err, "");
  } else if (OpensStandardError(run.stderrPart)) {
    EXPECT_TRUE(result.err.starts_with(run.stderrPart)) << result.err;
  } else {
    EXPECT_NE(result.err.find(run.stderrPart), std::string::npos) << result.err;
  }
  if (!run.written.empty()) {
    EXPECT_TRUE(ReadBytes(dir.path(run.written)).starts_with(run.startsWith));
  }
  EXPECT_EQ(ReadBytes(dxf), ReadBytes(TestData("picture/every_kind.dxf")));
}

// The widths sit on the lower edge of the range: 16 draws and 15 is refused. The value is judged
// as a number, so 16,0 counts as whole and 16,5 does not. PLANO.SVG shows that capitals in the
// extension are accepted. Case names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, DibujoCommand,
    testing::Values(
        DibujoCase{"Png", {"DXF", "plano.png"}, 0, "", "plano.png", "\x89PNG\r\n"},
        DibujoCase{"SvgOfAGivenWidth", {"DXF", "PLANO.SVG", "--ancho", "320"}, 0, "", "PLANO.SVG", "<?xml"},
        DibujoCase{"WidthBeforeTheNames", {"--ancho", "16", "DXF", "plano.png"}, 0, "", "plano.png", "\x89PNG"},
        DibujoCase{"MissingDrawing", {"MISSING", "plano.png"}, 1, "Ver dibujo\nERROR  53: ", "", ""},
        DibujoCase{"MissingDrawingNamed", {"MISSING", "plano.png"}, 1, "/falta.dxf\n", "", ""},
        DibujoCase{"MissingFolderOfThePicture", {"DXF", "no/existe/plano.png"}, 1, kOneBoxFor76, "", ""},
        DibujoCase{
            "PictureNamedInTheReport", {"DXF", "no/existe/plano.png"}, 1, "Fichero: no/existe/plano.png\n", "", ""},
        DibujoCase{"OtherFormat", {"DXF", "plano.jpg"}, 2, "dibujo escribe un fichero .png o .svg", "", ""},
        DibujoCase{"WidthTooSmall", {"DXF", "plano.png", "--ancho", "15"}, 2, kWidthProblem, "", ""},
        DibujoCase{"WidthNotANumber", {"DXF", "plano.png", "--ancho", "ancho"}, 2, kWidthProblem, "", ""},
        DibujoCase{"WidthMissing", {"DXF", "plano.png", "--ancho"}, 2, "falta el valor de --ancho", "", ""},
        DibujoCase{"WidthAfterEquals", {"DXF", "plano.png", "--ancho=16"}, 0, "", "plano.png", "\x89PNG"},
        DibujoCase{"WidthWithADecimalComma", {"DXF", "plano.png", "--ancho=16,0"}, 0, "", "plano.png", "\x89PNG"},
        DibujoCase{"WidthNotWhole", {"DXF", "plano.png", "--ancho", "16,5"}, 2, kWidthProblem, "", ""},
        DibujoCase{"ExistingPictureKeptWithoutForce", {"DXF", "OLD"}, 1, "OPERACIÓN PELIGROSA", "anterior.png",
                   "imagen anterior"},
        DibujoCase{"ExistingPictureReplacedWithForce", {"DXF", "OLD", "-f"}, 0, "", "anterior.png", "\x89PNG"},
        DibujoCase{"OneName", {"DXF"}, 2, "dibujo necesita ENTRADA.DXF y SALIDA.PNG o SALIDA.SVG", "", ""},
        DibujoCase{"UnknownOption", {"DXF", "plano.png", "-x"}, 2, "opción desconocida: -x", "", ""}),
    [](const testing::TestParamInfo<DibujoCase>& info) { return info.param.name; });

TEST(DibujoCommand, RefusesToDrawOverTheDrawing) {
  TempDir dir;
  const std::string drawing = ReadBytes(TestData("picture/every_kind.dxf"));
  // The drawing is stored under a .png name because an output with another extension would end
  // with status 2 and never show this refusal.
  const std::string named = dir.write("plano.png", drawing);
  const CliRun result = RunCli(dir, {"dibujo", named, named});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("IMPOSIBLE CONTINUAR\n")) << result.err;
  EXPECT_EQ(ReadBytes(named), drawing);
}

TEST(DibujoCommand, ReadsAndWritesTheStandardStreamsAsFiles) {
  TempDir dir;
  const std::string dxf = TestData("picture/every_kind.dxf").string();
  ASSERT_EQ(RunCli(dir, {"dibujo", dxf, "plano.png"}).status, 0);
  const std::string picture = ReadBytes(dir.path("plano.png"));
  // Removed so that the folder is empty again and the is_empty check can catch anything the piped
  // run leaves behind.
  fs::remove(dir.path("plano.png"));

  // Standard output has no name to tell the format by: it is PNG.
  const CliRun piped = RunCli(dir, {"dibujo", "-", "-"}, CliStreams::Pipes(dxf));
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.err, "");
  EXPECT_TRUE(piped.out.starts_with("\x89PNG\r\n\x1a\n"));
  // Comparing inside EXPECT_TRUE keeps two binary pictures out of the failure report. It needs the
  // same drawing to give the same bytes on every run.
  EXPECT_TRUE(piped.out == picture) << "the bytes on standard output differ from the file's";
  EXPECT_TRUE(fs::is_empty(dir.path("")));

  const CliRun redirected = RunCli(dir, {"dibujo", "-", "plano.svg"}, dxf);
  EXPECT_EQ(redirected.status, 0) << redirected.err;
  EXPECT_TRUE(ReadBytes(dir.path("plano.svg")).starts_with("<?xml"));
}

TEST(DibujoCommand, DrawsTheTextsWithTheirCodesShownAsDrawn) {
  TempDir dir;
  const CliRun run = RunCli(dir, {"dibujo", TestData("dxf_to_txt/text_codes_as_drawn.dxf").string(), "plano.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadBytes(dir.path("plano.svg"));
  // The > and </text> around each sample make it match the complete content of an element, so a
  // code left beside the sign would fail.
  for (const char* drawn : {">45° TO 60°</text>", ">Ø200</text>", ">±0.05</text>"}) {
    EXPECT_NE(svg.find(drawn), std::string::npos) << drawn;
  }
  EXPECT_EQ(svg.find("%%d"), std::string::npos);
}

TEST(DibujoCommand, NamesAStandardInputThatIsNoDrawing) {
  TempDir dir;
  // An empty input: the report has to describe the stream, since - is no file name, and still give
  // a line number.
  const CliRun run = RunCli(dir, {"dibujo", "-", "-"}, CliStreams::Pipes("/dev/null"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("Ver dibujo\nERROR  62: ")) << run.err;
  EXPECT_TRUE(run.err.ends_with("\nFichero: (entrada estándar), línea 1\n")) << run.err;
  EXPECT_NE(run.err.find("El fichero está vacío."), std::string::npos) << run.err;
}

TEST(DibujoCommand, ExplainsADrawingCutShort) {
  TempDir dir;
  // The POINT has its X (group 10) but the text stops before its Y (group 20), so the reader runs
  // out inside an entity. The error number is 62, as for an empty file; only the explanation
  // differs.
  const std::string cut = dir.write("cortado.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n 10\r\n1\r\n");
  const CliRun run = RunCli(dir, {"dibujo", cut, "plano.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("Ver dibujo\nERROR  62: ")) << run.err;
  EXPECT_NE(run.err.find("El fichero se acaba antes de completar lo que había empezado: puede estar cortado."),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path("plano.png")));
}

}  // namespace
