// The page of the route "/system-settings" (named "settings"): the layout
// settings in an adaptive modal over the tab the query names.
#include "app/routes/app_router.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "lanternkit.h"
#include "shared/widgets/adaptive_modal_page.h"

namespace lk {

LK_REGISTER_ROUTE_PAGE(settings, "settings", [](const RouterState&) -> std::optional<PageSpec> {
  Lanternkit* root = Lanternkit::current();
  if (root == nullptr) return std::nullopt;
  std::shared_ptr<BookshelfLayoutRepository> repository = root->bookshelfLayoutRepository();
  const QUrl page(QStringLiteral("qrc:/Tavikora/features/settings/presentation/pages/SettingsPage.qml"));
  return AdaptiveModalPage::build(ModalContent::fromUrl(page), [repository](QObject* route) {
    auto* content = route->property("contentItem").value<QObject*>();
    if (content == nullptr) return;
    auto* bloc = new SettingsBloc(repository->activeLayout(), SaveBookshelfLayout(repository),
                                  repository->savedLayout(), content);
    content->setProperty("bloc", QVariant::fromValue(bloc));
  });
})

}  // namespace lk
