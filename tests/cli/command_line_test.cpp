// What both commands share: one way of reading their arguments, usage errors that read alike, the help of
// each command, names given the wrong way round, "-" for the standard streams, and an exit status that
// tells when a message could not be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

/// One command with an input it converts and the bytes it writes for it.
struct Command {
  std::string name;
  std::string usageLine;
  std::string inputFixture;
  std::string outputFixture;
  std::string outputName;  // a right name for its output
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in test
// listings and failures; without it the struct would be printed as raw bytes.
void PrintTo(const Command& command, std::ostream* out) { *out << command.name; }

// The usage line is compared byte for byte with what the tool prints, so its two leading spaces
// and its final newline belong to the expectation.
const Command kTxt2Dxf{"txt2dxf", "  corvane-cli txt2dxf ENTRADA.TXT SALIDA.DXF [opciones]\n",
                       "txt_to_dxf/punto1_rows.txt", "txt_to_dxf/punto1_both_labels.dxf", "dibujo.dxf"};
const Command kDxf2Txt{"dxf2txt", "  corvane-cli dxf2txt ENTRADA.DXF SALIDA.TXT [-f|--forzar]\n",
                       "dxf_to_txt/complete_example.dxf", "dxf_to_txt/complete_example.txt", "listado.txt"};
const Command kPuntos{"puntos", "  corvane-cli puntos ENTRADA.DXF SALIDA.TXT [opciones]\n",
                      "dxf_to_points/utf8_names.dxf", "dxf_to_points/utf8_names.txt", "puntos.txt"};

// The fixture is read where it lies instead of being copied, so a test's temporary folder starts
// empty and whatever appears in it came from the run.
std::string Input(const Command& command) { return TestData(command.inputFixture).string(); }
std::string Expected(const Command& command) { return ReadBytes(TestData(command.outputFixture)); }

/// What a command prints for a problem with its command line.
std::string UsageErrorOf(const Command& command, const std::string& problem) {
  // The whole of standard error is spelled out, so an extra or missing line fails the test. For
  // `-x` given to txt2dxf it is the problem line "corvane-cli: opción desconocida: -x", then
  // "Uso:", the usage line of txt2dxf and the pointer to its help.
  return "corvane-cli: " + problem + "\nUso:\n" + command.usageLine + "Más información: corvane-cli " + command.name +
         " --help\n";
}

// `name` becomes part of the test's name, so it must hold only letters and digits. `problem` is
// the message without the program's prefix and the usage text, which UsageErrorOf adds.
struct UsageCase {
  std::string name;
  std::vector<std::string> arguments;  // after the input and output names; INPUT stands for the input
  std::string problem;
};

class UsageErrors : public testing::TestWithParam<std::tuple<Command, UsageCase>> {};

// The output name "salida" is relative and RunCli works inside `dir`, so a folder that is still
// empty shows that the output was not created. Status 2 marks a bad command line, while a run that
// fails later gives 1.
TEST_P(UsageErrors, ReadAlikeInBothCommandsAndTouchNothing) {
  const auto& [command, usage] = GetParam();
  TempDir dir;
  std::vector<std::string> arguments = {command.name};
  // The same cases serve each command, whose fixtures differ, so the placeholder is replaced only
  // here, where the command is known.
  for (const std::string& argument : usage.arguments)
    arguments.push_back(argument == "INPUT" ? Input(command) : argument);

  const CliRun run = RunCli(dir, arguments);

  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, UsageErrorOf(command, usage.problem));
  EXPECT_TRUE(fs::is_empty(dir.path("")));
}

// Three commands by four cases make twelve tests, with names such as txt2dxf_UnknownOption. The
// cases put the option both before and after the names, and a value given with an option is left
// out of the message: `--colores=rojo` is reported as `--colores`.
INSTANTIATE_TEST_SUITE_P(
    BothCommands, UsageErrors,
    testing::Combine(
        testing::Values(kTxt2Dxf, kDxf2Txt, kPuntos),
        testing::Values(
            UsageCase{"UnknownOption", {"INPUT", "salida", "--colores"}, "opción desconocida: --colores"},
            UsageCase{
                "UnknownOptionWithAValue", {"--colores=rojo", "INPUT", "salida"}, "opción desconocida: --colores"},
            UsageCase{"UnknownLetter", {"-x", "INPUT", "salida"}, "opción desconocida: -x"},
            UsageCase{
                "ValueForAnOptionWithout", {"--forzar=si", "INPUT", "salida"}, "la opción --forzar no admite valor"})),
    [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name; });

