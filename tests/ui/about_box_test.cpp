/*
 * Checks the about box as a user meets it: its window, captions, focus and texts, and what its two
 * buttons do. Each slot builds a box of its own and finds the widgets inside by object name, so
 * renaming one in the box breaks these tests. The application version is the one thing set for the
 * whole process, and it stays set for the slots that run later.
 */
#include "ui/about_box.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "tests/ui/gui_test_support.h"

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void isBorderlessFixedAndModeless();
  void buttonsAreCaptionedWithCerrarFocused();
  void showsTheShadowedNameIconAndOurDetails();
  void noticeGivesTheVersionAndTheLicence();
  void cerrarClosesAndDiscardsTheBox();
  void terminarAsksToEndTheProgram();
};

void AboutBoxTest::isBorderlessFixedAndModeless() {
  AboutBox box;
  box.show();
  QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
  QCOMPARE(box.windowModality(), Qt::NonModal);
  QCOMPARE(box.size(), QSize(285, 241));
  // Equal minimum and maximum sizes are what keep the box from being resized.
  QCOMPARE(box.minimumSize(), box.maximumSize());
  QVERIFY(Child<QWidget>(&box, "Shape1") != nullptr);
  QVERIFY(Child<QWidget>(&box, "Shape2") != nullptr);
}

void AboutBoxTest::buttonsAreCaptionedWithCerrarFocused() {
  AboutBox box;
  box.show();
  // Focus is settled only once the window is active; asked earlier, focusWidget() could still be
  // null.
  QVERIFY(QTest::qWaitForWindowActive(&box));
  QCOMPARE(Child<QPushButton>(&box, "Command1")->text(), QString("&Cerrar "));
  QCOMPARE(Child<QPushButton>(&box, "Command2")->text(), QString("&Terminar programa"));
  QCOMPARE(QApplication::focusWidget(), Child<QWidget>(&box, "Command1"));
  // Either flag could let Enter press a button in a dialog without the user choosing it.
  for (const QPushButton* button : box.findChildren<QPushButton*>()) {
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
  }
}

void AboutBoxTest::showsTheShadowedNameIconAndOurDetails() {
  AboutBox box;
  QCOMPARE(Child<QLabel>(&box, "Label1_0")->text(), QString("Corvane"));
  QCOMPARE(Child<QLabel>(&box, "Label1_1")->text(), QString("Corvane"));
  QCOMPARE(Child<QLabel>(&box, "Label1_1")->font().pointSize(), 24);
  QCOMPARE(Child<QLabel>(&box, "Image1")->pixmap().size(), QSize(32, 32));
  QVERIFY(Child<QLabel>(&box, "Label2")->text().contains("gratuito"));
  QVERIFY(Child<QLabel>(&box, "Label6")->text().contains("el equipo de Corvane"));
  // Nothing the box cannot keep: no invitation to get in touch, no contact that is not there.
  for (const QLabel* label : box.findChildren<QLabel*>()) {
    QVERIFY2(!label->text().contains("contacto") && !label->text().contains("no disponible"),
             qPrintable(label->objectName()));
  }
}

void AboutBoxTest::noticeGivesTheVersionAndTheLicence() {
  // Set before the box is built, so that the notice can take it up however early the text is made.
  QCoreApplication::setApplicationVersion("9.8.7");
  AboutBox box;
  QCOMPARE(Child<QLabel>(&box, "Label2")->text(),
           QString::fromUtf8("Versión 9.8.7. Este programa es gratuito y puede distribuirse libremente según la "
                             "licencia MIT."));
}

void AboutBoxTest::cerrarClosesAndDiscardsTheBox() {
  // The box deletes itself when closed, so it must be on the heap; the QPointer turns null when
  // that happens.
  QPointer<AboutBox> box = new AboutBox;
  QSignalSpy endRequests(box.data(), &AboutBox::programEndRequested);
  box->show();
  QTest::mouseClick(Child<QPushButton>(box, "Command1"), Qt::LeftButton);
  // The deletion may wait for the event loop, which this macro keeps running while it retries.
  QTRY_VERIFY(box.isNull());
  QCOMPARE(endRequests.count(), 0);
}

void AboutBoxTest::terminarAsksToEndTheProgram() {
  AboutBox box;
  QSignalSpy endRequests(&box, &AboutBox::programEndRequested);
  box.show();
  QTest::mouseClick(Child<QPushButton>(&box, "Command2"), Qt::LeftButton);
  // The box only emits the signal: the process goes on and the count can be read at once.
  QCOMPARE(endRequests.count(), 1);
}

// Makes the QApplication and runs the private slots in order. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
