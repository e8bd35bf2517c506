#pragma once
// The app's declarative router: a table of path routes (with child routes),
// redirects, an on-enter guard, typed extras, awaited results and observers.
// The router keeps the navigation stack; a RouterHost (a QML StackView in the
// app) shows it. Without a host it runs headless, which is what tests use.
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>
#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lk {

// How a page enters and leaves the screen.
enum class RouteTransition { Standard, SlideFromRight, SlideFromBottom, BottomPage, Modal, Dialog, Sheet };

// What observers are told a route is: a full page, or a dialog or sheet over one.
enum class RouteKind { Page, Dialog, Sheet };

// The location being built or entered: path and query, the route's extra value,
// the page key and the matched route's name.
struct RouterState {
  QUrl uri;
  QVariant extra;
  QString pageKey;
  QString name;

  QString path() const { return uri.path(); }
  QUrlQuery query() const { return QUrlQuery(uri); }
  bool hasQuery(const QString& key) const { return query().hasQueryItem(key); }
  QString queryParameter(const QString& key) const {
    return query().queryItemValue(key, QUrl::FullyDecoded);
  }
  // Path and query as text, e.g. "/?tab=profile".
  QString location() const;
};

// What a route's builder returns: the QML page, its initial properties and a
// hook to attach per-page objects (controllers parented to the page).
struct PageSpec {
  QUrl component;
  QVariantMap properties;
  std::function<void(QObject* page)> onCreated;
  RouteTransition transition = RouteTransition::SlideFromRight;
};

struct RouteDefinition {
  QString path;  // "/login" at the top; "system-settings" for a child of "/"
  QString name;
  // A new location, or nothing to keep this one.
  std::function<std::optional<QString>(const RouterState&)> redirect;
  // Empty for a route that only redirects.
  std::function<PageSpec(const RouterState&)> builder;
  std::vector<RouteDefinition> routes;
};

struct RouteInfo {
  int id = 0;
  QString name;
  QString location;
  RouteKind kind = RouteKind::Page;
};

class RouteObserver {
 public:
  virtual ~RouteObserver() = default;
  virtual void didPush(const RouteInfo& route, const RouteInfo* previous) { (void)route, (void)previous; }
  virtual void didPop(const RouteInfo& route, const RouteInfo* previous) { (void)route, (void)previous; }
  virtual void didReplace(const RouteInfo& newRoute, const RouteInfo& oldRoute) { (void)newRoute, (void)oldRoute; }
  virtual void didRemove(const RouteInfo& route, const RouteInfo* previous) { (void)route, (void)previous; }
};

// One entry of the navigation stack.
struct RouteEntry {
  RouteInfo info;
  RouterState state;
  PageSpec page;
  QPointer<QObject> view;  // set by the host once the page exists
  const RouteDefinition* route = nullptr;  // null for the error page and modal pages
  // The route's own full path when it was matched as the parent of a deeper
  // location ("/" beneath "/system-settings"); empty otherwise.
  QString ownPath;
  // The page's "may pop" hook (Router::setPopGuard); runs only while `view` lives.
  std::function<void(bool didPop)> popGuard;
};

// The view side: shows the stack the router keeps.
class RouterHost {
 public:
  virtual ~RouterHost() = default;
  virtual void showPush(RouteEntry& entry) = 0;
  virtual void showPop(RouteEntry& entry) = 0;
  virtual void showReplace(RouteEntry& entry, RouteEntry& old) = 0;
  virtual void showReset(std::vector<RouteEntry*> entries) = 0;
  // A page that stays on screen was built again for a new location (go to the
  // same route with another query or extra): its page spec holds the new
  // properties. The page's onCreated hook is not run again.
  virtual void showUpdate(RouteEntry& entry) { (void)entry; }
};

// Carries a page's pop result to whoever awaits its push.
class RouteCompletion : public QObject {
  Q_OBJECT

 public:
  std::optional<QVariant> result;

 Q_SIGNALS:
  void done();
};

