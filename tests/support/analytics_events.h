// Recording and reading the app's analytics events in a test.
#pragma once

#include "core/analytics/analytics_service.h"
#include "core/analytics/umeng_analytics_provider.h"
#include "core/config/flavor_config.h"
#include "platform/channel/method_channel.h"
#include "tests/support/test_helpers.h"

#include <QString>
#include <QVariantMap>
#include <vector>

namespace lk::test {

// The page's own views of `page`: they carry the resource; the route observer's entries do not.
inline int resourcePageViews(const std::vector<QVariantMap>& events, const QString& page) {
  int count = 0;
  for (const QVariantMap& event : events) {
    const QVariantMap properties = event.value(QStringLiteral("properties")).toMap();
    if (event.value(QStringLiteral("event")).toString() == QLatin1String("page_view") &&
        properties.value(QStringLiteral("page")).toString() == page && properties.contains(QStringLiteral("resource_id")))
      ++count;
  }
  return count;
}

// The analytics service, started for one case over a channel that records every event.
class AnalyticsRecorder {
 public:
  AnalyticsRecorder() = default;
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;
  ~AnalyticsRecorder() { uninstall(); }

  void install() {
    AnalyticsService::resetForTesting();
    AnalyticsService::instance().setChannels(&channels_);
    channels_.setHandler(kAnalyticsChannelName, [this](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
      if (call.method == QLatin1String("onEvent")) events.push_back(call.argument.toMap());
      reply->success();
    });
    installed_ = true;
    await(AnalyticsService::instance().initialize(FlavorConfig::instance().analytics));
  }
  void uninstall() {
    if (!installed_) return;
    AnalyticsService::resetForTesting();
    installed_ = false;
  }
  int resourcePageViews(const QString& page) const { return test::resourcePageViews(events, page); }

  std::vector<QVariantMap> events;

 private:
  MethodChannelRegistry channels_;
  bool installed_ = false;
};

}  // namespace lk::test
