#include "features/vocabulary/presentation/utils/word_study_error_message.h"

#include "features/vocabulary/domain/errors/word_study_exception.h"
#include "platform/http/http_exception.h"
#include "platform/json/json_reader.h"
#include "shared/widgets/error_types.h"

namespace lk {

namespace {

using Kind = HttpException::Kind;

bool isTimeout(Kind kind) {
  return kind == Kind::ConnectionTimeout || kind == Kind::SendTimeout || kind == Kind::ReceiveTimeout;
}

// The reply's body when it is a JSON object.
const Json* wordStudyErrorBody(const HttpException& error) {
  if (!error.response() || !error.response()->hasJson()) return nullptr;
  const Json& body = error.response()->json();
  return body.is_object() ? &body : nullptr;
}

// "message", then "msg": the first string that is not blank, trimmed.
std::optional<QString> responseMessage(const HttpException& error) {
  const Json* body = wordStudyErrorBody(error);
  if (!body) return std::nullopt;
  for (const char* key : {"message", "msg"}) {
    const auto it = body->find(key);
    if (it == body->end() || !it->is_string()) continue;
    const QString text = QString::fromStdString(it->get<std::string>()).trimmed();
    if (!text.isEmpty()) return text;
  }
  return std::nullopt;
}

}  // namespace

QString wordStudyErrorMessage(const std::exception_ptr& error) {
  const QString generic = QStringLiteral("操作失败，请稍后重试");
  try {
    if (error) std::rethrow_exception(error);
  } catch (const WordStudyException& e) {
    return e.message().isEmpty() ? generic : e.message();
  } catch (const HttpException& e) {
    if (isTimeout(e.kind())) return QStringLiteral("网络连接超时，请稍后重试");
    switch (e.kind()) {
      case Kind::BadResponse:
        return responseMessage(e).value_or(QStringLiteral("服务请求失败，请稍后重试"));
      case Kind::ConnectionError:
        return QStringLiteral("网络连接失败，请检查网络设置");
      default:
        return QStringLiteral("网络请求失败，请稍后重试");
    }
  } catch (...) {
  }
  return generic;
}

std::optional<int> wordStudyBusinessErrorCode(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const WordStudyException& e) {
    return e.code();
  } catch (const HttpException& e) {
    const Json* body = wordStudyErrorBody(e);
    if (!body) return std::nullopt;
    const auto it = body->find("code");
    if (it == body->end()) return std::nullopt;
    if (it->is_number_integer()) {
      const auto value = it->get<std::int64_t>();
      if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
      return int(value);
    }
    if (it->is_string()) {
      bool ok = false;
      const int value = QString::fromStdString(it->get<std::string>()).toInt(&ok);
      if (ok) return value;
    }
    return std::nullopt;
  } catch (...) {
  }
  return std::nullopt;
}

bool isWordStudyMembershipRequired(const std::exception_ptr& error) {
  return wordStudyBusinessErrorCode(error) == 4001;
}

QString wordStudyErrorCode(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const WordStudyException& e) {
    return e.code() == 404 ? QStringLiteral("not_found") : QStringLiteral("server_error");
  } catch (const HttpException& e) {
    if (isTimeout(e.kind())) return QStringLiteral("timeout");
    if (e.kind() == Kind::BadResponse)
      return e.response() && e.response()->statusCode == 404 ? QStringLiteral("not_found")
                                                              : QStringLiteral("server_error");
    return QStringLiteral("network_error");
  } catch (...) {
  }
  return QStringLiteral("unknown");
}

QString errorTextForm(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const HttpException& e) {
    return QStringLiteral("HttpException [%1]: %2").arg(HttpException::kindName(e.kind()), e.message());
  } catch (const JsonReadError& e) {
    return QStringLiteral("FormatException: ") + QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return {};
}

}  // namespace lk

namespace lk {

int wordStudyErrorViewType(const QString& errorCode) {
  if (errorCode == QLatin1String("network_error")) return int(ErrorType::networkError);
  if (errorCode == QLatin1String("timeout")) return int(ErrorType::timeout);
  if (errorCode == QLatin1String("server_error")) return int(ErrorType::serverError);
  if (errorCode == QLatin1String("not_found")) return int(ErrorType::notFound);
  return int(ErrorType::unknown);
}

}  // namespace lk
