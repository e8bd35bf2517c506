#include "features/word_detail/data/repositories/word_detail_repository_impl.h"

#include <QDebug>

#include <exception>

namespace lk {

namespace {

// Keeps the map's order: a word seen again replaces its detail in place.
void putWordDetail(WordDetailMap& map, const WordDetail& detail) {
  for (auto& [word, existing] : map) {
    if (word == detail.word) {
      existing = detail;
      return;
    }
  }
  map.emplace_back(detail.word, detail);
}

struct ConvertedWordDetails {
  std::vector<WordDetail> details;
  std::vector<WordDetailDto> convertible;  // what may go into the cache
  std::exception_ptr firstError;
};

ConvertedWordDetails convertWordDetails(const std::vector<WordDetailDto>& dtos) {
  ConvertedWordDetails out;
  for (const WordDetailDto& dto : dtos) {
    try {
      out.details.push_back(WordDetail::fromDto(dto));
      out.convertible.push_back(dto);
    } catch (...) {
      if (!out.firstError) out.firstError = std::current_exception();
    }
  }
  return out;
}

// Saving is best effort: a cache that fails never fails the call.
QCoro::Task<void> saveWordDetailsQuietly(std::shared_ptr<WordDetailLocalDataSource> local,
                                         std::vector<WordDetailDto> details) {
  if (details.empty()) co_return;
  try {
    co_await local->saveDetails(std::move(details));
  } catch (const std::exception& e) {
    qWarning().noquote() << "word detail cache: save failed:" << e.what();
  }
}

}  // namespace

const WordDetail* findWordDetail(const WordDetailMap& details, const QString& word) {
  for (const auto& [key, detail] : details)
    if (key == word) return &detail;
  return nullptr;
}

QCoro::Task<WordDetailMap> WordDetailRepositoryImpl::getDetails(QStringList words, std::optional<int> planId,
                                                                bool forceRemote) {
  const auto remote = remote_;
  const auto local = local_;
  words.removeDuplicates();
  WordDetailMap result;
  if (words.isEmpty()) co_return result;

  QStringList missing = words;
  if (!forceRemote) {
    std::vector<WordDetailDto> cached;
    try {
      cached = co_await local->getDetails(words);
    } catch (const std::exception& e) {
      qWarning().noquote() << "word detail cache: lookup failed:" << e.what();
    }
    for (const WordDetailDto& dto : cached) {
      try {
        putWordDetail(result, WordDetail::fromDto(dto));
      } catch (...) {
        // A stored detail that no longer converts is fetched again.
      }
    }
    missing.clear();
    for (const QString& word : words)
      if (!findWordDetail(result, word)) missing << word;
  }

  std::vector<WordDetailDto> collected;  // forceRemote: saved once, after the last batch
  std::exception_ptr conversionError;
  for (qsizetype start = 0; start < missing.size(); start += kBatchSize) {
    const QStringList batch = missing.mid(start, kBatchSize);
    const std::vector<WordDetailDto> fetched = co_await remote->getDetails(batch, planId);
    ConvertedWordDetails converted = convertWordDetails(fetched);
    for (const WordDetail& detail : converted.details) putWordDetail(result, detail);
    if (!conversionError) conversionError = converted.firstError;
    if (forceRemote) {
      collected.insert(collected.end(), converted.convertible.begin(), converted.convertible.end());
    } else {
      co_await saveWordDetailsQuietly(local, std::move(converted.convertible));
    }
  }
  if (forceRemote) co_await saveWordDetailsQuietly(local, std::move(collected));
  if (conversionError) std::rethrow_exception(conversionError);
  co_return result;
}

QCoro::Task<std::vector<WordDetail>> WordDetailRepositoryImpl::getRandomDetails(QSet<QString> excluded,
                                                                               int maxCount) {
  const auto local = local_;
  std::vector<WordDetail> out;
  try {
    const std::vector<WordDetailDto> drawn = co_await local->getRandomDetails(excluded, maxCount);
    for (const WordDetailDto& dto : drawn) {
      if (dto.word.isEmpty()) continue;
      try {
        out.push_back(WordDetail::fromDto(dto));
      } catch (...) {
        // A stored detail that does not convert counts as missing.
      }
    }
  } catch (const std::exception& e) {
    qWarning().noquote() << "word detail cache: random draw failed:" << e.what();
    out.clear();
  }
  co_return out;
}

}  // namespace lk
