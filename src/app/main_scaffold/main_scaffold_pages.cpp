#include "app/main_scaffold/main_scaffold_pages.h"

#include "app/main_scaffold/bottom_navigation_bar_layout.h"
#include "app/routes/main_tab_navigation.h"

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
  // Every tab's feature registers its page; a missing one is a build fault,
  // shown as the page that no route answers rather than a blank tab.
  PageSpec missing;
  missing.component = QUrl(QStringLiteral("qrc:/Tavikora/app/routes/NotFoundPage.qml"));
  missing.properties.insert(QStringLiteral("location"), MainTabNavigation::locationFor(context.tab));
  return missing;
}

void MainScaffoldPages::setMiniPlayers(QUrl audio, QUrl video) { miniPlayers() = {std::move(audio), std::move(video)}; }
void MainScaffoldPages::setMiniAudioPlayer(QUrl audio) { miniPlayers().first = std::move(audio); }
void MainScaffoldPages::setMiniVideoPlayer(QUrl video) { miniPlayers().second = std::move(video); }
QUrl MainScaffoldPages::miniAudioPlayer() { return miniPlayers().first; }
QUrl MainScaffoldPages::miniVideoPlayer() { return miniPlayers().second; }

}  // namespace lk
