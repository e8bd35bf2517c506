#pragma once
// Shared by the media start benchmarks: the bare engine run they are measured against.
#include "platform/media/mpv_controller.h"
#include "tests/support/bench/bench_loop.h"

#include <QElapsedTimer>

namespace lk::bench {

// A bare engine with `options` given `url`: milliseconds until it reports a
// position above zero (-1 after 15 s). `countCreation` starts the clock
// before the engine is made, for players that make one per opening.
inline qint64 bareEngineStart(const MpvController::Options& options, const QString& url, bool countCreation) {
  QElapsedTimer timer;
  timer.start();
  MpvController mpv(options);
  double position = 0;
  QObject::connect(&mpv, &MpvController::propertyChanged, [&](const QString& name, const QVariant& value) {
    if (name == QLatin1String("time-pos") && value.isValid()) position = value.toDouble();
  });
  mpv.observeProperty(QStringLiteral("time-pos"));
  if (!countCreation) timer.restart();
  auto load = mpv.commandAsync({QStringLiteral("loadfile"), url});
  if (!waitUntil([&] { return position > 0; }, 15000)) return -1;
  return timer.elapsed();
}

}  // namespace lk::bench
