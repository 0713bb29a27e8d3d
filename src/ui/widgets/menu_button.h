#pragma once
// A flat tool button that opens its menu at once, its caption beside the picture.
#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace kelvara {

QToolButton* MakeMenuButton(QMenu* menu, const QIcon& icon, QWidget* parent);

}  // namespace kelvara
