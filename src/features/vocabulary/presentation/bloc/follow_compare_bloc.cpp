#include "features/vocabulary/presentation/bloc/follow_compare_bloc.h"

#include "features/speech_assessment/data/services/assessment_xml_parser.h"
#include "features/speech_assessment/presentation/widgets/assessment_result_panel/assessment_result_view.h"
#include "features/vocabulary/presentation/utils/word_study_error_message.h"
#include "platform/storage/async_completer.h"
#include "platform/thread/off_thread.h"

#include <QPointer>

#include <cmath>

namespace lk {

namespace {

const QString kCompareNoPermission = QStringLiteral("请先授予麦克风权限后重试");
const QString kCompareConnectTimeout = QStringLiteral("评测连接超时，请重试");
const QString kCompareStartFailed = QStringLiteral("评测启动失败，请重试");
const QString kCompareConnectionError = QStringLiteral("评测连接异常，请重试");
const QString kCompareRecorderTimeout = QStringLiteral("录音启动超时，请重试");
const QString kCompareRecorderFailed = QStringLiteral("录音启动失败，请重试");
const QString kCompareStreamFailed = QStringLiteral("录音流异常，请重试");
const QString kCompareSendFailed = QStringLiteral("发送录音失败，请重试");
const QString kCompareStopFailed = QStringLiteral("停止录音失败，请重试");
const QString kCompareScoringTimeout = QStringLiteral("评分等待超时，请重试");
const QString kCompareServiceErrorDefault = QStringLiteral("评测服务返回错误");
const QString kCompareUnreadableResult = QStringLiteral("评分结果解析失败，请重试");
const QString kCompareDisconnected = QStringLiteral("评测连接已断开，请重试");
const QString kCompareInterrupted = QStringLiteral("录音已中断，请重试");
const QString kCompareDetailFailed = QStringLiteral("单词详情加载失败，请重试");
const QString kCompareNextDetailFailed = QStringLiteral("单词详情加载失败");
const QString kCompareNoReference = QStringLiteral("该单词暂无标准发音");
const QString kCompareReferenceFailed = QStringLiteral("标准发音播放失败，请重试");
const QString kCompareNoRecording = QStringLiteral("当前单词还没有可回放的录音");
const QString kCompareRecordingFailed = QStringLiteral("录音回放失败，请重试");
const QString kCompareAutoShowSaveFailed = QStringLiteral("自动弹出设置保存失败，请重试");

class FollowCompareTimeout : public std::runtime_error {
 public:
  FollowCompareTimeout() : std::runtime_error("follow-compare step timed out") {}
};

// Runs `task` under a limit on the app's clock; throws FollowCompareTimeout
// when the limit passes first (the task is left to end on its own).
QCoro::Task<void> followCompareWithin(QCoro::Task<void> task, int ms) {
  AsyncCompleter<void> done;
  auto run = [](QCoro::Task<void> t, AsyncCompleter<void> d) -> QCoro::Task<> {
    try {
      co_await t;
      d.complete();
    } catch (...) {
      d.fail(std::current_exception());
    }
  };
  run(std::move(task), done);
  const bool inTime = co_await done.waitFor(ms, Clock::shared());
  if (!inTime) throw FollowCompareTimeout();
  co_await done.future();
}

QString followCompareMessageOf(std::exception_ptr error, const QString& fallback) {
  try {
    std::rethrow_exception(error);
  } catch (const SpeechMicrophoneException& microphone) {
    return microphone.message();
  } catch (...) {
    return fallback;
  }
}

std::optional<qint64> followCompareCode(const Json& value) {
  if (value.is_number_integer()) return value.get<qint64>();
  if (value.is_number_float()) return qint64(std::trunc(value.get<double>()));
  QString text;
  if (value.is_string()) {
    text = QString::fromStdString(value.get<std::string>());
  } else if (value.is_boolean() || value.is_null()) {
    return std::nullopt;
  } else {
    text = QString::fromStdString(value.dump());
  }
  bool ok = false;
  const qint64 code = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(code) : std::nullopt;
}

QString followCompareText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return {};
  return QString::fromStdString(value.dump());
}

QCoro::Task<> followCompareIgnore(QCoro::Task<> task) {
  try {
    co_await task;
  } catch (...) {
  }
}

}  // namespace

bool isFollowCompareBusy(FollowComparePhase phase) {
  return phase == FollowComparePhase::authorizing || phase == FollowComparePhase::connecting ||
         phase == FollowComparePhase::stopping || phase == FollowComparePhase::scoring;
}

