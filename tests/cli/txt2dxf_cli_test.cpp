/*
 * Checks the txt2dxf command, which turns a text file of survey data into a DXF drawing, through
 * RunCli. One table pairs options with stored drawings that the output must equal byte for byte;
 * another lists bad command lines, each with the exact problem reported. Between them, single
 * tests fix the reports and the fate of an existing drawing when a run succeeds, fails or is
 * refused. Status 0 means a drawing was made, 1 that the conversion failed or was refused, 2 that
 * the command line was rejected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/test_support.h"

namespace {

// Gives a string, not a path, so that it can be used as an argument or joined to an option, as in
// "--biblioteca=" + Fixture(...).
std::string Fixture(const std::string& name) { return TestData("txt_to_dxf/" + name).string(); }

struct OptionsCase {
  std::string name;
  std::string fixture;
  std::vector<std::string> options;
  // Name of the expected drawing without its .dxf, which the test adds. Cases that spell the same
  // settings differently share one.
  std::string golden;
};

class Txt2DxfOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(Txt2DxfOptionsTest, WritesWhatTheSameSettingsWriteInTheCore) {
  TempDir dir;
  // The output name is relative and is read back from the test's folder, so the tool has to run
  // there; the input is named by its fixture path. The options follow both names.
  std::vector<std::string> arguments = {"txt2dxf", Fixture(GetParam().fixture), "dibujo.dxf"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const CliRun run = RunCli(dir, arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Only the opening is fixed here, because the sizes and counts after it change with the fixture.
  EXPECT_TRUE(run.out.starts_with("TRANSFORMACIÓN FINALIZADA\nEl fichero TXT tiene  ")) << run.out;
  // Any change in what the tool writes, down to a line ending, fails here until the stored drawing
  // is renewed.
  EXPECT_EQ(ReadBytes(dir.path("dibujo.dxf")), ReadBytes(Fixture(GetParam().golden + ".dxf")));
}

// Several rows prove that two spellings mean the same by sharing a golden: 2.5 after a space and
// 2,5 after an equals sign both give punto1_elevations_only, and 10,0 is a valid whole interval.
// Others pin the initial settings: crosses are drawn when no grid kind is given, and
// --decimales-cota=3 equals no option at all. The table_of_codes row reads CODIGOS.TXT and
// BIBLIOTECA.DXF from the data folder of the source tree, so editing those can change its expected
// drawing.
INSTANTIATE_TEST_SUITE_P(
    Options, Txt2DxfOptionsTest,
    testing::Values(
        OptionsCase{"defaults", "punto1_rows.txt", {}, "punto1_both_labels"},
        OptionsCase{"punto1_numbers", "punto1_rows.txt", {"--punto1", "numeros"}, "punto1_numbers_only"},
        OptionsCase{
            "punto1_numbers_after_an_equals_sign", "punto1_rows.txt", {"--punto1=numeros"}, "punto1_numbers_only"},
        OptionsCase{"punto1_elevations_taller",
                    "punto1_rows.txt",
                    {"--punto1", "cotas", "--altura-texto", "2.5"},
                    "punto1_elevations_only"},
        OptionsCase{"height_with_a_decimal_comma",
                    "punto1_rows.txt",
                    {"--punto1", "cotas", "--altura-texto=2,5"},
                    "punto1_elevations_only"},
        OptionsCase{"punto2_layer",
                    "punto2_layers.txt",
                    {"--punto2", "rotulos,cotas", "--rotulo-punto2", "capa"},
                    "punto2_layer"},
        OptionsCase{"punto2_number",
                    "punto2_layers.txt",
                    {"--rotulo-punto2", "numero", "--punto2", "rotulos", "--altura-texto", "0.5"},
                    "punto2_number"},
        OptionsCase{"punto2_none", "punto2_layers.txt", {"--punto2", "ninguno"}, "punto2_no_labels"},
        OptionsCase{"lines_number_and_layer",
                    "lines.txt",
                    {"--punto1", "ninguno", "--lineas", "cotas,rotulos", "--rotulo-lineas", "numero+capa"},
                    "lines_number_and_layer"},
        OptionsCase{"lines_layer",
                    "lines.txt",
                    {"--punto1", "ninguno", "--lineas", "rotulos", "--rotulo-lineas", "capa"},
                    "lines_layer"},
        OptionsCase{"lines_none", "lines.txt", {"--punto1", "ninguno", "--lineas", "ninguno"}, "lines_no_labels"},
        OptionsCase{
            "grid_mesh",
            "grid_points.txt",
            {"--punto1", "ninguno", "--cuadricula", "10", "--tipo-cuadricula", "malla", "--texto-cuadricula", "2"},
            "grid_mesh"},
        OptionsCase{"grid_crosses_by_default",
                    "grid_points.txt",
                    {"--punto1", "ninguno", "--cuadricula", "10", "--altura-texto", "0.5"},
                    "grid_crosses"},
        OptionsCase{"grid_interval_with_a_decimal_comma",
                    "grid_points.txt",
                    {"--punto1", "ninguno", "--cuadricula=10,0", "--altura-texto=0,5"},
                    "grid_crosses"},
        OptionsCase{"block_library",
                    "library_r12_blocks.txt",
                    {"--biblioteca", Fixture("library_r12.dxf")},
                    "library_r12_blocks"},
        OptionsCase{"block_library_after_an_equals_sign",
                    "library_r2018_blocks.txt",
                    {"--punto2", "ninguno", "--biblioteca=" + Fixture("library_r2018.dxf")},
                    "library_r2018_blocks"},
        OptionsCase{"contours_with_masters_and_triangles",
                    "terrain.txt",
                    {"--punto1=ninguno", "--punto2=ninguno", "--lineas=ninguno", "--curvas=1", "--maestra", "2",
                     "--triangulos"},
                    "terrain"},
        OptionsCase{"contours_with_a_decimal_comma_without_breaklines",
                    "terrain.txt",
                    {"--sin-lineas-de-rotura", "--punto1=ninguno", "--punto2=ninguno", "--lineas=ninguno",
                     "--curvas=0,5"},
                    "terrain_without_breaklines"},
        OptionsCase{"no_elevation_decimals", "elevation_decimals.txt", {"--decimales-cota", "0"},
                    "elevation_decimals_0"},
        OptionsCase{"four_elevation_decimals", "elevation_decimals.txt", {"--decimales-cota=4"},
                    "elevation_decimals_4"},
        OptionsCase{"three_elevation_decimals_as_at_start_up", "punto1_rows.txt", {"--decimales-cota=3"},
                    "punto1_both_labels"},
        OptionsCase{"code_labels",
                    "codes.txt",
                    {"--punto1=cotas,numeros,codigos", "--punto2", "codigos,rotulos,cotas", "--lineas=cotas,rotulos,codigos"},
                    "codes_labels"},
        OptionsCase{"layer_by_code",
                    "codes.txt",
                    {"--capa-por-codigo", "--punto1=cotas,numeros,codigos", "--punto2=cotas,rotulos,codigos"},
                    "codes_layer_by_code"},
        OptionsCase{"table_of_codes",
                    "codes.txt",
                    {"--codigos", std::string(CORVANE_SOURCE_DIR) + "/data/CODIGOS.TXT", "--capa-por-codigo",
                     "--biblioteca=" + std::string(CORVANE_SOURCE_DIR) + "/data/BIBLIOTECA.DXF"},
                    "codes_table"},
        OptionsCase{"columns_in_small_letters", "campo/nyxzc.txt", {"--columnas=nyxzc"}, "campo"},
        OptionsCase{"columns_without_number", "campo/xyz.txt", {"--columnas", "XYZ"}, "campo_numbered_by_row"}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

TEST(Txt2DxfExitStatus, SummaryOnStandardOutputAfterSuccess) {
  TempDir dir;
  const CliRun run = RunCli(dir, {"txt2dxf", Fixture("grid_points.txt"), "dibujo.dxf", "--punto1", "ninguno",
                                  "--cuadricula", "10", "--tipo-cuadricula", "ninguna"});
  EXPECT_EQ(run.status, 0);
  // The whole text is compared, so wording, spacing and blank lines all count. The 37 and 7608
  // bytes are the sizes of grid_points.txt and of the drawing, and move with either.
  EXPECT_EQ(run.out,
            "TRANSFORMACIÓN FINALIZADA\nEl fichero TXT tiene  37 bytes\nEl fichero DXF tiene  7608 bytes\n\n\n"
            "Se han detectado y tranformado\n\n 2 Entidades de [PUNTO1]\n 0 Entidades de [PUNTO2]\n"
            " 0 Entidades de [LINEA1]\n 0 Entidades de [LINEA2]\n 0 Entidades de [BLOQUE1]\n"
            " 0 Entidades de [BLOQUE2]\n\nSe ha dibujado la cuadrícula de coordenadas\n");
}

TEST(Txt2DxfExitStatus, FailedConversionGivesOne) {
  TempDir dir;
  // The input is never created, so the failure comes from opening it and not from its content.
  const CliRun run = RunCli(dir, {"txt2dxf", "no-existe.txt", "dibujo.dxf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The heading with the error number and the closing file name are fixed; the advice printed
  // between them is free to change.
  EXPECT_TRUE(run.err.starts_with("ERROR EN TXT->DXF\nERROR  53: No se ha encontrado el archivo\n\n")) << run.err;
  EXPECT_TRUE(run.err.ends_with("\nFichero: no-existe.txt\n")) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path("dibujo.dxf")));
}

TEST(Txt2DxfExitStatus, NotANumberGivesOneAndKeepsTheOldDrawing) {
  TempDir dir;
  dir.write("datos.txt", "[PUNTO1]\r\n1 1 2 3\r\n2 11O.5 2 3\r\n[FIN]\r\n");
  dir.write("dibujo.dxf", "anterior");
  // With -f the overwrite is already allowed, so it is the failed conversion, not a refusal, that
  // has to leave the old drawing alone.
  const CliRun run = RunCli(dir, {"txt2dxf", "-f", "datos.txt", "dibujo.dxf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "ERROR EN TXT->DXF\nERROR  13: No coinciden los tipos\n\nLa coordenada X de la fila no es un número: "
            "«11O.5».\nFichero: datos.txt, línea 3\n");
  // Holds only if the old file is not touched until the conversion has succeeded.
  EXPECT_EQ(ReadBytes(dir.path("dibujo.dxf")), "anterior");
}

TEST(Txt2DxfExitStatus, StoppedConversionGivesOne) {
  TempDir dir;
  dir.write("datos.txt", "[LINEA2]\r\nEJE\r\n99\r\n");
  const CliRun run = RunCli(dir, {"txt2dxf", "datos.txt", "dibujo.dxf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(
      run.err,
      "IMPOSIBLE CONTINUAR\nNo se ha encontrado el punto:\n99\nrevise su fichero ASCII de introducción de datos.\n"
      "Fichero: datos.txt, línea 3\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path("dibujo.dxf")));
}

TEST(Txt2DxfExitStatus, RefusedOverwriteWithoutTerminalGivesOne) {
  TempDir dir;
  dir.write("datos.txt", "[PUNTO1]\r\n[FIN]\r\n");
  dir.write("dibujo.dxf", "anterior");
  // The data is valid and only -f is absent. With nobody to answer the question the run has to end
  // as a refusal, not wait or take silence for a yes.
  const CliRun run = RunCli(dir, {"txt2dxf", "datos.txt", "dibujo.dxf"});
  EXPECT_EQ(run.status, 1);
  // The output name appears as it was typed, not as a full path.
  EXPECT_TRUE(run.err.starts_with("OPERACIÓN PELIGROSA\nEl fichero \n\ndibujo.dxf\n\nexiste. ¿Desea reemplazarlo?\n"))
      << run.err;
  EXPECT_EQ(ReadBytes(dir.path("dibujo.dxf")), "anterior");
}

TEST(Txt2DxfExitStatus, ForcedOverwriteGivesZero) {
  TempDir dir;
  dir.write("datos.txt", "[PUNTO1]\r\n[FIN]\r\n");
  dir.write("dibujo.dxf", "anterior");
  // Same files as in the refusal above, with -f as the only difference.
  const CliRun run = RunCli(dir, {"txt2dxf", "-f", "datos.txt", "dibujo.dxf"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // A section without points still makes a complete drawing. Equality with the fixture also shows
  // that nothing of the old content remains.
  EXPECT_EQ(ReadBytes(dir.path("dibujo.dxf")), ReadBytes(Fixture("no_points.dxf")));
}

TEST(Txt2DxfExitStatus, UnreadableLibraryGivesOneAndWritesNothingToStandardOutput) {
  TempDir dir;
  // The data file is given as the library too. It converts well as data in the block_library case,
  // so the error can only come from reading it as a drawing. The data has a file name, so the
  // /dev/null on standard input plays no part.
  const CliRun run = RunCli(
      dir, {"txt2dxf", Fixture("library_r12_blocks.txt"), "-", "--biblioteca=" + Fixture("library_r12_blocks.txt")},
      CliStreams::Pipes("/dev/null"));
  EXPECT_EQ(run.status, 1);
  // The drawing goes to standard output here, where bytes already sent cannot be taken back, so
  // the library must be read before the first one is written.
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("ERROR EN TXT->DXF\nERROR  9: ")) << run.err;
  EXPECT_TRUE(run.err.ends_with("Fichero: " + Fixture("library_r12_blocks.txt") + ", línea 1\n")) << run.err;
}

TEST(Txt2DxfExitStatus, SameFileGivesOne) {
  TempDir dir;
  dir.write("datos.txt", "[PUNTO1]\r\n1 1 2 3\r\n");
  // The two names lead to the same content, so writing the drawing would destroy the data it is
  // made from.
  std::filesystem::create_hard_link(dir.path("datos.txt"), dir.path("dibujo.dxf"));
  // Neither --forzar nor the extra ./ may get past the check: the files have to be compared by
  // identity and not by name.
  const CliRun run = RunCli(dir, {"txt2dxf", "--forzar", "datos.txt", "./dibujo.dxf"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "IMPOSIBLE CONTINUAR\nLos ficheros DXF y TXT son el mismo fichero:\n./dibujo.dxf\n");
  // Read through the other link, this would show any write made to dibujo.dxf.
  EXPECT_EQ(ReadBytes(dir.path("datos.txt")), "[PUNTO1]\r\n1 1 2 3\r\n");
}

struct UsageCase {
  std::string name;
  std::vector<std::string> arguments;
  // The bare message: the test puts "corvane-cli: " before it and the usage heading after it, so
  // it must be complete, up to its last character.
  std::string problem;
};

class Txt2DxfUsageTest : public testing::TestWithParam<UsageCase> {};

// Ends in a space because each case adds the rejected value in quotes, just as it was typed: xz
// stays in small letters.
const std::string kBadColumns =
    "--columnas admite las letras N, X, Y, Z y C en el orden de las columnas, cada una una vez como mucho, con X e Y, "
    "no ";

TEST_P(Txt2DxfUsageTest, RefusesWithTwoAndTouchesNothing) {
  TempDir dir;
  // The data is valid, so status 2 can only come from the command line. Cases with other names or
  // none leave it unused.
  dir.write("datos.txt", "[PUNTO1]\r\n[FIN]\r\n");
  std::vector<std::string> arguments = {"txt2dxf"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const CliRun run = RunCli(dir, arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The problem has to come first and the usage right after it, so that the reason is not lost
  // below a long help text.
  EXPECT_TRUE(run.err.starts_with("corvane-cli: " + GetParam().problem + "\nUso:\n")) << run.err;
  // A bad option has to be found before the output is opened, even when it is the last argument.
  EXPECT_FALSE(std::filesystem::exists(dir.path("dibujo.dxf")));
}

// Some rows guard choices that are easy to lose. A value after a space may begin with a dash: -10
// is reported as a bad interval, not as an unknown option. A comma or a point may mark decimals,
// but 1.000,5 has both and is refused rather than read as a thousand and a half. An empty list is
// an error and not another way to say ninguno. In label_kind_without_labels each option is valid
// alone and only the pair fails, so that check needs all the options read first.
INSTANTIATE_TEST_SUITE_P(
    BadUsage, Txt2DxfUsageTest,
    testing::Values(
        UsageCase{"no_names", {}, "txt2dxf necesita ENTRADA.TXT y SALIDA.DXF"},
        UsageCase{"three_names", {"datos.txt", "dibujo.dxf", "otro"}, "txt2dxf necesita ENTRADA.TXT y SALIDA.DXF"},
        UsageCase{"unknown_option", {"datos.txt", "dibujo.dxf", "--colores"}, "opción desconocida: --colores"},
        UsageCase{"missing_value", {"datos.txt", "dibujo.dxf", "--cuadricula"}, "falta el valor de --cuadricula"},
        UsageCase{"zero_height",
                  {"datos.txt", "dibujo.dxf", "--altura-texto", "0"},
                  "--altura-texto necesita un número mayor que 0 (con coma o punto decimal), no \"0\""},
        UsageCase{"height_followed_by_a_word",
                  {"datos.txt", "dibujo.dxf", "--altura-texto", "2,5m"},
                  "--altura-texto necesita un número mayor que 0 (con coma o punto decimal), no \"2,5m\""},
        UsageCase{"height_with_two_decimal_marks",
                  {"datos.txt", "dibujo.dxf", "--altura-texto", "1.000,5"},
                  "--altura-texto necesita un número mayor que 0 (con coma o punto decimal), no \"1.000,5\""},
        UsageCase{"zero_interval",
                  {"datos.txt", "dibujo.dxf", "--cuadricula", "0"},
                  "--cuadricula necesita un número entero mayor que 0, no \"0\""},
        UsageCase{"negative_interval",
                  {"datos.txt", "dibujo.dxf", "--cuadricula", "-10"},
                  "--cuadricula necesita un número entero mayor que 0, no \"-10\""},
        UsageCase{"fractional_grid_text",
                  {"datos.txt", "dibujo.dxf", "--texto-cuadricula", "1.5"},
                  "--texto-cuadricula necesita un número entero mayor que 0, no \"1.5\""},
        UsageCase{"fractional_grid_text_with_a_decimal_comma",
                  {"datos.txt", "dibujo.dxf", "--texto-cuadricula", "1,5"},
                  "--texto-cuadricula necesita un número entero mayor que 0, no \"1,5\""},
        UsageCase{"unknown_label_word",
                  {"datos.txt", "dibujo.dxf", "--punto1", "cotas,capas"},
                  "--punto1 admite cotas,numeros,codigos o ninguno, no \"cotas,capas\""},
        UsageCase{"codes_table_without_a_name",
                  {"datos.txt", "dibujo.dxf", "--codigos= "},
                  "--codigos necesita el nombre de una tabla de códigos"},
        UsageCase{"empty_list",
                  {"datos.txt", "dibujo.dxf", "--lineas", ""},
                  "--lineas admite cotas,rotulos,codigos o ninguno, no \"\""},
        UsageCase{"unknown_label_kind",
                  {"datos.txt", "dibujo.dxf", "--rotulo-lineas", "nombre"},
                  "--rotulo-lineas admite capa, numero, numero-capa o numero+capa, no \"nombre\""},
        UsageCase{"label_kind_without_labels",
                  {"datos.txt", "dibujo.dxf", "--punto2", "cotas", "--rotulo-punto2", "capa"},
                  "--rotulo-punto2 necesita rotulos en --punto2"},
        UsageCase{"zero_equidistance",
                  {"datos.txt", "dibujo.dxf", "--curvas=0"},
                  "--curvas necesita un número mayor que 0 (con coma o punto decimal), no \"0\""},
        UsageCase{"maximum_side_not_a_number",
                  {"datos.txt", "dibujo.dxf", "--curvas=1", "--lado-maximo=largo"},
                  "--lado-maximo necesita un número mayor que 0 (con coma o punto decimal), no \"largo\""},
        UsageCase{"fractional_master",
                  {"datos.txt", "dibujo.dxf", "--curvas=1", "--maestra=2,5"},
                  "--maestra necesita un número entero mayor que 0, no \"2,5\""},
        UsageCase{"value_given_to_triangles",
                  {"datos.txt", "dibujo.dxf", "--triangulos=si"},
                  "la opción --triangulos no admite valor"},
        UsageCase{"blank_library",
                  {"datos.txt", "dibujo.dxf", "--biblioteca=  "},
                  "--biblioteca necesita el nombre de un dibujo DXF"},
        UsageCase{"five_elevation_decimals",
                  {"datos.txt", "dibujo.dxf", "--decimales-cota=5"},
                  "--decimales-cota necesita un número entero de 0 a 4, no \"5\""},
        UsageCase{"negative_elevation_decimals",
                  {"datos.txt", "dibujo.dxf", "--decimales-cota", "-1"},
                  "--decimales-cota necesita un número entero de 0 a 4, no \"-1\""},
        UsageCase{"fractional_elevation_decimals",
                  {"datos.txt", "dibujo.dxf", "--decimales-cota=2,5"},
                  "--decimales-cota necesita un número entero de 0 a 4, no \"2,5\""},
        UsageCase{"elevation_decimals_in_words",
                  {"datos.txt", "dibujo.dxf", "--decimales-cota=dos"},
                  "--decimales-cota necesita un número entero de 0 a 4, no \"dos\""},
        UsageCase{"column_letter_twice", {"datos.txt", "dibujo.dxf", "--columnas=NXXZ"}, kBadColumns + "\"NXXZ\""},
        UsageCase{"columns_without_x", {"datos.txt", "dibujo.dxf", "--columnas=NYZ"}, kBadColumns + "\"NYZ\""},
        UsageCase{"columns_without_y", {"datos.txt", "dibujo.dxf", "--columnas", "xz"}, kBadColumns + "\"xz\""},
        UsageCase{"unknown_column_letter", {"datos.txt", "dibujo.dxf", "--columnas=NXYZH"}, kBadColumns + "\"NXYZH\""},
        UsageCase{"empty_columns", {"datos.txt", "dibujo.dxf", "--columnas="}, kBadColumns + "\"\""},
        UsageCase{"unknown_grid_kind",
                  {"datos.txt", "dibujo.dxf", "--tipo-cuadricula", "puntos"},
                  "--tipo-cuadricula admite cruces, malla o ninguna, no \"puntos\""}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

}  // namespace
