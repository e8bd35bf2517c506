#include "features/vocabulary/presentation/widgets/practice_mode_launcher.h"

#include "core/network/navigation_service.h"
#include "core/storage/token_storage_service.h"
#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"
#include "lanternkit.h"
#include "platform/router/router.h"

namespace lk {

QVariantList PracticeModeLauncher::modes() {
  QVariantList out;
  for (const PracticeMode& mode : PracticeMode::getAllModes())
    out << QVariantMap{{QStringLiteral("type"), int(mode.type)},
                       {QStringLiteral("label"), mode.label},
                       {QStringLiteral("icon"), mode.icon}};
  return out;
}

void PracticeModeLauncher::open(int type, QObject* view) {
  Router* router = NavigationService::currentContext();
  if (!router || type < 0 || type > int(PracticeModeType::spelling)) return;
  openMode(*router, PracticeModeType(type), view);
}

QCoro::Task<> PracticeModeLauncher::openMode(Router& router, PracticeModeType mode, QPointer<QObject> view) {
  QPointer<Router> guard(&router);
  const bool signedIn = co_await TokenStorageService::hasValidToken();
  if (!signedIn) {
    if (!guard) co_return;
    QCoro::Task<QVariant> login = guard->push(QStringLiteral("/login"));
    const QVariant result = co_await std::move(login);
    if (!result.toBool() || !view || !guard) co_return;
  }
  if (!guard) co_return;
  FreePracticeWordSelectionParams params;
  params.mode = mode;
  // The plan shown on the tab; none unless the tab has loaded its plans.
  if (Lanternkit* root = Lanternkit::current()) {
    if (const auto* loaded = std::get_if<VocabularyLoadedState>(&root->vocabularyBloc().state()))
      params.initialPlanId = loaded->selectedPlanId;
  }
  guard->push(QStringLiteral("/free-practice-word-selection"), QVariant::fromValue(params));
}

}  // namespace lk
