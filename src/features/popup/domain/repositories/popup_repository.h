#pragma once
#include "features/popup/domain/entities/popup_info.h"

#include <QCoroTask>

#include <optional>

namespace lk {

class PopupRepository {
 public:
  virtual ~PopupRepository() = default;
  // The current notice, or nothing when the service has none.
  virtual QCoro::Task<std::optional<PopupInfo>> getPopup() = 0;
};

}  // namespace lk
