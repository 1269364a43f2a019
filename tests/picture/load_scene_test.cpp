/*
 * Loads drawings that are missing, cut short, malformed, empty, a folder or readable, and checks
 * both the returned scene and what the user is told. The parameterized suite runs one body over a
 * table: it puts the test's folder into the file name and the expected text, writes the content if
 * there is some, loads, and compares the one recorded message. Separate tests cover an empty file,
 * a folder and a drawing that loads. RecordingMessages collects the messages and the busy state,
 * so each test reads the outcome from it after the call.
 */
#include "picture/load_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/settings.h"
#include "tests/picture/picture_test_support.h"
#include "tests/support/test_support.h"

namespace {

const std::string kNameExplanation =
    "Un nombre del fichero es erróneo o no se ha definido. Por favor, revise los parámetros introducidos.";
// A read past the end is explained as a conversion explains it: by whether the drawing holds anything.
const std::string kCutExplanation =
    "El fichero se acaba antes de completar lo que había empezado: puede estar cortado. Por favor, revise que "
    "está completo.";
const std::string kEmptyExplanation =
    "El fichero está vacío. Por favor, revise que es el fichero que quería convertir.";

struct ReportCase {
  const char* name;
  std::string fileName;  // "DIR/" stands for the test's folder
  // With an empty string no file is made at all, so a file of zero bytes cannot be a case here and
  // has its own test below.
  std::string content;   // written to the file unless empty
  std::string text;      // "DIR/" as in fileName
};

class LoadSceneReports : public testing::TestWithParam<ReportCase> {};

std::string InFolder(std::string text, const TempDir& dir) {
  const std::string folder = dir.path("").string();
  // The four characters replaced include the slash, so the folder has to end in one. The search
  // resumes behind the inserted folder, so a folder whose own path held "DIR/" would not be
  // expanded again without end.
  for (std::size_t at = text.find("DIR/"); at != std::string::npos; at = text.find("DIR/", at + folder.size())) {
    text.replace(at, 4, folder);
  }
  return text;
}

TEST_P(LoadSceneReports, AFailureUnderVerDibujoWithTheFileAndTheLine) {
  const ReportCase& run = GetParam();
  TempDir dir;
  const std::string name = InFolder(run.fileName, dir);
  if (!run.content.empty()) dir.write(std::filesystem::path(name).filename().string(), run.content);
  const Settings settings = StartUpSettings();
  RecordingMessages messages;
  // The blanks put around the name must be gone from the reported text. The blank name becomes two
  // blanks and is reported as nothing after "Fichero: ".
  EXPECT_FALSE(LoadScene({" " + name + " ", std::nullopt}, settings, messages).has_value());
  // Ends the test when there is no message, since the lines below index the first one.
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "Ver dibujo");
  EXPECT_EQ(messages.messages[0].text, InFolder(run.text, dir));
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Stop);
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
  // Busy must have been shown during the load and be off again afterwards, even though the load
  // failed.
  EXPECT_GT(messages.busyCount, 0);
  EXPECT_FALSE(messages.busy);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, LoadSceneReports,
    testing::Values(
        ReportCase{"blank_name", "", "",
                   "ERROR  52: Nombre o número de archivo incorrecto\n\r\n\r" + kNameExplanation + "\n\rFichero: "},
        ReportCase{
            "missing_file", "DIR/falta.dxf", "",
            "ERROR  53: No se ha encontrado el archivo\n\r\n\r" + kNameExplanation + "\n\rFichero: DIR/falta.dxf"},
        ReportCase{"cut_inside_an_entity", "DIR/cortado.dxf",
                   DxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {10, "1"}}),
                   "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\r" + kCutExplanation +
                       "\n\rFichero: DIR/cortado.dxf, línea 9"},
        ReportCase{"blank_coordinate", "DIR/hueco.dxf", DxfText({{0, "POINT"}, {8, "A"}, {20, ""}, {0, "EOF"}}),
                   "ERROR  9: Subíndice fuera del intervalo\n\r\n\r"
                   "El formato del fichero es erróneo para la operación solicitada. Por favor, revise los "
                   "parámetros introducidos.\n\rFichero: DIR/hueco.dxf, línea 6"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST(LoadScene, OfAnEmptyFileFailsAsTheListingDoes) {
  TempDir dir;
  const std::string name = dir.write("vacio.dxf", "");
  const Settings settings = StartUpSettings();
  RecordingMessages messages;
  EXPECT_FALSE(LoadScene({name, std::nullopt}, settings, messages).has_value());
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\r" + kEmptyExplanation +
                                           "\n\rFichero: " + name + ", línea 1");
}

TEST(LoadScene, OfAFolderNamesItWithoutALine) {
  TempDir dir;
  const Settings settings = StartUpSettings();
  RecordingMessages messages;
  EXPECT_FALSE(LoadScene({dir.path("").string(), std::nullopt}, settings, messages).has_value());
  ASSERT_EQ(messages.messages.size(), 1u);
  // The text between the number and the folder is left open. Because the message has to end with
  // the folder's name, a line number after it would fail the test.
  EXPECT_TRUE(messages.messages[0].text.starts_with("ERROR  75: ")) << messages.messages[0].text;
  EXPECT_TRUE(messages.messages[0].text.ends_with("\n\rFichero: " + dir.path("").string()));
}

TEST(LoadScene, OfADrawingShowsNoMessage) {
  const Settings settings = StartUpSettings();
  RecordingMessages messages;
  const std::optional<Scene> scene =
      LoadScene({TestData("picture/every_kind.dxf").string(), std::nullopt}, settings, messages);
  ASSERT_TRUE(scene.has_value());
  EXPECT_EQ(scene->points.size(), 2u);
  EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
