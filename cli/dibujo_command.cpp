/*
 * Draws a DXF as a PNG or SVG picture from the command line. The arguments are checked in full
 * first, so a usage error ends the run before Qt starts or the drawing is loaded. After that
 * RefuseToWrite, LoadScene and WritePicture run in turn with the same settings and messages, and
 * each can end the run with kExitNotDone.
 */
#include <QGuiApplication>
#include <QtGlobal>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "cli/usage.h"
#include "messages/overwrite_questions.h"
#include "model/settings.h"
#include "picture/load_scene.h"
#include "picture/picture_files.h"

namespace {

constexpr int kDefaultWidth = 1600;

std::optional<int> PictureWidth(std::string_view text) {
  const std::optional<int> width = OptionWholeNumber(text);
  // Both limits are valid widths themselves, as the message in RunDibujo tells the user.
  if (!width || *width < kNarrowestPicture || *width > kWidestPicture) return std::nullopt;
  return width;
}

/// The format of the picture: a name's ending tells it; standard output, which has no ending, takes PNG.
std::optional<PictureFormat> FormatToWrite(const std::string& name) {
  if (name == "-") return PictureFormat::Png;
  return PictureFormatOf(name);
}

/// Qt's own warnings are not for the user of the command.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int RunDibujo(int argc, char** argv) {
  static constexpr const char* kValueOptions[] = {"ancho"};
  CommandLine line;
  int width = kDefaultWidth;
  std::optional<PictureFormat> format;
  try {
    line = ParseCommandLine(argc, argv, kValueOptions);
    if (line.help) return PrintHelp(UsageOf::Dibujo);
    // The option's name is not compared because "ancho" is the only one in kValueOptions; a second
    // one would need a branch here. When the width is repeated, each value is checked and the last
    // one stays.
    for (const auto& [option, value] : line.values) {
      const std::optional<int> given = PictureWidth(value);
      if (!given) {
        throw BadUsage{option + " necesita un número entero de píxeles entre " + std::to_string(kNarrowestPicture) +
                       " y " + std::to_string(kWidestPicture)};
      }
      width = *given;
    }
    if (line.names.size() != 2) throw BadUsage{"dibujo necesita ENTRADA.DXF y SALIDA.PNG o SALIDA.SVG"};
    format = FormatToWrite(line.names[1]);
    if (!format) throw BadUsage{"dibujo escribe un fichero .png o .svg, no " + line.names[1]};
  } catch (const BadUsage& bad) {
    return UsageError(UsageOf::Dibujo, bad.problem);
  }
  const ConversionFile dxf = CommandInput(line.names[0]);
  const ConversionFile picture = CommandOutput(line.names[1]);

  // The picture is drawn off screen: no display is needed, nor used when there is one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(Quiet);
  // Qt is given only a program name, so it does not read the command's own arguments.
  // QGuiApplication keeps referring to this count and array, so they must outlive it.
  int qtArgc = 1;
  char program[] = "corvane-cli";
  char* qtArgv[] = {program, nullptr};
  const QGuiApplication application(qtArgc, qtArgv);

  const Settings settings = StartUpSettings();
  TerminalMessages messages(line.force, picture.stream.has_value());
  if (RefuseToWrite(picture, dxf, settings, messages)) return kExitNotDone;
  const std::optional<Scene> scene = LoadScene(dxf, settings, messages);
  if (!scene) return kExitNotDone;
  return WritePicture(*scene, picture, *format, width, settings, messages) ? kExitDone : kExitNotDone;
}
