// Sizes of the bookshelf home's sections and the built-in entry icons.
#include <gtest/gtest.h>

#include <QFile>

#include "features/bookshelf/presentation/bloc/bookshelf_home_bloc.h"
#include "features/bookshelf/presentation/widgets/bookshelf_home_layout.h"

namespace lk {
namespace {

TEST(BookshelfHomeLayoutTest, RowHeightPlaceholdersAndTiles) {
  EXPECT_DOUBLE_EQ(BookshelfHomeLayout::previewRowHeight(1.0), 140);
  EXPECT_DOUBLE_EQ(BookshelfHomeLayout::previewRowHeight(1.5), 149);
  EXPECT_DOUBLE_EQ(BookshelfHomeLayout::previewRowHeight(0.8), 140);  // never shrinks

  const std::pair<double, int> placeholders[] = {{0, 0}, {-5, 0}, {140, 1}, {141, 2}, {351, 3}};
  for (const auto& [width, count] : placeholders) {
    EXPECT_EQ(BookshelfHomeLayout::loadingPlaceholderCount(width), count) << width;
  }
  EXPECT_DOUBLE_EQ(BookshelfHomeLayout::entryTileWidth(330), 66);
  EXPECT_DOUBLE_EQ(BookshelfHomeLayout::listBottomPadding(767), 12);
  EXPECT_DOUBLE_EQ(BookshelfHomeLayout::listBottomPadding(768), 116);
}

TEST(BookshelfHomeLayoutTest, EntryIconsAreBuiltInAndUnknownKeysUseThePictureLibrarys) {
  const std::pair<const char*, const char*> icons[] = {
      {"listening", "04_listening"}, {"audio", "12_audio"}, {"cartoon", "01_picture_library"}, {"", "01_picture_library"}};
  for (const auto& [key, code] : icons) {
    const QString asset = BookshelfHomeBloc::entryIconAsset(QString::fromUtf8(key));
    EXPECT_EQ(asset, QStringLiteral("qrc:/Tavikora/assets/icons/bookshelf_") + QLatin1String(code) + QStringLiteral(".png"));
  }
}

}  // namespace
}  // namespace lk
