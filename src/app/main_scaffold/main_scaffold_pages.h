#pragma once
// The pages the main scaffold shows in its tabs and mini-player slots. Each
// feature registers the builder of its own tab page by page name
// (LK_REGISTER_TAB_PAGE); a tab whose page is not registered yet shows a
// placeholder with the tab's label.
#include "app/routes/main_tab_navigation.h"
#include "features/settings/domain/entities/bookshelf_layout.h"
#include "platform/router/router.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace lk {

class AuthSessionChangeNotifier;
class VisibilityNotifier;

// What a tab page is given by the scaffold.
struct TabPageContext {
  TabType tab = TabType::bookshelf;
  BookshelfLayout layout = BookshelfLayout::modern;
  // The home route's scaffold state: what a tab keeps for the route's whole
  // life (the classic bookshelf's controller) is parented to it.
  QObject* scaffold = nullptr;
  // The tab's delivered sign-in changes (the bookshelf pages call it sessionChanges).
  AuthSessionChangeNotifier* sessionChanges = nullptr;
  // Whether the bookshelf tab, or the plans tab, is what the user sees.
  VisibilityNotifier* bookshelfVisible = nullptr;
  VisibilityNotifier* plansVisible = nullptr;
  // Switches to a tab and updates the location.
  std::function<void(TabType)> switchTab;
  // The modern bookshelf home: the user chose a word book (the plan id).
  std::function<void(int)> onWordBookSelected;
  // The learning records: the user tapped a word plan (the plan id).
  std::function<void(int)> onVocabularyPlanTap;
};

class MainScaffoldPages {
 public:
  using Builder = std::function<PageSpec(const TabPageContext&)>;

  static void registerTabPage(const QString& pageName, Builder builder);
  // "MyBookshelfPage", "BookshelfHomePage" (modern) or "BookshelfPage"
  // (classic), "StudyPlanPage", "VocabularyPage", "StudyCirclePage", "ProfilePage".
  static QString pageNameFor(TabType tab, BookshelfLayout layout);
  // The registered page of the context's tab, or the placeholder.
  static PageSpec build(const TabPageContext& context);

  // The mini players shown over the tabs; empty until their features register
  // them. Each feature sets its own slot, so a later registration of one keeps the other.
  static void setMiniPlayers(QUrl audio, QUrl video);
  static void setMiniAudioPlayer(QUrl audio);
  static void setMiniVideoPlayer(QUrl video);
  static QUrl miniAudioPlayer();
  static QUrl miniVideoPlayer();
};

// Registers a feature's tab page at load time, e.g.
//   LK_REGISTER_TAB_PAGE(profile, "ProfilePage", [](const TabPageContext& c) { ... });
#define LK_REGISTER_TAB_PAGE(id, pageName, ...)                                   \
  namespace {                                                                      \
  const bool lk_tab_page_registered_##id = [] {                                    \
    ::lk::MainScaffoldPages::registerTabPage(QStringLiteral(pageName), __VA_ARGS__); \
    return true;                                                                   \
  }();                                                                             \
  }

}  // namespace lk
