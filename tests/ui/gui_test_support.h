#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <vector>

#include "model/settings.h"
#include "tests/support/test_support.h"
#include "ui/kept_settings.h"
#include "ui/main_window.h"
#include "ui/open_file_chooser.h"

/// One showing of the open-file dialog as the window asked for it.
struct ShownFileDialog {
  FileRequest request;
  QString startName;
};

/// Answers each showing of the open-file dialog with the next scripted choice (cancelled once
/// the script is used up) and records what was asked.
class ScriptedChooser final : public OpenFileChooser {
 public:
  std::deque<FileChoice> script;
  std::vector<ShownFileDialog> shown;

 protected:
  FileChoice Show(const FileRequest& request, const QString& startName) override;
};

/// The guide's folder the started windows are told.
inline const QString kGuideFolder = "/usr/share/doc/corvane";

/// The main window as the program starts it, with a recorder, a scripted open-file dialog and a
/// settings file of its own, empty unless `keptFile` names one that a window before it kept.
struct StartedWindow {
  explicit StartedWindow(const QString& keptFile = {})
      : kept(keptFile.isEmpty() ? keptFolder.filePath("corvane.conf") : keptFile),
        window(settings, messages, chooser, kept, kGuideFolder) {
    window.show();
  }

  Settings settings = StartUpSettings();
  RecordingMessages messages;
  ScriptedChooser chooser;
  QTemporaryDir keptFolder;
  KeptSettings kept;
  MainWindow window;
};

/// The named child of `window`, or null.
template <typename Control>
Control* Child(const QWidget* window, const QString& name) {
  return window->findChild<Control*>(name);
}

/// One control of a window's layout: its name, its Qt class and its caption or initial text.
struct ControlRow {
  const char* name;
  const char* kind;
  const char* caption;
};

/// Adds the columns "name", "kind" and "caption" and one row per control to the current test's data.
void AddControlRows(const QList<ControlRow>& controls);

/// Checks the current row of `AddControlRows` against the control of that name in `window`.
void VerifyControlRow(const QWidget* window);

/// Whether two settings hold the same values everywhere.
bool SameSettings(const Settings& a, const Settings& b);

/// Types the text height, grid interval and grid text size into the options dialog's boxes.
void SetOptionBoxes(QWidget* dialog, const QString& textHeight, const QString& interval, const QString& gridTextSize);

/// The names of the controls that are enabled, of those named.
QStringList EnabledControls(const QWidget* window, const QStringList& names);
