/*
 * Checks how a failure becomes a message for the user. The table cases compare the one message
 * shown, its title, text, icon and buttons, against full expected strings. A separate test checks
 * that the operation's open files are closed by the time the message appears.
 */
#include "messages/error_report.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

// One failure with the title the caller passes and the title the message must carry; the two
// differ only where the passed title is blank.
struct ReportCase {
  FailureCode code;
  std::string title;
  std::string shownTitle;
  std::string text;
};

class ReportErrorTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportErrorTest, ShowsCodeDescriptionAndExplanation) {
  RecordingMessages messages;
  OpenFiles files;
  ReportError(Failure(GetParam().code), GetParam().title, files, messages);
  // Asserted rather than expected, because the lines below index the first message.
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, GetParam().shownTitle);
  EXPECT_EQ(messages.messages[0].text, GetParam().text);
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Stop);
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
}

// An empty title and one of three spaces both give the default title. The codes for input past end
// and disk full have no explanation, so their text stops right after the line breaks, which stay
// in place.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReportErrorTest,
    testing::Values(
        ReportCase{kFileNotFound, "ERROR EN TXT->DXF", "ERROR EN TXT->DXF",
                   "ERROR  53: No se ha encontrado el archivo\n\r\n\rUn nombre del fichero es erróneo o no se ha "
                   "definido. Por favor, revise los parámetros introducidos."},
        ReportCase{kSubscriptOutOfRange, "ERROR EN DXF->TXT", "ERROR EN DXF->TXT",
                   "ERROR  9: Subíndice fuera del intervalo\n\r\n\rEl formato del fichero es erróneo para la "
                   "operación solicitada. Por favor, revise los parámetros introducidos."},
        ReportCase{kInputPastEnd, "   ", "ERROR VELMARIO", "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\r"},
        ReportCase{kDiskFull, "", "ERROR VELMARIO", "ERROR  61: Disco lleno\n\r\n\r"},
        ReportCase{kPermissionDenied, "ERROR", "ERROR",
                   "ERROR  70: Permiso denegado\n\r\n\rSe está intentando acceder a un fichero que ya está siendo "
                   "usado por otro programa. Por favor, cierre uno de los dos."},
        ReportCase{kPathNotFound, "Abrir fichero", "Abrir fichero",
                   "ERROR  76: No se ha encontrado la ruta de acceso\n\r\n\rNo se han encontrado ni la ruta ni el "
                   "fichero solicitado. Por favor, revise los parámetros introducidos."}));

// The output is opened and written first, so that closing has something to preserve.
TEST(ReportError, ClosesTheOperationsFilesBeforeShowingKeepingWhatWasWritten) {
  TempDir dir;
  OpenFiles files;
  files.input.emplace(dir.write("in.txt", "x"));
  files.output.emplace(dir.path("out.dxf").string(), TextOutput::Mode::Truncate);
  files.output->WriteLine("  0");
  RecordingMessages messages;
  bool closedWhenShown = false;
  // The hook samples both files while the message is being shown; a check after the call returns
  // could not tell whether closing came before or after. The flag starts false, so a hook that
  // never ran would also fail the test.
  messages.whenShown = [&] { closedWhenShown = !files.input && !files.output; };
  ReportError(Failure(kInputPastEnd), "ERROR EN TXT->DXF", files, messages);
  EXPECT_TRUE(closedWhenShown);
  // WriteLine ends the line with CR LF, hence five bytes from a three-character line.
  EXPECT_EQ(ReadBytes(dir.path("out.dxf")), "  0\r\n");
}

}  // namespace
