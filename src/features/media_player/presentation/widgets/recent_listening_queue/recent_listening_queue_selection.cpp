#include "features/media_player/presentation/widgets/recent_listening_queue/recent_listening_queue_selection.h"

#include "platform/time/clock.h"

#include <QHash>

namespace lk {

namespace {

QHash<QString, double>& recentQueueScrollOffsets() {
  static QHash<QString, double> offsets;
  return offsets;
}

}  // namespace

RecentListeningQueueSelection::RecentListeningQueueSelection(QObject* parent) : QObject(parent) {}

RecentListeningQueueSelection::~RecentListeningQueueSelection() = default;

void RecentListeningQueueSelection::changed() {
  ++revision_;
  Q_EMIT selectionChanged();
}

int RecentListeningQueueSelection::selectAllState() const {
  if (selected_.isEmpty()) return Qt::Unchecked;
  return selected_.size() == trackKeys_.size() ? Qt::Checked : Qt::PartiallyChecked;
}

void RecentListeningQueueSelection::setTrackKeys(const QStringList& keys) {
  if (keys == trackKeys_) return;
  trackKeys_ = keys;
  const QSet<QString> present(keys.begin(), keys.end());
  for (auto it = selected_.begin(); it != selected_.end();) {
    if (present.contains(*it))
      ++it;
    else
      it = selected_.erase(it);
  }
  if (allSelected_) selected_.unite(present);
  if (keys.isEmpty()) {
    editing_ = false;
    allSelected_ = false;
  }
  changed();
}

void RecentListeningQueueSelection::toggleEditing() {
  editing_ = !editing_;
  selected_.clear();
  allSelected_ = false;
  changed();
}

void RecentListeningQueueSelection::toggle(const QString& key) {
  allSelected_ = false;
  if (!selected_.remove(key)) selected_.insert(key);
  changed();
}

void RecentListeningQueueSelection::selectAll() {
  if (selected_.size() == trackKeys_.size()) {
    selected_.clear();
    allSelected_ = false;
  } else {
    for (const QString& key : trackKeys_) selected_.insert(key);
    allSelected_ = true;
  }
  changed();
}

void RecentListeningQueueSelection::deleteSelected() {
  if (selected_.isEmpty()) return;
  // In list order, so the controller and the tests see a stable order.
  QStringList keys;
  for (const QString& key : trackKeys_)
    if (selected_.contains(key)) keys << key;
  const int count = static_cast<int>(selected_.size());
  selected_.clear();
  allSelected_ = false;
  toastText_ = QStringLiteral("已从听单删除 %1 首").arg(count);
  changed();
  Q_EMIT toastChanged();
  Q_EMIT removeRequested(keys);
  if (!toastTimer_) {
    toastTimer_ = Clock::shared().createTimer();
    toastTimer_->setCallback([this] {
      toastText_.clear();
      Q_EMIT toastChanged();
    });
  }
  toastTimer_->stop();
  toastTimer_->start(kToastDurationMs, false);
}

double RecentListeningQueueSelection::savedScrollOffset(const QString& storageId) {
  return recentQueueScrollOffsets().value(storageId, 0.0);
}

void RecentListeningQueueSelection::saveScrollOffset(const QString& storageId, double offset) {
  recentQueueScrollOffsets().insert(storageId, offset);
}

}  // namespace lk
