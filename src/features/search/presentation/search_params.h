#pragma once
// The search scope handed to "/search" (and "/search-result") as the route's
// extra: the whole catalogue, one category (and sub category), or one album.
#include <QMetaType>
#include <QString>

#include <optional>

namespace lk {

enum class SearchSourceType { global, category, album };

struct SearchParams {
  SearchSourceType sourceType = SearchSourceType::global;
  std::optional<QString> scopeCode;  // category code, or the album's resource id
  std::optional<QString> resourceType;  // album scope: the album's type (required to search it)
  std::optional<QString> scopeName;  // album name or category title, shown in the hint
  std::optional<QString> subCategoryCode;  // sent as subScopeCode
  std::optional<QString> subCategoryName;
  std::optional<QString> hintText;  // chosen by the opening page

  bool operator==(const SearchParams&) const = default;

  static SearchParams global() { return SearchParams{}; }
  static SearchParams category(QString scopeCode, QString scopeName, std::optional<QString> subCategoryCode = {},
                               std::optional<QString> subCategoryName = {}, std::optional<QString> hintText = {}) {
    return SearchParams{SearchSourceType::category, std::move(scopeCode), std::nullopt, std::move(scopeName),
                        std::move(subCategoryCode), std::move(subCategoryName), std::move(hintText)};
  }
  static SearchParams album(QString albumId, QString albumName, std::optional<QString> hintText,
                            std::optional<QString> resourceType, std::optional<QString> subCategoryCode = {},
                            std::optional<QString> subCategoryName = {}) {
    return SearchParams{SearchSourceType::album, std::move(albumId), std::move(resourceType), std::move(albumName),
                        std::move(subCategoryCode), std::move(subCategoryName), std::move(hintText)};
  }

  // The search field's hint for this scope.
  QString displayHint() const;
  // The scope text sent to the service: "global", "category" or "album".
  QString scopeText() const;

  static constexpr const char* kDefaultHint = "搜索绘本、教材、儿歌...";
};

}  // namespace lk

Q_DECLARE_METATYPE(lk::SearchParams)
