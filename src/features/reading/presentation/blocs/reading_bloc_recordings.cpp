// The child's recordings: the WAV file of a session, the stored evaluations
// of a book, and playing a recording back.
#include "features/reading/presentation/blocs/reading_bloc.h"

#include "core/error/exception_text.h"
#include "core/error/exceptions.h"
#include "features/reading/data/services/reading_assessment_parser.h"
#include "features/speech_assessment/data/services/assessment_storage_service.h"
#include "features/speech_assessment/data/services/pcm_to_wav_converter.h"
#include "features/speech_assessment/data/services/reading_audio_recorder_service.h"
#include "features/speech_assessment/data/services/recording_playback_service.h"
#include "features/speech_assessment/data/services/speech_recording_files.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace lk {

Q_DECLARE_LOGGING_CATEGORY(lcReadingBloc)

QString ReadingBloc::recordingPath(qint64 bookId, ReadingMode mode, const QString& recordingKey) {
  if (mode == ReadingMode::pointerRead) {
    const QStringList parts = recordingKey.split(QLatin1Char('_'));
    bool pageOk = false;
    bool itemOk = false;
    const qint64 page = parts.size() == 2 ? parts[0].toLongLong(&pageOk) : 0;
    const qint64 item = parts.size() == 2 ? parts[1].toLongLong(&itemOk) : 0;
    if (!pageOk || !itemOk) return {};
    return speech_recording_files::readerPointerRecordingPath(bookId, page, item);
  }
  bool ok = false;
  const qint64 pageId = recordingKey.toLongLong(&ok);
  return ok ? speech_recording_files::readerPageRecordingPath(bookId, pageId) : QString();
}

QCoro::Task<> ReadingBloc::onSaveRecording(const ReadingSaveRecordingEvent& e, E&) {
  try {
    QByteArray pcm;
    for (const QByteArray& chunk : e.pcmChunks) pcm.append(chunk);
    const QString path = recordingPath(e.bookId, e.readingMode, e.recordingKey);
    if (path.isEmpty()) throw std::runtime_error("no recording key");
    speech_recording_files::writeRecordingFile(path, PcmToWavConverter::convertPcmToWav(pcm));
    qCInfo(lcReadingBloc).noquote() << QStringLiteral("录音已保存: ") + path;
  } catch (const std::exception& error) {
    qCWarning(lcReadingBloc).noquote() << QStringLiteral("保存录音失败: ") + QString::fromUtf8(error.what());
  }
  co_return;
}

QCoro::Task<> ReadingBloc::onLoadPageAssessments(const ReadingLoadPageAssessmentsEvent& e, E& emitter) {
  std::map<qint64, ReadingAssessmentEntry> loaded;
  try {
    // A named map, iterated without bindings: the loop awaits.
    const std::map<qint64, AssessmentRecord> records = deps_.assessmentStorage->loadBookAssessments(e.bookId);
    for (const auto& entry : records) {
      const qint64 pageId = entry.first;
      const AssessmentRecord& record = entry.second;
      std::optional<SpeechAssessmentResult> result =
          co_await ReadingAssessmentParser::parseOffUiThread(record.rawAssessmentResult);
      if (emitter.isDone()) co_return;
      if (!result) {
        result = SpeechAssessmentResult{};
        result->totalScore = record.totalScore;
        result->accuracyScore = record.accuracyScore;
        result->fluencyScore = record.fluencyScore;
        result->integrityScore = record.integrityScore;
        result->rawXml = record.rawAssessmentResult.value_or(QString());
      }
      std::optional<QString> path;
      if (!record.audioPath.isEmpty()) path = record.audioPath;
      loaded[pageId] = ReadingAssessmentEntry{path, *result};
    }
  } catch (const std::exception& error) {
    qCWarning(lcReadingBloc).noquote() << QStringLiteral("加载页面测评记录失败: ") + QString::fromUtf8(error.what());
    co_return;
  }
  const ReadingLoadedState* s = loadedState();
  if (!s || s->bookDetail.book.id != e.bookId) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) {
    // What was evaluated while loading wins over the stored record.
    for (const auto& [key, entry] : next.pageAssessments) loaded[key] = entry;
    next.pageAssessments = std::move(loaded);
  });
}

QCoro::Task<> ReadingBloc::onLoadPointerAssessments(const ReadingLoadPointerAssessmentsEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->bookDetail.book.id != e.bookId) co_return;
  // Keyed by the page's position in the book, as evaluations made in the
  // reader are, so stored and new ones meet whatever numbering the service uses.
  std::map<qint64, qint64> pagePositionById;
  for (std::size_t i = 0; i < s->bookDetail.pages.size(); ++i)
    pagePositionById.emplace(s->bookDetail.pages[i].id, static_cast<qint64>(i));
  std::map<QString, ReadingAssessmentEntry> loaded;
  try {
    const std::map<QString, StoredAssessment> stored =
        co_await deps_.assessmentStorage->loadPointerAssessments(e.bookId, pagePositionById);
    if (emitter.isDone()) co_return;
    for (const auto& [key, entry] : stored) {
      std::optional<QString> path;
      if (!entry.audioFilePath.isEmpty()) path = entry.audioFilePath;
      loaded[key] = ReadingAssessmentEntry{path, entry.result};
    }
  } catch (const std::exception& error) {
    qCWarning(lcReadingBloc).noquote() << QStringLiteral("加载点读测评记录失败: ") + QString::fromUtf8(error.what());
    co_return;
  }
  const ReadingLoadedState* now = loadedState();
  if (!now || now->bookDetail.book.id != e.bookId) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) {
    for (const auto& [key, entry] : next.pointerAssessments) loaded[key] = entry;
    next.pointerAssessments = std::move(loaded);
  });
}