std::optional<QString> followCompareServiceError(const Json& message) {
  if (!message.is_object()) return std::nullopt;
  const auto code = message.find("code");
  if (code == message.end()) return std::nullopt;
  const std::optional<qint64> value = followCompareCode(*code);
  if (!value || *value == 0) return std::nullopt;
  QString text;
  if (const auto m = message.find("message"); m != message.end()) text = followCompareText(*m);
  if (text.isEmpty()) text = kCompareServiceErrorDefault;
  return QStringLiteral("%1（code: %2）").arg(text).arg(*value);
}

bool isFollowCompareFinalMessage(const Json& message) {
  if (!message.is_object()) return false;
  const auto data = message.find("data");
  if (data == message.end() || !data->is_object()) return false;
  const auto status = data->find("status");
  if (status == data->end()) return false;
  const bool final = (status->is_number() && status->get<double>() == 2) ||
                     (status->is_string() && status->get<std::string>() == "2");
  if (!final) return false;
  const auto inner = data->find("data");
  return inner != data->end() && !inner->is_null() && !followCompareText(*inner).isEmpty();
}

std::optional<QString> followCompareRawXml(const Json& message) {
  if (!isFollowCompareFinalMessage(message)) return std::nullopt;
  const QByteArray text = followCompareText(message["data"]["data"]).toUtf8();
  const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok) return QString::fromUtf8(text);
  return QString::fromUtf8(decoded.decoded);
}

FollowCompareBloc::FollowCompareBloc(FreePracticeSessionParams session,
                                     std::shared_ptr<IseAssessmentRepositoryImpl> repository,
                                     std::shared_ptr<FollowCompareSettingsRepository> settingsRepository,
                                     std::shared_ptr<WordDetailRepository> detailRepository,
                                     Collaborators collaborators, QObject* parent)
    : QObject(parent),
      Bloc([&] {
        FollowCompareState initial;
        initial.session = std::move(session);
        return initial;
      }()),
      repository_(std::move(repository)),
      settingsRepository_(std::move(settingsRepository)),
      preloader_(std::move(detailRepository)),
      referencePlayer_(std::move(collaborators.referencePlayer)),
      recordingPlayer_(std::move(collaborators.recordingPlayer)),
      fileStore_(std::move(collaborators.fileStore)) {
  if (!referencePlayer_) referencePlayer_ = std::make_shared<FreePracticeAudioPlayerImpl>();
  if (!recordingPlayer_) recordingPlayer_ = std::make_shared<SpeechRecordingPlayer>(std::make_unique<AudioPlayer>());
  if (!fileStore_) fileStore_ = std::make_shared<TemporarySpeechRecordingFileStore>();
  on<FollowCompareStartedEvent>(&FollowCompareBloc::onStarted);
  on<FollowCompareRecordToggledEvent>(&FollowCompareBloc::onRecordToggled);
  on<FollowCompareAssessmentStartRequestedEvent>(&FollowCompareBloc::onAssessmentStartRequested);
  on<FollowCompareSocketConnectedEvent>(&FollowCompareBloc::onSocketConnected);
  on<FollowCompareStopRequestedEvent>(&FollowCompareBloc::onStopRequested);
  on<FollowCompareReferenceAudioRequestedEvent>(&FollowCompareBloc::onReferenceAudioRequested);
  on<FollowCompareRecordingAudioRequestedEvent>(&FollowCompareBloc::onRecordingAudioRequested);
  on<FollowCompareNextRequestedEvent>(&FollowCompareBloc::onNextRequested);
  on<FollowCompareAssessmentMessageReceivedEvent>(&FollowCompareBloc::onMessageReceived);
  on<FollowCompareSocketClosedEvent>(&FollowCompareBloc::onSocketClosed);
  on<FollowCompareSessionFailedEvent>(&FollowCompareBloc::onSessionFailed);
  on<FollowCompareResultPanelRequestedEvent>(&FollowCompareBloc::onResultPanelRequested);
  on<FollowCompareResultPanelClosedEvent>(&FollowCompareBloc::onResultPanelClosed);
  on<FollowCompareAutoShowAssessmentToggledEvent>(&FollowCompareBloc::onAutoShowToggled);
  on<FollowCompareLifecyclePausedEvent>(&FollowCompareBloc::onLifecyclePaused);
}

FollowCompareBloc::~FollowCompareBloc() { close(); }

