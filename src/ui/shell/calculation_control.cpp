/*
 * Runs one calculation thread and mirrors it in a panel. Start creates the thread and wires its
 * callbacks, and each callback hops to the window thread through a queued call. When the thread
 * ends, finished is emitted; the owner then calls Complete to apply the result and free the
 * thread, and Hide to close the panel. A one-second timer refreshes the elapsed label. Once a best
 * result arrives at the maximum level, the gauge measures time against the limit instead of
 * sheets.
 */
#include "ui/shell/calculation_control.h"

#include <QHBoxLayout>
#include <QMetaObject>

#include "ui/common/icons.h"

namespace kelvara {
namespace {

// The search gauge of "Maximum" moves in tenths of a second up to the time limit.
constexpr int kGaugeStepsPerSecond = 10;

}  // namespace

QString ElapsedText(qint64 milliseconds) {
  const qint64 s = milliseconds / 1000;
  // Hours are not wrapped, and minutes and seconds are zero-padded: 3725000 ms gives s = 3725,
  // which reads "1:02:05".
  return QString("%1:%2:%3").arg(s / 3600).arg((s / 60) % 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
}

CalculationControl::CalculationControl(const MessageTable& messages, LayoutModel& model, QWidget* parent)
    : QWidget(parent), messages_(messages), model_(model) {
  setObjectName("calculationPanel");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 2, 6, 2);
  LInd_ = new QLabel(this);
  LInd_->setObjectName("LInd");
  LInd_->setMinimumWidth(70);
  stop_ = new QPushButton(MakeToolIcon(ToolIcon::StopCalculation), QString(), this);
  stop_->setObjectName("stopCalculation");
  bsPB_ = new QProgressBar(this);
  bsPB_->setObjectName("bsPB");
  bsPB_->setTextVisible(true);
  row->addWidget(LInd_);
  row->addWidget(stop_);
  row->addWidget(bsPB_, 1);
  setFixedHeight(34);
  connect(stop_, &QPushButton::clicked, this, &CalculationControl::Stop);
  elapsed_.setInterval(1000);
  connect(&elapsed_, &QTimer::timeout, this, &CalculationControl::Tick);
  setVisible(false);
  Retranslate();
}

CalculationControl::~CalculationControl() {
  if (thread_) thread_->Terminate();  // the thread's destructor waits for it
}

void CalculationControl::Retranslate() { stop_->setText(QString::fromStdString(messages_.Msg(Message::StopCalculation))); }

void CalculationControl::Start(std::unique_ptr<CalculationJob> job) {
  // A second Start while a thread runs, or a null job, is ignored.
  if (thread_ || !job) return;
  LInd_->clear();
  start_.start();
  elapsed_.start();
  // The maximum is at least 1, so with TotalSheets 0 the gauge shows 0 of 1 rather than a busy
  // bar.
  bsPB_->setMaximum(std::max(1, static_cast<int>(model_.TotalSheets)));
  bsPB_->setValue(0);
  bsPB_->resetFormat();
  model_.SheetsDone = 0;
  setVisible(true);
  stopped_ = false;
  searching_ = false;
  // Only the maximum level keeps a time limit; ShowBest turns it into the gauge range once
  // searching begins.
  timeLimit_ = job->Settings.CalcLevel == kCalcLevelMaximum ? job->Settings.TimeLimit : 0;

  thread_ = std::make_unique<MyThread>(model_, std::move(job));
  MyThread* t = thread_.get();
  // Both callbacks run on the calculation thread; the window picks them up on its own.
  t->OnProgress = [this](int done) {
    if (sheetObserver_) sheetObserver_(done);
    // Only one progress update is queued at a time. While one is outstanding, further callbacks
    // run only the observer, so a fast thread cannot flood the window's event queue.
    if (progressQueued_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
          progressQueued_ = false;
          // The thread_ check covers a queued update that runs after Complete freed the thread.
          // During the search the gauge shows time, so sheet progress is dropped.
          if (thread_ && !searching_) bsPB_->setValue(std::min(bsPB_->maximum(), thread_->SheetsDone()));
        },
        Qt::QueuedConnection);
  };
  t->OnBest = [this](int sheets) { QMetaObject::invokeMethod(this, [this, sheets] { ShowBest(sheets); }, Qt::QueuedConnection); };
  t->OnTerminate = [this](MyThread&) { QMetaObject::invokeMethod(this, [this] { emit finished(); }, Qt::QueuedConnection); };
  t->Start();
}

void CalculationControl::Stop() {
  if (!thread_) return;
  stopped_ = true;
  thread_->Terminate();
}

int CalculationControl::Complete(bool bottomUp) {
  if (!thread_) return -1;
  // Waiting first means the thread's result is final before its completion is applied.
  thread_->WaitFor();
  const int view = thread_->Complete(bottomUp);
  // Failure outranks a user stop, which outranks normal completion.
  end_ = thread_->Failed() ? CalculationEnd::Failed : stopped_ ? CalculationEnd::Stopped : CalculationEnd::Completed;
  thread_.reset();
  bsPB_->setValue(bsPB_->maximum());
  return view;
}

void CalculationControl::Hide() {
  elapsed_.stop();
  setVisible(false);
}

QString CalculationControl::ShownElapsed() const { return LInd_->text().isEmpty() ? "0:00" : LInd_->text(); }

void CalculationControl::Tick() {
  LInd_->setText(ElapsedText(start_.elapsed()));
  if (searching_) ShowSearchTime();
}

void CalculationControl::ShowSearchTime() {
  // Time counts from Start, not from the first best result. With 2.5 s elapsed this gives 2500 /
  // 100 = 25 steps, capped at the maximum.
  bsPB_->setValue(std::min(bsPB_->maximum(), static_cast<int>(start_.elapsed() / (1000 / kGaugeStepsPerSecond))));
}

void CalculationControl::ShowBest(int sheets) {
  if (!thread_) return;
  if (!searching_) {
    searching_ = true;
    // The range is set once, on the first best result. A 30 s limit gives 300 steps; a zero limit
    // still gives 1.
    bsPB_->setMaximum(std::max(1, static_cast<int>(timeLimit_ * kGaugeStepsPerSecond)));
  }
  ShowSearchTime();
  bsPB_->setFormat(QString::fromStdString(messages_.Msg(Message::ResultSheets)) + ": " + QString::number(sheets));
}

}  // namespace kelvara
