#include "core/analytics/umeng_analytics_provider.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace lk {

namespace {

QVariant toVariant(const nlohmann::ordered_json& value) {
  // Property values are plain JSON; the channel carries QVariants.
  const std::string text = value.dump();
  return QJsonDocument::fromJson(QByteArray::fromStdString("[" + text + "]")).array().at(0).toVariant();
}

}  // namespace

UmengAnalyticsProvider::UmengAnalyticsProvider(MethodChannelRegistry* channels) : channels_(channels) {}

QCoro::Task<bool> UmengAnalyticsProvider::initialize(const AnalyticsConfig& config) {
  if (channels_ == nullptr) co_return false;
  QVariantMap settings;
  settings.insert(QString::fromLatin1("androidAppKey"), config.androidAppKey);
  settings.insert(QString::fromLatin1("iosAppKey"), config.iosAppKey);
  settings.insert(QString::fromLatin1("androidChannel"), config.androidChannel);
  settings.insert(QString::fromLatin1("iosChannel"), config.iosChannel);
  MethodChannel channel(channels_, QString::fromLatin1(kAnalyticsChannelName));
  const MethodResult result = co_await channel.invokeMethod(QString::fromLatin1("initialize"), settings);
  initialized_ = result.isSuccess();
  co_return initialized_;
}

QCoro::Task<> UmengAnalyticsProvider::onEvent(const QString& eventName, const nlohmann::ordered_json& properties) {
  // g++ 12 cannot keep an initializer list alive across co_await: fill the map first.
  QVariantMap argument;
  argument.insert(QString::fromLatin1("event"), eventName);
  argument.insert(QString::fromLatin1("properties"), toVariant(properties));
  co_await forward(QString::fromLatin1("onEvent"), argument);
}

QCoro::Task<> UmengAnalyticsProvider::onPageStart(const QString& pageName) {
  co_await forward(QString::fromLatin1("onPageStart"), pageName);
}

QCoro::Task<> UmengAnalyticsProvider::onPageEnd(const QString& pageName) {
  co_await forward(QString::fromLatin1("onPageEnd"), pageName);
}

QCoro::Task<> UmengAnalyticsProvider::onProfileSignOff() { co_await forward(QString::fromLatin1("onProfileSignOff"), {}); }

QCoro::Task<> UmengAnalyticsProvider::forward(QString method, QVariant argument) {
  if (!initialized_ || channels_ == nullptr) co_return;
  try {
    MethodChannel channel(channels_, QString::fromLatin1(kAnalyticsChannelName));
    co_await channel.invokeMethod(std::move(method), std::move(argument));
  } catch (...) {
    // Analytics never disturbs the caller.
  }
}

}  // namespace lk
