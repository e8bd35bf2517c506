// Turning the picked words into a practice session: the start, the first
// dictation settings question, the detail request and the mode's refusals.
#include "features/vocabulary/presentation/bloc/free_practice_word_selection_bloc.h"


namespace lk {

namespace {

const DictationSettings kInitialDictationSettings{2, 4};

bool containsLatinLetter(const QString& text) {
  for (const QChar c : text)
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
      return true;
  return false;
}

bool hasEnoughChoiceOptions(PracticeModeType mode, const QList<WordDetail>& words, const QList<WordDetail>& pool) {
  QSet<QString> labels;
  for (const QList<WordDetail>* list : {&words, &pool})
    for (const WordDetail& detail : *list) {
      const QString label = choiceOptionLabel(mode, detail);
      if (!label.isEmpty()) labels.insert(label);
    }
  return labels.size() >= FreePracticeWordSelectionBloc::kChoiceOptionLabelCount;
}

// Adds `detail` under `key` unless the key is taken.
void addPoolOption(QList<WordDetail>& pool, QSet<QString>& keys, const QString& key, const WordDetail& detail) {
  if (keys.contains(key)) return;
  keys.insert(key);
  pool.push_back(detail);
}

}  // namespace

void FreePracticeWordSelectionBloc::refusePreparation(Emit& emitter, const QString& message) {
  updateLoaded(emitter, [&](auto& next) {
    next.actionError = message;
    next.preparationError = message;
    next.isPreparingSession = false;
  });
}

QStringList FreePracticeWordSelectionBloc::buildInitialDetailWords(const FreePracticeWordSelectionLoadedState& state) {
  QStringList fetch;
  QSet<QString> keys;
  const auto walk = [&](const QStringList& words) {
    for (const QString& word : words) {
      if (fetch.size() >= kInitialDetailCount) return;
      const QString key = normalizePracticeWord(word);
      if (key.isEmpty() || keys.contains(key)) continue;
      keys.insert(key);
      fetch << word;
    }
  };
  walk(state.selectedWords);
  if (isChoicePracticeMode(params_.mode) && fetch.size() < kInitialDetailCount) {
    QStringList topUp = currentSelectionWords(state);
    for (qsizetype i = topUp.size() - 1; i > 0; --i) topUp.swapItemsAt(i, qsizetype(random_(std::size_t(i) + 1)));
    walk(topUp);
  }
  return fetch;
}

QCoro::Task<> FreePracticeWordSelectionBloc::onStartLearning(const FreePracticeWordSelectionStartLearningEvent&,
                                                             Emit& emitter) {
  const auto* s = loaded();
  if (!s || s->isPreparingSession || s->preparedSession) co_return;
  if (s->selectedWords.isEmpty()) {
    updateLoaded(emitter, [](auto& next) { next.actionError = QStringLiteral("请先选择单词"); });
    co_return;
  }
  std::optional<DictationSettings> settings = s->dictationSettings;
  updateLoaded(emitter, [](auto& next) {
    next.isPreparingSession = true;
    next.actionError.reset();
    next.preparationError.reset();
  });
  if (params_.mode != PracticeModeType::dictation) {
    co_await prepareSession(std::nullopt, emitter);
    co_return;
  }
  if (!settings) {
    const auto repository = dictationSettings_;
    settings = co_await repository->load();
    if (emitter.isDone()) co_return;
  }
  if (!settings) {
    updateLoaded(emitter, [](auto& next) {
      next.isPreparingSession = false;
      next.needsInitialDictationSettings = true;
      ++next.dictationSettingsRevision;
      next.pendingDictationSettings = kInitialDictationSettings;
    });
    co_return;
  }
  co_await prepareSession(settings, emitter);
}

QCoro::Task<> FreePracticeWordSelectionBloc::onSaveInitialDictationSettings(
    const FreePracticeWordSelectionSaveInitialDictationSettingsEvent& event, Emit& emitter) {
  const auto* s = loaded();
  if (!s || !s->needsInitialDictationSettings || !event.settings.isValid()) co_return;
  const DictationSettings settings = event.settings;
  const auto repository = dictationSettings_;
  bool saved = true;
  try {
    co_await repository->save(settings);
  } catch (...) {
    saved = false;
  }
  if (emitter.isDone()) co_return;
  if (!saved) {
    updateLoaded(emitter, [](auto& next) {
      next.actionError = QStringLiteral("听写设置保存失败，请重试");
      next.preparationError = next.actionError;
      next.needsInitialDictationSettings = false;
    });
    co_return;
  }
  if (!loaded()) co_return;
  updateLoaded(emitter, [&](auto& next) {
    next.isPreparingSession = true;
    next.needsInitialDictationSettings = false;
    next.dictationSettings = settings;
    next.pendingDictationSettings.reset();
    next.actionError.reset();
    next.preparationError.reset();
  });
  co_await prepareSession(settings, emitter);
}

QCoro::Task<> FreePracticeWordSelectionBloc::onCancelInitialDictationSettings(
    const FreePracticeWordSelectionCancelInitialDictationSettingsEvent&, Emit& emitter) {
  updateLoaded(emitter, [](auto& next) {
    next.isPreparingSession = false;
    next.needsInitialDictationSettings = false;
    next.pendingDictationSettings.reset();
    next.preparationError.reset();
  });
  co_return;
}

QCoro::Task<> FreePracticeWordSelectionBloc::onConsumeNavigation(const FreePracticeWordSelectionConsumeNavigationEvent&,
                                                                 Emit& emitter) {
  updateLoaded(emitter, [](auto& next) {
    next.preparedSession.reset();
    next.preparationError.reset();
  });
  co_return;
}

QCoro::Task<> FreePracticeWordSelectionBloc::prepareSession(std::optional<DictationSettings> settings, Emit& emitter) {
  const auto* s = loaded();
  if (!s) co_return;
  const FreePracticeWordSelectionLoadedState snapshot = *s;
  const QStringList selected = snapshot.selectedWords;
  std::optional<int> planId;
  if (snapshot.selectedSourceId != WordSelectionSourceId::notebook) {
    planId = WordSelectionSourceId::planId(snapshot.selectedSourceId);
    if (!planId) {
      refusePreparation(emitter, QStringLiteral("学习计划信息缺失，请刷新后重试"));
      co_return;
    }
  }
  const QStringList fetch = buildInitialDetailWords(snapshot);
  const PracticeModeType mode = params_.mode;
  const auto details = details_;
  WordDetailMap fetched;
  QList<WordDetail> pool;
  try {
    const std::optional<int> requestPlanId = planId ? planId : std::optional<int>(kNotebookDetailPlanId);
    fetched = co_await details->getDetails(fetch, requestPlanId, true);
    if (emitter.isDone() || !loaded()) co_return;

    QSet<QString> fetchKeys;
    for (const QString& word : fetch) fetchKeys.insert(normalizePracticeWord(word));
    QSet<QString> selectedKeys;
    QList<WordDetail> words;
    QSet<QString> resolved;
    bool missingDetail = false;
    bool missingAudio = false;
    for (const QString& word : selected) {
      const QString key = normalizePracticeWord(word);
      selectedKeys.insert(key);
      const WordDetail* detail = findPracticeWordDetail(fetched, word);
      if (fetchKeys.contains(key)) {
        if (!detail) missingDetail = true;
        else if (detail->audioUrl.isEmpty()) missingAudio = true;
      }
      if (detail) {
        WordDetail entry = *detail;
        entry.word = word;
        words.push_back(entry);
        resolved.insert(key);
      } else {
        words.push_back(practiceWordPlaceholder(word));
      }
    }
    if (missingDetail) {
      refusePreparation(emitter, QStringLiteral("部分单词详情暂不可用，请重试"));
      co_return;
    }
    if (missingAudio && mode == PracticeModeType::listeningChoice) {
      refusePreparation(emitter, QStringLiteral("部分单词暂无发音，无法进行听音选义"));
      co_return;
    }
    if (missingAudio && mode == PracticeModeType::portableListening) {
      refusePreparation(emitter, QStringLiteral("部分单词暂无发音，无法进行随身听"));
      co_return;
    }
    if (mode == PracticeModeType::spelling &&
        std::any_of(words.cbegin(), words.cend(), [](const WordDetail& w) { return !containsLatinLetter(w.word); })) {
      refusePreparation(emitter, QStringLiteral("部分条目不包含英文字母，无法进行拼写练习"));
      co_return;
    }
    if (isChoicePracticeMode(mode)) {
      QSet<QString> poolKeys;
      for (const QString& word : fetch) {
        const QString key = normalizePracticeWord(word);
        if (selectedKeys.contains(key)) continue;
        const WordDetail* detail = findPracticeWordDetail(fetched, word);
        if (!detail) continue;
        WordDetail option = *detail;
        option.word = word;
        addPoolOption(pool, poolKeys, key, option);
      }
      if (!hasEnoughChoiceOptions(mode, words, pool)) {
        QSet<QString> excluded = selectedKeys;
        for (const WordDetail& option : pool) excluded.insert(option.word);
        const std::vector<WordDetail> randoms = co_await details->getRandomDetails(excluded, kRandomCandidateCount);
        if (emitter.isDone() || !loaded()) co_return;
        for (const WordDetail& candidate : randoms)
          addPoolOption(pool, poolKeys, normalizePracticeWord(candidate.word), candidate);
      }
      if (!hasEnoughChoiceOptions(mode, words, pool)) {
        refusePreparation(emitter, QStringLiteral("可用选项不足，请确保至少有 4 个有效单词"));
        co_return;
      }
    }
    FreePracticeSessionParams session;
    session.mode = mode;
    session.words = words;
    session.optionPool = pool;
    session.wordBookId = snapshot.activeWordBookId;
    session.planId = planId;
    session.resolvedDetailWords = resolved;
    updateLoaded(emitter, [&](auto& next) {
      for (const auto& [key, detail] : fetched) putWordDetail(next.wordDetails, key, detail);
      if (settings) next.dictationSettings = settings;
      next.preparedSession = session;
      ++next.navigationRevision;
      next.isPreparingSession = false;
      next.preparationError.reset();
    });
  } catch (...) {
    const QString message = practiceDetailErrorMessage(std::current_exception());
    if (!emitter.isDone()) refusePreparation(emitter, message);
  }
}

}  // namespace lk
