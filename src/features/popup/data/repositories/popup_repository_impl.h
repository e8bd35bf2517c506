#pragma once
// The notice when the envelope says success and carries a result (its code is
// not looked at); nothing otherwise. Transport and reading failures pass on.
#include "features/popup/data/datasources/popup_api.h"
#include "features/popup/domain/repositories/popup_repository.h"

namespace lk {

class PopupRepositoryImpl : public PopupRepository {
 public:
  explicit PopupRepositoryImpl(PopupApi api) : api_(api) {}
  QCoro::Task<std::optional<PopupInfo>> getPopup() override;

 private:
  PopupApi api_;
};

}  // namespace lk
