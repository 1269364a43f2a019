#include <QGuiApplication>
#include <QtGlobal>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "messages/overwrite_questions.h"
#include "model/settings.h"
#include "picture/load_scene.h"
#include "picture/picture_files.h"

namespace {

constexpr int kDefaultWidth = 1600;

std::optional<int> PictureWidth(std::string_view text) {
  int width = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (width < kNarrowestPicture || width > kWidestPicture) return std::nullopt;
  return width;
}

/// Qt's own warnings are not for the user of the command.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int RunDibujo(std::span<const std::string_view> arguments) {
  int width = kDefaultWidth;
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--ancho") {
      const std::optional<int> given = i + 1 < arguments.size() ? PictureWidth(arguments[++i]) : std::nullopt;
      if (!given) {
        return UsageError("--ancho necesita un número entero de píxeles entre " + std::to_string(kNarrowestPicture) +
                          " y " + std::to_string(kWidestPicture));
      }
      width = *given;
    } else if (argument.starts_with("-") && argument.size() > 1) {
      return UsageError("opción desconocida: " + std::string(argument));
    } else {
      names.push_back(argument);
    }
  }
  if (names.size() != 2) return UsageError("dibujo necesita ENTRADA.DXF y SALIDA.PNG o SALIDA.SVG");
  const std::optional<PictureFormat> format = PictureFormatOf(names[1]);
  if (!format) return UsageError("dibujo escribe un fichero .png o .svg, no " + std::string(names[1]));

  // The picture is drawn off screen: no display is needed, nor used when there is one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(Quiet);
  int argc = 1;
  char program[] = "corvane-cli";
  char* argv[] = {program, nullptr};
  const QGuiApplication application(argc, argv);

  const Settings settings = StartUpSettings();
  TerminalMessages messages(false);
  if (RefuseSameFile(names[1], names[0], settings, messages)) return kExitNotDone;
  const std::optional<Scene> scene = LoadScene(names[0], settings, messages);
  if (!scene) return kExitNotDone;
  return WritePicture(*scene, names[1], *format, width, settings, messages) ? kExitDone : kExitNotDone;
}
