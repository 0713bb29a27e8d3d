#pragma once
// The first-run language panel: two flags side by side, "Select" under the English one and
// "Выбрать" under the Russian one.
#include <QFrame>

namespace kelvara {

class LanguagePanel : public QFrame {
  Q_OBJECT
 public:
  explicit LanguagePanel(QWidget* parent);
  // Centres the panel in its parent and shows it above the pages.
  void ShowCentred();

  // The flag pictures, drawn.
  static QPixmap EnglishFlag(QSize size);
  static QPixmap RussianFlag(QSize size);

 signals:
  void chosen(int language);  // 2 English, 1 Russian
};

}  // namespace kelvara
