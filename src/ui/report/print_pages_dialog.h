#pragma once
// "Print" (TfrmPrintPage): all pages, the current page or the pages typed, e.g. 1,3,5-12.
#include <QDialog>
#include <string>

#include "model/messages.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvara {

class PrintPagesDialog : public QDialog {
  Q_OBJECT
 public:
  enum Choice { kAll = 0, kCurrent = 1, kPages = 2 };

  explicit PrintPagesDialog(const MessageTable& messages, QWidget* parent = nullptr);
  void Retranslate();

  // Starts at "All" with an empty field.
  int exec() override;
  Choice choice() const;
  std::string pagesText() const;

  QRadioButton* item(Choice c) const { return items_[c]; }
  QLineEdit* Ep = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  const MessageTable& messages_;
  QGroupBox* group_ = nullptr;
  QButtonGroup* GRP = nullptr;
  QRadioButton* items_[3] = {};
  QLabel* LP = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace kelvara
