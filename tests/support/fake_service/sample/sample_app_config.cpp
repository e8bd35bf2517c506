#include "tests/support/fake_service/sample/sample_app_config.h"

#include <QList>
#include <QPair>

namespace lk::test {

namespace {

QList<QPair<QString, SampleAppConfig::Provider>>& registry() {
  static QList<QPair<QString, SampleAppConfig::Provider>> records;
  return records;
}

}  // namespace

void SampleAppConfig::registerRecord(const QString& key, Provider provider) {
  for (auto& record : registry()) {
    if (record.first == key) {
      record.second = std::move(provider);
      return;
    }
  }
  registry().append({key, std::move(provider)});
}

SampleAppConfig::Json SampleAppConfig::records(const QString& assetBase) {
  Json list = Json::array();
  for (const auto& [key, provider] : registry()) {
    list.push_back({{"k", key.toStdString()}, {"v", provider(assetBase).dump()}});
  }
  return list;
}

}  // namespace lk::test
