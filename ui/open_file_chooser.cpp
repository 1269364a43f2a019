/*
 * Runs the open-file dialog and sorts each showing into confirmed, cancelled or failed. Choose
 * wraps the virtual Show, passing it the last confirmed name and storing a new one. ChooseOrReport
 * builds on Choose and reduces the result to a name or nothing, so its callers need not tell a
 * cancel from a failure, which has been reported by then.
 */
#include "ui/open_file_chooser.h"

#include <QFileInfo>

#include "messages/error_report.h"
#include "messages/titles.h"

FileChoice OpenFileChooser::Choose(const FileRequest& request) {
  FileChoice choice = Show(request, lastName_);
  // After a cancel or a failure the earlier name stays, and the next showing starts from it.
  if (choice.outcome == ChoiceOutcome::Confirmed) lastName_ = choice.fileName;
  return choice;
}

QtOpenFileChooser::QtOpenFileChooser() {
  dialog_.setAcceptMode(QFileDialog::AcceptOpen);
  dialog_.setFileMode(QFileDialog::AnyFile);
  // The platform's own dialogs may insist on existing files; Qt's accepts a new name.
  dialog_.setOption(QFileDialog::DontUseNativeDialog);
  const QString folder = kept_.DialogFolder();
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog_.setDirectory(folder);
}

FileChoice QtOpenFileChooser::Show(const FileRequest& request, const QString& startName) {
  dialog_.setWindowTitle(request.title);
  dialog_.setNameFilters(request.fileTypes);
  // value() gives an empty string for an index outside the list, where operator[] would not be
  // allowed.
  dialog_.selectNameFilter(request.fileTypes.value(request.initialType));
  if (!startName.isEmpty()) dialog_.selectFile(startName);
  if (dialog_.exec() != QDialog::Accepted) return {ChoiceOutcome::Cancelled, {}, kBadFileName};
  const QStringList chosen = dialog_.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return {ChoiceOutcome::Failed, {}, kBadFileName};
  // Keeping the folder is a convenience: a store that cannot be written only means the next run starts elsewhere.
  kept_.KeepDialogFolder(QFileInfo(chosen.first()).absolutePath());
  return {ChoiceOutcome::Confirmed, chosen.first(), kBadFileName};
}

std::optional<QString> OpenFileChooser::ChooseOrReport(const FileRequest& request, MessageBoxes& messages) {
  const FileChoice choice = Choose(request);
  switch (choice.outcome) {
    case ChoiceOutcome::Confirmed:
      return choice.fileName;
    case ChoiceOutcome::Cancelled:
      break;
    case ChoiceOutcome::Failed: {
      OpenFiles noFiles;
      ReportError(Failure(choice.failure), kBrowseErrorTitle, noFiles, messages);
      break;
    }
  }
  return std::nullopt;
}
