// The speech-evaluation session: start and stop from the record button,
// session-id guards, reconnects after a network break, the final result.
#include "features/reading/presentation/blocs/reading_bloc.h"

#include "core/error/exception_text.h"
#include "features/reading/data/services/reading_assessment_parser.h"
#include "features/speech_assessment/data/models/ise_wire_frames.h"
#include "features/speech_assessment/data/services/assessment_storage_service.h"
#include "features/speech_assessment/data/services/reading_audio_recorder_service.h"
#include "features/speech_assessment/domain/repositories/ise_assessment_repository.h"
#include "features/speech_assessment/domain/usecases/get_ise_authorization_use_case.h"
#include "platform/http/http_exception.h"
#include "platform/time/clock.h"

#include <QLoggingCategory>

namespace lk {

Q_DECLARE_LOGGING_CATEGORY(lcReadingBloc)

// The session's listening to the microphone: both signal connections, cut at once.
struct ReadingBloc::PcmSubscription {
  QMetaObject::Connection chunk;
  QMetaObject::Connection failed;
  bool cancelled = false;
  void cancel() {
    cancelled = true;
    QObject::disconnect(chunk);
    QObject::disconnect(failed);
  }
};

namespace reading_session {


bool isMembershipRefusal(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const HttpException& e) {
    if (!e.response()) return false;
    const Json& body = e.response()->json();
    if (!body.is_object()) return false;
    const auto code = body.find("code");
    return code != body.end() && code->is_number() && code->get<double>() == 4001;
  } catch (...) {
  }
  return false;
}

QString jsonText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

QCoro::Task<> sendFrame(std::shared_ptr<IseAssessmentRepository> repository, QByteArray chunk,
                        std::function<void(QString)> onFailure) {
  try {
    co_await repository->sendAudioFrame(std::move(chunk));
  } catch (...) {
    onFailure(ReadingBloc::failureMessage(QStringLiteral("发送评测音频失败: "), std::current_exception()));
  }
}

}  // namespace reading_session

ReadingBloc::SessionTarget ReadingBloc::targetOf(const ReadingLoadedState& s) {
  SessionTarget target;
  target.bookId = s.bookDetail.book.id;
  target.mode = s.readingMode;
  target.itemIndex = s.readingMode == ReadingMode::pointerRead ? s.activePointerItemIndex.value_or(0) : 0;
  if (const PageInfo* page = s.currentPage()) target.pageId = page->id;
  target.pageIndex = s.currentPageIndex;
  return target;
}

QString ReadingBloc::recordingKeyOf(const SessionTarget& target) {
  if (target.mode == ReadingMode::pointerRead) return readingPointerKey(target.pageIndex, target.itemIndex);
  return target.pageId ? QString::number(*target.pageId) : QString();
}

QString ReadingBloc::evaluationTextOf(const ReadingLoadedState& s) {
  if (s.readingMode == ReadingMode::pointerRead && s.activePointerItemIndex) {
    if (const auto area = s.pointerAreaOf(s.currentPageIndex)) {
      for (const PointerAreaItem& item : area->items) {
        if (item.index != *s.activePointerItemIndex) continue;
        const QString text = item.orgText.value_or(QString()).trimmed();
        if (!text.isEmpty()) return text;
        break;
      }
    }
  }
  QStringList parts;
  for (const ChapterDetail& chapter : s.currentChapters()) {
    const QString text = chapter.text.value_or(QString()).trimmed();
    if (!text.isEmpty()) parts << text;
  }
  return parts.join(QLatin1Char(' ')).trimmed();
}

void ReadingBloc::forgetSession() {
  currentSessionId_.reset();
  finishedSessionId_.reset();
  sessionTarget_.reset();
  sessionText_.reset();
  stopFlag_ = false;
}

void ReadingBloc::cancelPcmSubscription() {
  if (pcmSubscription_) pcmSubscription_->cancel();
  pcmSubscription_.reset();
}

void ReadingBloc::cancelSessionListeners() {
  reconnectTimer_.reset();
  cancelPcmSubscription();
}

