#pragma once
// "AutoCad Part" (TfrmAcad): a small modal tool window that draws one outline scaled into a
// square picture, the outline just read from a drawing (with "Add") or the outline of a part
// row (without). "Add" asks for the outline's row; "Close" and Esc close the window.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <string>
#include <vector>

#include "model/messages.h"
#include "model/shape_record.h"

namespace kelvara {

class AcadWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AcadWindow(const MessageTable& messages, QWidget* parent = nullptr);

  // Shows `outline` (`DxfSegments`: its "b" header, its records, the turned copy; may be empty)
  // from the drawing `drawing`; "Add" only when `canAdd`.
  void ShowOutline(std::vector<ShapeRecord> outline, const std::string& drawing, bool canAdd);
  void Retranslate();

  const std::vector<ShapeRecord>& outline() const { return outline_; }
  const std::string& drawing() const { return drawing_; }
  QLabel* picture() const { return picture_; }

 signals:
  // "Add": the outline shown is to become a part row; the window closes.
  void addPressed();

 private:
  // The picture, its size and place, the caption, the buttons below it, the window's height.
  void Arrange();

  const MessageTable& messages_;
  std::vector<ShapeRecord> outline_;
  std::string drawing_;
  QLabel* picture_;
  QPushButton* add_;
  QPushButton* close_;
};

}  // namespace kelvara
