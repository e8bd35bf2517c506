#pragma once
// The sample catalogue of the fake service: categories with sub categories,
// groups of picture-book albums, albums of picture books, songs, videos and
// downloadable files, the picture library's catalogue and a shelf that add and
// remove really change. Answers are the `result` objects of the endpoints;
// image and page addresses are made absolute with the asset base the caller
// passes (the fake service's own address), so covers are served by the fake.
//
// Sample ids other code may rely on:
//   categories picture_book, picture_english_book, cartoon, learning, audio, download
//   (sub-category codes: level_a, level_b, story, grade_1, grade_2, classic, science,
//   nursery, bedtime, worksheets);
//   groups 301, 302; picture-book albums 201..206 (206: Chinese picture books);
//   picture books 1001..1024 and 1101..1104; song albums 401..407 (songs
//   4001..4024); video albums 501..505 (the classic cartoons: 501..505 and videos 5001,
//   5004, 5007); download album 601; a jump-out resource 701.
//   The shelf starts with 23 entries, newest first: albums 201, 401, 501, then
//   picture books 1001..1020.
//   The browse sample (setBrowseSample) adds picture books 1025..1100 and
//   1401..1466, albums 207 (66 books), 208, 209 (66 Chinese books), groups 303
//   (207, 208) and 304 (206, 209), the sub categories level_c, seasons and
//   stories, and both library languages' new entries; and Level D: picture books
//   1501..1800 in albums 210..213 of 75 each, group 305 (300 books) and the sub
//   category level_d.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

namespace lk::test {

class BookshelfCatalogue {
 public:
  using Json = nlohmann::ordered_json;

  struct Resource {
    qint64 id = 0;
    QString type;
    QString title;
    QString typeName;
    QString description;
    QString author;
    std::vector<QString> members;  // keys ("type:id") of the resources it groups, in order
    QString jumpUrlPath;           // a jump-out resource: its page under the asset base
  };

  struct SubCategory {
    qint64 id = 0;
    QString code;
    QString name;
    std::vector<QString> items;  // keys
  };

  struct Category {
    qint64 id = 0;
    QString code;
    QString name;
    std::vector<SubCategory> subCategories;
    std::vector<QString> items;  // the whole category's list, in order
  };

  BookshelfCatalogue();

  // The sample program's larger catalogue: a third level of English albums
  // and a Chinese collection whose lists run longer than two pages of 30,
  // some books without covers and some with author icons. Set before the
  // first catalogue is made; tests keep the compact one.
  static void setBrowseSample(bool on);

  // "/v2/resource/getCategoryDetail"; none for an unknown category or sub category.
  std::optional<Json> categoryDetail(const QString& resourceType, qint64 pageNo, qint64 pageSize,
                                     std::optional<qint64> subCategoryId, const QString& assetBase) const;
  // "/v2/resource/getAlbumBooks": the members of the album, or of every album of
  // the group when only the group is given; none for an unknown album or group.
  std::optional<Json> albumBooks(std::optional<qint64> albumId, std::optional<qint64> groupId, const QString& albumType,
                                 qint64 pageNo, qint64 pageSize, const QString& assetBase) const;
  // "/v2/resource/getResourceInfo"; none for an unknown resource.
  std::optional<Json> resourceInfo(qint64 resourceId, const QString& resourceType, const QString& assetBase) const;
  // "/v2/resource/getPictureBookCatalog"; an empty catalogue for another language.
  Json pictureBookCatalog(const QString& language, const QString& assetBase) const;

  // The shelf: newest first.
  Json shelfList(qint64 page, qint64 pageSize, const QString& assetBase) const;
  bool inShelf(const QString& resourceType, qint64 resourceId) const;
  // False when the resource is unknown. Adding what is there, or removing what
  // is not, changes nothing and succeeds.
  bool addToShelf(const QString& resourceType, qint64 resourceId);
  bool removeFromShelf(const QString& resourceType, qint64 resourceId);
  std::vector<QString> shelfKeys() const { return shelf_; }

  const Resource* find(const QString& key) const;
  const std::vector<Category>& categories() const { return categories_; }
  // The text drawn on a cover or icon of the given name ("picture_book_1001",
  // "category_audio"); none when no such image exists.
  std::optional<QString> imageTitle(const QString& name) const;

  static QString key(const QString& type, qint64 id) { return type + QLatin1Char(':') + QString::number(id); }

 private:
  void add(Resource resource);
  void addBrowseSample();
  Json bookItem(const Resource& r, const QString& assetBase, int depth) const;
  Json shelfItem(const Resource& r, const QString& assetBase) const;
  static QString coverUrl(const Resource& r, const QString& assetBase);
  static Json page(const std::vector<QString>& keys, qint64 pageNo, qint64 pageSize,
                   const std::function<Json(const QString&)>& item, const char* itemsKey);

  std::map<QString, Resource> resources_;
  std::vector<Category> categories_;
  std::map<QString, std::vector<QString>> pictureCatalogues_;  // language -> keys
  std::vector<QString> shelf_;
  std::map<QString, bool> shelfNew_;        // added during this run
  std::set<QString> withoutCover_;          // keys answered without a cover address
  std::map<QString, QString> authorIcons_;  // key -> author icon image name ("author_2")
};

}  // namespace lk::test
