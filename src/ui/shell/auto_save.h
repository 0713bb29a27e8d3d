#pragma once
// Writes the job and its lists back to their data files shortly after the tables last changed,
// so that a crash or a kill loses at most the row being edited. Typing never waits for a write:
// every change only restarts the timer.
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "model/table.h"

namespace kelvara {

class AutoSave : public QObject, private TableObserver {
 public:
  static constexpr int kDelayMs = 2000;

  // `save` writes the data files; it runs on the window thread when the timer ends.
  AutoSave(std::vector<Table*> tables, std::function<void()> save, QObject* parent = nullptr);
  ~AutoSave() override;

  // Changes count from now on (not the loading at start).
  void Start() { started_ = true; }
  // Writes at once when a change waits (a calculation starts, the program ends).
  void Flush();
  bool Pending() const { return timer_.isActive(); }

 private:
  void Changed();
  void TableReset() override { Changed(); }
  void RowInserted(int) override { Changed(); }
  void RowRemoved(int) override { Changed(); }
  void RowChanged(int) override { Changed(); }

  std::vector<Table*> tables_;
  std::function<void()> save_;
  QTimer timer_;
  bool started_ = false;
};

}  // namespace kelvara
