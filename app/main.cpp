#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "model/freed_memory.h"
#include "model/settings.h"
#include "ui/kept_settings.h"
#include "ui/main_window.h"
#include "ui/open_file_chooser.h"
#include "ui/qt_message_boxes.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitNoWindow = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "Uso:\n"
    "  corvane [FICHERO...]\n"
    "  corvane --help | --version\n";

constexpr const char* kHelp =
    "Abre la ventana de Corvane, que convierte datos topográficos entre ficheros TXT por secciones\n"
    "y dibujos DXF. Un FICHERO terminado en .dxf (en mayúsculas o minúsculas) pasa a la casilla\n"
    "del DXF y cualquier otro a la del TXT; si la otra casilla está en blanco, se propone en ella\n"
    "el mismo nombre con la otra extensión.\n"
    "\n"
    "La guía GUIA.TXT y los ejemplos MUESTRA1.TXT y MUESTRA2.TXT están en /usr/share/doc/corvane.\n";

constexpr const char* kNoWindow =
    "corvane: no se puede abrir la ventana: no hay ninguna pantalla a la que conectarse (DISPLAY o\n"
    "WAYLAND_DISPLAY), o no se ha podido usar. Las conversiones sin ventana se hacen con corvane-cli\n"
    "(véase corvane-cli --help).\n";

/// Qt's own options, which Qt takes from the arguments once it opens the window system; those of the
/// first list take the next argument as their value unless it follows "=".
constexpr std::array<std::string_view, 12> kQtValueOptions = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "style",           "stylesheet",         "display",       "geometry"};
constexpr std::array<std::string_view, 3> kQtFlagOptions = {"reverse", "widgetcount", "qmljsdebugger"};

/// Whether `argument`, one of those before any "--", is `option`.
bool IsOption(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

/// The answer to --help or --version, given before the windowing system is needed; -1 when neither was asked.
int AnswerInformationOptions(int argc, char** argv) {
  // A "--" ends the search, so "corvane -- --help" gives -1 here and FileArguments later takes
  // --help as a file name.
  for (int i = 1; i < argc && !IsOption(argv[i], "--"); ++i) {
    if (IsOption(argv[i], "--help") || IsOption(argv[i], "-h")) {
      std::fputs(kUsage, stdout);
      std::fputs("\n", stdout);
      std::fputs(kHelp, stdout);
      return kExitDone;
    }
    if (IsOption(argv[i], "--version")) {
      std::puts("corvane " CORVANE_VERSION);
      return kExitDone;
    }
  }
  return -1;
}

/// Tells that `argument` is no option of the program's, and how the program is used.
void ReportUnknownOption(const char* argument) {
  std::fprintf(stderr, "corvane: opción desconocida: %s\n", argument);
  std::fputs(kUsage, stderr);
}

/// Whether every option before any "--" is one of Qt's, told before the window system is needed; an
/// unknown one is reported.
bool OptionsAreKnown(int argc, char** argv) {
  for (int i = 1; i < argc && !IsOption(argv[i], "--"); ++i) {
    std::string_view argument(argv[i]);
    if (argument.empty() || argument[0] != '-') continue;
    // Qt takes its options with one dash or two.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const auto isNamed = [name](std::string_view option) { return option == name; };
    if (std::any_of(kQtValueOptions.begin(), kQtValueOptions.end(), isNamed)) {
      if (equals == std::string_view::npos) ++i;
    } else if (std::none_of(kQtFlagOptions.begin(), kQtFlagOptions.end(), isNamed)) {
      ReportUnknownOption(argv[i]);
      return false;
    }
  }
  return true;
}

/// Qt's messages while it opens the window system: not for the user, who is told in Spanish, and the
/// program ends, when no window can be opened.
void StartUpMessage(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  std::fputs(kNoWindow, stderr);
  std::_Exit(kExitNoWindow);
}

/// The folder of the guide: the one the guide next to the program leads to (the documentation folder
/// once installed, the build's own folder before), or else the one the package installs it in.
QString GuideFolder() {
  const QFileInfo nextToProgram(QDir(QCoreApplication::applicationDirPath()).filePath("GUIA.TXT"));
  if (!nextToProgram.exists()) return CORVANE_GUIDE_FOLDER;
  return QFileInfo(nextToProgram.canonicalFilePath()).absolutePath();
}

/// The files named by the arguments left once Qt has taken its own, as absolute names; none, once
/// reported, when an option is unknown.
std::optional<QStringList> FileArguments(const QStringList& arguments) {
  QStringList files;
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.startsWith('-')) {
      ReportUnknownOption(qPrintable(argument));
      return std::nullopt;
    } else {
      files << QFileInfo(argument).absoluteFilePath();
    }
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  const int answered = AnswerInformationOptions(argc, argv);
  if (answered >= 0) return answered;

  if (!OptionsAreKnown(argc, argv)) return kExitUsage;

  KeepFreedMemoryForReuse();
  qInstallMessageHandler(StartUpMessage);
  QApplication application(argc, argv);
  qInstallMessageHandler(nullptr);
  QApplication::setApplicationName("corvane");
  QApplication::setApplicationVersion(CORVANE_VERSION);
  QApplication::setDesktopFileName(CORVANE_DESKTOP_ID);
  QApplication::setWindowIcon(QIcon(":/images/icono.png"));
  const std::optional<QStringList> files = FileArguments(QApplication::arguments().mid(1));
  if (!files) return kExitUsage;

  // Qt's own dialogs (the open-file dialog) in Spanish, where its translations are installed.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Spanish, QLocale::Spain), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  Settings settings = StartUpSettings();
  QtMessageBoxes messages(settings);
  QtOpenFileChooser chooser;
  KeptSettings kept;
  MainWindow window(settings, messages, chooser, kept, GuideFolder());
  QObject::connect(&window, &MainWindow::programEndRequested, &application, &QApplication::quit);
  window.StartWithFileNames(*files);
  window.show();
  return application.exec();
}
