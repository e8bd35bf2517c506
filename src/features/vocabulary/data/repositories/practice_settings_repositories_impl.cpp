#include "features/vocabulary/data/repositories/practice_settings_repositories_impl.h"

#include "platform/json/json_reader.h"

#include <cmath>
#include <limits>

namespace lk {

namespace {

// A JSON number's integer part; -1 (never a valid choice) for anything else.
int practiceSettingsInteger(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return -1;
  if (it->is_number_integer()) {
    const auto value = it->get<std::int64_t>();
    return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ? -1 : int(value);
  }
  const double value = std::trunc(it->get<double>());
  if (!std::isfinite(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return -1;
  return int(value);
}

// The entry's object when it is a JSON object of version 1.
std::optional<Json> practiceSettingsObject(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  try {
    Json object = parseJson(text.toUtf8());
    if (!object.is_object()) return std::nullopt;
    const auto version = object.find("version");
    if (version == object.end() || !version->is_number() || version->get<double>() != 1.0) return std::nullopt;
    return object;
  } catch (...) {
    return std::nullopt;
  }
}

void requireStoreWrite(bool written) {
  if (!written) throw PracticeSettingsWriteException();
}

}  // namespace

QString dictationSettingsJsonText(const DictationSettings& settings) {
  Json object = Json::object();
  object["version"] = 1;
  object["playCount"] = settings.playCount;
  object["nextWordIntervalSeconds"] = settings.nextWordIntervalSeconds;
  return QString::fromStdString(object.dump());
}

QString portableListeningSettingsJsonText(const PortableListeningSettings& settings) {
  Json object = Json::object();
  object["version"] = 1;
  object["playSentence"] = settings.playSentence;
  object["wordPlayCount"] = settings.wordPlayCount;
  object["nextWordIntervalSeconds"] = settings.nextWordIntervalSeconds;
  return QString::fromStdString(object.dump());
}

std::optional<DictationSettings> parseDictationSettingsText(const QString& text) {
  const auto object = practiceSettingsObject(text);
  if (!object) return std::nullopt;
  const DictationSettings settings{practiceSettingsInteger(*object, "playCount"),
                                   practiceSettingsInteger(*object, "nextWordIntervalSeconds")};
  if (!settings.isValid()) return std::nullopt;
  return settings;
}

std::optional<PortableListeningSettings> parsePortableListeningSettingsText(const QString& text) {
  const auto object = practiceSettingsObject(text);
  if (!object) return std::nullopt;
  PortableListeningSettings settings;
  const auto sentence = object->find("playSentence");
  settings.playSentence = sentence == object->end() || !sentence->is_boolean() || sentence->get<bool>();
  settings.wordPlayCount = practiceSettingsInteger(*object, "wordPlayCount");
  settings.nextWordIntervalSeconds = practiceSettingsInteger(*object, "nextWordIntervalSeconds");
  if (!settings.isValid()) return std::nullopt;
  return settings;
}

DictationSettingsRepositoryImpl::DictationSettingsRepositoryImpl(std::shared_ptr<DictationSettingsLocalDataSource> source)
    : source_(std::move(source)) {}

QCoro::Task<std::optional<DictationSettings>> DictationSettingsRepositoryImpl::load() {
  const auto source = source_;
  std::optional<QString> text;
  try {
    text = co_await source->read();
  } catch (...) {
    co_return std::nullopt;
  }
  if (!text) co_return std::nullopt;
  co_return parseDictationSettingsText(*text);
}

QCoro::Task<void> DictationSettingsRepositoryImpl::save(DictationSettings settings) {
  if (!settings.isValid()) throw std::invalid_argument("听写配置包含不支持的值");
  const auto source = source_;
  const bool written = co_await source->write(dictationSettingsJsonText(settings));
  requireStoreWrite(written);
}

PortableListeningSettingsRepositoryImpl::PortableListeningSettingsRepositoryImpl(
    std::shared_ptr<PortableListeningSettingsLocalDataSource> source)
    : source_(std::move(source)) {}

QCoro::Task<PortableListeningSettings> PortableListeningSettingsRepositoryImpl::load() {
  const auto source = source_;
  std::optional<QString> text;
  try {
    text = co_await source->read();
  } catch (...) {
    co_return PortableListeningSettings{};
  }
  if (!text) co_return PortableListeningSettings{};
  co_return parsePortableListeningSettingsText(*text).value_or(PortableListeningSettings{});
}

QCoro::Task<void> PortableListeningSettingsRepositoryImpl::save(PortableListeningSettings settings) {
  if (!settings.isValid()) throw std::invalid_argument("随身听配置包含不支持的值");
  const auto source = source_;
  const bool written = co_await source->write(portableListeningSettingsJsonText(settings));
  requireStoreWrite(written);
}

FollowCompareSettingsRepositoryImpl::FollowCompareSettingsRepositoryImpl(
    std::shared_ptr<FollowCompareSettingsLocalDataSource> source)
    : source_(std::move(source)) {}

QCoro::Task<bool> FollowCompareSettingsRepositoryImpl::loadAutoShowAssessmentResult() {
  const auto source = source_;
  std::optional<bool> value;
  try {
    value = co_await source->readAutoShowAssessmentResult();
  } catch (...) {
    co_return true;
  }
  co_return value.value_or(true);
}

QCoro::Task<void> FollowCompareSettingsRepositoryImpl::saveAutoShowAssessmentResult(bool value) {
  const auto source = source_;
  const bool written = co_await source->writeAutoShowAssessmentResult(value);
  requireStoreWrite(written);
}

}  // namespace lk
