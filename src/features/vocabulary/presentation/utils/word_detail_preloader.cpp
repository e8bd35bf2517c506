#include "features/vocabulary/presentation/utils/word_detail_preloader.h"

#include "features/word_detail/domain/errors/word_detail_exception.h"

namespace lk {

struct WordDetailPreloader::State {
  struct Entry {
    quint64 id = 0;
    std::shared_ptr<SharedTask<WordDetail>> load;  // null while the load is being started
  };
  QHash<QString, Entry> inFlight;
  // The end of the last queued load, failures swallowed.
  std::shared_ptr<SharedTask<bool>> tail;
  quint64 nextId = 0;
};

namespace {

QCoro::Task<WordDetail> preloaderLoadDetail(std::shared_ptr<WordDetailRepository> repository, QString word,
                                            QString key) {
  const QStringList asked{word};  // named: no braced temporary inside co_await (g++ 12)
  const WordDetailMap answer = co_await repository->getDetails(asked);
  for (const auto& [answerKey, detail] : answer) {
    if (normalizePracticeWord(answerKey) != key && normalizePracticeWord(detail.word) != key) continue;
    WordDetail found = detail;
    found.word = word;
    co_return found;
  }
  throw PracticeWordDetailMissing();
}

QCoro::Task<bool> preloaderSettled(std::shared_ptr<SharedTask<WordDetail>> load) {
  try {
    co_await *load;
  } catch (...) {
  }
  co_return true;
}

}  // namespace

WordDetailPreloader::WordDetailPreloader(std::shared_ptr<WordDetailRepository> repository, bool serializeRequests)
    : repository_(std::move(repository)), serialize_(serializeRequests), state_(std::make_shared<State>()) {}

int WordDetailPreloader::inFlightCount() const { return int(state_->inFlight.size()); }

QCoro::Task<WordDetail> WordDetailPreloader::ensureIndex(FreePracticeSessionParams session, qsizetype index) {
  if (index < 0 || index >= session.words.size())
    throw PracticeWordIndexError("practice word index out of range: " + std::to_string(index));
  if (session.isDetailResolvedAt(index)) co_return session.words.at(index);

  const QString word = session.words.at(index).word;
  const QString key = normalizePracticeWord(word);
  const std::shared_ptr<State> state = state_;
  std::shared_ptr<SharedTask<WordDetail>> load;
  if (const auto it = state->inFlight.constFind(key); it != state->inFlight.constEnd() && it->load) {
    load = it->load;
  } else {
    const quint64 id = ++state->nextId;
    state->inFlight.insert(key, {id, nullptr});
    // The load removes its own entry when it ends, before any waiter resumes.
    const auto run = [](std::shared_ptr<State> s, std::shared_ptr<WordDetailRepository> repository,
                        std::shared_ptr<SharedTask<bool>> previous, QString text, QString k,
                        quint64 ownId) -> QCoro::Task<WordDetail> {
      const auto forget = [&] {
        if (const auto entry = s->inFlight.constFind(k); entry != s->inFlight.constEnd() && entry->id == ownId)
          s->inFlight.erase(entry);
      };
      try {
        if (previous) co_await *previous;
        WordDetail detail = co_await preloaderLoadDetail(repository, text, k);
        forget();
        co_return detail;
      } catch (...) {
        forget();
        throw;
      }
    };
    load = std::make_shared<SharedTask<WordDetail>>(
        run(state, repository_, serialize_ ? state->tail : nullptr, word, key, id));
    if (auto entry = state->inFlight.find(key); entry != state->inFlight.end() && entry->id == id) entry->load = load;
    if (serialize_) state->tail = std::make_shared<SharedTask<bool>>(preloaderSettled(load));
  }
  WordDetail detail = co_await *load;
  co_return detail;
}

QCoro::Task<std::optional<WordDetail>> WordDetailPreloader::preloadAhead(FreePracticeSessionParams session,
                                                                         qsizetype index) {
  const qsizetype ahead = index + kLookAhead;
  if (ahead >= session.words.size()) co_return std::nullopt;
  WordDetail detail = co_await ensureIndex(std::move(session), ahead);
  co_return detail;
}

}  // namespace lk
