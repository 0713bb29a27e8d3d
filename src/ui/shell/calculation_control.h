#pragma once
// The calculation panel below the pages and the run of one calculation thread: elapsed time,
// "Stop Calculation", the progress gauge, and the hand-over of the thread's end to the window.
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "engine/calc_thread.h"
#include "model/messages.h"

namespace kelvara {

// Elapsed time as "h:mm:ss".
QString ElapsedText(qint64 milliseconds);

// How the last calculation ended.
enum class CalculationEnd { Completed, Stopped, Failed };

class CalculationControl : public QWidget {
  Q_OBJECT
 public:
  CalculationControl(const MessageTable& messages, LayoutModel& model, QWidget* parent);
  ~CalculationControl() override;

  bool Running() const { return thread_ != nullptr; }
  // After Complete(): how the calculation ended.
  CalculationEnd End() const { return end_; }
  // The elapsed time as the panel shows it ("0:00" before the first tick).
  QString ShownElapsed() const;
  // Runs on the calculation thread after every sheet, before the panel's own progress.
  void SetSheetObserver(std::function<void(int sheetsDone)> observer) { sheetObserver_ = std::move(observer); }
  // Starts the thread on the job; the panel shows, the gauge runs to TotalSheets (level 3: then
  // over its time budget, with the best sheet count so far as its text).
  void Start(std::unique_ptr<CalculationJob> job);
  // "Stop Calculation": the thread ends at its next test point and completes as usual.
  void Stop();
  // After `finished`: applies the result to the model (the thread's completion) and frees the
  // thread. Returns the viewed slot, -1 when there was nothing to complete.
  int Complete(bool bottomUp);
  // Stops the elapsed time and hides the panel.
  void Hide();

  QLabel* elapsedLabel() const { return LInd_; }
  QPushButton* stopButton() const { return stop_; }
  QProgressBar* gauge() const { return bsPB_; }

  void Retranslate();

 signals:
  // The calculation thread has ended (emitted on the window thread).
  void finished();

 private:
  void Tick();
  // Level 3: the gauge runs over the time budget and names the best sheet count so far.
  void ShowBest(int sheets);
  void ShowSearchTime();  // the elapsed time on the search gauge

  const MessageTable& messages_;
  LayoutModel& model_;
  QLabel* LInd_;
  QPushButton* stop_;
  QProgressBar* bsPB_;
  QTimer elapsed_;
  QElapsedTimer start_;
  std::unique_ptr<MyThread> thread_;
  std::atomic<bool> progressQueued_{false};
  bool stopped_ = false;
  double timeLimit_ = 0;   // level 3: the budget in seconds; 0 for the other levels
  bool searching_ = false;  // level 3 past its level 2 layout
  CalculationEnd end_ = CalculationEnd::Completed;
  std::function<void(int)> sheetObserver_;
};

}  // namespace kelvara
