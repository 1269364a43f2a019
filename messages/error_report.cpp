/*
 * Turns a Failure into Spanish report text and shows it in a message box. The text starts with the
 * error's code and description, followed by an explanation picked from the failure's row details
 * or, without those, from its code. FailConversion adds the place and any kept copy, which it must
 * gather before it closes the files. ReportError closes them first, because its text depends on
 * the failure alone.
 */
#include "messages/error_report.h"

#include <charconv>
#include <cstdint>

#include "messages/titles.h"
#include "model/fields.h"
#include "model/number_format.h"

namespace {

// Input leaves the switch for the final return, so the reading text also serves as the fallback.
const char* PermissionExplanation(FailedFile file) {
  switch (file) {
    case FailedFile::Output:
      return "No hay permiso para escribir el fichero ni para crear ficheros en su carpeta. Por favor, revise "
             "los permisos o elija otra carpeta.";
    case FailedFile::Temporary:
      return "No hay permiso para crear ficheros de trabajo en la carpeta. Por favor, revise sus permisos o "
             "elija otra carpeta para el fichero de salida.";
    case FailedFile::Input:
      break;
  }
  return "No hay permiso para leer el fichero. Por favor, revise sus permisos o elija otro fichero.";
}

// An unknown size gives an empty text, since neither an empty nor a cut file can be claimed.
const char* PastEndExplanation(InputSize input) {
  switch (input) {
    case InputSize::Empty:
      return "El fichero está vacío. Por favor, revise que es el fichero que quería convertir.";
    case InputSize::NotEmpty:
      return "El fichero se acaba antes de completar lo que había empezado: puede estar cortado. Por favor, "
             "revise que está completo.";
    case InputSize::Unknown:
      break;
  }
  return "";
}

/// The fields of a row of a section, as a surveyor names them.
const char* RowFieldNames(SectionKind section) {
  switch (section) {
    case Bloque1Section: return "nombre del bloque, X, Y y Z";
    case Bloque2Section: return "número del punto y nombre del bloque";
    case Punto1Section:
    case Punto2Section:
    case Linea1Section:
    case Linea2Section: break;
  }
  return "número del punto, X, Y y Z";
}

/// The fields of a row of a TXT without sections, by the letters of its column word.
std::string ColumnNames(std::string_view columns) {
  // Every separator but the last is a comma: "NXYZC" gives "número del punto, X, Y, Z y código",
  // while "XY" gives "X e Y".
  std::string names;
  for (std::size_t at = 0; at < columns.size(); ++at) {
    // "e" before the letter Y, as Spanish writes "X e Y".
    if (at > 0) names += at + 1 < columns.size() ? ", " : columns[at] == 'Y' ? " e " : " y ";
    switch (columns[at]) {
      case 'N': names += "número del punto"; break;
      case 'C': names += "código"; break;
      default: names += columns[at];
    }
  }
  return names;
}

/// "1 campo", "6 campos".
std::string FieldsText(std::size_t count) {
  // Zero takes the plural too: "0 campos".
  return FormatWhole(static_cast<double>(count)) + (count == 1 ? " campo" : " campos");
}

/// What a row with too few or too many fields has, what its section asks for, and what to do.
std::string RowFieldsExplanation(const RowFieldCount& row) {
  // A non-empty column word marks a TXT without sections; the section is then left out of the
  // wording entirely.
  const bool plain = !row.columns.empty();
  std::string text = "La fila tiene " + FieldsText(row.has) + "; " +
                     (plain ? "con las columnas " + row.columns : "en " + std::string(SectionHeaderText(row.section))) +
                     " cada fila tiene " + FormatWhole(static_cast<double>(row.read)) + ": " +
                     (plain ? ColumnNames(row.columns) : RowFieldNames(row.section));
  if (plain && row.columns.ends_with('C')) text += " (el código puede faltar)";
  // The optional extra is mentioned only when the row has too many fields. The subtraction is
  // unsigned, so `most` must not be below `read`. With read 4, most 5 and has 6, `more` is 1: a
  // point or line section calls that extra field the point's code, while a block section or a
  // column word calls it unused.
  if (row.has > row.most) {
    const std::size_t more = row.most - row.read;
    if (!plain && row.section != Bloque1Section && row.section != Bloque2Section && more == 1) {
      text += " (y como mucho 1 más, el código del punto)";
    } else {
      text += more == 1 ? " (y como mucho 1 más, que no se usa)"
                        : " (y como mucho " + FormatWhole(static_cast<double>(more)) + " más, que no se usan)";
    }
  }
  return text + ". Por favor, corrija esa fila del fichero.";
}

/// Which coordinate of a row is not a number, and its text as read.
std::string NotANumberExplanation(const NotANumberField& field) {
  return std::string("La coordenada ") + field.axis + " de la fila no es un número: «" + field.shown + "».";
}

// Row details are tested before the code, so a failure that carries them gets the specific text
// whatever its code is. The input's size matters only for a read past the end, and a code without
// a case gives an empty explanation.
std::string Explanation(const Failure& failure, InputSize input) {
  if (failure.rowFields()) return RowFieldsExplanation(*failure.rowFields());
  if (failure.notANumber()) return NotANumberExplanation(*failure.notANumber());
  switch (failure.code()) {
    case kBadFileName:
    case kFileNotFound:
      return "Un nombre del fichero es erróneo o no se ha definido. Por favor, revise los parámetros "
             "introducidos.";
    case kSubscriptOutOfRange:
      return "El formato del fichero es erróneo para la operación solicitada. Por favor, revise los "
             "parámetros introducidos.";
    case kPermissionDenied:
      return PermissionExplanation(failure.file());
    case kInputPastEnd:
      return PastEndExplanation(input);
    case kPathNotFound:
      return "No se han encontrado ni la ruta ni el fichero solicitado. Por favor, revise los parámetros "
             "introducidos.";
    default:
      return "";
  }
}

// Has to run while the input is still open; with no input the answer is Unknown.
InputSize SizeOfInput(const OpenFiles& files) {
  if (!files.input) return InputSize::Unknown;
  return files.input->Size() == 0 ? InputSize::Empty : InputSize::NotEmpty;
}

}  // namespace

