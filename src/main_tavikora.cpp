// The brand entry: installs the brand's records and runs the common start-up.
#include "main_common.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int lk_app_main(const lk::AppHandoff* handoff) {
  if (handoff == nullptr || handoff->abiVersion != lk::kAppHandoffAbiVersion) return 1;
  return lk::mainCommon(*handoff);
}
