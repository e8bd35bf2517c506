#include "features/popup/data/repositories/popup_repository_impl.h"

namespace lk {

QCoro::Task<std::optional<PopupInfo>> PopupRepositoryImpl::getPopup() {
  PopupApi api = api_;
  const BaseResponse<PopupDto> response = co_await api.getPopup();
  if (!response.success || !response.result) co_return std::nullopt;
  co_return response.result->toEntity();
}

}  // namespace lk
