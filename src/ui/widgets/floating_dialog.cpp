/*
 * Shows a non-modal tool dialog with Ok and Cancel buttons that subclasses lay out. Cancel hides
 * it, while Ok only emits okPressed and leaves hiding to the handler. Both Show methods size it
 * with FitContentsAndTitle before placing, showing, raising and activating it.
 */
#include "ui/widgets/floating_dialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace kelvara {
namespace {
constexpr int kTitleBarButtons = 96;  // the close button and the frame around the title
}

FloatingDialog::FloatingDialog(const MessageTable& messages, QWidget* parent)
    : QDialog(parent, Qt::Tool), messages_(messages) {
  ok_ = new QPushButton(this);
  cancel_ = new QPushButton(this);
  ok_->setDefault(true);
  ok_->setObjectName("ok");
  cancel_->setObjectName("cancel");
  connect(ok_, &QPushButton::clicked, this, &FloatingDialog::okPressed);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::hide);
}

void FloatingDialog::Retranslate() {
  ok_->setText("Ok");
  cancel_->setText(QString::fromStdString(messages_.Msg(Message::Cancel)));
}

void FloatingDialog::FitContentsAndTitle() {
  adjustSize();
  // Room for the whole title beside the title bar's buttons.
  const int titled = fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtons;
  // A title 200 pixels wide, say, widens the dialog to at least 296; the height stays.
  if (width() < titled) resize(titled, height());
}

void FloatingDialog::ShowCentredOver(QWidget* over, int dx, int dy) {
  FitContentsAndTitle();
  if (over) {
    const QPoint centre = over->mapToGlobal(over->rect().center());
    move(centre.x() - width() / 2 + dx, centre.y() - height() / 2 + dy);
  }
  show();
  raise();
  activateWindow();
}

void FloatingDialog::ShowAtMouse(const QPoint& globalPos, int left) {
  FitContentsAndTitle();
  int x = globalPos.x() - left;
  int y = globalPos.y();
  const QScreen* screen = QGuiApplication::screenAt(globalPos);
  // With no screen under the point, a 4096-pixel square from the origin serves as the bounds.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 4096, 4096);
  if (y + height() + 20 > area.bottom()) y = globalPos.y() - height() - 20;
  // The right edge is kept inside the area, and the left edge wins when the dialog is wider than
  // the area; the move below keeps the top on screen.
  x = std::max(area.left(), std::min(x, area.right() - width()));
  move(x, std::max(area.top(), y));
  show();
  raise();
  activateWindow();
}

}  // namespace kelvara
