#include "shared/widgets/pill_sheets.h"

#include "app/routes/app_router.h"
#include "shared/widgets/modal_content.h"

namespace lk {

const QUrl PillSheets::kSheetComponent(QStringLiteral("qrc:/Tavikora/shared/widgets/PillExpandBottomSheet.qml"));

PillSheets::PillSheets(QObject* parent) : QObject(parent) { ensureQmlTaskType(); }

QCoro::Task<QVariant> PillSheets::showExpandSheet(Router& router, QVariant items, QString selectedId) {
  PageSpec spec;
  spec.component = kSheetComponent;
  spec.transition = RouteTransition::Sheet;
  spec.properties.insert(QStringLiteral("items"), items);
  spec.properties.insert(QStringLiteral("selectedId"), selectedId);
  const QString name = QStringLiteral("pill_expand_sheet");
  co_return co_await router.pushModal(std::move(spec), RouteKind::Sheet, name);
}

QCoro::QmlTask PillSheets::showExpandSheet(const QVariant& items, const QString& selectedId) {
  return showExpandSheet(AppRouter::router(), items, selectedId);
}

}  // namespace lk
