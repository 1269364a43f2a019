#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "model/settings.h"
#include "ui/FRMCORVA.h"
#include "ui/open_file_chooser.h"
#include "ui/qt_message_boxes.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon(":/images/icono.png"));
  // Qt's own dialogs (the open-file dialog) in Spanish, where its translations are installed.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Spanish, QLocale::Spain), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  Settings settings = StartUpSettings();
  QtMessageBoxes messages(settings);
  QtOpenFileChooser chooser;
  frmCorvane window(settings, messages, chooser);
  QObject::connect(&window, &frmCorvane::programEndRequested, &application, &QApplication::quit);
  window.show();
  return application.exec();
}
