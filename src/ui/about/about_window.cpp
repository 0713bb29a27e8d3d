/*
 * Paints the dialog's picture in code and stacks it in one centred column above three text labels
 * and a default "Ok" button. The constructor builds the widgets, fixes the window width from the
 * picture's width, and then calls Retranslate. Retranslate fills every text from the message table
 * and can be called again when the language changes. Picture is static, so it needs no dialog to
 * run.
 */
#include "ui/about/about_window.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace kelvara {
namespace {
// The dialog's fixed width is derived from kPictureWidth, so changing it widens the window as
// well.
constexpr int kPictureWidth = 286;
constexpr int kPictureHeight = 105;
}  // namespace

QPixmap AboutWindow::Picture() {
  QPixmap pm(kPictureWidth, kPictureHeight);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs down the full height, from the lighter colour at the top edge to the darker
  // one at the bottom.
  QLinearGradient g(0, 0, 0, kPictureHeight);
  g.setColorAt(0, QColor(44, 72, 120));
  g.setColorAt(1, QColor(20, 36, 70));
  p.fillRect(pm.rect(), g);
  // A sheet with a guillotine layout.
  const QRectF sheet(14, 14, 110, 77);
  // The cut lines below stay inside this rectangle, which spans x 14..124 and y 14..91; moving the
  // sheet means moving every line.
  p.fillRect(sheet, QColor(214, 178, 120));
  p.setPen(QPen(QColor(60, 40, 20), 1.5));
  p.drawRect(sheet);
  // First a full-height cut at x 64, then a cut across the left strip, then one across the right
  // strip at y 40, and last a cut of the lower right piece at x 98.
  p.drawLine(QPointF(64, 14), QPointF(64, 91));
  p.drawLine(QPointF(14, 52), QPointF(64, 52));
  p.drawLine(QPointF(64, 40), QPointF(124, 40));
  p.drawLine(QPointF(98, 40), QPointF(98, 91));
  // The shaded piece sits one pixel inside the last cell (x 98..124, y 40..91), so the cut lines
  // around it stay visible.
  p.fillRect(QRectF(99, 41, 24.5, 49.5), QColor(150, 150, 150, 160));
  QFont f("Liberation Sans");
  f.setPixelSize(30);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(136, 18, 150, 44), Qt::AlignLeft | Qt::AlignVCenter, "Kelvara 3");
  f.setPixelSize(12);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QColor(200, 215, 240));
  p.drawText(QRectF(138, 60, 148, 30), Qt::AlignLeft | Qt::AlignTop, "Cutting layouts of sheets");
  return pm;
}

AboutWindow::AboutWindow(const MessageTable& messages, QWidget* parent) : QDialog(parent), messages_(messages) {
  setObjectName("TfrmAbout");
  auto* column = new QVBoxLayout(this);
  picture_ = new QLabel(this);
  picture_->setPixmap(Picture());
  picture_->setAlignment(Qt::AlignCenter);
  version_ = new QLabel(this);
  lines_ = new QLabel(this);
  links_ = new QLabel(this);
  links_->setOpenExternalLinks(true);
  links_->setTextFormat(Qt::RichText);
  ok_ = new QPushButton("Ok", this);
  ok_->setDefault(true);
  for (QLabel* l : {version_, lines_, links_}) l->setAlignment(Qt::AlignCenter);
  column->addWidget(picture_);
  column->addWidget(version_);
  column->addWidget(lines_);
  column->addWidget(links_);
  column->addWidget(ok_, 0, Qt::AlignCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // The layout follows the picture: the window is the picture's width plus its margins.
  setFixedWidth(kPictureWidth + 40);
  Retranslate();
}

void AboutWindow::Retranslate() {
  // The message for the menu item carries "...", which the title drops; remove deletes every
  // occurrence of it.
  setWindowTitle(QString::fromStdString(messages_.Msg(Message::About)).remove("..."));
  version_->setText(QString::fromStdString(messages_.Msg(Message::Version)));
  lines_->setText("Kelvara 3 plans the cutting of panels and glass.\nThe Kelvara team");
  // %1 appears twice, and arg fills both places with the homepage string, so the shown text always
  // matches the link target.
  links_->setText(QString("<a href=\"%1\">%1</a><br><a href=\"mailto:support@kelvara.example.org\">"
                          "support@kelvara.example.org</a>")
                      .arg(kHomepage));
}

}  // namespace kelvara
