#pragma once
// The event-loop and command-line helpers of the benchmark programs.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <functional>
#include <vector>

namespace lk::bench {

// Runs the event loop in steps of `stepMs` until `done` holds or `ms` pass; false on time-out.
inline bool waitUntil(const std::function<bool()>& done, int ms, int stepMs = 1) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QEventLoop loop;
    QTimer::singleShot(stepMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

// The middle value (the upper one of an even count); -1 for none.
inline qint64 median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

// The options of a benchmark run against the sample service: --base-url
// (required) and --runs (at least one).
struct ServiceBenchArgs {
  QString baseUrl;
  int runs = 1;
};

// Reads them; nothing, with a line on stderr, when --base-url is missing.
inline std::optional<ServiceBenchArgs> serviceBenchArgs(const QCoreApplication& app, int defaultRuns,
                                                        const QString& runsHelp) {
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("base-url"), QStringLiteral("API base address."), QStringLiteral("U")});
  parser.addOption({QStringLiteral("runs"), runsHelp, QStringLiteral("N"), QString::number(defaultRuns)});
  parser.process(app);
  if (!parser.isSet(QStringLiteral("base-url"))) {
    std::fprintf(stderr, "--base-url is required\n");
    return std::nullopt;
  }
  return ServiceBenchArgs{parser.value(QStringLiteral("base-url")),
                          std::max(1, parser.value(QStringLiteral("runs")).toInt())};
}

}  // namespace lk::bench