QCoro::Task<> ReadingBloc::releaseSessionResources() {
  cancelSessionListeners();
  auto repository = deps_.iseRepository;
  try {
    co_await repository->cleanup();
  } catch (const std::exception& e) {
    qCWarning(lcReadingBloc) << "evaluation cleanup failed:" << e.what();
  }
}

IseSocketCallbacks ReadingBloc::sessionCallbacks(int sessionId) {
  QPointer<ReadingBloc> self = this;
  const auto live = [self, sessionId] { return self && !self->isClosed() && self->isCurrentSession(sessionId); };
  IseSocketCallbacks callbacks;
  callbacks.onMessage = [self, live, sessionId](const Json& message) {
    if (live()) self->add(ReadingIseResultReceivedEvent{sessionId, message});
  };
  callbacks.onClosed = [self, live, sessionId](std::optional<int> code, std::optional<QString> reason) {
    if (live()) self->add(ReadingIseSocketClosedEvent{sessionId, code, reason});
  };
  callbacks.onError = [self, live, sessionId](std::exception_ptr error) {
    if (!live()) return;
    // The repository's own notice (no answer within the time limit) is shown as it stands.
    const QString message = plainMessage(error).value_or(failureMessage(QStringLiteral("评测连接异常: "), error));
    self->add(ReadingIseErrorEvent{sessionId, message, true});
  };
  return callbacks;
}

QCoro::Task<> ReadingBloc::onToolRecordTap(const ReadingToolRecordTapEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s) co_return;
  if (s->isePhase == IseSessionPhase::recording) {
    if (currentSessionId_) add(ReadingIseStopRequestedEvent{*currentSessionId_});
    co_return;
  }
  if (s->isePhase == IseSessionPhase::authorizing || s->isePhase == IseSessionPhase::connecting ||
      s->isePhase == IseSessionPhase::stopping) {
    updateLoaded(emitter, [](ReadingLoadedState& next) { next.iseErrorMessage = QStringLiteral("评测进行中，请稍候"); });
    co_return;
  }
  if (s->isPlayingRecording) add(ReadingStopRecordingPlaybackEvent{});
  ReadingLoadedState next = *s;
  if (next.readingMode == ReadingMode::normal && next.autoPlayEnabled) {
    next.autoPlayEnabled = false;
    emitter(ReadingState{next});
  }
  if (next.readingMode == ReadingMode::pointerRead) {
    const auto area = next.pointerAreaOf(next.currentPageIndex);
    if (!area) {
      next.iseErrorMessage = QStringLiteral("当前页暂无点读内容");
      emitter(ReadingState{next});
      co_return;
    }
    const auto exists = [&area](qint64 index) {
      for (const PointerAreaItem& item : area->items)
        if (item.index == index) return true;
      return false;
    };
    qint64 chosen = area->items.front().index;
    if (e.pageIndex == next.currentPageIndex && e.pointerItemIndex && exists(*e.pointerItemIndex))
      chosen = *e.pointerItemIndex;
    else if (next.activePointerItemIndex && exists(*next.activePointerItemIndex))
      chosen = *next.activePointerItemIndex;
    next.activePointerItemIndex = chosen;
    next.pointerPlayingItemIndex.reset();
  } else {
    next.showHintPanel = true;
  }
  emitter(ReadingState{next});

  const QString text = evaluationTextOf(next);
  if (text.isEmpty()) {
    next.isePhase = IseSessionPhase::failed;
    next.iseBusy = false;
    next.iseErrorMessage = QStringLiteral("评测文本为空，无法开始录音评测");
    emitter(ReadingState{next});
    co_return;
  }
  const int sessionId = ++sessionCounter_;
  currentSessionId_ = sessionId;
  finishedSessionId_.reset();
  sessionTarget_ = targetOf(next);
  sessionText_ = text;
  stopFlag_ = false;
  add(ReadingIseStartRequestedEvent{sessionId, text});
}

