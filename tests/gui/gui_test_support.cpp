/*
 * Lets GUI tests run without a user: file choices come from a queue, and controls are found by Qt
 * object name.
 */
#include "tests/gui/gui_test_support.h"

#include <QLineEdit>

FileChoice ScriptedChooser::Show(const FileRequest& request, const QString& startName) {
  shown.push_back({request, startName});
  // An exhausted script answers as a cancelled choice, so a test queues one answer for each dialog
  // it expects to go through.
  if (script.empty()) return {ChoiceOutcome::Cancelled, {}, kBadFileName};
  FileChoice next = script.front();
  script.pop_front();
  return next;
}

bool SameSettings(const Settings& a, const Settings& b) {
  return a.messageLineBreak == b.messageLineBreak && a.textHeight == b.textHeight && a.optionTable == b.optionTable;
}

QStringList EnabledControls(const QWidget* window, const QStringList& names) {
  QStringList enabled;
  for (const QString& name : names) {
    const QWidget* control = window->findChild<QWidget*>(name);
    // A name with no matching child is left out just like a disabled control.
    if (control != nullptr && control->isEnabled()) enabled << name;
  }
  return enabled;
}

void SetOptionBoxes(QWidget* dialog, const QString& textHeight, const QString& interval, const QString& gridTextSize) {
  // The dialog must already own line edits with these three object names, since findChild gives
  // null for an unknown one.
  dialog->findChild<QLineEdit*>("Text1")->setText(textHeight);
  dialog->findChild<QLineEdit*>("txtIntervalo")->setText(interval);
  dialog->findChild<QLineEdit*>("txtTamTextCuad")->setText(gridTextSize);
}
