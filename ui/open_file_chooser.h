#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <optional>

#include "messages/message_boxes.h"
#include "model/failure.h"
#include "ui/kept_settings.h"

/// How one showing of the open-file dialog ended.
enum class ChoiceOutcome { Confirmed, Cancelled, Failed };

/// What the open-file dialog gave back.
struct FileChoice {
  ChoiceOutcome outcome = ChoiceOutcome::Cancelled;
  QString fileName;                    ///< the full name, when confirmed
  FailureCode failure = kBadFileName;  ///< what went wrong, when failed
};

/// What one browse asks of the open-file dialog.
struct FileRequest {
  QString title;
  QStringList fileTypes;  ///< "description (pattern)" entries, in order
  int initialType = 0;    ///< index into fileTypes
};

/// The one open-file dialog of the main window. It starts every showing from the name confirmed
/// last, whichever browse button asked for it.
class OpenFileChooser {
 public:
  virtual ~OpenFileChooser() = default;

  /// Shows the dialog for `request`, starting from the last confirmed name, and remembers a confirmed name.
  FileChoice Choose(const FileRequest& request);
  /// Chooses as `Choose` does: the name when one is confirmed; a dialog that failed is reported in `messages`.
  std::optional<QString> ChooseOrReport(const FileRequest& request, MessageBoxes& messages);

 protected:
  /// Shows the dialog itself, starting from `startName` (empty before the first confirmation).
  virtual FileChoice Show(const FileRequest& request, const QString& startName) = 0;

 private:
  QString lastName_;
};

/// The open-file dialog over one QFileDialog object kept for the whole run. Any name may be
/// chosen or typed, existing or not, so that it can name a new output file. The folder of the name
/// confirmed last is kept in the user's settings file, and the next run's dialog starts in it.
class QtOpenFileChooser final : public OpenFileChooser {
 public:
  /// Starts in the folder kept by the last run, where there is one and it still exists.
  QtOpenFileChooser();

 protected:
  FileChoice Show(const FileRequest& request, const QString& startName) override;

 private:
  KeptSettings kept_;
  QFileDialog dialog_;
};
