/*
 * Builds the visual parts that window layouts share: pixel rectangles from twips, fonts, the title
 * label, outlines and picture backgrounds. The placing functions go through `PlaceControl`, which
 * gives each widget to its parent, so the returned pointers are not for the caller to delete.
 */
#include "ui/window_parts.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QPalette>

namespace {

constexpr int kTwipsPerPixel = 15;

// Adding 7 before the division rounds non-negative values to the nearest pixel: 100 twips give 107
// / 15 = 7.
int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

/// Decorative script faces found on Debian systems, best first.
const QStringList kDecorativeFamilies = {"Z003", "URW Chancery L", "TeX Gyre Chorus"};

}  // namespace

QRect TwipsRect(int left, int top, int width, int height) {
  // Each value is rounded by itself, so edges can shift by a pixel: left 100 and width 100 end at
  // 7 + 7 = 14, though 200 twips alone give 13.
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QString ArrayElementName(const char* arrayName, int index) {
  return QStringLiteral("%1_%2").arg(QLatin1String(arrayName)).arg(index);
}

QFont WindowFont() {
  // A narrow face keeps the captions inside the small controls of the layouts.
  QFont font = QApplication::font();
  font.setFamilies({"DejaVu Sans Condensed", "Liberation Sans Narrow", "DejaVu Sans"});
  font.setPointSize(8);
  return font;
}

QFont TitleFont() {
  QFont decorative;
  decorative.setFamilies(kDecorativeFamilies);
  decorative.setPointSize(24);
  // The face found is named with its foundry, as "Z003 [urw]".
  const QString found = QFontInfo(decorative).family().section(" [", 0, 0);
  // Qt silently substitutes a missing family, so the check is on the face it resolved, not the one
  // requested.
  if (kDecorativeFamilies.contains(found)) return decorative;
  QFont font;
  font.setFamilies({"DejaVu Serif", "Serif"});
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setItalic(true);
  font.setPointSize(24);
  return font;
}

QLabel* PlaceTitleLabel(QWidget* parent, const QString& name, const QRect& geometry, const QColor& colour) {
  auto* label = PlaceControl<QLabel>(parent, name, geometry, QStringLiteral("Corvane"));
  label->setFont(TitleFont());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

OutlineShape::OutlineShape(const QColor& colour, int lineWidth, QWidget* parent)
    : QWidget(parent), colour_(colour), lineWidth_(lineWidth) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OutlineShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(colour_);
  for (int inset = 0; inset < lineWidth_; ++inset) {
    // A one-pixel pen covers one pixel more than the rectangle's size, hence the -1. In a widget
    // 100 wide, inset 0 covers columns 0 to 99 and inset 1 covers 1 to 98.
    painter.drawRect(rect().adjusted(inset, inset, -1 - inset, -1 - inset));
  }
}

PictureBackground::PictureBackground(const QString& resource, QWidget* parent) : QWidget(parent), picture_(resource) {
  // Fills whatever the picture leaves uncovered, since it is drawn unscaled.
  setAutoFillBackground(true);
}

void PictureBackground::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

OutlineShape* PlaceShape(QWidget* parent, const QString& name, const QRect& geometry, const QColor& colour,
                         int lineWidth) {
  return PlaceControl<OutlineShape>(parent, name, geometry, colour, lineWidth);
}