void FollowCompareBloc::close() {
  if (isClosed()) return;
  stopStopwatch();
  activeSessionId_.reset();
  stopAttemptWork();
  fileStore_->remove(std::exchange(pendingRecordingPath_, std::nullopt));
  fileStore_->removeAll(state().recordingPaths.values());
  recordedChunks_.clear();
  auto shutDown = [](std::shared_ptr<IseAssessmentRepositoryImpl> repository,
                     std::shared_ptr<FreePracticeAudioPlayer> reference,
                     std::shared_ptr<SpeechRecordingPlayer> recording) -> QCoro::Task<> {
    co_await followCompareIgnore(reference->dispose());
    co_await followCompareIgnore(recording->dispose());
    // dispose runs cleanup first: the recorder stops and the connection closes.
    co_await followCompareIgnore(repository->dispose());
  };
  shutDown(repository_, referencePlayer_, recordingPlayer_);
  Bloc::close();
}

void FollowCompareBloc::stopStopwatch() {
  if (!stopwatchStartedAt_) return;
  stopwatchElapsed_ += Clock::shared().elapsed() - *stopwatchStartedAt_;
  stopwatchStartedAt_.reset();
}

void FollowCompareBloc::actionError(Emit& emitter, const QString& message) {
  FollowCompareState next = state();
  next.errorMessage = message;
  ++next.errorRevision;
  emitter(std::move(next));
}

void FollowCompareBloc::failAttempt(int sessionId, const QString& message) {
  if (isActive(sessionId)) add(FollowCompareSessionFailedEvent{sessionId, message});
}

void FollowCompareBloc::stopAttemptWork() {
  isStopping_ = false;
  scoringTimer_.reset();
  recordingLimitTimer_.reset();
  disconnect(std::exchange(pcmChunks_, {}));
  disconnect(std::exchange(pcmFailures_, {}));
}

QCoro::Task<> FollowCompareBloc::cleanupRepository() {
  auto repository = repository_;
  co_await followCompareIgnore(repository->cleanup());
}

QCoro::Task<> FollowCompareBloc::cleanupAssessment() {
  activeSessionId_.reset();
  stopAttemptWork();
  auto store = fileStore_;
  store->remove(std::exchange(pendingRecordingPath_, std::nullopt));
  recordedChunks_.clear();
  co_await cleanupRepository();
}

QCoro::Task<> FollowCompareBloc::failSession(const QString& message, Emit& emitter) {
  activeSessionId_.reset();
  stopAttemptWork();
  const std::optional<QString> taken = std::exchange(pendingRecordingPath_, std::nullopt);
  auto store = fileStore_;
  store->remove(taken);
  co_await cleanupRepository();
  if (emitter.isDone()) co_return;
  FollowCompareState next = state();
  next.phase = FollowComparePhase::failed;
  next.showAssessmentResultPanel = false;
  next.errorMessage = message;
  ++next.errorRevision;
  emitter(std::move(next));
}

QCoro::Task<> FollowCompareBloc::handleMembershipRequired(Emit& emitter) {
  co_await cleanupAssessment();
  if (emitter.isDone()) co_return;
  FollowCompareState next = state();
  next.phase = FollowComparePhase::idle;
  next.showAssessmentResultPanel = false;
  next.errorMessage.reset();
  ++next.membershipRevision;
  emitter(std::move(next));
}

QCoro::Task<> FollowCompareBloc::stopPlayback(Emit& emitter) {
  ++referencePlaybackGeneration_;
  ++recordingPlaybackGeneration_;
  auto reference = referencePlayer_;
  auto recording = recordingPlayer_;
  co_await followCompareIgnore(reference->stop());
  co_await followCompareIgnore(recording->stop());
  if (emitter.isDone()) co_return;
  if (!state().isReferenceAudioPlaying && !state().isRecordingAudioPlaying) co_return;
  FollowCompareState next = state();
  next.isReferenceAudioPlaying = false;
  next.isRecordingAudioPlaying = false;
  emitter(std::move(next));
}

QCoro::Task<bool> FollowCompareBloc::ensureDetailAt(int index, Emit& emitter, const QString& failureMessage) {
  if (state().session.isDetailResolvedAt(index)) co_return true;
  WordDetail detail;
  bool failed = false;
  try {
    detail = co_await preloader_.ensureIndex(state().session, index);
  } catch (...) {
    failed = true;
  }
  if (emitter.isDone()) co_return false;
  if (failed) {
    if (!failureMessage.isEmpty()) actionError(emitter, failureMessage);
    co_return false;
  }
  FollowCompareState next = state();
  next.session = next.session.mergeDetail(detail);
  emitter(std::move(next));
  co_return true;
}