// No command has been chosen here, so UsageErrorOf does not apply and only the start of the
// message, up to the "Uso:" heading, is checked.
TEST(ToolLine, VersionTakesNoArguments) {
  TempDir dir;
  const CliRun run = RunCli(dir, {"--version", "x"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("corvane-cli: --version no admite argumentos\nUso:\n")) << run.err;
}

/// The problem of three names, told in the names of the command.
std::string ThreeNamesProblem(const Command& command) {
  // puntos shares the second wording with dxf2txt, since both read a DXF and write a TXT.
  return command.name + (command.name == "txt2dxf" ? " necesita ENTRADA.TXT y SALIDA.DXF"
                                                  : " necesita ENTRADA.DXF y SALIDA.TXT");
}

class EveryCommand : public testing::TestWithParam<Command> {};

TEST_P(EveryCommand, TakesTheDoubleDashAsTheEndOfTheOptions) {
  const Command& command = GetParam();
  TempDir dir;
  const CliRun run = RunCli(dir, {command.name, Input(command), "--", "-f", "otro"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, UsageErrorOf(command, ThreeNamesProblem(command))) << "-f after -- is a third name";

  dir.write("-" + command.outputName, "anterior");
  // Here `-f` stands before the double dash and stays an option, while the output, "-dibujo.dxf"
  // for txt2dxf, starts with a dash and is still taken as a name. The file already holds
  // "anterior", so finding the expected bytes proves that it was replaced.
  const CliRun named = RunCli(dir, {command.name, "-f", "--", Input(command), "-" + command.outputName});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(ReadBytes(dir.path("-" + command.outputName)), Expected(command));
}

TEST_P(EveryCommand, PrintsItsOwnHelp) {
  const Command& command = GetParam();
  for (const std::string help : {"--help", "-h"}) {
    TempDir dir;
    const CliRun run = RunCli(dir, {command.name, help});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("Uso:\n" + command.usageLine + "\n")) << run.out;
    // txt2dxf is checked against the usage of dxf2txt, and the other two commands against that of
    // txt2dxf.
    const Command& other = command.name == kTxt2Dxf.name ? kDxf2Txt : kTxt2Dxf;
    EXPECT_EQ(run.out.find(other.usageLine), std::string::npos) << "the other command's usage is not shown";
    EXPECT_NE(run.out.find("--forzar"), std::string::npos);
    // Both sides are truth values, so the option must be present in the help of txt2dxf and absent
    // from that of the others; either mistake fails.
    EXPECT_EQ(run.out.find("--cuadricula") != std::string::npos, command.name == kTxt2Dxf.name);
    EXPECT_EQ(run.out.find("--decimales-cota=N") != std::string::npos, command.name == kTxt2Dxf.name);
    EXPECT_EQ(run.out.find("--columnas=ORDEN") != std::string::npos, command.name == kTxt2Dxf.name);
  }
}

TEST_P(EveryCommand, ReadsAndWritesTheStandardStreamsThroughPipesAsFiles) {
  const Command& command = GetParam();
  TempDir dir;
  // With "-" as the output, standard output carries the converted file, so the summary has to go
  // to standard error or it would be mixed into the data.
  const CliRun run = RunCli(dir, {command.name, "-", "-"}, CliStreams::Pipes(Input(command)));
  EXPECT_EQ(run.status, 0) << run.err;
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
  EXPECT_TRUE(run.out == Expected(command)) << "the bytes on standard output differ from the file's";
  EXPECT_TRUE(run.err.starts_with("TRANSFORMACIÓN FINALIZADA\n")) << "the summary goes to standard error";
  EXPECT_NE(run.err.find("tiene  " + std::to_string(Expected(command).size()) + " bytes"), std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::is_empty(dir.path("")));

  // Once the output has a name, standard output is free again and the summary returns to it.
  const CliRun fromPipe = RunCli(dir, {command.name, "-", command.outputName}, CliStreams::Pipes(Input(command)));
  EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
  EXPECT_EQ(ReadBytes(dir.path(command.outputName)), Expected(command));
  EXPECT_TRUE(fromPipe.out.starts_with("TRANSFORMACIÓN FINALIZADA\n"));
}

TEST_P(EveryCommand, ReadsAStandardInputRedirectedFromAFile) {
  const Command& command = GetParam();
  TempDir dir;
  // Standard input is the file itself here, opened by the shell, and not a pipe as in the test
  // above.
  const CliRun run = RunCli(dir, {command.name, "-", command.outputName}, Input(command));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.path(command.outputName)), Expected(command));
}

