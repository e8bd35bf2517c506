#include "features/vocabulary/presentation/widgets/word_study_entry_sheet.h"

#include "app/routes/app_router.h"
#include "features/vocabulary/presentation/bloc/word_study_entry_bloc.h"
#include "lanternkit.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/modal_content.h"

#include <QPointer>
#include <QTimer>

namespace lk {

const QUrl WordStudyEntrySheet::kContent(
    QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/widgets/WordStudyEntrySheetView.qml"));

WordStudyEntrySheet::WordStudyEntrySheet(QObject* parent) : QObject(parent) { ensureQmlTaskType(); }

QCoro::Task<std::optional<WordLearningParams>> WordStudyEntrySheet::show(Router& router, int planId) {
  std::shared_ptr<WordStudyRepository> repository;
  if (Lanternkit* root = Lanternkit::current()) repository = root->wordStudyRepository();
  co_return co_await show(router, planId, std::move(repository));
}

QCoro::Task<std::optional<WordLearningParams>> WordStudyEntrySheet::show(
    Router& router, int planId, std::shared_ptr<WordStudyRepository> repository) {
  if (!repository) co_return std::nullopt;
  QPointer<WordStudyEntryBloc> bloc = new WordStudyEntryBloc(std::move(repository), planId);
  auto refused = std::make_shared<bool>(false);
  auto page = std::make_shared<QPointer<QObject>>();
  QPointer<Router> routerGuard(&router);
  // A refusal closes the sheet once, however often it is reported.
  QObject::connect(bloc.data(), &WordStudyEntryBloc::membershipRequired, bloc.data(), [refused, page, routerGuard] {
    if (*refused) return;
    *refused = true;
    // Not from inside the controller's own state change: the route owns it.
    QTimer::singleShot(0, [routerGuard, page] {
      if (routerGuard && *page) routerGuard->popPage(page->data());
    });
  });

  const ModalContent content = ModalContent::fromUrl(
      kContent, {{QStringLiteral("bloc"), QVariant::fromValue<QObject*>(bloc.data())}});
  AdaptiveModalOptions options;
  options.maxWidth = 560;
  options.name = QStringLiteral("word-study-entry-sheet");
  PageSpec spec = AdaptiveModals::createAdaptiveModalRoute(content, options, AdaptiveModals::currentWindowWidth());
  // The route owns the controller, so it lives until the sheet's exit has played.
  spec.onCreated = [bloc, page](QObject* created) {
    *page = created;
    if (bloc) bloc->setParent(created);
  };
  const RouteKind kind = spec.transition == RouteTransition::Sheet ? RouteKind::Sheet : RouteKind::Dialog;
  bloc->load();
  const QVariant result = co_await router.pushModal(std::move(spec), kind, options.name);
  if (bloc) {
    bloc->close();
    if (!bloc->parent()) delete bloc.data();
  }
  if (*refused) {
    if (routerGuard) routerGuard->pushLocation(QStringLiteral("/membership-purchase"));
    co_return std::nullopt;
  }
  if (!result.canConvert<WordLearningParams>()) co_return std::nullopt;
  co_return result.value<WordLearningParams>();
}

QCoro::QmlTask WordStudyEntrySheet::show(int planId) {
  return [](int plan) -> QCoro::Task<QVariant> {
    const auto params = co_await WordStudyEntrySheet::show(AppRouter::router(), plan);
    co_return params ? QVariant::fromValue(*params) : QVariant();
  }(planId);
}

}  // namespace lk
