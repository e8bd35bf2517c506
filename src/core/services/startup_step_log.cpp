#include "core/services/startup_step_log.h"

#include <QDebug>

namespace lk {

StartupStepLog& StartupStepLog::instance() {
  static StartupStepLog* log = new StartupStepLog();  // lives for the process
  return *log;
}

void StartupStepLog::record(int number, const QString& note) {
  steps_.append(StartupStep{number, note});
  qInfo().noquote() << QStringLiteral("start-up step %1: %2").arg(number).arg(note);
  emit stepRecorded(number);
}

QList<int> StartupStepLog::numbers() const {
  QList<int> result;
  result.reserve(steps_.size());
  for (const StartupStep& step : steps_) result.append(step.number);
  return result;
}

bool StartupStepLog::reached(int number) const {
  for (const StartupStep& step : steps_)
    if (step.number == number) return true;
  return false;
}

}  // namespace lk
