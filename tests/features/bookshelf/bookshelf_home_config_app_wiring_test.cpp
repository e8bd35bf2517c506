// The home configuration repository as the app builds it: the shared API
// client, the scope in force, the app's stores and session service.
#include <gtest/gtest.h>

#include "core/services/version_limit_service.h"
#include "core/storage/token_storage_service.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/bookshelf/data/datasources/shared_preferences_bookshelf_home_config_cache.h"
#include "features/bookshelf/data/repositories/bookshelf_home_config_repository_impl.h"
#include "features/bookshelf/domain/exceptions/bookshelf_config_scope_changed_exception.h"
#include "tests/features/bookshelf/app_services_fixture.h"

namespace lk {
namespace {

using BookshelfHomeConfigAppWiringTest = test::AppServicesTest;

TEST_F(BookshelfHomeConfigAppWiringTest, ReadsTheScopeInForceAndLoadsThroughTheSharedClient) {
  const auto guest = test::await(BookshelfHomeConfigRepositoryImpl::readCurrentScope());
  EXPECT_EQ(guest, (BookshelfConfigScope{QStringLiteral("prd:") + service_.baseUrl(), "tavikora", "windows", "2.5.15",
                                         "guest", std::nullopt}));

  test::await(TokenStorageService::saveToken(QStringLiteral("tok-123")));
  VersionLimitService::apply({{"code", 200}, {"result", {{"isLimit", false}}}});
  const auto scope = test::await(BookshelfHomeConfigRepositoryImpl::readCurrentScope());
  EXPECT_EQ(scope.userScope, "session:c8963414bf6c4c869eeac5f8a057c3dc574d422f1b108397b66f67bab3d2f981");
  EXPECT_EQ(scope.reviewMode, false);

  BookshelfHomeConfigRepositoryImpl repository;
  const auto result = test::await(repository.load(scope, /*saveGlobalConfig=*/true));
  EXPECT_EQ(result.entries.status, BookshelfConfigStatus::enabled);
  EXPECT_EQ(result.sections.status, BookshelfConfigStatus::enabled);
  EXPECT_EQ(service_.lastRequest(QStringLiteral("/user/app/config"))->header(QStringLiteral("v")), "2.5.15");

  // Stored for this scope in the app's key-value store, and the records in
  // the app configuration store.
  EXPECT_TRUE(credentials_->preferences().getString(SharedPreferencesBookshelfHomeConfigCache::storageKey(
      scope.hash(), QStringLiteral("new_app_bookshelf_section_config"))));
  EXPECT_TRUE(
      test::await(AppConfigStorageService::getConfigValueByKey(QStringLiteral("new_app_bookshelf_entry_config"))));

  // Signing out moves the scope on: the old one is refused.
  test::await(TokenStorageService::deleteToken());
  EXPECT_THROW(test::await(repository.load(scope, false)), BookshelfConfigScopeChangedException);
}

}  // namespace
}  // namespace lk