QCoro::Task<> FollowCompareBloc::preloadAhead(int index, Emit& emitter) {
  std::optional<WordDetail> detail;
  try {
    detail = co_await preloader_.preloadAhead(state().session, index);
  } catch (...) {
    co_return;
  }
  if (!detail || emitter.isDone()) co_return;
  FollowCompareState next = state();
  next.session = next.session.mergeDetail(*detail);
  emitter(std::move(next));
}

QCoro::Task<> FollowCompareBloc::onStarted(const FollowCompareStartedEvent&, Emit& emitter) {
  if (hasStarted_) co_return;
  hasStarted_ = true;
  stopwatchStartedAt_ = Clock::shared().elapsed();
  auto settings = settingsRepository_;
  bool autoShow = true;
  try {
    autoShow = co_await settings->loadAutoShowAssessmentResult();
  } catch (...) {
    autoShow = true;
  }
  if (emitter.isDone()) co_return;
  if (autoShow != state().autoShowAssessmentResult) {
    FollowCompareState next = state();
    next.autoShowAssessmentResult = autoShow;
    emitter(std::move(next));
  }
  const bool ready = co_await ensureDetailAt(0, emitter, kCompareDetailFailed);
  if (emitter.isDone()) co_return;
  if (ready) co_await preloadAhead(0, emitter);
}

QCoro::Task<> FollowCompareBloc::onRecordToggled(const FollowCompareRecordToggledEvent&, Emit&) {
  switch (state().phase) {
    case FollowComparePhase::recording:
      if (activeSessionId_) add(FollowCompareStopRequestedEvent{*activeSessionId_});
      break;
    case FollowComparePhase::idle:
    case FollowComparePhase::scored:
    case FollowComparePhase::failed: {
      const int id = ++sessionCounter_;
      activeSessionId_ = id;
      isStopping_ = false;
      add(FollowCompareAssessmentStartRequestedEvent{id, state().session.words.value(state().currentIndex).word});
      break;
    }
    default:
      break;
  }
  co_return;
}

QCoro::Task<> FollowCompareBloc::onAssessmentStartRequested(const FollowCompareAssessmentStartRequestedEvent& event,
                                                           Emit& emitter) {
  const int id = event.sessionId;
  if (!isActive(id)) co_return;
  const QString text = event.text;
  {
    FollowCompareState next = state();
    next.phase = FollowComparePhase::authorizing;
    next.showAssessmentResultPanel = false;
    next.errorMessage.reset();
    emitter(std::move(next));
  }
  auto repository = repository_;
  std::exception_ptr error;
  bool timedOut = false;
  try {
    co_await stopPlayback(emitter);
    if (emitter.isDone() || !isActive(id)) co_return;
    const bool granted = co_await repository->requestMicrophonePermission();
    if (emitter.isDone() || !isActive(id)) co_return;
    if (!granted) {
      failAttempt(id, kCompareNoPermission);
      co_return;
    }
    const IseAuthorizationInfo info = co_await repository->getAuthorizationInfo();
    if (emitter.isDone() || !isActive(id)) co_return;
    {
      FollowCompareState next = state();
      next.phase = FollowComparePhase::connecting;
      emitter(std::move(next));
    }
    QPointer<FollowCompareBloc> self(this);
    IseSocketCallbacks callbacks;
    callbacks.onClosed = [self, id](std::optional<int> code, std::optional<QString> reason) {
      if (self && self->isActive(id)) self->add(FollowCompareSocketClosedEvent{id, code, reason});
    };
    callbacks.onError = [self, id](std::exception_ptr) {
      if (self) self->failAttempt(id, kCompareConnectionError);
    };
    callbacks.onMessage = [self, id](const Json& message) {
      if (self && self->isActive(id)) self->add(FollowCompareAssessmentMessageReceivedEvent{id, message});
    };
    QCoro::Task<void> session =
        repository->startTypedSession(info.appId, info.url, text, callbacks, SpeechAssessmentType::word);
    co_await followCompareWithin(std::move(session), kStartLimitMs);
    if (emitter.isDone() || !isActive(id)) co_return;
    add(FollowCompareSocketConnectedEvent{id});
    co_return;
  } catch (const FollowCompareTimeout&) {
    timedOut = true;
  } catch (...) {
    error = std::current_exception();
  }
  if (emitter.isDone() || !isActive(id)) co_return;
  if (timedOut) {
    failAttempt(id, kCompareConnectTimeout);
  } else if (isWordStudyMembershipRequired(error)) {
    co_await handleMembershipRequired(emitter);
  } else {
    failAttempt(id, followCompareMessageOf(error, kCompareStartFailed));
  }
}

