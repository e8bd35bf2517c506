#pragma once
// The recent-listening queue in the key-value store, one JSON document per
// account scope: {"schemaVersion": 1, "snapshot": {...}} under
// "recent_listening_v1_" + sha256hex(scope).
//
// Scope: "<environment>:tavikora:guest" without a stored token, else
// "<environment>:tavikora:account:" + sha256hex(subject), the subject being
// "account:<accountId or id>" or "phone:<phoneNum>" from the stored user
// information (trimmed).
//
// Every snapshot is normalised on its way in and out: albums and keys checked,
// duplicate keys dropped (the first stays), audio and lyrics addresses
// removed, the current key pointed at an entry. Saves are written one after
// another in call order (a failed one does not stop later ones) and a load
// waits for every save issued before it. A stored document that does not read
// or breaks the rules loads as none and is left in place.
#include "features/bookshelf/domain/repositories/bookshelf_repository.h"
#include "features/media_player/domain/repositories/recent_listening_repository.h"

#include <functional>
#include <memory>

namespace lk {

class AsyncLock;
class KeyValueStore;

class RecentListeningRepositoryImpl : public RecentListeningRepository {
 public:
  using ScopeFunction = std::function<QCoro::Task<QString>()>;
  // Gives the store to read and write; may fail.
  using StoreAccessor = std::function<QCoro::Task<KeyValueStore*>()>;

  static constexpr int kAlbumPageSize = 20;

  // Empty functions stand for the defaults: resolveDeviceScope and the app's
  // key-value store.
  explicit RecentListeningRepositoryImpl(std::shared_ptr<BookshelfRepository> bookshelf, ScopeFunction scope = {},
                                         StoreAccessor store = {});
  ~RecentListeningRepositoryImpl() override;

  QCoro::Task<QString> getScope() override;
  QCoro::Task<std::optional<RecentListeningSnapshot>> load(QString scope) override;
  QCoro::Task<> save(QString scope, RecentListeningSnapshot snapshot) override;
  QCoro::Task<RecentListeningAlbumPage> getAlbumPage(RecentListeningAlbum album, qint64 pageNumber) override;

  // The scope of the account signed in on this device (the default scope function).
  static QCoro::Task<QString> resolveDeviceScope();
  static QString storageKey(const QString& scope);
  // The snapshot as the store keeps it; throws the argument or format error.
  static RecentListeningSnapshot metadataOnly(const RecentListeningSnapshot& snapshot);

 private:
  std::shared_ptr<BookshelfRepository> bookshelf_;
  ScopeFunction scope_;
  StoreAccessor store_;
  std::shared_ptr<AsyncLock> writeChain_;
};

}  // namespace lk
