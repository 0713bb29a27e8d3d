/*
 * Shows one outline in a small application-modal tool window, as a scaled picture above two
 * buttons. ShowOutline stores the outline and the drawing path, then reruns Arrange for the
 * picture size and button places and Retranslate for the caption. Both must rerun after any change
 * of the stored outline. "Add" emits addPressed and then accepts; "Close" rejects.
 */
#include "ui/acad/acad_window.h"

#include <QPixmap>

#include "ui/acad/outline_picture.h"

namespace kelvara {
namespace {

constexpr int kClientWidth = 241;
constexpr int kPictureTop = 12;
// With a client width of 241, the picture's longer side is 221 pixels.
constexpr int kMargin = 20;  // the picture's side is the client width less this
constexpr QSize kButton(75, 25);
constexpr int kButtonGap = 10;

// Keeps the text after the last slash or backslash; a path with neither is returned whole.
QString FileNameOnly(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

AcadWindow::AcadWindow(const MessageTable& messages, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), messages_(messages) {
  setObjectName("TfrmAcad");
  setWindowModality(Qt::ApplicationModal);
  picture_ = new QLabel(this);
  picture_->setObjectName("IA");
  picture_->setScaledContents(true);
  add_ = new QPushButton(this);
  add_->setObjectName("bAAdd");
  close_ = new QPushButton(this);
  close_->setObjectName("bAC");
  // The signal is emitted before accept, so handlers of addPressed run while the dialog is still
  // shown and outline() still holds the outline.
  connect(add_, &QPushButton::clicked, this, [this] {
    emit addPressed();
    accept();
  });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  Arrange();
  Retranslate();
}

void AcadWindow::ShowOutline(std::vector<ShapeRecord> outline, const std::string& drawing, bool canAdd) {
  outline_ = std::move(outline);
  drawing_ = drawing;
  add_->setVisible(canAdd);
  Arrange();
  Retranslate();
  (canAdd ? add_ : close_)->setDefault(true);
  show();
  raise();
  activateWindow();
}

void AcadWindow::Arrange() {
  const int side = kClientWidth - kMargin;
  const QSize size =
      HasOutline(outline_) ? OutlinePictureSize(outline_.front().W, outline_.front().H, side) : QSize(side, side);
  // Centred across the client width: a 221 x 110 picture starts at x (241 - 221) / 2 = 10.
  picture_->setGeometry((kClientWidth - size.width()) / 2, kPictureTop, size.width(), size.height());
  picture_->setPixmap(QPixmap::fromImage(DrawOutlinePicture(outline_, size)));
  const int buttonsTop = kPictureTop + size.height() + kButtonGap;
  // Two 75-pixel buttons with a 10-pixel gap: (241 - 160) / 2 = 40, so "Add" sits at x 40 and
  // "Close" at x 125, and "Close" keeps its place when "Add" is hidden.
  const int left = (kClientWidth - 2 * kButton.width() - kButtonGap) / 2;
  add_->setGeometry(QRect(QPoint(left, buttonsTop), kButton));
  close_->setGeometry(QRect(QPoint(left + kButton.width() + kButtonGap, buttonsTop), kButton));
  // Top 12, gap 10 and button 25 make the picture height plus 47, so 55 leaves 8 pixels under the
  // buttons.
  setFixedSize(kClientWidth, size.height() + 55);
}

void AcadWindow::Retranslate() {
  QString caption = QString::fromStdString(messages_.Msg(Message::AcadPartCaption));
  // The file name is added only when the outline has a valid header.
  if (HasOutline(outline_)) caption += " \"" + FileNameOnly(drawing_) + "\"";
  setWindowTitle(caption);
  add_->setText(QString::fromStdString(messages_.Msg(Message::AcadAdd)));
  close_->setText(QString::fromStdString(messages_.Msg(Message::AcadClose)));
}

}  // namespace kelvara
