/*
 * Runs ConvertTxtToDxf on files in a temporary directory and checks its outcome, the messages it
 * sends and what it leaves on disk. Libraries that can be read are compared with stored drawings
 * byte for byte. Sections written in the test itself check that blocks without a definition are
 * reported once, in order of first use. Libraries that cannot be read must make the conversion
 * fail with a report naming the file, and the line where there is one, while the earlier output
 * stays unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"

namespace {

struct LibraryCase {
  std::string name;  // of the TXT fixture and of the golden drawing, both "<name>_blocks"
  std::string library;
  std::string summaryEnd;  // the summary's lines about the blocks
};

// GoogleTest finds this by the type's namespace and prints the name in place of the object's raw
// bytes.
void PrintTo(const LibraryCase& c, std::ostream* out) { *out << c.name; }

class LibraryConversionTest : public testing::TestWithParam<LibraryCase> {};

TEST_P(LibraryConversionTest, CopiesTheLibrarysBlocksAndTellsWhatItLeftOut) {
  const LibraryCase& c = GetParam();
  TempDir dir;
  Settings settings = SettingsChosen(NoLabels);
  settings.blockLibrary = TestData("txt_to_dxf/" + c.library).string();
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  EXPECT_EQ(ConvertTxtToDxf(dxf, TestData("txt_to_dxf/" + c.name + "_blocks.txt").string(), settings, messages),
            ConversionOutcome::Completed);
  // Any change in the bytes written, even in formatting, needs a new stored drawing.
  EXPECT_EQ(ReadBytes(dxf), ReadBytes(TestData("txt_to_dxf/" + c.name + "_blocks.dxf")));
  // The output does not exist beforehand, so there is no question about replacing it and the
  // summary is the one message.
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "TRANSFORMACIÓN FINALIZADA");
  const std::string& summary = messages.messages[0].text;
  // The match starts at the [BLOQUE2] line, so the lines about blocks must follow it directly and
  // end the summary. What comes before is not compared.
  EXPECT_TRUE(summary.ends_with(" Entidades de [BLOQUE2]\n\r" + c.summaryEnd)) << summary;
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, LibraryConversionTest,
    testing::Values(
        // Names of any case, a base point, a linetype of the table and one it lacks, a nested block,
        // attributes, a block that inserts itself, a name defined twice, a block nothing uses.
        LibraryCase{"library_r12", "library_r12.dxf",
                    "\n\rBloques sin definición, dibujados como un círculo con una cruz: MOJON, FAROLA"
                    "\n\rEntidades de la biblioteca que no se han copiado: 3DFACE en POZO; ATTRIB, INSERT de Base en "
                    "BASE"},
        // Written by python3-ezdxf: UTF-8 strings, an LWPOLYLINE with bulges at an elevation, an MTEXT, a
        // nested block, a name with "ñ" that the TXT writes in capitals.
        LibraryCase{"library_r2018", "library_r2018.dxf",
                    "\n\rBloques sin definición, dibujados como un círculo con una cruz: FAROLA"
                    "\n\rEntidades de la biblioteca que no se han copiado: MTEXT en ARBOL"}),
    [](const testing::TestParamInfo<LibraryCase>& info) { return info.param.name; });

// Sections alike but for their blocks, many times over: every block is defined, in order of first use.
TEST(BlockSections, RepeatedSectionsDefineEveryBlockTheyInsert) {
  std::string txt;
  // Gives six sections, alternating PINO and ENCINA on the same layer, so the block name and the
  // coordinates are all that tells them apart.
  for (int round = 0; round < 3; ++round) {
    txt += "[BLOQUE1]\r\nARBOLADO\r\nPINO 1 2 3\r\n[FIN]\r\n[BLOQUE1]\r\nARBOLADO\r\nENCINA 4 5 6\r\n[FIN]\r\n";
  }
  TempDir dir;
  Settings settings = SettingsChosen(NoLabels);
  RecordingMessages messages;
  EXPECT_EQ(ConvertTxtToDxf(dir.path("salida.dxf").string(), dir.write("bloques.txt", txt), settings, messages),
            ConversionOutcome::Completed);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_TRUE(messages.messages[0].text.ends_with(
      "\n\rBloques sin definición, dibujados como un círculo con una cruz: PINO, ENCINA"))
      << messages.messages[0].text;
}

struct UnreadableLibraryCase {
  std::string name;
  // No value and an empty string are different cases: a missing file must give error 53, an empty
  // one error 62.
  std::optional<std::string> bytes;  // no file at all when none
  std::string report;
  int line;  // of the library, where the reading failed; 0 when on none
};

constexpr const char* kBadFormat =
    "ERROR  9: Subíndice fuera del intervalo\n\r\n\rEl formato del fichero es erróneo para la operación solicitada. "
    "Por favor, revise los parámetros introducidos.";

void PrintTo(const UnreadableLibraryCase& c, std::ostream* out) { *out << c.name; }

class UnreadableLibraryTest : public testing::TestWithParam<UnreadableLibraryCase> {};

TEST_P(UnreadableLibraryTest, StopsBeforeWritingAndLeavesTheOutputAsItWas) {
  const UnreadableLibraryCase& c = GetParam();
  TempDir dir;
  const std::string txt = dir.write("entrada.txt", CrLfLines({"[BLOQUE1]", "CAPA", "ARBOL 1 2 3", "[FIN]"}));
  // Known content in the output's place lets the end of the test show that a failed conversion did
  // not touch it.
  const std::string dxf = dir.write("salida.dxf", "contenido anterior");
  Settings settings = SettingsChosen(NoLabels);
  // Without bytes the path is formed but nothing is written there.
  settings.blockLibrary = c.bytes ? dir.write("SIMBOLOS.DXF", *c.bytes) : dir.path("SIMBOLOS.DXF").string();
  RecordingMessages messages;

  EXPECT_EQ(ConvertTxtToDxf(dxf, txt, settings, messages), ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 2u);  // the question whether to replace the output, then the report
  EXPECT_EQ(messages.messages[1].title, "ERROR EN TXT->DXF");
  // The line is added when it is above 0, so the report on a missing library ends with its path.
  EXPECT_EQ(messages.messages[1].text, c.report + "\n\rFichero: " + settings.blockLibrary +
                                           (c.line > 0 ? ", línea " + std::to_string(c.line) : ""));
  EXPECT_EQ(ReadBytes(dxf), "contenido anterior");
  std::vector<std::string> names;
  // Listing the whole directory also catches a temporary or partial file left behind by the failed
  // conversion.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path(""))) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator promises no order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"entrada.txt", "salida.dxf"};
  // Goes first because capitals sort before small letters in byte order, which keeps the expected
  // list sorted as well.
  if (c.bytes) expected.insert(expected.begin(), "SIMBOLOS.DXF");
  EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, UnreadableLibraryTest,
    testing::Values(
        UnreadableLibraryCase{"a_txt_file", CrLfLines({"[PUNTO1]", "1 100 200 10", "[FIN]"}), kBadFormat, 1},
        UnreadableLibraryCase{"a_binary_drawing", std::string("AutoCAD Binary DXF\r\n\x1A\0\0\x02", 24), kBadFormat, 1},
        UnreadableLibraryCase{"first_pair_opens_no_section", CrLfLines({"  0", "LINE", "  8", "0"}), kBadFormat, 2},
        UnreadableLibraryCase{"a_blank_number",
                              CrLfLines({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  2", "ARBOL", "  0",
                                         "CIRCLE", " 40", "", "  0", "ENDBLK", "  0", "ENDSEC", "  0", "EOF"}),
                              kBadFormat, 12},
        UnreadableLibraryCase{
            "cut_inside_a_block",
            CrLfLines({"  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  2", "ARBOL", "  0", "LINE", " 10"}),
            "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\rEl fichero se acaba antes de "
            "completar lo que había empezado: puede estar cortado. Por favor, revise que está "
            "completo.",
            12},
        UnreadableLibraryCase{"empty", "",
                              "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\rEl fichero está vacío. Por "
                              "favor, revise que es el fichero que quería convertir.",
                              1},
        UnreadableLibraryCase{"missing", std::nullopt,
                              "ERROR  53: No se ha encontrado el archivo\n\r\n\rUn nombre del fichero es erróneo o no "
                              "se ha definido. Por favor, revise los parámetros introducidos.",
                              0}),
    [](const testing::TestParamInfo<UnreadableLibraryCase>& info) { return info.param.name; });

}  // namespace