QCoro::Task<> ReadingBloc::onIseStartRequested(const ReadingIseStartRequestedEvent& e, E& emitter) {
  const int sessionId = e.sessionId;
  if (!isCurrentSession(sessionId) || !loadedState()) co_return;
  updateLoaded(emitter, [](ReadingLoadedState& s) {
    s.isePhase = IseSessionPhase::authorizing;
    s.iseBusy = true;
    s.iseErrorMessage.reset();
    s.isIseAbnormalDisconnected = s.iseReconnectAttempt > 0;
    s.isIseResultReady = false;
    s.iseResult.reset();
  });
  auto repository = deps_.iseRepository;
  auto authorization = deps_.getIseAuthorization;
  const QString text = e.text;
  const auto stale = [this, &emitter, sessionId] { return emitter.isDone() || !isCurrentSession(sessionId); };
  std::exception_ptr failure;
  try {
    const bool granted = co_await repository->requestMicrophonePermission();
    if (stale()) co_return;
    if (!granted) {
      updateLoaded(emitter, [](ReadingLoadedState& s) {
        s.isePhase = IseSessionPhase::failed;
        s.iseBusy = false;
        if (s.isePermissionDeniedShown) {
          s.iseErrorMessage.reset();
        } else {
          s.iseErrorMessage = QStringLiteral("请先授予麦克风权限后重试");
          s.isePermissionDeniedShown = true;
        }
      });
      forgetSession();
      co_return;
    }
    const IseAuthorizationInfo info = co_await authorization->call();
    if (stale()) co_return;
    updateLoaded(emitter, [](ReadingLoadedState& s) {
      s.isePhase = IseSessionPhase::connecting;
      s.iseBusy = true;
    });
    const IseSocketCallbacks callbacks = sessionCallbacks(sessionId);
    co_await repository->startSession(info.appId, info.url, text, callbacks);
    if (stale()) co_return;
    add(ReadingIseSocketConnectedEvent{sessionId});
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (stale()) co_return;
  if (reading_session::isMembershipRefusal(failure)) {
    updateLoaded(emitter, [](ReadingLoadedState& s) {
      s.iseMembershipRequired = true;
      s.isePhase = IseSessionPhase::idle;
      s.iseBusy = false;
    });
    forgetSession();
    co_return;
  }
  add(ReadingIseErrorEvent{sessionId, failureMessage(QStringLiteral("评测启动失败: "), failure), false});
}

QCoro::Task<> ReadingBloc::onIseSocketConnected(const ReadingIseSocketConnectedEvent& e, E& emitter) {
  const int sessionId = e.sessionId;
  if (!isCurrentSession(sessionId)) co_return;
  auto repository = deps_.iseRepository;
  chunkBuffer_.clear();
  cancelPcmSubscription();

  auto subscription = std::make_shared<PcmSubscription>();
  std::weak_ptr<PcmSubscription> weak = subscription;
  QPointer<ReadingBloc> self = this;
  PcmBroadcast& pcm = repository->pcmStream();
  // A send that fails after this subscription ended belongs to a connection
  // already given up (a reconnect or a stop is under way): not this session's news.
  const std::function<void(QString)> onSendFailure = [self, weak, sessionId](QString message) {
    const auto live = weak.lock();
    if (!self || !live || live->cancelled || self->isClosed() || !self->isCurrentSession(sessionId)) return;
    self->add(ReadingIseErrorEvent{sessionId, message, true});
  };
  subscription->chunk = QObject::connect(&pcm, &PcmBroadcast::chunk, this,
                                         [this, repository, sessionId, onSendFailure](const QByteArray& chunk) {
                                           if (!isCurrentSession(sessionId)) return;
                                           chunkBuffer_.push_back(QByteArray(chunk.constData(), chunk.size()));
                                           reading_session::sendFrame(repository, chunk, onSendFailure);
                                         });
  subscription->failed = QObject::connect(&pcm, &PcmBroadcast::failed, this, [this, sessionId, weak](const QString& message) {
    if (auto sub = weak.lock()) sub->cancel();
    if (!isClosed() && isCurrentSession(sessionId)) add(ReadingIseErrorEvent{sessionId, message, false});
  });
  pcmSubscription_ = subscription;

  std::exception_ptr failure;
  try {
    co_await repository->startRecording();
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) {
    subscription->cancel();
    co_return;
  }
  if (failure) {
    subscription->cancel();
    if (pcmSubscription_ == subscription) pcmSubscription_.reset();
    if (isCurrentSession(sessionId))
      add(ReadingIseErrorEvent{sessionId, failureMessage(QStringLiteral("录音启动失败: "), failure), false});
    co_return;
  }
  if (!isCurrentSession(sessionId) || !loadedState()) {
    subscription->cancel();
    if (pcmSubscription_ == subscription) pcmSubscription_.reset();
    co_return;
  }
  recordingStartTime_ = Clock::shared().now();
  updateLoaded(emitter, [](ReadingLoadedState& s) {
    s.isePhase = IseSessionPhase::recording;
    s.iseBusy = true;
    s.iseErrorMessage.reset();
    ++s.recordingCount;
  });
}

QCoro::Task<> ReadingBloc::onIseStopRequested(const ReadingIseStopRequestedEvent& e, E& emitter) {
  const int sessionId = e.sessionId;
  const ReadingLoadedState* s = loadedState();
  if (!s || !isCurrentSession(sessionId) || !sessionTarget_) co_return;
  if (s->isePhase != IseSessionPhase::recording && s->isePhase != IseSessionPhase::connecting) co_return;
  int duration = s->recordingDuration;
  if (recordingStartTime_) {
    duration += static_cast<int>(recordingStartTime_->msecsTo(Clock::shared().now()) / 1000);
    recordingStartTime_.reset();
  }
  stopFlag_ = true;
  updateLoaded(emitter, [duration](ReadingLoadedState& next) {
    next.isePhase = IseSessionPhase::stopping;
    next.iseBusy = true;
    next.recordingDuration = duration;
  });
  const SessionTarget target = *sessionTarget_;
  auto repository = deps_.iseRepository;
  std::exception_ptr failure;
  try {
    cancelPcmSubscription();
    co_await repository->stopRecording();
    if (emitter.isDone()) co_return;
    if (!chunkBuffer_.empty())
      add(ReadingSaveRecordingEvent{chunkBuffer_, target.bookId, target.mode, recordingKeyOf(target)});
    if (isCurrentSession(sessionId)) co_await repository->stopSession();
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) co_return;
  add(ReadingIseErrorEvent{sessionId, failureMessage(QStringLiteral("停止录音评测失败: "), failure), false});
}

std::optional<ReadingAssessmentEntry> ReadingBloc::saveAssessment(const SessionTarget& target,
                                                                  const SpeechAssessmentResult& result,
                                                                  const QString& text) const {
  if (!target.pageId) return std::nullopt;
  std::optional<QString> path;
  try {
    const QString recording = recordingPath(target.bookId, target.mode, recordingKeyOf(target));
    if (!recording.isEmpty()) path = AssessmentStorageService::toAbsolute(AssessmentStorageService::toRelative(recording));
    AssessmentSave save;
    save.bookId = target.bookId;
    save.pageId = *target.pageId;
    const auto easy = [](double raw) { return assessment_difficulty::score(AssessmentDifficulty::easy, raw); };
    save.totalScore = easy(result.totalScore);
    if (result.accuracyScore) save.accuracyScore = easy(*result.accuracyScore);
    if (result.fluencyScore) save.fluencyScore = easy(*result.fluencyScore);
    if (result.integrityScore) save.integrityScore = easy(*result.integrityScore);
    save.assessmentText = text;
    save.audioPath = path.value_or(QString());
    save.rawAssessmentResult = result.rawXml;
    if (target.mode == ReadingMode::pointerRead)
      deps_.assessmentStorage->savePointerAssessment(save, target.itemIndex);
    else
      deps_.assessmentStorage->savePageAssessment(save);
  } catch (const std::exception& e) {
    qCWarning(lcReadingBloc).noquote() << QStringLiteral("保存测评结果失败: ") + QString::fromUtf8(e.what());
  }
  return ReadingAssessmentEntry{path, result};
}

QCoro::Task<> ReadingBloc::onIseResultReceived(const ReadingIseResultReceivedEvent& e, E& emitter) {
  const int sessionId = e.sessionId;
  if (!isLiveSession(sessionId)) co_return;
  const Json& message = e.message;
  if (message.is_object()) {
    const auto code = message.find("code");
    if (code != message.end() && !code->is_null() && reading_session::jsonText(*code).trimmed() != QLatin1String("0")) {
      const auto text = message.find("message");
      const QString said = text != message.end() && !text->is_null() ? reading_session::jsonText(*text)
                                                                      : QStringLiteral("评测服务返回错误");
      add(ReadingIseErrorEvent{sessionId, said + QStringLiteral("(code: %1)").arg(reading_session::jsonText(*code)),
                               false});
      co_return;
    }
  }
  if (ise_wire::classify(message) != ise_wire::MessageKind::finalResult || !sessionTarget_) co_return;
  finishedSessionId_ = sessionId;
  const SessionTarget target = *sessionTarget_;
  const std::optional<QString> rawXml = ise_wire::resultXml(message);
  const std::optional<SpeechAssessmentResult> result = co_await ReadingAssessmentParser::parseOffUiThread(rawXml);
  if (emitter.isDone()) co_return;
  std::optional<ReadingAssessmentEntry> stored;
  if (result) stored = saveAssessment(target, *result, sessionText_.value_or(QString()));

  if (emitter.isDone() || !isCurrentSession(sessionId)) co_return;
  co_await releaseSessionResources();
  if (emitter.isDone() || !isCurrentSession(sessionId)) co_return;
  forgetSession();

  const ReadingLoadedState* s = loadedState();
  if (!s || s->bookDetail.book.id != target.bookId) co_return;
  const bool stillShown = targetOf(*s) == target;
  updateLoaded(emitter, [&](ReadingLoadedState& next) {
    if (!result) {
      next.isePhase = IseSessionPhase::failed;
      next.iseBusy = false;
      next.iseResult.reset();
      next.isIseResultReady = false;
      next.showAssessmentResultPanel = false;
      if (stillShown) next.iseErrorMessage = QStringLiteral("未能获得有效朗读成绩，请再试一次");
      return;
    }
    if (stored) {
      if (target.mode == ReadingMode::pointerRead) {
        auto pointer = next.pointerAssessments;
        pointer[recordingKeyOf(target)] = *stored;
        next.pointerAssessments = std::move(pointer);
      } else if (target.pageId) {
        auto pages = next.pageAssessments;
        pages[*target.pageId] = *stored;
        next.pageAssessments = std::move(pages);
      }
    }
    next.isePhase = IseSessionPhase::completed;
    next.iseBusy = false;
    next.iseErrorMessage.reset();
    next.isIseAbnormalDisconnected = false;
    next.iseReconnectAttempt = 0;
    if (stillShown) {
      next.iseResult = *result;
      next.isIseResultReady = true;
      next.showAssessmentResultPanel = next.autoShowAssessmentResult;
      if (next.assessmentFeedbackEnabled && result->totalScore > 0) next.feedbackSessionId = sessionId;
    } else {
      next.iseResult.reset();
      next.isIseResultReady = false;
      next.showAssessmentResultPanel = false;
    }
  });
}

QCoro::Task<> ReadingBloc::onIseSocketClosed(const ReadingIseSocketClosedEvent& e, E& emitter) {
  const int sessionId = e.sessionId;
  const ReadingLoadedState* s = loadedState();
  if (!s || !isLiveSession(sessionId)) co_return;
  if (s->isePhase == IseSessionPhase::completed || s->isePhase == IseSessionPhase::failed ||
      s->isePhase == IseSessionPhase::idle)
    co_return;
  const bool normal = stopFlag_ || !e.code || *e.code == 1000;
  if (!normal && s->isePhase == IseSessionPhase::recording && s->iseReconnectAttempt < kMaxReconnectAttempts) {
    add(ReadingIseReconnectEvent{sessionId});
    co_return;
  }
  forgetSession();
  co_await releaseSessionResources();
  if (emitter.isDone()) co_return;
  const QString message = normal ? QStringLiteral("评测连接已关闭，请重试")
                                 : QStringLiteral("评测连接异常断开(%1)，请重试").arg(e.code.value_or(0));
  updateLoaded(emitter, [&](ReadingLoadedState& next) {
    next.isePhase = IseSessionPhase::failed;
    next.iseBusy = false;
    next.isIseAbnormalDisconnected = !normal;
    next.iseErrorMessage = message;
  });
}

QCoro::Task<> ReadingBloc::onIseError(const ReadingIseErrorEvent& e, E& emitter) {
  const int sessionId = e.sessionId;
  const ReadingLoadedState* s = loadedState();
  if (!s || !isLiveSession(sessionId)) co_return;
  if (e.isAbnormalDisconnect && s->isePhase == IseSessionPhase::recording &&
      s->iseReconnectAttempt < kMaxReconnectAttempts) {
    add(ReadingIseReconnectEvent{sessionId});
    co_return;
  }
  forgetSession();
  co_await releaseSessionResources();
  if (emitter.isDone()) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) {
    next.isePhase = IseSessionPhase::failed;
    next.iseBusy = false;
    next.iseErrorMessage = e.message;
    next.isIseAbnormalDisconnected = e.isAbnormalDisconnect;
  });
}