QCoro::Task<> FollowCompareBloc::onSocketConnected(const FollowCompareSocketConnectedEvent& event, Emit& emitter) {
  const int id = event.sessionId;
  if (!isActive(id) || state().phase != FollowComparePhase::connecting) co_return;
  recordedChunks_.clear();
  disconnect(std::exchange(pcmChunks_, {}));
  disconnect(std::exchange(pcmFailures_, {}));
  auto repository = repository_;
  PcmBroadcast& pcm = repository->pcmStream();
  pcmChunks_ = connect(&pcm, &PcmBroadcast::chunk, this, [this, id](const QByteArray& chunk) {
    if (!isActive(id)) return;
    recordedChunks_.push_back(QByteArray(chunk.constData(), chunk.size()));
    auto send = [](QPointer<FollowCompareBloc> bloc, std::shared_ptr<IseAssessmentRepositoryImpl> repository,
                   QByteArray frame, int attempt) -> QCoro::Task<> {
      try {
        co_await repository->sendAudioFrame(frame);
      } catch (...) {
        if (bloc) bloc->failAttempt(attempt, kCompareSendFailed);
      }
    };
    send(QPointer<FollowCompareBloc>(this), repository_, chunk, id);
  });
  pcmFailures_ = connect(&pcm, &PcmBroadcast::failed, this, [this, id](const QString& message) {
    disconnect(std::exchange(pcmChunks_, {}));
    disconnect(std::exchange(pcmFailures_, {}));
    failAttempt(id, message.isEmpty() ? kCompareStreamFailed : message);
  });
  std::exception_ptr error;
  bool timedOut = false;
  try {
    co_await followCompareWithin(repository->startRecording(), kStartLimitMs);
  } catch (const FollowCompareTimeout&) {
    timedOut = true;
  } catch (...) {
    error = std::current_exception();
  }
  if (emitter.isDone() || !isActive(id)) co_return;
  if (timedOut || error) {
    failAttempt(id, timedOut ? kCompareRecorderTimeout : followCompareMessageOf(error, kCompareRecorderFailed));
    co_return;
  }
  FollowCompareState next = state();
  next.phase = FollowComparePhase::recording;
  emitter(std::move(next));
  recordingLimitTimer_ = Clock::shared().createTimer();
  recordingLimitTimer_->setCallback([this, id] {
    if (isActive(id) && state().phase == FollowComparePhase::recording) add(FollowCompareStopRequestedEvent{id});
  });
  recordingLimitTimer_->start(kRecordingLimitMs, false);
}

QCoro::Task<> FollowCompareBloc::onStopRequested(const FollowCompareStopRequestedEvent& event, Emit& emitter) {
  const int id = event.sessionId;
  if (!isActive(id) || state().phase != FollowComparePhase::recording) co_return;
  isStopping_ = true;
  recordingLimitTimer_.reset();
  {
    FollowCompareState next = state();
    next.phase = FollowComparePhase::stopping;
    emitter(std::move(next));
  }
  auto repository = repository_;
  auto store = fileStore_;
  bool failed = false;
  try {
    disconnect(std::exchange(pcmChunks_, {}));
    disconnect(std::exchange(pcmFailures_, {}));
    co_await repository->stopRecording();
    if (emitter.isDone()) co_return;
    const std::vector<QByteArray> chunks = recordedChunks_;
    const std::optional<QString> path = store->save(chunks, id, state().currentIndex);
    if (!isActive(id)) {
      store->remove(path);
      co_return;
    }
    pendingRecordingPath_ = path;
    co_await repository->stopSession();
    if (emitter.isDone() || !isActive(id)) co_return;
    FollowCompareState next = state();
    next.phase = FollowComparePhase::scoring;
    emitter(std::move(next));
    scoringTimer_ = Clock::shared().createTimer();
    scoringTimer_->setCallback([this, id] { failAttempt(id, kCompareScoringTimeout); });
    scoringTimer_->start(kScoringLimitMs, false);
  } catch (...) {
    failed = true;
  }
  if (failed && !emitter.isDone() && isActive(id)) co_await failSession(kCompareStopFailed, emitter);
}

