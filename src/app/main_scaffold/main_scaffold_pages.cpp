#include "app/main_scaffold/main_scaffold_pages.h"

#include "app/main_scaffold/bottom_navigation_bar_layout.h"

#include <map>

namespace lk {

namespace {

std::map<QString, MainScaffoldPages::Builder>& registry() {
  static std::map<QString, MainScaffoldPages::Builder> builders;
  return builders;
}

std::pair<QUrl, QUrl>& miniPlayers() {
  static std::pair<QUrl, QUrl> players;
  return players;
}

}  // namespace

void MainScaffoldPages::registerTabPage(const QString& pageName, Builder builder) {
  registry()[pageName] = std::move(builder);
}

QString MainScaffoldPages::pageNameFor(TabType tab, BookshelfLayout layout) {
  switch (tab) {
    case TabType::myBookshelf:
      return QStringLiteral("MyBookshelfPage");
    case TabType::bookshelf:
      return layout == BookshelfLayout::modern ? QStringLiteral("BookshelfHomePage") : QStringLiteral("BookshelfPage");
    case TabType::studyPlan:
      return QStringLiteral("StudyPlanPage");
    case TabType::vocabulary:
      return QStringLiteral("VocabularyPage");
    case TabType::studyCircle:
      return QStringLiteral("StudyCirclePage");
    case TabType::profile:
      return QStringLiteral("ProfilePage");
  }
  return QString();
}

PageSpec MainScaffoldPages::build(const TabPageContext& context) {
  auto it = registry().find(pageNameFor(context.tab, context.layout));
  if (it != registry().end() && it->second) return it->second(context);
  PageSpec placeholder;
  placeholder.component = QUrl(QString::fromLatin1(kPlaceholderPage));
  placeholder.properties.insert(QStringLiteral("title"), BottomNavigationBarLayout::tabLabel(context.tab, context.layout));
  return placeholder;
}

void MainScaffoldPages::setMiniPlayers(QUrl audio, QUrl video) { miniPlayers() = {std::move(audio), std::move(video)}; }
void MainScaffoldPages::setMiniAudioPlayer(QUrl audio) { miniPlayers().first = std::move(audio); }
void MainScaffoldPages::setMiniVideoPlayer(QUrl video) { miniPlayers().second = std::move(video); }
QUrl MainScaffoldPages::miniAudioPlayer() { return miniPlayers().first; }
QUrl MainScaffoldPages::miniVideoPlayer() { return miniPlayers().second; }

}  // namespace lk
