/*
 * Answers the open-file dialog from a script and fills, reads and compares the controls and
 * settings of the windows under test.
 */
#include "tests/ui/gui_test_support.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// Records the request before answering, so showings beyond the script's end are recorded too. The
// answer is copied out before its entry is removed.
FileChoice ScriptedChooser::Show(const FileRequest& request, const QString& startName) {
  shown.push_back({request, startName});
  if (script.empty()) return {ChoiceOutcome::Cancelled, {}, kBadFileName};
  FileChoice next = script.front();
  script.pop_front();
  return next;
}

void AddControlRows(const QList<ControlRow>& controls) {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("caption");
  for (const ControlRow& control : controls) {
    QTest::newRow(control.name) << QString(control.name) << QString(control.kind) << QString::fromUtf8(control.caption);
  }
}

namespace {

/// The caption of a button, label or frame, or the text of a text box or spin box.
QString Caption(const QWidget* control) {
  // Covers push buttons, check boxes and option buttons alike. Controls of other classes give an
  // empty text, which is what rows without a caption expect.
  if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
  if (auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
  if (auto* box = qobject_cast<const QAbstractSpinBox*>(control)) return box->text();
  return {};
}

}  // namespace

// A failed check returns from this function only, so a test should call it last.
void VerifyControlRow(const QWidget* window) {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QString, caption);
  const QWidget* control = Child<QWidget>(window, name);
  QVERIFY(control != nullptr);
  // Compares the exact class name; a subclass does not match.
  QCOMPARE(control->metaObject()->className(), kind);
  QCOMPARE(Caption(control), caption);
}

// A field added to Settings must be added here too, or differences in it go unnoticed.
bool SameSettings(const Settings& a, const Settings& b) {
  return a.messageLineBreak == b.messageLineBreak && a.textHeight == b.textHeight && a.optionTable == b.optionTable &&
         a.blockLibrary == b.blockLibrary && a.terrain == b.terrain && a.elevationDecimals == b.elevationDecimals &&
         a.codes == b.codes && a.pointColumns == b.pointColumns;
}

QStringList EnabledControls(const QWidget* window, const QStringList& names) {
  QStringList enabled;
  for (const QString& name : names) {
    const QWidget* control = window->findChild<QWidget*>(name);
    // Unknown names are left out like disabled controls, and a control inside a disabled parent
    // counts as disabled.
    if (control != nullptr && control->isEnabled()) enabled << name;
  }
  return enabled;
}

void SetOptionBoxes(QWidget* dialog, const QString& textHeight, const QString& interval, const QString& gridTextSize) {
  // All three boxes must exist in the dialog.
  dialog->findChild<QLineEdit*>("Text1")->setText(textHeight);
  dialog->findChild<QLineEdit*>("txtIntervalo")->setText(interval);
  dialog->findChild<QLineEdit*>("txtTamTextCuad")->setText(gridTextSize);
}