QCoro::Task<> FollowCompareBloc::onMessageReceived(const FollowCompareAssessmentMessageReceivedEvent& event,
                                                  Emit& emitter) {
  if (!isActive(event.sessionId)) co_return;
  if (const std::optional<QString> serviceError = followCompareServiceError(event.payload)) {
    co_await failSession(*serviceError, emitter);
    co_return;
  }
  if (!isFollowCompareFinalMessage(event.payload)) co_return;
  // A result may be up to a megabyte: it is read on the thread pool, from a copy.
  const auto read = [payload = event.payload] {
    return std::make_pair(AssessmentXmlParser::parseFromPayload(payload), followCompareRawXml(payload));
  };
  const std::pair<std::shared_ptr<const AssessmentDetail>, std::optional<QString>> readOut =
      co_await runOffThread(read);
  const std::shared_ptr<const AssessmentDetail> detail = readOut.first;
  const std::optional<QString> rawXml = readOut.second;
  if (emitter.isDone() || !isActive(event.sessionId)) co_return;
  if (!detail || !rawXml) {
    co_await failSession(kCompareUnreadableResult, emitter);
    co_return;
  }
  activeSessionId_.reset();
  const std::optional<QString> recording = std::exchange(pendingRecordingPath_, std::nullopt);
  stopAttemptWork();
  co_await cleanupRepository();
  if (emitter.isDone()) {
    fileStore_->remove(recording);
    co_return;
  }
  SpeechAssessmentResult result;
  result.totalScore = detail->totalScore;
  result.accuracyScore = detail->accuracyScore;
  result.fluencyScore = detail->fluencyScore;
  result.integrityScore = detail->integrityScore;
  result.rawXml = rawXml;
  result.detail = detail;
  FollowCompareState next = state();
  const int index = next.currentIndex;
  next.assessments.insert(index, result);
  const QString previous = next.recordingPaths.value(index);
  if (recording) {
    next.recordingPaths.insert(index, *recording);
  } else {
    next.recordingPaths.remove(index);
  }
  if (!previous.isEmpty() && previous != recording.value_or(QString())) fileStore_->remove(previous);
  next.phase = FollowComparePhase::scored;
  next.showAssessmentResultPanel = next.autoShowAssessmentResult;
  next.errorMessage.reset();
  ++next.resultRevision;
  const bool replay = next.autoShowAssessmentResult && recording.has_value();
  emitter(std::move(next));
  if (replay && !isClosed()) add(FollowCompareRecordingAudioRequestedEvent{});
}

QCoro::Task<> FollowCompareBloc::onSocketClosed(const FollowCompareSocketClosedEvent& event, Emit& emitter) {
  if (!isActive(event.sessionId) || isStopping_) co_return;
  co_await failSession(kCompareDisconnected, emitter);
}

QCoro::Task<> FollowCompareBloc::onSessionFailed(const FollowCompareSessionFailedEvent& event, Emit& emitter) {
  if (!isActive(event.sessionId)) co_return;
  const QString message = event.message;
  co_await failSession(message, emitter);
}

QCoro::Task<> FollowCompareBloc::onReferenceAudioRequested(const FollowCompareReferenceAudioRequestedEvent&,
                                                          Emit& emitter) {
  const FollowComparePhase phase = state().phase;
  if (isFollowCompareBusy(phase) || phase == FollowComparePhase::recording || phase == FollowComparePhase::completed)
    co_return;
  auto reference = referencePlayer_;
  if (state().isReferenceAudioPlaying) {
    ++referencePlaybackGeneration_;
    co_await followCompareIgnore(reference->stop());
    if (emitter.isDone()) co_return;
    FollowCompareState next = state();
    next.isReferenceAudioPlaying = false;
    emitter(std::move(next));
    co_return;
  }
  const QString url = state().session.words.value(state().currentIndex).audioUrl;
  if (url.isEmpty()) {
    actionError(emitter, kCompareNoReference);
    co_return;
  }
  ++recordingPlaybackGeneration_;
  auto recording = recordingPlayer_;
  co_await followCompareIgnore(recording->stop());
  if (emitter.isDone()) co_return;
  const int generation = ++referencePlaybackGeneration_;
  {
    FollowCompareState next = state();
    next.isReferenceAudioPlaying = true;
    next.isRecordingAudioPlaying = false;
    emitter(std::move(next));
  }
  bool failed = false;
  try {
    co_await reference->play(url);
  } catch (...) {
    failed = true;
  }
  if (emitter.isDone() || generation != referencePlaybackGeneration_) co_return;
  FollowCompareState next = state();
  next.isReferenceAudioPlaying = false;
  emitter(std::move(next));
  if (failed) actionError(emitter, kCompareReferenceFailed);
}

