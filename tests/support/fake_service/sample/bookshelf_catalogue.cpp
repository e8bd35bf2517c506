#include "tests/support/fake_service/sample/bookshelf_catalogue.h"

#include <algorithm>
#include <functional>

namespace lk::test {

namespace {

using Json = nlohmann::ordered_json;

std::string s(const QString& text) { return text.toStdString(); }

Json textOrNull(const QString& text) { return text.isEmpty() ? Json(nullptr) : Json(s(text)); }

QString typeName(const QString& type) {
  static const std::map<QString, QString> names = {
      {QStringLiteral("picture_book"), QStringLiteral("绘本")},
      {QStringLiteral("picture_book_album"), QStringLiteral("绘本专辑")},
      {QStringLiteral("picture_book_group"), QStringLiteral("绘本合集")},
      {QStringLiteral("song"), QStringLiteral("音频")},
      {QStringLiteral("song_album"), QStringLiteral("音频专辑")},
      {QStringLiteral("video"), QStringLiteral("视频")},
      {QStringLiteral("video_album"), QStringLiteral("视频专辑")},
      {QStringLiteral("download_resource"), QStringLiteral("资料")},
      {QStringLiteral("download_resource_album"), QStringLiteral("资料专辑")},
  };
  const auto it = names.find(type);
  return it == names.end() ? QString() : it->second;
}

std::vector<QString> keys(const QString& type, qint64 from, qint64 to) {
  std::vector<QString> out;
  for (qint64 id = from; id <= to; ++id) out.push_back(BookshelfCatalogue::key(type, id));
  return out;
}

std::vector<QString> join(std::initializer_list<std::vector<QString>> parts) {
  std::vector<QString> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const QString kBook = QStringLiteral("picture_book");
const QString kAlbum = QStringLiteral("picture_book_album");
const QString kGroup = QStringLiteral("picture_book_group");
const QString kSong = QStringLiteral("song");
const QString kSongAlbum = QStringLiteral("song_album");
const QString kVideo = QStringLiteral("video");
const QString kVideoAlbum = QStringLiteral("video_album");
const QString kDownload = QStringLiteral("download_resource");
const QString kDownloadAlbum = QStringLiteral("download_resource_album");

bool bookshelfBrowseSample = false;

const char* const kSampleAuthors[] = {"林老师", "Miss Green", "王小满"};

}  // namespace

void BookshelfCatalogue::setBrowseSample(bool on) { bookshelfBrowseSample = on; }

void BookshelfCatalogue::addBrowseSample() {
  const QString editors = QStringLiteral("岫禾编辑部");
  const char* adjectives[] = {"Happy", "Little", "Brave", "Sleepy", "Busy", "Clever",
                              "Funny", "Quiet",  "Tiny",  "Big",    "Kind"};
  const char* nouns[] = {"Fox", "Bear", "Rabbit", "Duck", "Panda", "Tiger", "Whale"};
  // English Level C: 1025..1100 (ids above 1100 are Chinese books).
  for (qint64 id = 1025; id <= 1100; ++id) {
    const qint64 n = id - 1025;
    QString author = editors;
    if (n % 9 == 4) withoutCover_.insert(key(kBook, id));
    if (n % 3 == 1) {
      author = QString::fromUtf8(kSampleAuthors[(n / 3) % 3]);
      authorIcons_[key(kBook, id)] = QStringLiteral("author_") + QString::number((n / 3) % 3);
    }
    add({id,
         kBook,
         QStringLiteral("The %1 %2").arg(QString::fromLatin1(adjectives[n % 11]), QString::fromLatin1(nouns[n % 7])),
         {},
         QStringLiteral("Level C 分级绘本"),
         author,
         {},
         {}});
  }
  const char* seasons[] = {"春", "夏", "秋", "冬"};
  const char* things[] = {"小猫", "月亮", "大树", "小河", "风筝", "雪花"};
  for (qint64 id = 1401; id <= 1466; ++id) {
    const qint64 n = id - 1401;
    QString author = editors;
    if (n % 10 == 7) withoutCover_.insert(key(kBook, id));
    if (n % 4 == 2) {
      author = QString::fromUtf8(kSampleAuthors[0]);
      authorIcons_[key(kBook, id)] = QStringLiteral("author_0");
    }
    add({id,
         kBook,
         QString::fromUtf8(seasons[n % 4]) + QStringLiteral("天的") + QString::fromUtf8(things[n % 6]) +
             QStringLiteral(" ") + QString::number(n + 1),
         {},
         QStringLiteral("中文故事"),
         author,
         {},
         {}});
  }
  add({207,
       kAlbum,
       QStringLiteral("Level C · 第一辑"),
       {},
       QStringLiteral("进阶分级绘本，长篇故事"),
       editors,
       keys(kBook, 1025, 1090),
       {}});
  add({208,
       kAlbum,
       QStringLiteral("Level C · 第二辑"),
       {},
       QStringLiteral("进阶分级绘本，科普主题"),
       editors,
       keys(kBook, 1091, 1100),
       {}});
  add({209,
       kAlbum,
       QStringLiteral("中文故事大合集"),
       {},
       QStringLiteral("六十多个四季小故事"),
       editors,
       keys(kBook, 1401, 1466),
       {}});
  // English Level D: four volumes of 75 books (1501..1800), 300 in the group.
  const char* places[] = {"Farm", "Forest", "Sea", "City", "Garden", "Moon", "River", "Zoo", "School", "Park"};
  for (qint64 id = 1501; id <= 1800; ++id) {
    const qint64 n = id - 1501;
    add({id,
         kBook,
         QStringLiteral("%1 %2 at the %3")
             .arg(QString::fromLatin1(adjectives[n % 11]), QString::fromLatin1(nouns[(n / 11) % 7]),
                  QString::fromLatin1(places[(n / 77) % 10])),
         {},
         QStringLiteral("Level D 分级绘本"),
         editors,
         {},
         {}});
  }
  const char* volumes[] = {"一", "二", "三", "四"};
  for (qint64 volume = 0; volume < 4; ++volume) {
    add({210 + volume,
         kAlbum,
         QStringLiteral("Level D · 第%1辑").arg(QString::fromUtf8(volumes[volume])),
         {},
         QStringLiteral("高阶分级绘本，每辑 75 本"),
         editors,
         keys(kBook, 1501 + volume * 75, 1575 + volume * 75),
         {}});
  }
  add({305,
       kGroup,
       QStringLiteral("分级阅读 Level D"),
       {},
       QStringLiteral("Level D 全部专辑"),
       editors,
       {key(kAlbum, 210), key(kAlbum, 211), key(kAlbum, 212), key(kAlbum, 213)},
       {}});
  add({303,
       kGroup,
       QStringLiteral("分级阅读 Level C"),
       {},
       QStringLiteral("Level C 全部专辑"),
       editors,
       {key(kAlbum, 207), key(kAlbum, 208)},
       {}});
  add({304,
       kGroup,
       QStringLiteral("中文分级绘本"),
       {},
       QStringLiteral("中文绘本全部专辑"),
       editors,
       {key(kAlbum, 206), key(kAlbum, 209)},
       {}});

  // Level A gets a third volume, so that its catalog pages past page two.
  const char* animals[] = {"Cat", "Dog", "Hen", "Pig", "Cow", "Ant", "Bee", "Owl", "Fish", "Frog"};
  const char* doings[] = {"Can Run", "Can Jump", "Likes Red", "Is Hungry", "Goes Home", "Says Hello"};
  for (qint64 id = 1901; id <= 1930; ++id) {
    const qint64 n = id - 1901;
    add({id,
         kBook,
         QStringLiteral("The %1 %2").arg(QString::fromLatin1(animals[n % 10]), QString::fromLatin1(doings[n % 6])),
         {},
         QStringLiteral("Level A 分级绘本"),
         editors,
         {},
         {}});
  }
  add({214,
       kAlbum,
       QStringLiteral("Level A · 第三辑"),
       {},
       QStringLiteral("入门分级绘本，一页一句"),
       editors,
       keys(kBook, 1901, 1930),
       {}});

  Category& pictureBooks = categories_[0];
  const std::vector<QString> levelA = join({{key(kAlbum, 214)}, keys(kBook, 1901, 1930)});
  auto& levelAItems = pictureBooks.subCategories[0].items;
  levelAItems.insert(levelAItems.end(), levelA.begin(), levelA.end());
  pictureBooks.items.insert(pictureBooks.items.end(), levelA.begin(), levelA.end());
  const std::vector<QString> levelC =
      join({{key(kGroup, 303), key(kAlbum, 207), key(kAlbum, 208)}, keys(kBook, 1025, 1100)});
  pictureBooks.subCategories.push_back({104, QStringLiteral("level_c"), QStringLiteral("C级"), levelC});
  pictureBooks.items.insert(pictureBooks.items.end(), levelC.begin(), levelC.end());
  const std::vector<QString> levelD =
      join({{key(kGroup, 305)}, keys(kAlbum, 210, 213), keys(kBook, 1501, 1800)});
  pictureBooks.subCategories.push_back({105, QStringLiteral("level_d"), QStringLiteral("D级"), levelD});
  pictureBooks.items.insert(pictureBooks.items.end(), levelD.begin(), levelD.end());
  for (Category& category : categories_) {
    if (category.code != QLatin1String("picture_chinese_book")) continue;
    const std::vector<QString> more = join({{key(kGroup, 304), key(kAlbum, 209)}, keys(kBook, 1401, 1466)});
    category.items.insert(category.items.end(), more.begin(), more.end());
    category.subCategories = {
        {161, QStringLiteral("seasons"), QStringLiteral("四季"), join({{key(kAlbum, 206)}, keys(kBook, 1101, 1104)})},
        {162, QStringLiteral("stories"), QStringLiteral("故事合集"),
         join({{key(kAlbum, 209)}, keys(kBook, 1401, 1466)})}};
  }
  auto& english = pictureCatalogues_[QStringLiteral("picture_book")];
  english.push_back(key(kGroup, 303));
  english.push_back(key(kAlbum, 207));
  english.push_back(key(kGroup, 305));
  auto& chinese = pictureCatalogues_[QStringLiteral("picture_chinese_book")];
  chinese.push_back(key(kGroup, 304));
  chinese.push_back(key(kAlbum, 209));
}

void BookshelfCatalogue::add(Resource resource) {
  if (resource.typeName.isEmpty()) resource.typeName = typeName(resource.type);
  const QString k = key(resource.type, resource.id);
  resources_[k] = std::move(resource);
}

BookshelfCatalogue::BookshelfCatalogue() {
  const QString editors = QStringLiteral("岫禾编辑部");
  const char* books[] = {
      "Sam and the Red Kite", "A Big Day at the Farm", "Where Is My Hat?",     "The Little Green Frog",
      "Run, Pip, Run!",       "Lunch in the Park",     "The Moon and the Owl", "Tom Can Swim",
      "My Blue Boat",         "Rainy Day Fun",         "The Busy Bee",         "Five Little Ducks Go Out",
      "The Lost Puppy",       "A Trip to the Sea",     "The Snow Castle",      "Grandma's Garden",
      "The Magic Paintbrush", "The Night Train",       "Hello, School!",       "My Family",
      "Colours Around Me",    "At the Shop",           "Animals on the Move",  "Weather and Seasons"};
  for (qint64 i = 0; i < 24; ++i) {
    add({1001 + i, kBook, QString::fromUtf8(books[i]), {}, QStringLiteral("英文分级绘本"), editors, {}, {}});
  }
  const char* chinese[] = {"春天来了", "夏天的雨", "秋天的果子", "冬天的雪人"};
  for (qint64 i = 0; i < 4; ++i)
    add({1101 + i, kBook, QString::fromUtf8(chinese[i]), {}, QStringLiteral("中文绘本"), editors, {}, {}});

  add({201,
       kAlbum,
       QStringLiteral("Level A · 第一辑"),
       {},
       QStringLiteral("入门级分级绘本，短句与高频词"),
       editors,
       keys(kBook, 1001, 1006),
       {}});
  add({202,
       kAlbum,
       QStringLiteral("Level A · 第二辑"),
       {},
       QStringLiteral("入门级分级绘本，日常场景"),
       editors,
       keys(kBook, 1007, 1012),
       {}});
  add({203,
       kAlbum,
       QStringLiteral("Level B · 第一辑"),
       {},
       QStringLiteral("进阶分级绘本，完整故事"),
       editors,
       keys(kBook, 1013, 1018),
       {}});
  add({204,
       kAlbum,
       QStringLiteral("英语教材 · 一年级"),
       {},
       QStringLiteral("一年级同步绘本"),
       editors,
       keys(kBook, 1019, 1021),
       {}});
  add({205,
       kAlbum,
       QStringLiteral("英语教材 · 二年级"),
       {},
       QStringLiteral("二年级同步绘本"),
       editors,
       keys(kBook, 1022, 1024),
       {}});
  add({206,
       kAlbum,
       QStringLiteral("四季中文绘本"),
       {},
       QStringLiteral("一年四季的中文故事"),
       editors,
       keys(kBook, 1101, 1104),
       {}});
  add({301,
       kGroup,
       QStringLiteral("分级阅读 Level A"),
       {},
       QStringLiteral("Level A 全部专辑"),
       editors,
       {key(kAlbum, 201), key(kAlbum, 202)},
       {}});
  add({302,
       kGroup,
       QStringLiteral("分级阅读 Level B"),
       {},
       QStringLiteral("Level B 全部专辑"),
       editors,
       {key(kAlbum, 203)},
       {}});

  const char* songs[] = {"Twinkle Little Star", "Row Your Boat",   "Old Farmer Had a Farm", "Wheels Go Round",
                         "小兔子的梦",          "月亮船",          "晚安，小熊",            "A Says /a/",
                         "The Letter Song",     "Little Duck",     "Hop Like a Frog",       "The Busy Bees",
                         "Kitten in the Sun",   "Clap Your Hands", "Touch Your Toes",       "Stomp and Turn",
                         "Reach for the Sky",   "拍手歌",          "小燕子飞呀飞",          "数星星",
                         "排排坐",              "One Red Apple",   "Ten Little Fingers",    "Count the Ducks"};
  for (qint64 i = 0; i < 24; ++i) add({4001 + i, kSong, QString::fromUtf8(songs[i]), {}, {}, editors, {}, {}});
  add({401,
       kSongAlbum,
       QStringLiteral("Nursery Rhymes 英文儿歌"),
       {},
       QStringLiteral("经典英文儿歌"),
       editors,
       keys(kSong, 4001, 4004),
       {}});
  add({402,
       kSongAlbum,
       QStringLiteral("睡前故事"),
       {},
       QStringLiteral("轻声讲述的睡前故事"),
       editors,
       keys(kSong, 4005, 4007),
       {}});
  add({403,
       kSongAlbum,
       QStringLiteral("Phonics Songs 自然拼读"),
       {},
       QStringLiteral("字母与发音儿歌"),
       editors,
       keys(kSong, 4008, 4009),
       {}});
  add({404,
       kSongAlbum,
       QStringLiteral("Animal Songs 动物儿歌"),
       {},
       QStringLiteral("跟着小动物唱英语"),
       editors,
       keys(kSong, 4010, 4013),
       {}});
  add({405,
       kSongAlbum,
       QStringLiteral("Action Songs 律动儿歌"),
       {},
       QStringLiteral("边唱边动的英文儿歌"),
       editors,
       keys(kSong, 4014, 4017),
       {}});
  add({406,
       kSongAlbum,
       QStringLiteral("中文童谣"),
       {},
       QStringLiteral("朗朗上口的中文童谣"),
       editors,
       keys(kSong, 4018, 4021),
       {}});
  add({407,
       kSongAlbum,
       QStringLiteral("Counting Songs 数数歌"),
       {},
       QStringLiteral("在歌声里学数数"),
       editors,
       keys(kSong, 4022, 4024),
       {}});

  const char* videos[] = {
      "Forest Friends 1",     "Forest Friends 2",    "Forest Friends 3",         "Number Town 1",
      "Number Town 2",        "Number Town 3",       "Colour Train 1",           "Colour Train 2",
      "Why Is the Sky Blue?", "Where Does Rain Go?", "Tiny Scientists: Magnets", "Tiny Scientists: Light"};
  for (qint64 i = 0; i < 12; ++i) add({5001 + i, kVideo, QString::fromUtf8(videos[i]), {}, {}, editors, {}, {}});
  add({501,
       kVideoAlbum,
       QStringLiteral("Forest Friends 森林朋友"),
       {},
       QStringLiteral("森林里的英语小故事"),
       editors,
       keys(kVideo, 5001, 5003),
       {}});
  add({502,
       kVideoAlbum,
       QStringLiteral("Number Town 数字小镇"),
       {},
       QStringLiteral("在故事里学数字"),
       editors,
       keys(kVideo, 5004, 5006),
       {}});
  add({503,
       kVideoAlbum,
       QStringLiteral("Colour Train 颜色列车"),
       {},
       QStringLiteral("认识颜色"),
       editors,
       keys(kVideo, 5007, 5008),
       {}});
  add({504,
       kVideoAlbum,
       QStringLiteral("十万个为什么"),
       {},
       QStringLiteral("身边的自然现象"),
       editors,
       keys(kVideo, 5009, 5010),
       {}});
  add({505,
       kVideoAlbum,
       QStringLiteral("Tiny Scientists 小小科学家"),
       {},
       QStringLiteral("动手做实验"),
       editors,
       keys(kVideo, 5011, 5012),
       {}});

  add({6001, kDownload, QStringLiteral("Level A 练习册"), {}, QStringLiteral("PDF 练习册"), editors, {}, {}});
  add({6002, kDownload, QStringLiteral("Level B 练习册"), {}, QStringLiteral("PDF 练习册"), editors, {}, {}});
  add({601,
       kDownloadAlbum,
       QStringLiteral("练习册下载"),
       {},
       QStringLiteral("配套练习册"),
       editors,
       keys(kDownload, 6001, 6002),
       {}});

  add({701,
       kAlbum,
       QStringLiteral("家长阅读指南"),
       {},
       QStringLiteral("如何陪孩子读绘本"),
       editors,
       {},
       QStringLiteral("/sample/pages/parent-guide.html")});

  // Every series of the video sample. Cartoon lists open series only: a single
  // episode's card would lead nowhere.
  const std::vector<QString> classicCartoons = keys(kVideoAlbum, 501, 505);
  categories_ = {
      {1,
       QStringLiteral("picture_book"),
       QStringLiteral("绘本"),
       {{101, QStringLiteral("level_a"), QStringLiteral("A级"),
         join({{key(kGroup, 301), key(kAlbum, 201), key(kAlbum, 202)}, keys(kBook, 1001, 1012)})},
        {102, QStringLiteral("level_b"), QStringLiteral("B级"),
         join({{key(kGroup, 302), key(kAlbum, 203)}, keys(kBook, 1013, 1018)})},
        {103,
         QStringLiteral("story"),
         QStringLiteral("故事"),
         {key(kAlbum, 701), key(kBook, 1003), key(kBook, 1007), key(kBook, 1013)}}},
       join({{key(kGroup, 301), key(kGroup, 302), key(kAlbum, 201), key(kAlbum, 202), key(kAlbum, 203),
              key(kAlbum, 701)},
             keys(kBook, 1001, 1018)})},
      {2,
       QStringLiteral("picture_english_book"),
       QStringLiteral("英语教材"),
       {{111, QStringLiteral("grade_1"), QStringLiteral("一年级"), join({{key(kAlbum, 204)}, keys(kBook, 1019, 1021)})},
        {112, QStringLiteral("grade_2"), QStringLiteral("二年级"),
         join({{key(kAlbum, 205)}, keys(kBook, 1022, 1024)})}},
       join({{key(kAlbum, 204), key(kAlbum, 205)}, keys(kBook, 1019, 1024)})},
      {3,
       QStringLiteral("cartoon"),
       QStringLiteral("动画"),
       {{121, QStringLiteral("classic"), QStringLiteral("经典动画"), classicCartoons}},
       classicCartoons},
      {4,
       QStringLiteral("learning"),
       QStringLiteral("专题动画"),
       {{131, QStringLiteral("science"), QStringLiteral("科普"), keys(kVideoAlbum, 504, 505)}},
       keys(kVideoAlbum, 504, 505)},
      {5,
       QStringLiteral("audio"),
       QStringLiteral("听听"),
       {{141, QStringLiteral("nursery"), QStringLiteral("儿歌"),
         {key(kSongAlbum, 401), key(kSongAlbum, 404), key(kSongAlbum, 405), key(kSongAlbum, 406), key(kSongAlbum, 407),
          key(kSongAlbum, 403)}},
        {142, QStringLiteral("bedtime"), QStringLiteral("睡前故事"), {key(kSongAlbum, 402)}}},
       keys(kSongAlbum, 401, 407)},
      {6,
       QStringLiteral("download"),
       QStringLiteral("资料下载"),
       {{151, QStringLiteral("worksheets"), QStringLiteral("练习册"), {key(kDownloadAlbum, 601)}}},
       join({{key(kDownloadAlbum, 601)}, keys(kDownload, 6001, 6002)})},
      {7,
       QStringLiteral("picture_chinese_book"),
       QStringLiteral("中文绘本"),
       {},
       join({{key(kAlbum, 206)}, keys(kBook, 1101, 1104)})},
  };

  pictureCatalogues_[QStringLiteral("picture_book")] = {key(kGroup, 301), key(kGroup, 302), key(kAlbum, 204),
                                                        key(kAlbum, 205)};
  pictureCatalogues_[QStringLiteral("picture_chinese_book")] = {key(kAlbum, 206)};

  // Enough for two pages of 20: three albums, then picture books.
  shelf_ = join({{key(kAlbum, 201), key(kSongAlbum, 401), key(kVideoAlbum, 501)}, keys(kBook, 1001, 1020)});
  if (bookshelfBrowseSample) addBrowseSample();
}

const BookshelfCatalogue::Resource* BookshelfCatalogue::find(const QString& k) const {
  const auto it = resources_.find(k);
  return it == resources_.end() ? nullptr : &it->second;
}

QString BookshelfCatalogue::coverUrl(const Resource& r, const QString& assetBase) {
  return assetBase + QStringLiteral("/sample/covers/") + r.type + QLatin1Char('_') + QString::number(r.id) +
         QStringLiteral(".png");
}

Json BookshelfCatalogue::page(const std::vector<QString>& all, qint64 pageNo, qint64 pageSize,
                              const std::function<Json(const QString&)>& item, const char* itemsKey) {
  auto items = Json::array();
  const qint64 total = static_cast<qint64>(all.size());
  const qint64 size = std::max<qint64>(pageSize, 1);
  const qint64 from = std::max<qint64>(pageNo - 1, 0) * size;
  for (qint64 i = from; i < std::min(total, from + size); ++i) items.push_back(item(all[static_cast<size_t>(i)]));
  Json out;
  out["pageNo"] = pageNo;
  out["pageSize"] = pageSize;
  out["total"] = total;
  out["hasMore"] = from + size < total;
  out[itemsKey] = std::move(items);
  return out;
}

Json BookshelfCatalogue::bookItem(const Resource& r, const QString& assetBase, int depth) const {
  Json j;
  j["id"] = r.id;
  j["resourceType"] = s(r.type);
  j["resourceTypeName"] = s(r.typeName);
  j["title"] = s(r.title);
  const QString k = key(r.type, r.id);
  j["coverUrl"] = withoutCover_.count(k) > 0 ? Json(nullptr) : Json(s(coverUrl(r, assetBase)));
  j["description"] = textOrNull(r.description);
  j["author"] = textOrNull(r.author);
  const auto icon = authorIcons_.find(k);
  j["authorIcon"] = icon == authorIcons_.end()
                        ? Json(nullptr)
                        : Json(s(assetBase + QStringLiteral("/sample/icons/") + icon->second + ".png"));
  j["sortNum"] = r.id;
  if (r.jumpUrlPath.isEmpty()) {
    j["jumpType"] = "native";
    j["jumpInfo"] = nullptr;
  } else {
    j["jumpType"] = "jumpOut";
    j["jumpInfo"] = {{"jumpUrl", s(assetBase + r.jumpUrlPath)}, {"needAuth", false}, {"jumpTitle", s(r.title)}};
  }
  if (depth >= 0) {
    // Category pages show a group with its albums; deeper members come from the album requests.
    auto children = Json::array();
    if (r.type == kGroup && depth == 0) {
      for (const auto& m : r.members) {
        if (const auto* child = find(m)) children.push_back(bookItem(*child, assetBase, depth + 1));
      }
    }
    j["children"] = std::move(children);
  }
  return j;
}

std::optional<Json> BookshelfCatalogue::categoryDetail(const QString& resourceType, qint64 pageNo, qint64 pageSize,
                                                       std::optional<qint64> subCategoryId,
                                                       const QString& assetBase) const {
  const auto cat =
      std::find_if(categories_.begin(), categories_.end(), [&](const Category& c) { return c.code == resourceType; });
  if (cat == categories_.end()) return std::nullopt;
  const std::vector<QString>* list = &cat->items;
  if (subCategoryId) {
    const auto sub = std::find_if(cat->subCategories.begin(), cat->subCategories.end(),
                                  [&](const SubCategory& sc) { return sc.id == *subCategoryId; });
    if (sub == cat->subCategories.end()) return std::nullopt;
    list = &sub->items;
  }
  Json out;
  out["categoryInfo"] = {{"id", cat->id},
                         {"categoryCode", s(cat->code)},
                         {"categoryName", s(cat->name)},
                         {"iconUrl", s(assetBase + QStringLiteral("/sample/icons/category_") + cat->code + ".png")}};
  auto subs = Json::array();
  for (const auto& sc : cat->subCategories) {
    subs.push_back({{"id", sc.id},
                    {"categoryCode", s(sc.code)},
                    {"categoryName", s(sc.name)},
                    {"iconUrl", s(assetBase + QStringLiteral("/sample/icons/sub_") + sc.code + ".png")},
                    {"sortNum", sc.id}});
  }
  out["subCategoryList"] = std::move(subs);
  out["bookList"] = page(
      *list, pageNo, pageSize, [&](const QString& k) { return bookItem(*find(k), assetBase, 0); }, "items");
  return out;
}

std::optional<Json> BookshelfCatalogue::albumBooks(std::optional<qint64> albumId, std::optional<qint64> groupId,
                                                   const QString& albumType, qint64 pageNo, qint64 pageSize,
                                                   const QString& assetBase) const {
  std::vector<QString> members;
  if (albumId) {
    const Resource* album = find(key(albumType, *albumId));
    if (!album) return std::nullopt;
    members = album->members;
  } else if (groupId) {
    const Resource* group = find(key(kGroup, *groupId));
    if (!group) return std::nullopt;
    for (const auto& a : group->members) {
      if (const auto* album = find(a)) members.insert(members.end(), album->members.begin(), album->members.end());
    }
  } else {
    return std::nullopt;
  }
  return page(
      members, pageNo, pageSize,
      [&](const QString& k) {
        Json j = bookItem(*find(k), assetBase, -1);
        // After "sortNum", as the answer orders it.
        Json ordered;
        for (auto it = j.begin(); it != j.end(); ++it) {
          if (it.key() == "jumpType") ordered["readCount"] = (find(k)->id * 7) % 23;
          ordered[it.key()] = it.value();
        }
        return ordered;
      },
      "items");
}

std::optional<Json> BookshelfCatalogue::resourceInfo(qint64 resourceId, const QString& resourceType,
                                                     const QString& assetBase) const {
  const Resource* r = find(key(resourceType, resourceId));
  if (!r) return std::nullopt;
  auto info = [&](const Resource& x) {
    return Json{{"id", x.id},
                {"name", s(x.title)},
                {"description", textOrNull(x.description)},
                {"coverUrl", s(coverUrl(x, assetBase))},
                {"sortNum", x.id},
                {"author", textOrNull(x.author)},
                {"authorAvatar", nullptr},
                {"inBookshelf", inShelf(x.type, x.id)}};
  };
  Json out;
  out["resourceInfo"] = info(*r);
  auto albums = Json::array();
  if (r->type == kGroup) {
    for (const auto& m : r->members) {
      if (const auto* a = find(m)) albums.push_back(info(*a));
    }
  }
  out["albumList"] = std::move(albums);
  return out;
}

Json BookshelfCatalogue::pictureBookCatalog(const QString& language, const QString& assetBase) const {
  auto items = Json::array();
  const auto it = pictureCatalogues_.find(language);
  if (it != pictureCatalogues_.end()) {
    for (const auto& k : it->second) {
      const Resource* r = find(k);
      items.push_back({{"resourceId", r->id},
                       {"resourceType", s(r->type)},
                       {"title", s(r->title)},
                       {"coverUrl", s(coverUrl(*r, assetBase))}});
    }
  }
  const auto total = static_cast<qint64>(items.size());
  return Json{{"items", std::move(items)}, {"total", total}};
}

Json BookshelfCatalogue::shelfItem(const Resource& r, const QString& assetBase) const {
  Json j;
  j["id"] = r.id;
  j["title"] = s(r.title);
  j["coverUrl"] = s(coverUrl(r, assetBase));
  j["description"] = textOrNull(r.description);
  j["author"] = textOrNull(r.author);
  j["authorIcon"] = nullptr;
  j["resourceType"] = s(r.type);
  j["resourceTypeName"] = s(r.typeName);
  const auto isNew = shelfNew_.find(key(r.type, r.id));
  j["isNew"] = isNew != shelfNew_.end() && isNew->second;
  j["jumpType"] = r.jumpUrlPath.isEmpty() ? "native" : "jumpOut";
  j["jumpInfo"] = r.jumpUrlPath.isEmpty()
                      ? Json(nullptr)
                      : Json{{"jumpUrl", s(assetBase + r.jumpUrlPath)}, {"needAuth", false}, {"jumpTitle", s(r.title)}};
  auto children = Json::array();
  if (r.type == kGroup) {
    for (const auto& m : r.members) {
      if (const auto* child = find(m)) children.push_back(shelfItem(*child, assetBase));
    }
  }
  j["children"] = std::move(children);
  return j;
}

Json BookshelfCatalogue::shelfList(qint64 pageNo, qint64 pageSize, const QString& assetBase) const {
  return page(
      shelf_, pageNo, pageSize, [&](const QString& k) { return shelfItem(*find(k), assetBase); }, "content");
}

bool BookshelfCatalogue::inShelf(const QString& resourceType, qint64 resourceId) const {
  return std::find(shelf_.begin(), shelf_.end(), key(resourceType, resourceId)) != shelf_.end();
}

bool BookshelfCatalogue::addToShelf(const QString& resourceType, qint64 resourceId) {
  const QString k = key(resourceType, resourceId);
  if (!find(k)) return false;
  if (!inShelf(resourceType, resourceId)) {
    shelf_.insert(shelf_.begin(), k);
    shelfNew_[k] = true;
  }
  return true;
}

bool BookshelfCatalogue::removeFromShelf(const QString& resourceType, qint64 resourceId) {
  const QString k = key(resourceType, resourceId);
  if (!find(k)) return false;
  shelf_.erase(std::remove(shelf_.begin(), shelf_.end(), k), shelf_.end());
  shelfNew_.erase(k);
  return true;
}

std::optional<QString> BookshelfCatalogue::imageTitle(const QString& name) const {
  for (int i = 0; i < 3; ++i)
    if (name == QStringLiteral("author_") + QString::number(i)) return QString::fromUtf8(kSampleAuthors[i]);
  for (const auto& c : categories_) {
    if (name == QStringLiteral("category_") + c.code) return c.name;
    for (const auto& sc : c.subCategories) {
      if (name == QStringLiteral("sub_") + sc.code) return sc.name;
    }
  }
  const int underscore = name.lastIndexOf(QLatin1Char('_'));
  if (underscore <= 0) return std::nullopt;
  bool ok = false;
  const qint64 id = name.mid(underscore + 1).toLongLong(&ok);
  if (!ok) return std::nullopt;
  if (const Resource* r = find(key(name.left(underscore), id))) return r->title;
  return std::nullopt;
}

}  // namespace lk::test