// The separator is added even when the explanation is empty, so the text may end in line breaks.
std::string ErrorReportText(const Failure& failure, InputSize input) {
  std::string text = "ERROR ";
  text += FormatGeneral(failure.code());
  text += ": ";
  text += failure.description();
  text += "\n\r\n\r";
  text += Explanation(failure, input);
  return text;
}

namespace {

// Only a title that is empty or all blanks is replaced; any other is shown untrimmed.
void ShowErrorReport(std::string_view title, std::string_view text, MessageBoxes& messages) {
  const std::string_view shownTitle = TrimBlanks(title).empty() ? kBlankTitleReplacement : title;
  messages.ShowMessage(shownTitle, text, MessageIcon::Stop, MessageButtons::Ok);
}

}  // namespace

void ReportError(const Failure& failure, std::string_view title, OpenFiles& files, MessageBoxes& messages) {
  files.CloseAllQuietly();
  ShowErrorReport(title, ErrorReportText(failure), messages);
}

// A line of zero or less means no line is known and leaves the number out: "A.TXT" with 12 gives
// "Fichero: A.TXT, línea 12", with 0 just "Fichero: A.TXT".
std::string PlaceText(std::string_view fileName, std::int64_t line) {
  std::string text = "Fichero: ";
  text += fileName;
  if (line > 0) {
    // A positive 64-bit number has at most 19 digits, so the conversion always fits. It writes no
    // terminator, hence the append up to `end`.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    text += ", línea ";
    text.append(digits, end);
  }
  return text;
}

std::string InputPlaceText(const OpenFiles& files) {
  return PlaceText(files.inputName, files.input ? files.input->LineNumber() : 0);
}

// A line number is given only for the input; the output is named alone, and a temporary file by
// its folder.
std::string FailurePlaceText(const Failure& failure, const OpenFiles& files) {
  switch (failure.file()) {
    case FailedFile::Output: return PlaceText(files.outputName, 0);
    case FailedFile::Temporary: return "Carpeta temporal: " + failure.temporaryFolder();
    case FailedFile::Input: break;
  }
  return InputPlaceText(files);
}

// The line break is part of the result, so the caller can append it unconditionally and gets no
// stray break when no copy was kept.
std::string KeptCopyText(const Failure& failure, std::string_view lineBreak) {
  if (failure.keptCopy().empty()) return {};
  return std::string(lineBreak) + "El contenido nuevo completo se ha guardado en: " + failure.keptCopy();
}

ConversionOutcome FailConversion(const Failure& failure, std::string_view title, std::string_view lineBreak,
                                 OpenFiles& files, MessageBoxes& messages) {
  // Taken while the input is still open: its line number goes with it.
  std::string text = ErrorReportText(failure, SizeOfInput(files));
  text += lineBreak;
  text += FailurePlaceText(failure, files);
  text += KeptCopyText(failure, lineBreak);
  // The text is complete by now and owns its characters, so closing cannot affect it. The files
  // are closed and the cursor is normal before the box appears.
  files.CloseAllQuietly();
  messages.ShowNormalCursor();
  ShowErrorReport(title, text, messages);
  return ConversionOutcome::Failed;
}