QCoro::Task<> FollowCompareBloc::onRecordingAudioRequested(const FollowCompareRecordingAudioRequestedEvent&,
                                                          Emit& emitter) {
  const FollowComparePhase phase = state().phase;
  if (isFollowCompareBusy(phase) || phase == FollowComparePhase::recording || phase == FollowComparePhase::completed)
    co_return;
  auto recording = recordingPlayer_;
  if (state().isRecordingAudioPlaying) {
    ++recordingPlaybackGeneration_;
    co_await followCompareIgnore(recording->stop());
    if (emitter.isDone()) co_return;
    FollowCompareState next = state();
    next.isRecordingAudioPlaying = false;
    emitter(std::move(next));
    co_return;
  }
  const QString path = state().recordingPaths.value(state().currentIndex);
  if (path.isEmpty()) {
    actionError(emitter, kCompareNoRecording);
    co_return;
  }
  ++referencePlaybackGeneration_;
  auto reference = referencePlayer_;
  co_await followCompareIgnore(reference->stop());
  if (emitter.isDone()) co_return;
  const int generation = ++recordingPlaybackGeneration_;
  {
    FollowCompareState next = state();
    next.isRecordingAudioPlaying = true;
    next.isReferenceAudioPlaying = false;
    emitter(std::move(next));
  }
  bool failed = false;
  try {
    co_await recording->play(path);
  } catch (...) {
    failed = true;
  }
  if (emitter.isDone() || generation != recordingPlaybackGeneration_) co_return;
  FollowCompareState next = state();
  next.isRecordingAudioPlaying = false;
  emitter(std::move(next));
  if (failed) actionError(emitter, kCompareRecordingFailed);
}

QCoro::Task<> FollowCompareBloc::onNextRequested(const FollowCompareNextRequestedEvent&, Emit& emitter) {
  const FollowComparePhase phase = state().phase;
  if (phase != FollowComparePhase::idle && phase != FollowComparePhase::scored && phase != FollowComparePhase::failed)
    co_return;
  co_await stopPlayback(emitter);
  if (emitter.isDone()) co_return;
  const int index = state().currentIndex;
  if (index >= state().session.words.size() - 1) {
    co_await complete(emitter);
    co_return;
  }
  // A detail that cannot be loaded does not hold the child back: the word as
  // the session holds it can still be evaluated.
  const bool ready = co_await ensureDetailAt(index + 1, emitter, QString());
  if (emitter.isDone() || state().currentIndex != index) co_return;
  FollowCompareState next = state();
  next.currentIndex = index + 1;
  next.phase = FollowComparePhase::idle;
  next.showAssessmentResultPanel = false;
  next.errorMessage.reset();
  if (!ready) {
    next.errorMessage = kCompareNextDetailFailed;
    ++next.errorRevision;
  }
  emitter(std::move(next));
  co_await preloadAhead(index + 1, emitter);
}

QCoro::Task<> FollowCompareBloc::complete(Emit& emitter) {
  if (hasCompleted_ || state().completion) co_return;
  hasCompleted_ = true;
  stopStopwatch();
  FreePracticeCompletionParams completion;
  completion.mode = state().session.mode;
  for (int i = 0; i < state().session.words.size(); ++i) {
    FreePracticeWordResult result;
    result.detail = state().session.words.at(i);
    if (const auto found = state().assessments.constFind(i); found != state().assessments.constEnd()) {
      result.assessmentScore = found->totalScore;
      result.assessmentRawXml = found->rawXml;
    }
    completion.results << result;
  }
  completion.elapsed = std::chrono::milliseconds(stopwatchElapsed_);
  const QStringList recordings = state().recordingPaths.values();
  co_await cleanupAssessment();
  fileStore_->removeAll(recordings);
  if (emitter.isDone()) co_return;
  FollowCompareState next = state();
  next.phase = FollowComparePhase::completed;
  next.showAssessmentResultPanel = false;
  next.completion = completion;
  ++next.completionRevision;
  next.recordingPaths.clear();
  emitter(std::move(next));
}

QCoro::Task<> FollowCompareBloc::onResultPanelRequested(const FollowCompareResultPanelRequestedEvent&, Emit& emitter) {
  const FollowComparePhase phase = state().phase;
  if (state().showAssessmentResultPanel || !state().assessments.contains(state().currentIndex) ||
      isFollowCompareBusy(phase) || phase == FollowComparePhase::recording)
    co_return;
  co_await stopPlayback(emitter);
  if (emitter.isDone()) co_return;
  FollowCompareState next = state();
  next.showAssessmentResultPanel = true;
  const bool replay = next.recordingPaths.contains(next.currentIndex);
  emitter(std::move(next));
  if (replay) add(FollowCompareRecordingAudioRequestedEvent{});
}

QCoro::Task<> FollowCompareBloc::onResultPanelClosed(const FollowCompareResultPanelClosedEvent&, Emit& emitter) {
  co_await stopPlayback(emitter);
  if (emitter.isDone() || !state().showAssessmentResultPanel) co_return;
  FollowCompareState next = state();
  next.showAssessmentResultPanel = false;
  emitter(std::move(next));
}

