#pragma once
// Named method channels between the program and the app library: a call names
// a method and carries at most one argument; the handler answers exactly once
// with success, an error (code and message) or "not implemented". Calls stay in
// process and on the UI thread, so values travel as QVariant.
#include <QString>
#include <QVariant>
#include <QCoroTask>

#include <functional>
#include <map>
#include <memory>

namespace lk {

struct MethodCall {
  QString method;
  QVariant argument;  // invalid when the call carries none
};

struct MethodResult {
  enum class Kind { Success, Error, NotImplemented };
  Kind kind = Kind::NotImplemented;
  QVariant value;
  QString errorCode;
  QString errorMessage;
  QVariant errorDetails;

  static MethodResult success(QVariant value = {});
  static MethodResult error(QString code, QString message, QVariant details = {});
  static MethodResult notImplemented();
  bool isSuccess() const { return kind == Kind::Success; }
};

// Delivers the one answer of a call. Later answers are dropped with a warning;
// a reply destroyed unanswered answers "not implemented" so no caller waits forever.
class MethodReply {
 public:
  explicit MethodReply(std::function<void(MethodResult)> sink);
  ~MethodReply();
  MethodReply(const MethodReply&) = delete;
  MethodReply& operator=(const MethodReply&) = delete;

  void success(QVariant value = {});
  void error(QString code, QString message, QVariant details = {});
  void notImplemented();
  bool answered() const { return answered_; }

 private:
  void send(MethodResult result);
  std::function<void(MethodResult)> sink_;
  bool answered_ = false;
};

using MethodCallHandler = std::function<void(const MethodCall&, std::shared_ptr<MethodReply>)>;

// The messenger: channel name -> handler. One instance belongs to the program;
// the app library receives a pointer to it at start-up.
class MethodChannelRegistry {
 public:
  void setHandler(const QString& channel, MethodCallHandler handler);
  void removeHandler(const QString& channel);
  bool hasHandler(const QString& channel) const;
  // A channel without a handler answers "not implemented".
  void invoke(const QString& channel, const MethodCall& call, std::function<void(MethodResult)> onResult);
  QCoro::Task<MethodResult> invoke(const QString& channel, MethodCall call);

 private:
  std::map<QString, MethodCallHandler> handlers_;
};

// A channel seen from one side: its name bound to a registry.
class MethodChannel {
 public:
  MethodChannel(MethodChannelRegistry* registry, QString name);
  const QString& name() const { return name_; }
  QCoro::Task<MethodResult> invokeMethod(QString method, QVariant argument = {});
  void setMethodCallHandler(MethodCallHandler handler);

 private:
  MethodChannelRegistry* registry_;
  QString name_;
};

}  // namespace lk
