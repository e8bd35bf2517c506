#include "platform/router/router.h"

#include <QCoroSignal>
#include <QDebug>

#include <algorithm>

namespace lk {

QString RouterState::location() const {
  const QString query = uri.query(QUrl::FullyDecoded);
  return query.isEmpty() ? uri.path() : uri.path() + QLatin1Char('?') + query;
}

namespace {

QString childPath(const QString& parent, const QString& child) {
  if (child.startsWith(QLatin1Char('/'))) return child;
  return parent.endsWith(QLatin1Char('/')) ? parent + child : parent + QLatin1Char('/') + child;
}

// The chain of routes (parents first) whose full path equals `path`.
bool matchPath(const std::vector<RouteDefinition>& routes, const QString& parentPath, const QString& path,
               std::vector<const RouteDefinition*>& chain) {
  for (const RouteDefinition& route : routes) {
    const QString full = parentPath.isEmpty() ? route.path : childPath(parentPath, route.path);
    chain.push_back(&route);
    if (full == path) return true;
    if (matchPath(route.routes, full, path, chain)) return true;
    chain.pop_back();
  }
  return false;
}

QUrl toUri(const QString& location) {
  QUrl uri(location, QUrl::TolerantMode);
  if (uri.path().isEmpty()) uri.setPath(QStringLiteral("/"));
  return uri;
}

}  // namespace

class Router::ShowingScope {
 public:
  explicit ShowingScope(Router& router) : router_(router) { ++router_.showing_; }
  ~ShowingScope() {
    if (--router_.showing_ > 0) return;
    while (!router_.unshown_.empty()) {
      const int id = router_.unshown_.front();
      router_.unshown_.erase(router_.unshown_.begin());
      router_.removeUnshown(id);
    }
  }
  ShowingScope(const ShowingScope&) = delete;
  ShowingScope& operator=(const ShowingScope&) = delete;

