#include "features/vocabulary/presentation/widgets/practice_settings_sheets.h"

#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/modal_content.h"

#include <QJSValue>

namespace lk {

namespace {

QVariantList practiceChoiceList(const auto& values) {
  QVariantList out;
  for (int v : values) out << v;
  return out;
}

QCoro::Task<QVariant> showPracticeSettings(Router& router, QUrl url, QVariantMap properties, QString name) {
  const ModalContent content = ModalContent::fromUrl(url, properties);
  AdaptiveModalOptions options;
  options.maxWidth = 560;
  options.name = name;
  QCoro::Task<QVariant> modal = AdaptiveModals::showAdaptiveModal(router, content, options);
  const QVariant result = co_await std::move(modal);
  // The views close with a JavaScript object.
  if (result.metaType() == QMetaType::fromType<QJSValue>()) co_return result.value<QJSValue>().toVariant();
  co_return result;
}

}  // namespace

const QUrl DictationSettingsSheet::kContent(
    QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/widgets/DictationSettingsSheetView.qml"));
const QUrl PortableListeningSettingsSheet::kContent(
    QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/widgets/PortableListeningSettingsSheetView.qml"));

QCoro::Task<std::optional<DictationSettings>> DictationSettingsSheet::show(Router& router, DictationSettings current) {
  const QVariantMap properties{{QStringLiteral("playCount"), current.playCount},
                               {QStringLiteral("intervalSeconds"), current.nextWordIntervalSeconds}};
  QCoro::Task<QVariant> sheet =
      showPracticeSettings(router, kContent, properties, QStringLiteral("dictation-settings-sheet"));
  const QVariant result = co_await std::move(sheet);
  const QVariantMap chosen = result.toMap();
  if (chosen.isEmpty()) co_return std::nullopt;
  co_return DictationSettings{chosen.value(QStringLiteral("playCount")).toInt(),
                              chosen.value(QStringLiteral("intervalSeconds")).toInt()};
}

QCoro::Task<std::optional<PortableListeningSettings>> PortableListeningSettingsSheet::show(
    Router& router, PortableListeningSettings current) {
  const QVariantMap properties{{QStringLiteral("playSentence"), current.playSentence},
                               {QStringLiteral("playCount"), current.wordPlayCount},
                               {QStringLiteral("intervalSeconds"), current.nextWordIntervalSeconds}};
  QCoro::Task<QVariant> sheet =
      showPracticeSettings(router, kContent, properties, QStringLiteral("portable-listening-settings-sheet"));
  const QVariant result = co_await std::move(sheet);
  const QVariantMap chosen = result.toMap();
  if (chosen.isEmpty()) co_return std::nullopt;
  co_return PortableListeningSettings{chosen.value(QStringLiteral("playSentence")).toBool(),
                                      chosen.value(QStringLiteral("playCount")).toInt(),
                                      chosen.value(QStringLiteral("intervalSeconds")).toInt()};
}

QVariantList PracticeSettingsChoices::playCounts() { return practiceChoiceList(kPracticePlayCounts); }
QVariantList PracticeSettingsChoices::intervalSeconds() { return practiceChoiceList(kPracticeIntervalSeconds); }

int PracticeSettingsChoices::stopOf(const QVariantList& choices, int value) {
  const qsizetype index = choices.indexOf(QVariant(value));
  return index < 0 ? 0 : int(index);
}

}  // namespace lk
