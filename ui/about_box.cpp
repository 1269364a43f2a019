/*
 * Builds a borderless box of fixed size from controls placed at positions given in twips, and
 * wires its two buttons: one closes the box, the other passes its click on as a signal for the
 * owner to act on. The constructor does all the placing once; each later show only moves the
 * focus.
 */
#include "ui/about_box.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "ui/window_parts.h"

namespace {

/// The notice, with the program's version in place of %1.
const char* const kNotice =
    "Versión %1. Este programa es gratuito y puede distribuirse libremente según la licencia MIT.";

QLabel* PlaceTextLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
  auto* label = PlaceControl<QLabel>(parent, QLatin1String(name), geometry, text);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("frmAutor");
  // Closing destroys the object, so whoever opened the box must not use a plain pointer to it
  // afterwards; a QPointer turns null by itself.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(WindowFont());
  setFixedSize(TwipsRect(0, 0, 4275, 3615).size());

  // Qt stacks later siblings above earlier ones, so the background comes first and the rest is
  // drawn over it.
  PlaceControl<PictureBackground>(this, QString(), rect(), ":/images/fondo_autor.png");
  PlaceShape(this, "Shape2", TwipsRect(0, 0, 4275, 3615), Qt::darkBlue, 3);
  PlaceShape(this, "Shape1", TwipsRect(90, 60, 4095, 3435), Qt::darkCyan);

  PlaceTitleLabel(this, ArrayElementName("Label1", 0), TwipsRect(240, 90, 3000, 525), Qt::black);
  // Lies 30 twips further left and up than the black label and is created after it, so the black
  // one shows as a shadow.
  PlaceTitleLabel(this, ArrayElementName("Label1", 1), TwipsRect(210, 60, 3000, 525), Qt::red);

  auto* icon = PlaceControl<QLabel>(this, "Image1", TwipsRect(240, 2970, 480, 480));
  icon->setPixmap(QPixmap(":/images/icono.png"));

  PlaceTextLabel(this, "Label2", TwipsRect(210, 690, 3945, 1035),
                 QString::fromUtf8(kNotice).arg(QCoreApplication::applicationVersion()));
  PlaceTextLabel(this, "Label6", TwipsRect(210, 1860, 3735, 255), QString::fromUtf8("Autores: el equipo de Corvane"));

  closeButton_ = PlaceControl<QPushButton>(this, "Command1", TwipsRect(930, 3030, 1095, 345), "&Cerrar ");
  auto* endButton = PlaceControl<QPushButton>(this, "Command2", TwipsRect(2250, 3030, 1815, 345), "&Terminar programa");
  closeButton_->setAutoDefault(false);
  endButton->setAutoDefault(false);
  setTabOrder(closeButton_, endButton);

  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(endButton, &QPushButton::clicked, this, &AboutBox::programEndRequested);
}

void AboutBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  closeButton_->setFocus();
}
