#include "features/search/presentation/search_params.h"

namespace lk {

QString SearchParams::displayHint() const {
  if (hintText && !hintText->trimmed().isEmpty()) return *hintText;
  const QString scope = scopeName.value_or(QString());
  if (sourceType == SearchSourceType::global || scope.isEmpty()) return QString::fromUtf8(kDefaultHint);
  const QString subCode = subCategoryCode.value_or(QString());
  const QString subName = subCategoryName.value_or(QString());
  if (!subCode.isEmpty() && !subName.isEmpty() && subName != scope)
    return QStringLiteral("在「%1」中的「%2」中搜索").arg(scope, subName);
  return QStringLiteral("在「%1」中搜索").arg(scope);
}

QString SearchParams::scopeText() const {
  switch (sourceType) {
    case SearchSourceType::category:
      return QStringLiteral("category");
    case SearchSourceType::album:
      return QStringLiteral("album");
    case SearchSourceType::global:
      break;
  }
  return QStringLiteral("global");
}

}  // namespace lk
