#pragma once
// One speech evaluation at a time: the microphone check, the authorisation,
// the evaluation connection, paced audio and the last frame. Owners call, in
// order: requestMicrophonePermission, getAuthorizationInfo, startSession (or
// startTypedSession), connect to pcmStream, startRecording, sendAudioFrame
// for every chunk, then stopRecording and stopSession; they read the result
// from onMessage and call cleanup afterwards, dispose when they close.
#include "features/speech_assessment/data/services/ise_web_socket_client.h"
#include "features/speech_assessment/domain/entities/ise_authorization_info.h"
#include "features/speech_assessment/domain/entities/speech_assessment_type.h"

#include <QByteArray>
#include <QCoroTask>

namespace lk {

class PcmBroadcast;

class IseAssessmentRepository {
 public:
  virtual ~IseAssessmentRepository() = default;

  virtual QCoro::Task<bool> requestMicrophonePermission() = 0;
  virtual QCoro::Task<IseAuthorizationInfo> getAuthorizationInfo() = 0;
  // A sentence evaluation; completes when the connection is open.
  virtual QCoro::Task<void> startSession(QString appId, QString url, QString text, IseSocketCallbacks callbacks) = 0;
  virtual PcmBroadcast& pcmStream() = 0;
  virtual QCoro::Task<void> startRecording() = 0;
  // Completes when every frame queued so far has been sent.
  virtual QCoro::Task<void> sendAudioFrame(QByteArray chunk) = 0;
  virtual QCoro::Task<void> stopRecording() = 0;
  virtual QCoro::Task<void> stopSession() = 0;
  virtual QCoro::Task<void> cleanup() = 0;
  virtual QCoro::Task<void> dispose() = 0;
};

class TypedIseAssessmentRepository {
 public:
  virtual ~TypedIseAssessmentRepository() = default;
  virtual QCoro::Task<void> startTypedSession(QString appId, QString url, QString text, IseSocketCallbacks callbacks,
                                              SpeechAssessmentType type) = 0;
};

}  // namespace lk
