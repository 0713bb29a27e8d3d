#pragma once
// The file manager's button pictures that the style does not offer: Copy, Cut and Paste.
#include <QIcon>

namespace kelvara {

enum class ClipboardIcon { Copy, Cut, Paste };
QIcon MakeClipboardIcon(ClipboardIcon which);

}  // namespace kelvara
