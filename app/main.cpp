#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <optional>

#include "model/freed_memory.h"
#include "model/settings.h"
#include "ui/main_window.h"
#include "ui/open_file_chooser.h"
#include "ui/qt_message_boxes.h"

namespace {

constexpr int kExitDone = 0;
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

/// Whether `argument`, one of those before any "--", is `option`.
bool IsOption(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

/// The answer to --help or --version, given before the windowing system is needed; -1 when neither was asked.
int AnswerInformationOptions(int argc, char** argv) {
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

/// The files named by the arguments left once Qt has taken its own, as absolute names; none, once
/// reported, when an option is unknown.
std::optional<QStringList> FileArguments(const QStringList& arguments) {
  QStringList files;
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.startsWith('-')) {
      std::fprintf(stderr, "corvane: opción desconocida: %s\n", qPrintable(argument));
      std::fputs(kUsage, stderr);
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

  KeepFreedMemoryForReuse();
  QApplication application(argc, argv);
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
  MainWindow window(settings, messages, chooser);
  QObject::connect(&window, &MainWindow::programEndRequested, &application, &QApplication::quit);
  window.ReceiveFileNames(*files);
  window.show();
  return application.exec();
}