QCoro::Task<> FollowCompareBloc::onAutoShowToggled(const FollowCompareAutoShowAssessmentToggledEvent&, Emit& emitter) {
  const bool value = !state().autoShowAssessmentResult;
  auto settings = settingsRepository_;
  bool failed = false;
  try {
    co_await settings->saveAutoShowAssessmentResult(value);
  } catch (...) {
    failed = true;
  }
  if (emitter.isDone()) co_return;
  if (failed) {
    actionError(emitter, kCompareAutoShowSaveFailed);
    co_return;
  }
  FollowCompareState next = state();
  next.autoShowAssessmentResult = value;
  emitter(std::move(next));
}

QCoro::Task<> FollowCompareBloc::onLifecyclePaused(const FollowCompareLifecyclePausedEvent&, Emit& emitter) {
  co_await stopPlayback(emitter);
  if (emitter.isDone()) co_return;
  if (activeSessionId_) {
    co_await failSession(kCompareInterrupted, emitter);
  } else if (state().showAssessmentResultPanel) {
    FollowCompareState next = state();
    next.showAssessmentResultPanel = false;
    emitter(std::move(next));
  }
}

// View properties.

QString FollowCompareBloc::phaseName() const {
  static const char* names[] = {"idle", "authorizing", "connecting", "recording", "stopping",
                                "scoring", "scored", "failed", "completed"};
  return QString::fromLatin1(names[int(state().phase)]);
}

QVariantMap FollowCompareBloc::currentWord() const {
  const WordDetail word = state().session.words.value(state().currentIndex);
  return {{QStringLiteral("word"), word.word.isEmpty() ? QStringLiteral("暂无单词") : word.word},
          {QStringLiteral("phonetic"), word.phonetic},
          {QStringLiteral("meaning"), word.displayMeaning()}};
}

QString FollowCompareBloc::statusText() const {
  switch (state().phase) {
    case FollowComparePhase::idle: return QStringLiteral("准备跟读");
    case FollowComparePhase::authorizing: return QStringLiteral("正在准备录音，请稍候");
    case FollowComparePhase::connecting: return QStringLiteral("正在连接测评服务，请稍候");
    case FollowComparePhase::recording: return QStringLiteral("正在录音，请开始跟读");
    case FollowComparePhase::stopping: return QStringLiteral("正在结束录音");
    case FollowComparePhase::scoring: return QStringLiteral("正在评分");
    case FollowComparePhase::scored: return QStringLiteral("测评完成");
    case FollowComparePhase::failed: return QStringLiteral("测评失败，可重试或跳过");
    case FollowComparePhase::completed: return QStringLiteral("本轮已完成");
  }
  return {};
}

QString FollowCompareBloc::recordLabel() const {
  switch (state().phase) {
    case FollowComparePhase::recording: return QStringLiteral("停止");
    case FollowComparePhase::failed: return QStringLiteral("重试");
    case FollowComparePhase::authorizing:
    case FollowComparePhase::connecting: return QStringLiteral("准备中");
    case FollowComparePhase::stopping:
    case FollowComparePhase::scoring: return QStringLiteral("评分中");
    default: return QStringLiteral("录音");
  }
}

bool FollowCompareBloc::canPlayReference() const {
  return !busy() && state().phase != FollowComparePhase::recording;
}

bool FollowCompareBloc::canRecord() const { return !busy(); }

bool FollowCompareBloc::canPlayRecording() const {
  return state().recordingPaths.contains(state().currentIndex) && canPlayReference();
}

bool FollowCompareBloc::canShowScore() const {
  return state().assessments.contains(state().currentIndex) && canPlayReference();
}

QString FollowCompareBloc::scoreText() const {
  const auto found = state().assessments.constFind(state().currentIndex);
  if (found == state().assessments.constEnd()) return QStringLiteral("--");
  return QString::number(qint64(std::round(found->totalScore)));
}

QString FollowCompareBloc::nextLabel() const {
  return state().currentIndex + 1 == wordCount() ? QStringLiteral("完成") : QStringLiteral("下一题");
}

bool FollowCompareBloc::canGoNext() const {
  const FollowComparePhase phase = state().phase;
  return phase == FollowComparePhase::idle || phase == FollowComparePhase::scored || phase == FollowComparePhase::failed;
}

QVariant FollowCompareBloc::panelResult() const {
  const auto found = state().assessments.constFind(state().currentIndex);
  if (found == state().assessments.constEnd()) return {};
  return assessment_result_view::panelResult(*found);
}

}  // namespace lk
