// The vocabulary tab's page until the vocabulary home is built: it hosts the
// practice mode grid. The home page replaces this registration and places the
// grid itself.
#include "app/main_scaffold/bottom_navigation_bar_layout.h"
#include "app/main_scaffold/main_scaffold_pages.h"

namespace lk {

LK_REGISTER_TAB_PAGE(vocabularyPracticeStandIn, "VocabularyPage", [](const TabPageContext& context) {
  PageSpec spec;
  spec.component =
      QUrl(QStringLiteral("qrc:/Tavikora/features/vocabulary/presentation/pages/VocabularyPracticeStandInPage.qml"));
  spec.properties.insert(QStringLiteral("title"), BottomNavigationBarLayout::tabLabel(context.tab, context.layout));
  return spec;
})

}  // namespace lk
