/*
 * A modal page-range dialog with three radio buttons in one button group and a text field for a
 * page list, plus a wrapping hint label. Focusing the field, typing in it or clicking the pages
 * button keeps the pages choice and the field together. exec resets both before each showing, and
 * the caller reads choice and pagesText after it returns.
 */
#include "ui/report/print_pages_dialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvara {

PrintPagesDialog::PrintPagesDialog(const MessageTable& messages, QWidget* parent)
    : QDialog(parent, Qt::Tool), messages_(messages) {
  setObjectName("TfrmPrintPage");
  setModal(true);
  resize(272, 208);
  auto* column = new QVBoxLayout(this);
  // The minimum-size constraint lets the dialog grow until the whole wrapped hint fits.
  column->setSizeConstraint(QLayout::SetMinimumSize);  // the hint wraps in full
  group_ = new QGroupBox(this);
  auto* grid = new QGridLayout(group_);
  GRP = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    items_[i] = new QRadioButton(group_);
    // Button ids equal the Choice values, which is what lets choice() cast checkedId straight
    // back.
    GRP->addButton(items_[i], i);
    grid->addWidget(items_[i], i, 0);
  }
  Ep = new QLineEdit(group_);
  Ep->setObjectName("Ep");
  Ep->installEventFilter(this);
  grid->addWidget(Ep, 2, 1);
  LP = new QLabel(group_);
  LP->setWordWrap(true);
  grid->addWidget(LP, 3, 0, 1, 2);
  column->addWidget(group_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = new QPushButton("Ok", this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  column->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Clicking the pages button moves the cursor into the field so a list can be typed at once.
  connect(items_[kPages], &QRadioButton::clicked, Ep, qOverload<>(&QWidget::setFocus));
  // textEdited fires only for user edits, so the clear in exec does not select the pages button.
  connect(Ep, &QLineEdit::textEdited, this, [this] { items_[kPages]->setChecked(true); });
  Retranslate();
}

void PrintPagesDialog::Retranslate() {
  auto msg = [this](Message m) { return QString::fromStdString(messages_.Msg(m)); };
  setWindowTitle(msg(Message::Print));
  group_->setTitle(msg(Message::Pages));
  items_[kAll]->setText(msg(Message::All));
  items_[kCurrent]->setText(msg(Message::CurrentPage));
  items_[kPages]->setText(msg(Message::PagesColon));
  // CR-LF pairs in the message become single newlines before the label wraps the text.
  LP->setText(msg(Message::PageRangeHint).replace("\r\n", "\n"));
  cancel_->setText(msg(Message::Cancel));
}

int PrintPagesDialog::exec() {
  items_[kAll]->setChecked(true);
  Ep->clear();
  return QDialog::exec();
}

bool PrintPagesDialog::eventFilter(QObject* watched, QEvent* e) {
  // Entering the field by keyboard or mouse selects the pages choice even before anything is
  // typed. The event still goes on to the normal handling.
  if (watched == Ep && e->type() == QEvent::FocusIn) items_[kPages]->setChecked(true);
  return QDialog::eventFilter(watched, e);
}

PrintPagesDialog::Choice PrintPagesDialog::choice() const {
  const int id = GRP->checkedId();
  // When no button is checked, the id is -1 and the result falls back to all pages.
  return id < 0 ? kAll : static_cast<Choice>(id);
}

std::string PrintPagesDialog::pagesText() const { return Ep->text().toStdString(); }

}  // namespace kelvara