 private:
  Router& router_;
};

Router::Router(Config config, QObject* parent) : QObject(parent), config_(std::move(config)) {}

Router::~Router() {
  // Awaiters of pages still open get nothing rather than waiting forever.
  auto completions = std::move(completions_);
  for (auto& [id, completion] : completions) {
    completion->result = QVariant();
    Q_EMIT completion->done();
  }
}

void Router::addObserver(RouteObserver* observer) { observers_.push_back(observer); }

void Router::removeObserver(RouteObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Router::setHost(RouterHost* host) {
  host_ = host;
  const ShowingScope showing(*this);
  if (host_ && !stack_.empty()) {
    std::vector<RouteEntry*> entries;
    for (auto& entry : stack_) entries.push_back(entry.get());
    host_->showReset(entries);
  }
}

void Router::start() {
  if (started_) return;
  started_ = true;
  go(config_.initialLocation);
}

Router::Resolution Router::resolve(const QString& location, const QVariant& extra) const {
  Resolution resolution;
  QUrl uri = toUri(location);
  QVariant currentExtra = extra;
  int redirects = 0;
  for (;;) {
    std::vector<const RouteDefinition*> routes;
    resolution.finalUri = uri;
    if (!matchPath(config_.routes, QString(), uri.path(), routes)) return resolution;
    bool redirected = false;
    for (const RouteDefinition* route : routes) {
      if (!route->redirect) continue;
      RouterState state{uri, currentExtra, QString(), route->name};
      const std::optional<QString> target = route->redirect(state);
      if (!target || toUri(*target) == uri) continue;
      if (++redirects > config_.redirectLimit) {
        resolution.redirectLoop = true;
        return resolution;
      }
      uri = toUri(*target);
      currentExtra = QVariant();  // a redirected location starts without the old extra
      redirected = true;
      break;
    }
    if (redirected) continue;
    for (const RouteDefinition* route : routes)
      resolution.chain.emplace_back(route, RouterState{uri, currentExtra, QString(), route->name});
    return resolution;
  }
}

bool Router::allowed(const QUrl& uri, const QVariant& extra) const {
  if (!config_.onEnter) return true;
  return config_.onEnter(RouterState{uri, extra, QString(), QString()}, *this);
}

std::unique_ptr<RouteEntry> Router::makeEntry(const RouterState& state, const RouteDefinition* route, RouteKind kind) {
  auto entry = std::make_unique<RouteEntry>();
  entry->info.id = nextId_++;
  entry->info.kind = kind;
  entry->state = state;
  entry->state.pageKey = QStringLiteral("page-%1").arg(entry->info.id);
  if (route) {
    entry->route = route;
    entry->info.name = route->name;
    entry->state.name = route->name;
    entry->page = route->builder(entry->state);
    // A modal page (the settings card) is a dialog over the page beneath it,
    // not a page of its own, for observers and for the current location.
    if (kind == RouteKind::Page && entry->page.transition == RouteTransition::Modal) entry->info.kind = RouteKind::Dialog;
  }
  entry->info.location = entry->state.location();
  completions_[entry->info.id] = std::make_shared<Completion>();
  return entry;
}

std::unique_ptr<RouteEntry> Router::errorEntry(const QUrl& uri) {
  RouterState state{uri, QVariant(), QString(), QString()};
  auto entry = makeEntry(state, nullptr, RouteKind::Page);
  if (config_.errorBuilder) entry->page = config_.errorBuilder(entry->state);
  return entry;
}

std::unique_ptr<RouteEntry> Router::leafEntry(const QString& location, const QVariant& extra, bool* blocked) {
  const QUrl uri = toUri(location);
  *blocked = !allowed(uri, extra);
  if (*blocked) return nullptr;
  const Resolution resolution = resolve(location, extra);
  if (resolution.chain.empty() || resolution.redirectLoop || !resolution.chain.back().first->builder)
    return errorEntry(resolution.finalUri);
  const auto& [route, state] = resolution.chain.back();
  return makeEntry(state, route, RouteKind::Page);
}

QCoro::Task<QVariant> Router::awaitEntry(int id) {
  auto it = completions_.find(id);
  if (it == completions_.end()) co_return QVariant();
  std::shared_ptr<Completion> completion = it->second;
  if (!completion->result) co_await qCoro(completion.get(), &RouteCompletion::done);
  co_return completion->result.value_or(QVariant());
}

void Router::finish(int id, const QVariant& result) {
  auto it = completions_.find(id);
  if (it == completions_.end()) return;
  std::shared_ptr<Completion> completion = it->second;
  completions_.erase(it);
  completion->result = result;
  Q_EMIT completion->done();
}

QCoro::Task<QVariant> Router::push(QString location, QVariant extra) {
  start();
  bool blocked = false;
  std::unique_ptr<RouteEntry> entry = leafEntry(location, extra, &blocked);
  if (!entry) co_return QVariant();
  co_return co_await awaitEntry(pushEntry(std::move(entry)));
}

int Router::pushEntry(std::unique_ptr<RouteEntry> entry) {
  const ShowingScope showing(*this);
  const int id = entry->info.id;
  const RouteInfo info = entry->info;
  std::optional<RouteInfo> previous;
  if (!stack_.empty()) previous = stack_.back()->info;
  stack_.push_back(std::move(entry));
  if (host_) host_->showPush(*stack_.back());
  for (RouteObserver* observer : observers_) observer->didPush(info, previous ? &*previous : nullptr);
  if (info.kind == RouteKind::Page) Q_EMIT locationChanged();
  return id;
}

QCoro::Task<QVariant> Router::replace(QString location, QVariant extra) {
  start();
  bool blocked = false;
  std::unique_ptr<RouteEntry> entry = leafEntry(location, extra, &blocked);
  if (!entry) co_return QVariant();
  co_return co_await awaitEntry(replaceTop(std::move(entry)));
}

int Router::replaceTop(std::unique_ptr<RouteEntry> entry) {
  const ShowingScope showing(*this);
  const int id = entry->info.id;
  if (stack_.empty()) {
    stack_.push_back(std::move(entry));
    if (host_) host_->showPush(*stack_.back());
    for (RouteObserver* observer : observers_) observer->didPush(stack_.back()->info, nullptr);
  } else {
    std::unique_ptr<RouteEntry> old = std::move(stack_.back());
    tellRemoved(*old);
    stack_.back() = std::move(entry);
    if (host_) host_->showReplace(*stack_.back(), *old);
    for (RouteObserver* observer : observers_) observer->didReplace(stack_.back()->info, old->info);
    finish(old->info.id, QVariant());
  }
  Q_EMIT locationChanged();
  return id;
}

void Router::go(const QString& location, QVariant extra) {
  started_ = true;
  const ShowingScope showing(*this);
  const QUrl uri = toUri(location);
  if (!allowed(uri, extra)) return;
  const Resolution resolution = resolve(location, extra);
  std::vector<std::pair<const RouteDefinition*, RouterState>> pages;
  std::vector<QString> ownPaths;
  QString fullPath;
  if (!resolution.redirectLoop) {
    for (const auto& link : resolution.chain) {
      fullPath = fullPath.isEmpty() ? link.first->path : childPath(fullPath, link.first->path);
      if (!link.first->builder) continue;
      pages.push_back(link);
      ownPaths.push_back(fullPath);
    }
  }

  // The bottom pages that the new location matches with the same routes stay.
  size_t kept = 0;
  while (kept < pages.size() && kept < stack_.size() && stack_[kept]->route == pages[kept].first) ++kept;

  std::vector<std::unique_ptr<RouteEntry>> removed;
  while (stack_.size() > kept) {
    removed.push_back(std::move(stack_.back()));
    stack_.pop_back();
  }
  for (auto& entry : removed) tellRemoved(*entry);
  for (size_t i = 0; i < kept; ++i) {
    RouteEntry& entry = *stack_[i];
    entry.ownPath = i + 1 < pages.size() ? ownPaths[i] : QString();
    entry.state.uri = pages[i].second.uri;
    entry.state.extra = pages[i].second.extra;
    entry.info.location = entry.state.location();
    // The stack's page keeps its kind, its view and the objects its hook made.
    const RouteKind kind = entry.info.kind;
    entry.page = entry.route->builder(entry.state);
    entry.info.kind = kind;
  }
  const size_t firstNew = stack_.size();
  if (pages.empty()) {
    stack_.push_back(errorEntry(resolution.finalUri));
  } else {
    for (size_t i = kept; i < pages.size(); ++i) {
      stack_.push_back(makeEntry(pages[i].second, pages[i].first, RouteKind::Page));
      if (i + 1 < pages.size()) stack_.back()->ownPath = ownPaths[i];
    }
  }

  if (host_) {
    if (kept == 0) {
      std::vector<RouteEntry*> entries;
      for (auto& entry : stack_) entries.push_back(entry.get());
      host_->showReset(entries);
    } else {
      for (auto& entry : removed) host_->showPop(*entry);  // top first
      for (size_t i = 0; i < kept; ++i) host_->showUpdate(*stack_[i]);
      for (size_t i = firstNew; i < stack_.size(); ++i) host_->showPush(*stack_[i]);
    }
  }
  for (size_t i = 0; i < removed.size(); ++i) {
    const RouteInfo* below = i + 1 < removed.size() ? &removed[i + 1]->info : (kept ? &stack_[kept - 1]->info : nullptr);
    for (RouteObserver* observer : observers_) observer->didRemove(removed[i]->info, below);
    finish(removed[i]->info.id, QVariant());
  }
  for (size_t i = firstNew; i < stack_.size(); ++i)
    for (RouteObserver* observer : observers_) observer->didPush(stack_[i]->info, i ? &stack_[i - 1]->info : nullptr);
  Q_EMIT locationChanged();
}

QCoro::Task<QVariant> Router::pushModal(PageSpec page, RouteKind kind, QString name) {
  start();
  RouterState state;
  if (!stack_.empty()) state = stack_.back()->state;
  auto entry = makeEntry(state, nullptr, kind);
  entry->info.name = name;
  entry->page = std::move(page);
  co_return co_await awaitEntry(pushEntry(std::move(entry)));
}

void Router::pop(const QVariant& result) {
  if (stack_.size() <= 1) return;  // the last page stays
  RouteEntry& current = *stack_.back();
  if (current.popGuard && current.view) {
    // The page is asked; it closes itself through closePage when it may.
    std::function<void(bool)> guard = current.popGuard;
    guard(false);
    return;
  }
  popTop(result);
}

bool Router::closePage(QObject* view, const QVariant& result) {
  if (stack_.size() <= 1 || view == nullptr || stack_.back()->view != view) return false;
  popTop(result);
  return true;
}

void Router::setPopGuard(QObject* view, std::function<void(bool didPop)> guard) {
  if (view == nullptr) return;
  for (auto& entry : stack_)
    if (entry->view == view) entry->popGuard = std::move(guard);
}

void Router::tellRemoved(RouteEntry& entry) {
  if (!entry.popGuard || !entry.view) return;
  std::function<void(bool)> guard = std::move(entry.popGuard);
  entry.popGuard = nullptr;
  guard(true);
}

void Router::popTop(const QVariant& result) {
  const ShowingScope showing(*this);
  std::unique_ptr<RouteEntry> top = std::move(stack_.back());
  stack_.pop_back();
  if (host_) host_->showPop(*top);
  // A parent built beneath its child's location gets its own path back (the
  // query stays), and is built again for it.
  RouteEntry& below = *stack_.back();
  if (!below.ownPath.isEmpty() && below.route && top->route && below.state.uri == top->state.uri) {
    below.state.uri.setPath(below.ownPath);
    below.ownPath.clear();
    below.info.location = below.state.location();
    const RouteKind kind = below.info.kind;
    below.page = below.route->builder(below.state);
    below.info.kind = kind;
    if (host_) host_->showUpdate(below);
  }
  for (RouteObserver* observer : observers_) observer->didPop(top->info, &stack_.back()->info);
  finish(top->info.id, result);
  Q_EMIT locationChanged();
}

void Router::dropUnshown(int entryId) {
  if (showing_ > 0) {
    unshown_.push_back(entryId);
    return;
  }
  removeUnshown(entryId);
}

void Router::removeUnshown(int entryId) {
  const auto it = std::find_if(stack_.begin(), stack_.end(), [entryId](const auto& e) { return e->info.id == entryId; });
  if (it == stack_.end()) return;
  const size_t index = static_cast<size_t>(it - stack_.begin());
  std::unique_ptr<RouteEntry> entry = std::move(*it);
  stack_.erase(it);
  const RouteInfo* previous = index > 0 ? &stack_[index - 1]->info : nullptr;
  for (RouteObserver* observer : observers_) observer->didRemove(entry->info, previous);
  finish(entry->info.id, QVariant());
  if (entry->info.kind == RouteKind::Page) Q_EMIT locationChanged();
}

void Router::popPage(QObject* view, const QVariant& result) {
  if (!stack_.empty() && view != nullptr && stack_.back()->view == view) pop(result);
}

void Router::pushLocation(const QString& location) { push(location); }

QString Router::currentLocation() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if ((*it)->info.kind == RouteKind::Page) return (*it)->info.location;
  return QString();
}

std::vector<RouterState> Router::matches() const {
  std::vector<RouterState> states;
  for (const auto& entry : stack_)
    if (entry->info.kind == RouteKind::Page) states.push_back(entry->state);
  return states;
}

}  // namespace lk