QCoro::Task<> ReadingBloc::onIseReconnect(const ReadingIseReconnectEvent& e, E& emitter) {
  const int sessionId = e.sessionId;
  const ReadingLoadedState* s = loadedState();
  if (!s || !isCurrentSession(sessionId)) co_return;
  const int attempt = s->iseReconnectAttempt + 1;
  if (attempt > kMaxReconnectAttempts) {
    add(ReadingIseErrorEvent{sessionId, QStringLiteral("网络波动导致评测中断，请重试"), false});
    co_return;
  }
  // The connection and the microphone go; the session (id, target, text) stays.
  co_await releaseSessionResources();
  if (emitter.isDone() || !isCurrentSession(sessionId)) co_return;
  updateLoaded(emitter, [attempt](ReadingLoadedState& next) {
    next.isePhase = IseSessionPhase::connecting;
    next.iseBusy = true;
    next.iseReconnectAttempt = attempt;
    next.isIseAbnormalDisconnected = true;
    next.iseErrorMessage = QStringLiteral("网络波动，正在尝试重连...");
  });
  reconnectTimer_ = Clock::shared().createTimer();
  reconnectTimer_->setCallback([this, sessionId] {
    if (isClosed() || !isCurrentSession(sessionId)) return;
    if (sessionText_ && !sessionText_->isEmpty()) {
      stopFlag_ = false;
      add(ReadingIseStartRequestedEvent{sessionId, *sessionText_});
    } else {
      add(ReadingIseErrorEvent{sessionId, QStringLiteral("重连失败，请重新开始评测"), false});
    }
  });
  reconnectTimer_->start(attempt == 1 ? kFirstReconnectDelayMs : kSecondReconnectDelayMs, false);
}

QCoro::Task<> ReadingBloc::onIseCleanup(const ReadingIseCleanupEvent&, E&) {
  forgetSession();
  co_await releaseSessionResources();
}

QCoro::Task<> ReadingBloc::onShowAssessmentResultPanel(const ReadingShowAssessmentResultPanelEvent& e, E& emitter) {
  updateLoaded(emitter, [&](ReadingLoadedState& s) {
    if (e.result) s.iseResult = e.result;
    s.showAssessmentResultPanel = true;
  });
  co_return;
}

QCoro::Task<> ReadingBloc::onHideAssessmentResultPanel(const ReadingHideAssessmentResultPanelEvent&, E& emitter) {
  updateLoaded(emitter, [](ReadingLoadedState& s) { s.showAssessmentResultPanel = false; });
  co_return;
}

QCoro::Task<> ReadingBloc::onResetState(const ReadingResetStateEvent&, E& emitter) {
  updateLoaded(emitter, [](ReadingLoadedState& s) {
    s.iseMembershipRequired = false;
    s.isePhase = IseSessionPhase::idle;
    s.iseBusy = false;
    s.iseErrorMessage.reset();
  });
  co_return;
}

}  // namespace lk
