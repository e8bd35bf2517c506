#include "features/speech_assessment/data/repositories/ise_assessment_repository_impl.h"

#include "core/error/exceptions.h"
#include "features/speech_assessment/data/models/ise_wire_frames.h"

namespace lk {

struct IseAssessmentRepositoryImpl::Answer {
  bool answered = false;  // a final message or an error reply arrived
  std::function<void(std::exception_ptr)> onError;
  std::unique_ptr<Timer> wait;
};

IseAssessmentRepositoryImpl::IseAssessmentRepositoryImpl(ReadingIseApi api,
                                                         std::shared_ptr<IseWebSocketClient> socketClient,
                                                         std::shared_ptr<ReadingAudioRecorderService> recorder,
                                                         Clock& clock)
    : api_(api), socketClient_(std::move(socketClient)), recorder_(std::move(recorder)), clock_(&clock) {}

IseAssessmentRepositoryImpl::~IseAssessmentRepositoryImpl() {
  if (frameWriter_) frameWriter_->cancel();
  answer_.reset();
}

QCoro::Task<bool> IseAssessmentRepositoryImpl::requestMicrophonePermission() {
  const auto recorder = recorder_;
  co_return co_await recorder->requestMicrophonePermission();
}

QCoro::Task<IseAuthorizationInfo> IseAssessmentRepositoryImpl::getAuthorizationInfo() {
  auto request = api_.getAuthorization();
  const auto response = co_await request;
  if (!response.success || !response.result)
    throw AppException(QStringLiteral("获取ISE鉴权失败: ") + response.msg);
  IseAuthorizationInfo info{response.result->authorUrl.trimmed(), response.result->appId.trimmed()};
  if (info.url.isEmpty()) throw AppException(QStringLiteral("ISE鉴权地址为空"));
  if (info.appId.isEmpty()) throw AppException(QStringLiteral("ISE appId为空"));
  co_return info;
}

QCoro::Task<void> IseAssessmentRepositoryImpl::startSession(QString appId, QString url, QString text,
                                                            IseSocketCallbacks callbacks) {
  return startTypedSession(std::move(appId), std::move(url), std::move(text), std::move(callbacks),
                           SpeechAssessmentType::sentence);
}

QCoro::Task<void> IseAssessmentRepositoryImpl::startTypedSession(QString appId, QString url, QString text,
                                                                 IseSocketCallbacks callbacks,
                                                                 SpeechAssessmentType type) {
  text_ = speech_assessment_type::formatText(type, text);
  appId_ = appId;
  assessmentType_ = type;
  firstFrameSent_ = false;
  if (frameWriter_) frameWriter_->cancel();
  frameWriter_ = std::make_shared<IsePcmFrameWriter>([this](const QByteArray& frame) { sendPcm(frame); }, *clock_);
  auto answer = std::make_shared<Answer>();
  answer->onError = callbacks.onError;
  answer_ = answer;
  // Notes the service's answer, so the wait after the last frame can end.
  const std::weak_ptr<Answer> weak = answer;
  auto ownerOnMessage = std::move(callbacks.onMessage);
  callbacks.onMessage = [weak, ownerOnMessage](const Json& message) {
    if (auto a = weak.lock(); a && ise_wire::classify(message) != ise_wire::MessageKind::progress) {
      a->answered = true;
      if (a->wait) a->wait->stop();
    }
    if (ownerOnMessage) ownerOnMessage(message);
  };
  const auto socket = socketClient_;
  co_await socket->connect(url, std::move(callbacks));
}

void IseAssessmentRepositoryImpl::sendPcm(const QByteArray& frame) {
  if (!firstFrameSent_) {
    socketClient_->sendJson(ise_wire::parametersFrame(appId_, assessmentType_, text_));
    socketClient_->sendJson(ise_wire::audioFrame(frame, 1));
    firstFrameSent_ = true;
    return;
  }
  socketClient_->sendJson(ise_wire::audioFrame(frame, 2));
}

QCoro::Task<void> IseAssessmentRepositoryImpl::startRecording() {
  const auto recorder = recorder_;
  co_await recorder->start();
}

QCoro::Task<void> IseAssessmentRepositoryImpl::sendAudioFrame(QByteArray chunk) {
  if (const std::shared_ptr<IsePcmFrameWriter> writer = frameWriter_) {
    co_await writer->add(std::move(chunk));
    co_return;
  }
  sendPcm(chunk);
}

QCoro::Task<void> IseAssessmentRepositoryImpl::stopRecording() {
  const auto recorder = recorder_;
  co_await recorder->stop();
}

QCoro::Task<void> IseAssessmentRepositoryImpl::stopSession() {
  const auto socket = socketClient_;
  if (const std::shared_ptr<IsePcmFrameWriter> writer = frameWriter_) {
    co_await writer->finish();
    if (frameWriter_ != writer) co_return;  // a cleanup or a new evaluation took over meanwhile
  }
  if (!socket->isConnected()) co_return;
  // Stopped before any audio: the service answers only once it has the parameters.
  if (!firstFrameSent_) {
    socket->sendJson(ise_wire::parametersFrame(appId_, assessmentType_, text_));
    firstFrameSent_ = true;
  }
  socket->sendJson(ise_wire::lastFrame());
  if (const std::shared_ptr<Answer> answer = answer_; answer && !answer->answered) {
    answer->wait = clock_->createTimer();
    const std::weak_ptr<Answer> weak = answer;
    const std::weak_ptr<IseWebSocketClient> weakSocket = socket;
    answer->wait->setCallback([weak, weakSocket] {
      const auto a = weak.lock();
      if (!a || a->answered) return;
      a->answered = true;
      const auto onError = a->onError;
      if (auto s = weakSocket.lock()) {
        const auto closing = [](std::shared_ptr<IseWebSocketClient> client) -> QCoro::Task<void> { co_await client->close(); };
        closing(s);
      }
      if (onError) onError(std::make_exception_ptr(AppException(QStringLiteral("评测连接已关闭，请重试"))));
    });
    answer->wait->start(kResultTimeoutMs, false);
  }
}

QCoro::Task<void> IseAssessmentRepositoryImpl::cleanup() {
  answer_.reset();
  if (frameWriter_) frameWriter_->cancel();
  frameWriter_.reset();
  text_.clear();
  appId_.clear();
  assessmentType_ = SpeechAssessmentType::sentence;
  firstFrameSent_ = false;
  const auto recorder = recorder_;
  const auto socket = socketClient_;
  co_await recorder->stop();
  co_await socket->close();
}

QCoro::Task<void> IseAssessmentRepositoryImpl::dispose() {
  const auto recorder = recorder_;
  co_await cleanup();
  co_await recorder->dispose();
}

}  // namespace lk