TEST_P(EveryCommand, RefusesAStandardInputThatIsTheOutput) {
  const Command& command = GetParam();
  TempDir dir;
  const std::string output = dir.write(command.outputName, "anterior");
  // The tool receives one file twice: as standard input, for which its arguments say only "-", and
  // by name as the output. Comparing names could not reveal that they coincide. `-f` does not lift
  // the refusal, and the old content must survive.
  const CliRun run = RunCli(dir, {command.name, "-f", "-", command.outputName}, output);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "IMPOSIBLE CONTINUAR\nLos ficheros DXF y TXT son el mismo fichero:\n" + command.outputName + "\n");
  EXPECT_EQ(ReadBytes(output), "anterior");
}

TEST_P(EveryCommand, AFullStandardOutputOrErrorIsExitOne) {
  const Command& command = GetParam();
  TempDir dir;
  // Writes to /dev/full fail as on a full disk. The output is a named file here, so only the
  // summary is lost: the file is complete, yet the status must still be 1.
  const CliRun summaryLost =
      RunCli(dir, {command.name, Input(command), command.outputName}, CliStreams::OutputTo("/dev/full"));
  EXPECT_EQ(summaryLost.status, 1) << "the summary could not be written";
  EXPECT_EQ(ReadBytes(dir.path(command.outputName)), Expected(command)) << "the conversion itself completed";

  // Now the converted file itself goes to the full device. The error report uses "(salida
  // estándar)" where a file name would stand.
  const CliRun fileLost = RunCli(dir, {command.name, Input(command), "-"}, CliStreams::OutputTo("/dev/full"));
  EXPECT_EQ(fileLost.status, 1);
  EXPECT_NE(fileLost.err.find("ERROR  61: Disco lleno"), std::string::npos) << fileLost.err;
  EXPECT_TRUE(fileLost.err.ends_with("\nFichero: (salida estándar)\n")) << fileLost.err;

  // The input does not exist and the report of it cannot be written either, which leaves the
  // status as the only sign of failure.
  const CliRun reportLost =
      RunCli(dir, {command.name, "no-existe", command.outputName}, CliStreams::ErrorsTo("/dev/full"));
  EXPECT_EQ(reportLost.status, 1);

  const CliRun helpLost = RunCli(dir, {command.name, "--help"}, CliStreams::OutputTo("/dev/full"));
  EXPECT_EQ(helpLost.status, 1);
}

INSTANTIATE_TEST_SUITE_P(BothCommands, EveryCommand, testing::Values(kTxt2Dxf, kDxf2Txt, kPuntos),
                         [](const auto& info) { return info.param.name; });

// The test creates only the file named by `output`; the one named by `input` stays absent, as a
// destination would be in a first conversion.
struct SwappedCase {
  std::string name;
  Command command;
  std::string input;   // written to the folder, and what it holds before and after
  std::string output;  // written to the folder too: the file the swapped order would overwrite
};

class SwappedNames : public testing::TestWithParam<SwappedCase> {};

