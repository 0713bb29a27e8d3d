/*
 * Debounces table changes into one save call. Once Start has been called, each observed change
 * restarts a single-shot timer, and Flush runs a waiting save at once instead of letting it
 * expire.
 */
#include "ui/shell/auto_save.h"

namespace kelvara {

AutoSave::AutoSave(std::vector<Table*> tables, std::function<void()> save, QObject* parent)
    : QObject(parent), tables_(std::move(tables)), save_(std::move(save)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kDelayMs);
  connect(&timer_, &QTimer::timeout, this, [this] { save_(); });
  for (Table* t : tables_) t->AddObserver(this);
}

AutoSave::~AutoSave() {
  for (Table* t : tables_) t->RemoveObserver(this);
}

void AutoSave::Changed() {
  if (started_) timer_.start();
}

void AutoSave::Flush() {
  if (!timer_.isActive()) return;
  timer_.stop();
  save_();
}

}  // namespace kelvara
