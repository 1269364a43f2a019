/*
 * Checks what the user is shown when an operation fails, reading the messages back from a
 * RecordingMessages. One table calls ReportError with a bare code, a title and no open files, and
 * compares the whole message. A second calls FailConversion, where the explanation also depends on
 * the open input and on the details carried by the Failure. A last test checks the order of
 * events: the files are closed before the message appears.
 */
#include "messages/error_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/test_support.h"

namespace {

// The title passed in and the title shown differ only when the first is blank: both "" and "   "
// come out as "ERROR VELMARIO".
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
  // Stops the test here when the count is wrong, since the lines below index the first message.
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, GetParam().shownTitle);
  EXPECT_EQ(messages.messages[0].text, GetParam().text);
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Stop);
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
}

// Texts are compared whole, so the two spaces after "ERROR" and the "\n\r" order of the line ends
// count. Codes 61 and 62 have no explanation here and end right after the blank line; with an
// input open, code 62 does get one, as the next table shows.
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
                   "ERROR  70: Permiso denegado\n\r\n\rNo hay permiso para leer el fichero. Por favor, revise sus "
                   "permisos o elija otro fichero."},
        ReportCase{kPathNotFound, "Abrir fichero", "Abrir fichero",
                   "ERROR  76: No se ha encontrado la ruta de acceso\n\r\n\rNo se han encontrado ni la ruta ni el "
                   "fichero solicitado. Por favor, revise los parámetros introducidos."}));

struct ExplanationCase {
  std::string name;
  Failure failure;
  // Nothing means that no input is open, while "" is an open file of zero bytes: the EmptyFile
  // case depends on that difference.
  std::optional<std::string> input;  // the input the conversion has open, with these bytes
  std::string explanation;           // between the description and the place
};

class ConversionReportTest : public testing::TestWithParam<ExplanationCase> {};

TEST_P(ConversionReportTest, ExplainsWhatToCheck) {
  const ExplanationCase& c = GetParam();
  TempDir dir;
  OpenFiles files;
  files.inputName = "ENTRADA.TXT";
  files.outputName = "SALIDA.DXF";
  if (c.input) files.input.emplace(dir.write("ENTRADA.TXT", *c.input));
  RecordingMessages messages;
  EXPECT_EQ(FailConversion(c.failure, "ERROR EN TXT->DXF", "\n\r", files, messages), ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 1u);
  // Built from the failure itself, so this test does not pin the descriptions; the table above
  // does that with literal texts.
  const std::string heading =
      "ERROR  " + std::to_string(c.failure.code()) + ": " + c.failure.description() + "\n\r\n\r";
  // Only the start is compared because the place follows the explanation. The closing "\n\r" makes
  // the explanation end exactly there; without it, extra words after the expected ones would pass.
  EXPECT_TRUE(messages.messages[0].text.starts_with(heading + c.explanation + "\n\r")) << messages.messages[0].text;
}

// Expected for the same code as a refused read, when the failure is marked as concerning the
// output.
const std::string kNoPermissionToWrite =
    "No hay permiso para escribir el fichero ni para crear ficheros en su carpeta. Por favor, revise los permisos "
    "o elija otra carpeta.";

// The numbers given to OfRowFields are the fields found, those the columns need and the most
// accepted. In PlainRowTooLong, 6, 4, 5 gives "tiene 6 campos", "tiene 4" and "como mucho 1 más",
// from 5 - 4. The wording follows the values too: one field is "1 campo", and the last name is
// joined with "e" before Y but "y" before Z.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConversionReportTest,
    testing::Values(
        ExplanationCase{"UnwritableFolder", Failure(kPermissionDenied, FailedFile::Output), "[PUNTO1]\r\n",
                        kNoPermissionToWrite},
        ExplanationCase{"UnreadableInput", Failure(kPermissionDenied), std::nullopt,
                        "No hay permiso para leer el fichero. Por favor, revise sus permisos o elija otro fichero."},
        ExplanationCase{"UnwritableTemporaryFolder", Failure::OfTemporary(kPermissionDenied, "/tmp/trabajo"),
                        "[PUNTO1]\r\n",
                        "No hay permiso para crear ficheros de trabajo en la carpeta. Por favor, revise sus permisos "
                        "o elija otra carpeta para el fichero de salida."},
        ExplanationCase{"EmptyFile", Failure(kInputPastEnd), "",
                        "El fichero está vacío. Por favor, revise que es el fichero que quería convertir."},
        ExplanationCase{"CutFile", Failure(kInputPastEnd), "[PUNTO2]\r\n",
                        "El fichero se acaba antes de completar lo que había empezado: puede estar cortado. Por "
                        "favor, revise que está completo."},
        ExplanationCase{"CoordinateNotANumber", Failure::OfNotANumber({'Z', "12a"}), "[PUNTO1]\r\n1 1 2 12a\r\n",
                        "La coordenada Z de la fila no es un número: «12a»."},
        ExplanationCase{"MissingFolder", Failure(kPathNotFound, FailedFile::Output), std::nullopt,
                        "No se han encontrado ni la ruta ni el fichero solicitado. Por favor, revise los parámetros "
                        "introducidos."},
        // A row of a file without sections names the fields of its column word, and a code that ends it
        // may be left out.
        ExplanationCase{"PlainRowTooShort", Failure::OfRowFields({Punto1Section, 2, 3, 5, "YXZ"}), "1 2\r\n",
                        "La fila tiene 2 campos; con las columnas YXZ cada fila tiene 3: Y, X y Z. Por favor, corrija "
                        "esa fila del fichero."},
        ExplanationCase{"PlainRowTooLong", Failure::OfRowFields({Punto1Section, 6, 4, 5, "CNXY"}), "a 1 2 3 4 5\r\n",
                        "La fila tiene 6 campos; con las columnas CNXY cada fila tiene 4: código, número del punto, "
                        "X e Y (y como mucho 1 más, que no se usa). Por favor, corrija esa fila del fichero."},
        ExplanationCase{"PlainRowWithoutItsCode", Failure::OfRowFields({Punto1Section, 1, 3, 5, "XYC"}), "1\r\n",
                        "La fila tiene 1 campo; con las columnas XYC cada fila tiene 3: X, Y y código (el código "
                        "puede faltar). Por favor, corrija esa fila del fichero."}),
    [](const testing::TestParamInfo<ExplanationCase>& info) { return info.param.name; });

TEST(ReportError, ClosesTheOperationsFilesBeforeShowingKeepingWhatWasWritten) {
  TempDir dir;
  OpenFiles files;
  files.input.emplace(dir.write("in.txt", "x"));
  files.output.emplace(dir.path("out.dxf").string(), TextOutput::Mode::Truncate);
  files.output->WriteLine("  0");
  RecordingMessages messages;
  bool closedWhenShown = false;
  // Looks at the files at the moment the message is shown; a check after ReportError returns could
  // not tell whether they were closed before or after it.
  messages.whenShown = [&] { closedWhenShown = !files.input && !files.output; };
  ReportError(Failure(kInputPastEnd), "ERROR EN TXT->DXF", files, messages);
  EXPECT_TRUE(closedWhenShown);
  // The line written before the failure is still in the file, with the CR LF that WriteLine added
  // to "  0": reporting neither deletes nor empties the output.
  EXPECT_EQ(ReadBytes(dir.path("out.dxf")), "  0\r\n");
}

}  // namespace
