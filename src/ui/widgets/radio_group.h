#pragma once
// A captioned group of radio buttons chosen by index; the items can be renamed or grown later
// without touching the code that reads the index.
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace kelvara {

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit RadioGroup(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

  // Sets the item texts; new buttons are added as needed, the checked index is kept.
  void SetItems(const QStringList& items);
  int count() const { return static_cast<int>(buttons_->buttons().size()); }
  // -1 when none is checked.
  int index() const { return buttons_->checkedId(); }
  // An index outside the items checks none.
  void setIndex(int index);
  QAbstractButton* button(int index) const { return buttons_->button(index); }

 signals:
  void indexChanged(int index);

 private:
  QButtonGroup* buttons_;
  Qt::Orientation orientation_;
};

}  // namespace kelvara
