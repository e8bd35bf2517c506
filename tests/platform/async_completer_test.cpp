#include "platform/storage/async_completer.h"

#include "tests/support/test_helpers.h"

#include <QString>
#include <gtest/gtest.h>

#include <stdexcept>

namespace lk {
namespace {

QCoro::Task<void> asyncCompleterCollect(AsyncCompleter<QString> completer, QStringList& into) {
  into.append(co_await completer.future());
}

QCoro::Task<void> asyncCompleterCollectError(AsyncCompleter<QString> completer, QStringList& into) {
  try {
    into.append(co_await completer.future());
  } catch (const std::runtime_error& error) {
    into.append(QString::fromUtf8(error.what()));
  }
}

QCoro::Task<void> asyncCompleterBoth(QCoro::Task<void> a, QCoro::Task<void> b) {
  co_await std::move(a);
  co_await std::move(b);
}

// Every waiter, before or after the outcome, sees it whole: the value is not
// handed over to the first one.
TEST(AsyncCompleterTest, EveryWaiterGetsTheValue) {
  AsyncCompleter<QString> completer;
  QStringList seen;
  auto both = asyncCompleterBoth(asyncCompleterCollect(completer, seen), asyncCompleterCollect(completer, seen));
  completer.complete(QStringLiteral("key"));
  completer.complete(QStringLiteral("ignored"));  // the first outcome stays
  test::await(std::move(both));
  test::await(asyncCompleterCollect(completer, seen));  // a late waiter
  EXPECT_EQ(seen, (QStringList{"key", "key", "key"}));
}

TEST(AsyncCompleterTest, EveryWaiterGetsTheFailure) {
  AsyncCompleter<QString> completer;
  QStringList seen;
  auto both = asyncCompleterBoth(asyncCompleterCollectError(completer, seen), asyncCompleterCollectError(completer, seen));
  completer.fail(std::make_exception_ptr(std::runtime_error("refused")));
  test::await(std::move(both));
  test::await(asyncCompleterCollectError(completer, seen));
  EXPECT_EQ(seen, (QStringList{"refused", "refused", "refused"}));
}

}  // namespace
}  // namespace lk