// Found by a new user: "txt2dxf nueva.dxf m1.txt -f", the destination first, turned the survey into a DXF.
TEST_P(SwappedNames, AreRefusedAsBadUsageBeforeAnythingIsTouched) {
  const SwappedCase& c = GetParam();
  TempDir dir;
  dir.write(c.output, "el fichero que se habría perdido\r\n");
  const CliRun run = RunCli(dir, {c.command.name, c.input, c.output, "-f"});
  EXPECT_EQ(run.status, 2);
  // The message gives the ending in lower case whatever the case of the name: for the output
  // M1.TXT it says that "M1.TXT" ends in .txt.
  const std::string ending = c.command.name == "txt2dxf" ? ".txt" : ".dxf";
  const std::string order = c.command.name == "txt2dxf" ? "ENTRADA.TXT SALIDA.DXF" : "ENTRADA.DXF SALIDA.TXT";
  EXPECT_EQ(run.err, UsageErrorOf(c.command, "los nombres parecen estar al revés: la salida \"" + c.output +
                                                 "\" termina en " + ending + "; el orden es " + order));
  EXPECT_EQ(ReadBytes(dir.path(c.output)), "el fichero que se habría perdido\r\n");
  // Since the input never existed, status 2 with the message about the order also shows that the
  // names are judged before a missing input is reported.
  EXPECT_FALSE(fs::exists(dir.path(c.input)));
}

INSTANTIATE_TEST_SUITE_P(EitherCommand, SwappedNames,
                         testing::Values(SwappedCase{"Txt2DxfLowerCase", kTxt2Dxf, "nueva.dxf", "m1.txt"},
                                         SwappedCase{"Txt2DxfUpperCase", kTxt2Dxf, "NUEVA.DXF", "M1.TXT"},
                                         SwappedCase{"Txt2DxfMixedCase", kTxt2Dxf, "nueva.dxf", "m1.Txt"},
                                         SwappedCase{"Dxf2TxtLowerCase", kDxf2Txt, "listado.txt", "plano.dxf"},
                                         SwappedCase{"Dxf2TxtUpperCase", kDxf2Txt, "LISTADO.TXT", "PLANO.DXF"}),
                         [](const auto& info) { return info.param.name; });

// A conversion that takes long (eight million block rows), ended from outside while it writes.
class KilledConversion : public testing::TestWithParam<std::string> {};

// The parameter is the signal's name without SIG, as `kill` takes it. KILL cannot be caught, so
// the program gets no chance to clean up, and the folder must be in order even so.
TEST_P(KilledConversion, LeavesTheOutputAsItWasAndNothingBeside) {
  TempDir dir;
  dir.write("puntos.txt", CrLfLines({"[BLOQUE1]", "ARBOLADO"}));
  dir.write("SALIDA.DXF", "el dibujo de ayer\r\n");
  const std::string program = ShellQuoted(std::string(CORVANE_BIN_DIR) + "/corvane-cli");
  // Files of the shell are limited to 512 MB, so that a signal that failed to end the run cannot fill the disk.
  const std::string script = "cd " + ShellQuoted(dir.path("").string()) +
                             " && yes 'PINO 1 2 3' | head -n 8000000 >> puntos.txt && ulimit -f 1000000 && { " +
                             program + " txt2dxf puntos.txt SALIDA.DXF -f >/dev/null 2>&1 & sleep 0.5; kill -" +
                             GetParam() + " $!; wait $!; }";
  // The script ends with `wait $!`, which returns the status of the conversion: above 128 when a
  // signal ended it, 0 when it finished first. A machine fast enough to convert the 88 MB of rows
  // within half a second would therefore fail this check rather than pass without testing
  // anything.
  const int status = std::system(script.c_str());
  EXPECT_NE(status, 0) << "the conversion was still running when it was ended";
  EXPECT_EQ(ReadBytes(dir.path("SALIDA.DXF")), "el dibujo de ayer\r\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path(""))) names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so the names are sorted; by byte value, capitals come before
  // small letters. Hidden files are listed too, so a leftover with a leading dot would be noticed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"SALIDA.DXF", "puntos.txt"}));
}

// SIGINT, the key Ctrl-C, ends the program as SIGTERM does; a shell script's background job ignores it.
INSTANTIATE_TEST_SUITE_P(BySignal, KilledConversion, testing::Values("KILL", "TERM"),
                         [](const auto& info) { return info.param; });

// An ambiguous option is a usage error like the unknown ones, with status 2, but has a message of
// its own. Only the option is named in it, not the word "capa" that follows.
TEST(AmbiguousOption, IsToldAsSuch) {
  TempDir dir;
  const CliRun run = RunCli(dir, {"txt2dxf", "--rotulo", "capa", Input(kTxt2Dxf), "dibujo.dxf"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, UsageErrorOf(kTxt2Dxf, "opción ambigua: --rotulo"));
}

}  // namespace