QCoro::Task<> ReadingBloc::onToolPlayRecordTap(const ReadingToolPlayRecordTapEvent& e, E&) {
  const ReadingLoadedState* s = loadedState();
  if (!s) co_return;
  if (s->isPlayingRecording)
    add(ReadingStopRecordingPlaybackEvent{});
  else
    add(ReadingPlayRecordingEvent{e.pageIndex, e.pointerItemIndex});
}

std::optional<QString> ReadingBloc::plainMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AppException& plain) {
    return plain.message();
  } catch (const SpeechMicrophoneException& microphone) {
    return microphone.message();
  } catch (...) {
  }
  return std::nullopt;
}

QString ReadingBloc::failureMessage(const QString& prefix, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const SpeechMicrophoneException& microphone) {
    return microphone.message();
  } catch (...) {
  }
  if (const std::optional<QString> own = plainMessage(error))
    return own->startsWith(prefix) ? *own : prefix + *own;
  return prefix + exceptionText(error);
}

void ReadingBloc::cancelPlaybackSubscription() {
  QObject::disconnect(playbackSubscription_);
  playbackSubscription_ = {};
}

QCoro::Task<> ReadingBloc::onPlayRecording(const ReadingPlayRecordingEvent& e, E& emitter) {
  if (!loadedState()) co_return;
  auto playback = deps_.recordingPlayback;
  std::exception_ptr failure;
  try {
    if (playback->isPlaying()) {
      co_await playback->stop();
      if (emitter.isDone()) co_return;
    }
    const ReadingLoadedState* s = loadedState();
    if (!s) co_return;
    QString key;
    std::optional<QString> path;
    if (s->readingMode == ReadingMode::pointerRead) {
      const int page = e.pageIndex.value_or(s->currentPageIndex);
      const qint64 item = e.pointerItemIndex ? *e.pointerItemIndex : s->activePointerItemIndex.value_or(0);
      key = readingPointerKey(page, item);
      const auto found = s->pointerAssessments.find(key);
      if (found != s->pointerAssessments.end() && found->second.audioFilePath && !found->second.audioFilePath->isEmpty())
        path = found->second.audioFilePath;
      else
        path = recordingPath(s->bookDetail.book.id, ReadingMode::pointerRead, key);
    } else if (const PageInfo* page = s->currentPage()) {
      key = QString::number(page->id);
      const auto found = s->pageAssessments.find(page->id);
      if (found != s->pageAssessments.end()) path = found->second.audioFilePath;
    }
    if (!path || path->isEmpty()) {
      updateLoaded(emitter, [](ReadingLoadedState& next) { next.errorMessage = QStringLiteral("没有找到录音文件"); });
      co_return;
    }
    if (!QFileInfo(*path).isFile()) {
      updateLoaded(emitter, [](ReadingLoadedState& next) { next.errorMessage = QStringLiteral("录音文件不存在"); });
      co_return;
    }
    updateLoaded(emitter, [&](ReadingLoadedState& next) {
      next.isPlayingRecording = true;
      next.playingRecordingKey = key;
    });
    co_await playback->play(*path);
    if (emitter.isDone()) co_return;
    cancelPlaybackSubscription();
    AudioPlayer* player = playback->player();
    playbackSubscription_ = QObject::connect(player, &AudioPlayer::processingStateChanged, this,
                                             [this](AudioPlayer::ProcessingState state) {
                                               if (state == AudioPlayer::ProcessingState::Completed && !isClosed())
                                                 add(ReadingRecordingPlaybackCompletedEvent{});
                                             });
    // A short recording may have ended while play() was awaited.
    if (player->processingState() == AudioPlayer::ProcessingState::Completed) add(ReadingRecordingPlaybackCompletedEvent{});
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone()) co_return;
  const QString message = failureMessage(QStringLiteral("播放录音失败: "), failure);
  updateLoaded(emitter, [&](ReadingLoadedState& next) {
    next.isPlayingRecording = false;
    next.playingRecordingKey.reset();
    next.errorMessage = message;
  });
}

QCoro::Task<> ReadingBloc::onStopRecordingPlayback(const ReadingStopRecordingPlaybackEvent&, E& emitter) {
  if (!loadedState()) co_return;
  auto playback = deps_.recordingPlayback;
  try {
    if (playback->isPlaying()) co_await playback->pause();
  } catch (const std::exception& error) {
    qCWarning(lcReadingBloc).noquote() << QStringLiteral("停止录音播放失败: ") + QString::fromUtf8(error.what());
  }
  if (emitter.isDone()) co_return;
  updateLoaded(emitter, [](ReadingLoadedState& next) {
    next.isPlayingRecording = false;
    next.playingRecordingKey.reset();
  });
}

QCoro::Task<> ReadingBloc::onRecordingPlaybackCompleted(const ReadingRecordingPlaybackCompletedEvent&, E& emitter) {
  updateLoaded(emitter, [](ReadingLoadedState& next) {
    next.isPlayingRecording = false;
    next.playingRecordingKey.reset();
  });
  co_return;
}

}  // namespace lk