class Router : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY locationChanged)
  Q_PROPERTY(bool canPop READ canPop NOTIFY locationChanged)

 public:
  struct Config {
    std::vector<RouteDefinition> routes;
    // Runs before every navigation; false blocks it.
    std::function<bool(const RouterState& target, const Router& router)> onEnter;
    // The page for a location that no route matches (or a redirect loop).
    std::function<PageSpec(const RouterState&)> errorBuilder;
    int redirectLimit = 5;
    QString initialLocation = QStringLiteral("/");
  };

  explicit Router(Config config, QObject* parent = nullptr);
  ~Router() override;

  void addObserver(RouteObserver* observer);
  void removeObserver(RouteObserver* observer);
  void setHost(RouterHost* host);

  // Opens the initial location (once; the first navigation does it implicitly).
  void start();

  // Pushes the leaf page of the location; completes with the page's pop result
  // (invalid when it was removed otherwise or the navigation was blocked).
  QCoro::Task<QVariant> push(QString location, QVariant extra = {});
  // Replaces the top page; the replaced page's awaiter receives nothing.
  QCoro::Task<QVariant> replace(QString location, QVariant extra = {});
  // Replaces the whole stack with the location's matched pages. Pages at the
  // bottom of the stack that the new location matches with the same routes
  // stay (built again with the new state, told to the host as an update);
  // the pages above them are removed, then the rest is pushed.
  void go(const QString& location, QVariant extra = {});
  // Pushes a dialog or sheet page that is not part of the route table.
  QCoro::Task<QVariant> pushModal(PageSpec page, RouteKind kind, QString name = {});

  Q_INVOKABLE void pop(const QVariant& result = {});
  Q_INVOKABLE bool canPop() const { return stack_.size() > 1; }
  Q_INVOKABLE void goTo(const QString& location) { go(location); }
  // Goes to the initial location, replacing every page.
  Q_SLOT void goInitial() { go(config_.initialLocation); }
  Q_INVOKABLE void pushLocation(const QString& location);
  // Pops the page that shows `view` (a page closing itself), with a result.
  Q_INVOKABLE void popPage(QObject* view, const QVariant& result = {});
  // A page that decides itself when it closes: every pop of it (pop, popPage)
  // calls `guard(false)` instead, and the page closes with closePage when it is
  // ready; a removal that does not ask (replace, go) calls `guard(true)` just
  // before the page goes. An empty guard removes it.
  void setPopGuard(QObject* view, std::function<void(bool didPop)> guard);
  // Pops the page that shows `view` without asking its guard; false when that
  // page is not on top.
  bool closePage(QObject* view, const QVariant& result = {});
  // Takes out the entry whose page the host could not create: nothing shows
  // it, so it must not stay on the stack where it would take every pop. Its
  // awaiter gets nothing; the host is not asked to remove anything. Reported
  // while the host is being told of a change, it happens once that change
  // (observers included) is complete.
  void dropUnshown(int entryId);

  QString currentLocation() const;
  const std::vector<std::unique_ptr<RouteEntry>>& stack() const { return stack_; }
  // The matched page states from the bottom, as the guard sees them.
  std::vector<RouterState> matches() const;

  // Resolves a location through the redirects to the chain of states it shows
  // (parents first). Empty when the location matches no route.
  struct Resolution {
    std::vector<std::pair<const RouteDefinition*, RouterState>> chain;
    QUrl finalUri;
    bool redirectLoop = false;
  };
  Resolution resolve(const QString& location, const QVariant& extra) const;

 Q_SIGNALS:
  void locationChanged();

 private:
  using Completion = RouteCompletion;
  std::unique_ptr<RouteEntry> makeEntry(const RouterState& state, const RouteDefinition* route, RouteKind kind);
  std::unique_ptr<RouteEntry> errorEntry(const QUrl& uri);
  bool allowed(const QUrl& uri, const QVariant& extra) const;
  QCoro::Task<QVariant> awaitEntry(int id);
  // Puts an entry on top, tells the host and the observers; returns its id.
  int pushEntry(std::unique_ptr<RouteEntry> entry);
  // Puts an entry in place of the top one (or on an empty stack); returns its id.
  int replaceTop(std::unique_ptr<RouteEntry> entry);
  void finish(int id, const QVariant& result);
  void notifyRemoved(RouteEntry& entry, const RouteInfo* previous);
  std::unique_ptr<RouteEntry> leafEntry(const QString& location, const QVariant& extra, bool* blocked);
  void popTop(const QVariant& result);
  // Tells a guarded page that it is being removed without being asked.
  static void tellRemoved(RouteEntry& entry);
  // Held by every change that tells the host: the last one to go drops the
  // entries the host reported unshown meanwhile.
  class ShowingScope;
  void removeUnshown(int entryId);

  Config config_;
  std::vector<std::unique_ptr<RouteEntry>> stack_;
  std::vector<RouteObserver*> observers_;
  RouterHost* host_ = nullptr;
  std::map<int, std::shared_ptr<Completion>> completions_;
  int nextId_ = 1;
  bool started_ = false;
  int showing_ = 0;
  std::vector<int> unshown_;
};

}  // namespace lk
