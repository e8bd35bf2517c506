#pragma once
// What a repository call ended with, in a form that table tests compare: the
// kind of error and its text (the reading error's path, the transport error's
// kind and message). Also an envelope builder for answers a test overrides.
#include <QCoroTask>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "core/error/exceptions.h"
#include "features/bookshelf/domain/exceptions/bookshelf_session_changed_exception.h"
#include "features/bookshelf/domain/exceptions/format_exception.h"
#include "platform/http/http_exception.h"
#include "platform/json/json_reader.h"
#include "tests/support/test_helpers.h"

namespace lk::test {

struct Outcome {
  std::string kind;  // "ok", "session changed", "format", "exception", "read", "http <kind>"
  QString text;
  bool operator==(const Outcome&) const = default;
};

inline void PrintTo(const Outcome& o, std::ostream* os) { *os << o.kind << " \"" << o.text.toStdString() << "\""; }

inline Outcome outcomeOf(QCoro::Task<void> task) {
  try {
    await(std::move(task));
    return {"ok", {}};
  } catch (const BookshelfSessionChangedException& e) {
    return {"session changed", e.message()};
  } catch (const FormatException& e) {
    return {"format", e.message()};
  } catch (const AppException& e) {
    return {"exception", e.message()};
  } catch (const JsonReadError& e) {
    return {"read", QString::fromStdString(e.path())};
  } catch (const HttpException& e) {
    return {"http " + HttpException::kindName(e.kind()).toStdString(), e.message()};
  }
}

// The task without its value, for tables of calls of different result types.
template <typename T>
QCoro::Task<void> discard(QCoro::Task<T> task) {
  co_await std::move(task);
}

inline nlohmann::ordered_json envelope(bool success, int code, const char* msg, const nlohmann::ordered_json& result) {
  return {{"code", code}, {"msg", msg}, {"success", success}, {"systemTime", 1700000000000}, {"result", result}};
}

}  // namespace lk::test
