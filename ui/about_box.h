#pragma once

#include <QWidget>

class QPushButton;

/// The about box: the product, its version and licence, its authors and a way out of the program. Borderless and
/// modeless; it deletes itself when closed.
class AboutBox final : public QWidget {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

 signals:
  /// "&Terminar programa" was used: the whole program is to end at once.
  void programEndRequested();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* closeButton_ = nullptr;
};
