#include "features/my_bookshelf/presentation/pages/my_bookshelf_page_state.h"

#include "core/utils/resource_navigator.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "app/main_scaffold/auth_session_change_notifier.h"
#include "app/main_scaffold/main_scaffold_pages.h"
#include "app/main_scaffold/visibility_notifier.h"
#include "core/network/dio_client.h"
#include "features/popup/presentation/popup_service.h"

namespace lk {

MyBookshelfPageState::MyBookshelfPageState(MyBookshelfBloc* bloc, QObject* page)
    : QObject(page), bloc_(bloc), page_(page) {
  if (bloc_) bloc_->load();
}

void MyBookshelfPageState::bookTapped(int row) {
  const Book* book = bloc_ ? bloc_->books()->bookAt(row) : nullptr;
  if (book == nullptr) return;
  // The click is recorded once, with this page as its source.
  ResourceNavigator::navigateToResource(page_, std::nullopt, book->id, book->resourceType, book->title,
                                        QStringLiteral("my_bookshelf"));
}

LK_REGISTER_TAB_PAGE(myBookshelf, "MyBookshelfPage", [](const TabPageContext& context) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/my_bookshelf/presentation/pages/MyBookshelfPage.qml"));
  spec.properties.insert(QStringLiteral("sessionChanges"), QVariant::fromValue<QObject*>(context.sessionChanges));
  spec.onCreated = [](QObject* page) {
    auto repository = std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(DioClient::dio()));
    auto* bloc = new MyBookshelfBloc(GetMyBookshelfListUseCase(repository), page);
    page->setProperty("pageState", QVariant::fromValue(new MyBookshelfPageState(bloc, page)));
  };
  return spec;
})

}  // namespace lk
