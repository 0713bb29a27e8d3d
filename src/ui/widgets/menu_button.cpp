/*
 * Builds a flat QToolButton whose every click pops up the given menu; the caller sets its text.
 */
#include "ui/widgets/menu_button.h"

namespace kelvara {

QToolButton* MakeMenuButton(QMenu* menu, const QIcon& icon, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setMenu(menu);
  b->setIcon(icon);
  b->setPopupMode(QToolButton::InstantPopup);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setAutoRaise(true);
  return b;
}

}  // namespace kelvara
