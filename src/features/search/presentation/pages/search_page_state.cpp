#include "features/search/presentation/pages/search_page_state.h"

#include "app/routes/app_router.h"
#include "features/search/presentation/pages/search_result_page_route.h"
#include "shared/widgets/confirmation_dialogs.h"

#include <QDebug>

#include <stdexcept>

namespace lk {

SearchPageState::SearchPageState(QObject* parent) : QObject(parent) {}

std::optional<SearchParams> SearchPageState::paramsOf(const QVariant& value) {
  if (value.isValid() && value.canConvert<SearchParams>()) return value.value<SearchParams>();
  return std::nullopt;
}

void SearchPageState::setSearchParams(const QVariant& params) {
  if (searchParams_ == params) return;
  searchParams_ = params;
  Q_EMIT searchParamsChanged();
  Q_EMIT changed();
}

void SearchPageState::start() {
  if (bloc_) return;
  try {
    bloc_ = new SearchBloc({}, this);
  } catch (const std::logic_error&) {
    qDebug("search page: no API client, the page stays empty");
    return;
  }
  connect(bloc_, &SearchBloc::viewChanged, this, &SearchPageState::changed);
  bloc_->add(LoadSearchPageDataEvent{paramsOf(searchParams_)});
  Q_EMIT blocChanged();
  Q_EMIT changed();
}

QString SearchPageState::hintText() const {
  if (bloc_ && bloc_->stateKind() == QStringLiteral("pageLoaded") && !bloc_->displayHint().isEmpty())
    return bloc_->displayHint();
  if (const auto params = paramsOf(searchParams_)) return params->displayHint();
  return QString::fromUtf8(SearchParams::kDefaultHint);
}

QVariant SearchPageState::currentSearchParams() const {
  if (bloc_) {
    if (const auto* page = std::get_if<SearchPageLoadedState>(&bloc_->state()))
      return page->searchParams ? QVariant::fromValue(*page->searchParams) : QVariant();
  }
  return searchParams_;
}

void SearchPageState::search(const QString& keyword, bool twoPanel, QQuickItem* view) {
  if (keyword.trimmed().isEmpty()) return;
  if (bloc_) bloc_->addSearchHistory(keyword);
  const QVariant scope = currentSearchParams();
  if (twoPanel) {
    if (panelKeyword_ == keyword) return;
    panelKeyword_ = keyword;
    Q_EMIT panelKeywordChanged();
    return;
  }
  (void)view;
  SearchResultPageRoute::push(AppRouter::router(), keyword, scope);
}

void SearchPageState::clearHistoryTapped() {
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("清空搜索历史");
  options.message = QStringLiteral("确定要清空所有搜索历史记录吗？");
  options.confirmText = QStringLiteral("清空");
  options.cancelText = QStringLiteral("取消");
  options.isDangerousAction = true;
  QPointer<SearchBloc> bloc = bloc_;
  options.onConfirm = [bloc] {
    if (bloc) bloc->clearSearchHistory();
  };
  ConfirmationDialogs::showCustomConfirmationDialog(AppRouter::router(), std::move(options));
}

}  // namespace lk
