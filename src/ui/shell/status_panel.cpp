/*
 * Shows one status line with an optional 16-pixel icon and clears it after a given number of
 * seconds. ShowStatus sets the text, icon and deadline and starts or stops a one-second timer;
 * Tick clears the line on the first tick after the deadline has passed.
 */
#include "ui/shell/status_panel.h"

#include <QHBoxLayout>

#include "ui/common/icons.h"

namespace kelvara {

StatusPanel::StatusPanel(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(6);
  picture_ = new QLabel(this);
  picture_->setFixedSize(16, 16);
  text_ = new QLabel(this);
  text_->setObjectName("statusText");
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(picture_);
  row->addWidget(text_, 1);
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &StatusPanel::Tick);
}

void StatusPanel::ShowStatus(const QString& text, int icon, int seconds) {
  // Any icon value other than 1 or 2 is kept and shown as 0, no icon.
  icon_ = (icon == 1 || icon == 2) ? icon : 0;
  text_->setText(text);
  picture_->setPixmap(StatusIconPixmap(icon_));
  seconds_ = seconds;
  since_.start();
  if (seconds > 0) timer_.start();
  else timer_.stop();
  // repaint paints at once, so the message is seen even while the caller keeps the event loop
  // busy.
  repaint();
}

void StatusPanel::Tick() {
  // The text stays at least `seconds` and is cleared on a later tick: with seconds 3, the ticks
  // near 1 s and 2 s return, and the first tick past 3000 ms clears.
  if (since_.elapsed() <= static_cast<qint64>(seconds_) * 1000) return;
  timer_.stop();
  icon_ = 0;
  text_->clear();
  picture_->clear();
}

}  // namespace kelvara
