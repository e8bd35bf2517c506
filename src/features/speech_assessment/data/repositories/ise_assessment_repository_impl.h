#pragma once
// The evaluation repository over its own authorisation client, WebSocket
// client and microphone. Frames: the parameters frame directly before the
// first audio frame (aus 1), later audio frames aus 2, paced by an
// IsePcmFrameWriter; stopSession() flushes and sends the last frame (aus 4).
// A stop before any audio sends the parameters frame first, so the service
// can answer. After the last frame the service has 15 s to answer (a final
// message or an error reply); otherwise the connection is closed and the
// owner's onError receives "评测连接已关闭，请重试".
#include "features/speech_assessment/data/datasources/reading_ise_api.h"
#include "features/speech_assessment/data/services/ise_pcm_frame_writer.h"
#include "features/speech_assessment/data/services/ise_web_socket_client.h"
#include "features/speech_assessment/data/services/reading_audio_recorder_service.h"
#include "features/speech_assessment/domain/repositories/ise_assessment_repository.h"

#include <memory>

namespace lk {

class IseAssessmentRepositoryImpl : public IseAssessmentRepository, public TypedIseAssessmentRepository {
 public:
  static constexpr int kResultTimeoutMs = 15000;

  IseAssessmentRepositoryImpl(ReadingIseApi api, std::shared_ptr<IseWebSocketClient> socketClient,
                              std::shared_ptr<ReadingAudioRecorderService> recorder, Clock& clock = Clock::shared());
  ~IseAssessmentRepositoryImpl() override;

  QCoro::Task<bool> requestMicrophonePermission() override;
  QCoro::Task<IseAuthorizationInfo> getAuthorizationInfo() override;
  QCoro::Task<void> startSession(QString appId, QString url, QString text, IseSocketCallbacks callbacks) override;
  QCoro::Task<void> startTypedSession(QString appId, QString url, QString text, IseSocketCallbacks callbacks,
                                      SpeechAssessmentType type) override;
  PcmBroadcast& pcmStream() override { return recorder_->pcmStream(); }
  QCoro::Task<void> startRecording() override;
  QCoro::Task<void> sendAudioFrame(QByteArray chunk) override;
  QCoro::Task<void> stopRecording() override;
  QCoro::Task<void> stopSession() override;
  QCoro::Task<void> cleanup() override;
  QCoro::Task<void> dispose() override;

 private:
  void sendPcm(const QByteArray& frame);

  ReadingIseApi api_;
  std::shared_ptr<IseWebSocketClient> socketClient_;
  std::shared_ptr<ReadingAudioRecorderService> recorder_;
  Clock* clock_;
  QString text_;
  QString appId_;
  SpeechAssessmentType assessmentType_ = SpeechAssessmentType::sentence;
  bool firstFrameSent_ = false;
  std::shared_ptr<IsePcmFrameWriter> frameWriter_;
  // Of the current evaluation: whether the service has answered, the owner's
  // error callback, and the wait for the answer after the last frame.
  struct Answer;
  std::shared_ptr<Answer> answer_;
};

}  // namespace lk
