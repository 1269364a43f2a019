/*
 * Decides, before a conversion writes, whether its output may take the place of what is already
 * there. `RefuseToWrite` runs two checks in order: whether output and input are one file, then,
 * for an output given by name, whether the user agrees to replace it. Identity is settled from the
 * names when neither side is a stream, and from device and inode otherwise.
 */
#include "messages/overwrite_questions.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "messages/titles.h"
#include "model/conversion_file.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/file_system.h"

bool UserAllowsReplacing(std::string_view name, const Settings& settings, MessageBoxes& messages) {
  const std::string trimmed(TrimBlanks(name));
  try {
    CheckReadable(trimmed);
  } catch (const Failure&) {
    // A file that cannot be checked is for the conversion to report, when it meets it.
    return true;
  }
  const std::string& br = settings.messageLineBreak;
  const std::string text = "El fichero " + br + br + trimmed + br + br + "existe. ¿Desea reemplazarlo?";
  // Whatever the answer, only No keeps the existing file.
  return messages.ShowMessage(kOverwriteTitle, text, MessageIcon::Stop, MessageButtons::YesNo) != MessageAnswer::No;
}

bool NameTheSameFile(std::string_view first, std::string_view second) {
  namespace fs = std::filesystem;
  const fs::path a(TrimBlanks(first));
  const fs::path b(TrimBlanks(second));
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  // Compares the files behind the names, so a link and its target match. It gives false when a
  // file does not exist, and the resolved paths below then decide.
  if (fs::equivalent(a, b, error)) return true;
  std::error_code errorA;
  std::error_code errorB;
  // Resolves a path even when its last part does not exist yet: "/a/./new.txt" and "/a/new.txt"
  // give the same path.
  const fs::path resolvedA = fs::weakly_canonical(a, errorA);
  const fs::path resolvedB = fs::weakly_canonical(b, errorB);
  return !errorA && !errorB && resolvedA == resolvedB;
}

bool AreTheSameFile(const ConversionFile& first, const ConversionFile& second) {
  if (!first.stream && !second.stream) return NameTheSameFile(first.name, second.name);
  const auto identity = [](const ConversionFile& file, struct stat& info) {
    const std::string name(TrimBlanks(file.name));
    return file.stream ? ::fstat(file.stream->descriptor, &info) == 0 : ::stat(name.c_str(), &info) == 0;
  };
  struct stat a {};
  struct stat b {};
  // Device and inode together identify a file; a failed lookup on either side counts as two
  // different files.
  return identity(first, a) && identity(second, b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool RefuseSameFile(const ConversionFile& output, const ConversionFile& input, const Settings& settings,
                    MessageBoxes& messages) {
  if (!AreTheSameFile(output, input)) return false;
  const std::string text =
      "Los ficheros DXF y TXT son el mismo fichero:" + settings.messageLineBreak + std::string(TrimBlanks(output.name));
  messages.ShowMessage(kStopTitle, text, MessageIcon::Stop, MessageButtons::Ok);
  return true;
}

std::optional<ConversionOutcome> RefuseToWrite(const ConversionFile& output, const ConversionFile& input,
                                               const Settings& settings, MessageBoxes& messages) {
  if (RefuseSameFile(output, input, settings, messages)) return ConversionOutcome::Stopped;
  // Asked second, so an output found to be the input is refused without a question first.
  if (!output.stream && !UserAllowsReplacing(output.name, settings, messages)) return ConversionOutcome::Refused;
  return std::nullopt;
}
