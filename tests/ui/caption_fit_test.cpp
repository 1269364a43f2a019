#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>
#include <memory>

#include "tests/support/test_support.h"
#include "tests/ui/gui_test_support.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"

Q_DECLARE_METATYPE(const QWidget*)

namespace {

/// Where a control draws its caption, and how.
struct CaptionRoom {
  QString text;  ///< as drawn, without the accelerator marks
  QFont font;
  QRectF room;
  bool wraps = false;
  Qt::Alignment verticalAlignment = Qt::AlignVCenter;
};

/// A caption as it is drawn: "&" marks the accelerator and "&&" stands for one "&".
QString DrawnText(QString caption) {
  caption.replace("&&", QChar(0xE000));
  caption.remove('&');
  return caption.replace(QChar(0xE000), "&");
}

/// The style's view of a check box, option button or push button, as the button paints itself.
QStyleOptionButton ButtonOption(const QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  return option;
}

/// The caption of a label, button or frame and the part of the control its style gives the text;
/// none for other controls and for empty captions.
std::optional<CaptionRoom> RoomOf(const QWidget* control) {
  const QStyle* style = control->style();
  if (auto* label = qobject_cast<const QLabel*>(control)) {
    if (label->text().isEmpty()) return std::nullopt;
    const int margin = label->margin() + std::max(label->indent(), 0);
    return CaptionRoom{label->text(), label->font(), label->contentsRect().adjusted(margin, margin, -margin, -margin),
                       label->wordWrap(), label->alignment() & Qt::AlignVertical_Mask};
  }
  if (auto* box = qobject_cast<const QCheckBox*>(control)) {
    const QStyleOptionButton option = ButtonOption(box);
    return CaptionRoom{DrawnText(box->text()), box->font(),
                       style->subElementRect(QStyle::SE_CheckBoxContents, &option, box)};
  }
  if (auto* button = qobject_cast<const QRadioButton*>(control)) {
    const QStyleOptionButton option = ButtonOption(button);
    return CaptionRoom{DrawnText(button->text()), button->font(),
                       style->subElementRect(QStyle::SE_RadioButtonContents, &option, button)};
  }
  if (auto* button = qobject_cast<const QPushButton*>(control)) {
    const QStyleOptionButton option = ButtonOption(button);
    return CaptionRoom{DrawnText(button->text()), button->font(),
                       style->subElementRect(QStyle::SE_PushButtonContents, &option, button)};
  }
  if (auto* frame = qobject_cast<const QGroupBox*>(control)) {
    if (frame->title().isEmpty()) return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    // The frame's line runs inside its bounds, so the title has the frame's width less its corners.
    const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    const QRect inside = frame->rect().adjusted(label.left(), 0, -label.left(), 0);
    // Measured bold, as the windows' style draws frame titles; no style draws them wider.
    QFont titleFont = frame->font();
    titleFont.setBold(true);
    return CaptionRoom{DrawnText(frame->title()), titleFont,
                       QRectF(label.left(), label.top(), inside.width(), label.height()), false, Qt::AlignTop};
  }
  return std::nullopt;
}

/// Whether the caption's glyphs lie inside its room in the control's font; otherwise what it needs.
/// One line is as wide as its advance or its ink, whichever reaches further, and is placed up and
/// down as the control aligns it; wrapped text needs the height of its lines.
QString Overflow(const CaptionRoom& caption, const QPaintDevice* device) {
  const QFontMetricsF metrics(caption.font, device);
  const QRectF& room = caption.room;
  double width = 0;
  double top = room.top();
  double bottom = room.top();
  if (caption.wraps) {
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, room.width(), 1e6),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption.text);
    width = wrapped.width();
    bottom = room.top() + wrapped.height();
  } else {
    const QRectF ink = metrics.tightBoundingRect(caption.text);
    width = std::max(metrics.horizontalAdvance(caption.text), ink.right()) - std::min(0.0, ink.left());
    const double lineTop =
        caption.verticalAlignment == Qt::AlignTop ? room.top() : room.top() + (room.height() - metrics.height()) / 2;
    top = lineTop + metrics.ascent() + ink.top();
    bottom = lineTop + metrics.ascent() + ink.bottom();
  }
  if (width <= room.width() && top >= room.top() && bottom <= room.bottom()) return {};
  return QStringLiteral("\"%1\" in %2 %3 pt needs %4 wide, %5 to %6 down; has %7 wide, %8 to %9")
      .arg(caption.text, QFontInfo(caption.font).family())
      .arg(caption.font.pointSizeF())
      .arg(width)
      .arg(top)
      .arg(bottom)
      .arg(room.width())
      .arg(room.top())
      .arg(room.bottom());
}

}  // namespace

class CaptionFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void windowsRunAtTheRequestedScale();
  void captionFitsItsControl_data();
  void captionFitsItsControl();

 private:
  Settings settings_ = StartUpSettings();
  RecordingMessages messages_;
  ScriptedChooser chooser_;
  QTemporaryDir keptFolder_;
  KeptSettings kept_{keptFolder_.filePath("corvane.conf")};
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<OptionsDialog> options_;
  std::unique_ptr<AboutBox> about_;
  QList<QWidget*> windows_;
};

void CaptionFitTest::initTestCase() {
  // The about box's notice names the version; a long one.
  QCoreApplication::setApplicationVersion("10.10.10");
  main_ = std::make_unique<MainWindow>(settings_, messages_, chooser_, kept_, kGuideFolder);
  options_ = std::make_unique<OptionsDialog>(settings_, messages_, chooser_);
  about_ = std::make_unique<AboutBox>();
  about_->setAttribute(Qt::WA_DeleteOnClose, false);
  windows_ = {main_.get(), options_.get(), about_.get()};
  for (QWidget* window : windows_) window->show();
  for (QWidget* window : windows_) QVERIFY(QTest::qWaitForWindowExposed(window));
}

void CaptionFitTest::windowsRunAtTheRequestedScale() {
  const double requested =
      qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
  for (const QWidget* window : windows_) QCOMPARE(window->devicePixelRatioF(), requested);
}

void CaptionFitTest::captionFitsItsControl_data() {
  QTest::addColumn<const QWidget*>("control");
  for (const QWidget* window : windows_) {
    for (const QWidget* control : window->findChildren<QWidget*>()) {
      if (control->objectName().isEmpty() || !RoomOf(control)) continue;
      const QString row = window->objectName() + "." + control->objectName();
      QTest::newRow(qPrintable(row)) << control;
    }
  }
}

void CaptionFitTest::captionFitsItsControl() {
  QFETCH(const QWidget*, control);
  const QString overflow = Overflow(*RoomOf(control), control);
  QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
}

QTEST_MAIN(CaptionFitTest)
#include "caption_fit_test.moc"
