#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

/// A layout rectangle given in twips (left, top, width, height) in logical pixels, 15 twips to the pixel.
QRect TwipsRect(int left, int top, int width, int height);

/// Creates a control of the windows' layouts: named for tests and placed at `geometry` in `parent`.
template <typename Control, typename... Args>
Control* PlaceControl(QWidget* parent, const QString& name, const QRect& geometry, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., parent);
  control->setObjectName(name);
  control->setGeometry(geometry);
  return control;
}

/// The name of one element of a control array, as "txt1_0".
QString ArrayElementName(const char* arrayName, int index);

/// The plain type of the windows' controls.
QFont WindowFont();

/// The 24-point decorative type of the shadowed product name; a bold italic serif where none is installed.
QFont TitleFont();

/// One of the two labels of the shadowed product name, in `colour`.
QLabel* PlaceTitleLabel(QWidget* parent, const QString& name, const QRect& geometry, const QColor& colour);

/// A decorative rectangle outline, drawn inside its bounds `lineWidth` pixels wide; takes no input.
class OutlineShape final : public QWidget {
  Q_OBJECT

 public:
  OutlineShape(const QColor& colour, int lineWidth, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  int lineWidth_;
};

/// A window's client area with a picture drawn from its top-left corner.
class PictureBackground final : public QWidget {
  Q_OBJECT

 public:
  PictureBackground(const QString& resource, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

/// Places a rectangle outline of the layout.
OutlineShape* PlaceShape(QWidget* parent, const QString& name, const QRect& geometry, const QColor& colour,
                         int lineWidth = 1);
