#include "platform/channel/method_channel.h"
#include "platform/storage/async_completer.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <QCoroSignal>

namespace lk {

MethodResult MethodResult::success(QVariant value) {
  MethodResult r;
  r.kind = Kind::Success;
  r.value = std::move(value);
  return r;
}

MethodResult MethodResult::error(QString code, QString message, QVariant details) {
  MethodResult r;
  r.kind = Kind::Error;
  r.errorCode = std::move(code);
  r.errorMessage = std::move(message);
  r.errorDetails = std::move(details);
  return r;
}

MethodResult MethodResult::notImplemented() { return MethodResult{}; }

MethodReply::MethodReply(std::function<void(MethodResult)> sink) : sink_(std::move(sink)) {}

MethodReply::~MethodReply() {
  if (!answered_) send(MethodResult::notImplemented());
}

void MethodReply::success(QVariant value) { send(MethodResult::success(std::move(value))); }

void MethodReply::error(QString code, QString message, QVariant details) {
  send(MethodResult::error(std::move(code), std::move(message), std::move(details)));
}

void MethodReply::notImplemented() { send(MethodResult::notImplemented()); }

void MethodReply::send(MethodResult result) {
  if (answered_) {
    qWarning("method channel: a call was answered twice; the later answer is dropped");
    return;
  }
  answered_ = true;
  if (sink_) sink_(std::move(result));
}

void MethodChannelRegistry::setHandler(const QString& channel, MethodCallHandler handler) {
  if (handler)
    handlers_[channel] = std::move(handler);
  else
    handlers_.erase(channel);
}

void MethodChannelRegistry::removeHandler(const QString& channel) { handlers_.erase(channel); }

bool MethodChannelRegistry::hasHandler(const QString& channel) const {
  return handlers_.find(channel) != handlers_.end();
}

void MethodChannelRegistry::invoke(const QString& channel, const MethodCall& call,
                                   std::function<void(MethodResult)> onResult) {
  auto it = handlers_.find(channel);
  if (it == handlers_.end()) {
    if (onResult) onResult(MethodResult::notImplemented());
    return;
  }
  // Copy the handler: it may replace itself while it runs.
  MethodCallHandler handler = it->second;
  handler(call, std::make_shared<MethodReply>(std::move(onResult)));
}

QCoro::Task<MethodResult> MethodChannelRegistry::invoke(const QString& channel, MethodCall call) {
  // An answer given at once is handed back at once. A later one wakes the
  // caller through a completer, not QCoro's wait on QTimer::timeout: that
  // signal's private tag reached the waiting lambda as a null reference.
  auto result = std::make_shared<std::optional<MethodResult>>();
  AsyncCompleter<> answered;
  invoke(channel, call, [result, answered](MethodResult r) mutable {
    *result = std::move(r);
    answered.complete();
  });
  if (!result->has_value()) co_await answered.future();
  co_return std::move(**result);
}

MethodChannel::MethodChannel(MethodChannelRegistry* registry, QString name)
    : registry_(registry), name_(std::move(name)) {}

QCoro::Task<MethodResult> MethodChannel::invokeMethod(QString method, QVariant argument) {
  if (!registry_) co_return MethodResult::notImplemented();
  // g++ 12 destroys a temporary aggregate inside a co_await expression twice:
  // build the call as a named local first.
  MethodCall call{std::move(method), std::move(argument)};
  MethodResult result = co_await registry_->invoke(name_, std::move(call));
  co_return result;
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
  if (registry_) registry_->setHandler(name_, std::move(handler));
}

}  // namespace lk
