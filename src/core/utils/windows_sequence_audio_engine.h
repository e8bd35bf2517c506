#pragma once
// An engine for callers that play clips one after another: play() returns
// only when the clip has ended, failed, or was stopped, disposed or replaced
// by a newer play (those three return normally).
#include "core/utils/just_audio_playback_engine.h"

#include <QMetaObject>

#include <exception>
#include <memory>

namespace lk {

class SequencePlay;

class WindowsSequenceAudioEngine : public JustAudioPlaybackEngine {
  Q_OBJECT

 public:
  using JustAudioPlaybackEngine::JustAudioPlaybackEngine;
  ~WindowsSequenceAudioEngine() override;

  QCoro::Task<void> play() override;
  QCoro::Task<void> stop() override;
  QCoro::Task<void> dispose() override;

 private:
  void completePending();

  std::shared_ptr<SequencePlay> pending_;
};

// One running play (internal): completed once, on a later event-loop turn.
class SequencePlay : public QObject {
  Q_OBJECT

 public:
  bool done = false;
  std::exception_ptr error;
  QMetaObject::Connection completedConnection;
  QMetaObject::Connection errorConnection;

  void complete(std::exception_ptr failure = nullptr);
  void unsubscribe();

 Q_SIGNALS:
  void finished();
};

}  // namespace lk
