#pragma once
// The record of the start-up's steps as they run: printed to the console and
// kept in order so that diagnostics and tests can see how far the start got.
#include <QList>
#include <QObject>
#include <QString>

namespace lk {

struct StartupStep {
  int number = 0;
  QString note;

  bool operator==(const StartupStep&) const = default;
};

class StartupStepLog : public QObject {
  Q_OBJECT

 public:
  static StartupStepLog& instance();

  void record(int number, const QString& note);
  const QList<StartupStep>& steps() const { return steps_; }
  QList<int> numbers() const;
  bool reached(int number) const;
  void clear() { steps_.clear(); }

 signals:
  void stepRecorded(int number);

 private:
  StartupStepLog() = default;
  QList<StartupStep> steps_;
};

}  // namespace lk
