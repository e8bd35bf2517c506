#include "features/vocabulary/presentation/widgets/word_book_bottom_sheet.h"

#include "app/routes/app_router.h"
#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"
#include "features/vocabulary/presentation/utils/word_book_view.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/confirmation_dialogs.h"
#include "shared/widgets/modal_content.h"

#include <QPointer>

namespace lk {

const QUrl WordBookBottomSheet::kContent(
    QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/widgets/WordBookBottomSheetView.qml"));

WordBookBottomSheet::WordBookBottomSheet(QObject* parent) : QObject(parent) {}

QCoro::Task<> WordBookBottomSheet::show(Router& router, VocabularyBloc* bloc, std::function<void()> onAdd,
                                        std::function<void(WordBook)> onEdit) {
  const ModalContent content =
      ModalContent::fromUrl(kContent, {{QStringLiteral("bloc"), QVariant::fromValue<QObject*>(bloc)}});
  AdaptiveModalOptions options;
  options.maxWidth = 560;
  options.name = QStringLiteral("word-book-bottom-sheet");
  QCoro::Task<QVariant> modal = AdaptiveModals::showAdaptiveModal(router, content, options);
  const QVariant closedWith = co_await std::move(modal);
  const QVariantMap result = wordBookView::modalResult(closedWith).toMap();
  const QString action = result.value(QStringLiteral("action")).toString();
  if (action == QLatin1String("add") && onAdd) onAdd();
  if (action == QLatin1String("edit") && onEdit)
    onEdit(wordBookView::fromMap(result.value(QStringLiteral("book")).toMap()));
}

void WordBookBottomSheet::confirmDelete(QObject* bloc, int planId) {
  QPointer<VocabularyBloc> target = qobject_cast<VocabularyBloc*>(bloc);
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("删除学习计划");
  options.message = QStringLiteral("删除后该计划将不再显示，之后仍可为这本词书重新创建计划。");
  options.confirmText = QStringLiteral("删除");
  options.cancelText = QStringLiteral("取消");
  options.isDangerousAction = true;
  options.barrierDismissible = false;
  options.onConfirm = [target, planId] {
    if (target && !target->isClosed()) target->deletePlan(planId);
  };
  ConfirmationDialogs::showCustomConfirmationDialog(AppRouter::router(), std::move(options));
}

}  // namespace lk
