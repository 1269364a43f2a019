/*
 * Shows messages as modal Qt dialogs, returns the answer, and switches the application's busy
 * cursor. Both jobs share busy_, which records whether this object has a wait cursor on Qt's
 * override stack. ShowMessage covers that cursor with an arrow while its dialog runs, then pops
 * only the arrow.
 */
#include "ui/qt_message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <string>

#include "model/display_text.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

/// The buttons speak Spanish whether or not Qt's own translations are installed.
void SpanishButtonTexts(QMessageBox& box) {
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText("Aceptar");
  if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->setText(QString::fromUtf8("&Sí"));
  if (QAbstractButton* no = box.button(QMessageBox::No)) no->setText("&No");
}

}  // namespace

QtMessageBoxes::QtMessageBoxes(const Settings& settings) : settings_(settings) {}

MessageAnswer QtMessageBoxes::ShowMessage(std::string_view title, std::string_view text, MessageIcon icon,
                                          MessageButtons buttons) {
  // The line break is read on each call, so a changed setting applies from the next message.
  const std::string shown = WithDisplayLineBreaks(text, settings_.messageLineBreak);
  QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Information, FromUtf8(title),
                  FromUtf8(shown),
                  buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  QApplication::activeWindow());
  // Qt would otherwise guess the format and could render markup-like text as rich text.
  box.setTextFormat(Qt::PlainText);
  if (buttons == MessageButtons::YesNo) box.setDefaultButton(QMessageBox::No);
  SpanishButtonTexts(box);
  // A question or a result asked under the busy cursor is answered with the normal pointer.
  if (busy_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  const int pressed = box.exec();
  if (busy_) QGuiApplication::restoreOverrideCursor();
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // Closing the box without choosing Yes counts as No.
  return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void QtMessageBoxes::ShowBusyCursor() {
  // Override cursors stack, so two calls in a row push one cursor and a single ShowNormalCursor
  // undoes them.
  if (busy_) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  busy_ = true;
}

void QtMessageBoxes::ShowNormalCursor() {
  if (!busy_) return;
  QGuiApplication::restoreOverrideCursor();
  busy_ = false;
}
