#pragma once
// The view state of the recent-listening queue: edit mode, the selected track
// keys, the select-all flag and the short toast after a delete. The queue
// itself belongs to the music player's controller; this only decides which
// keys a delete hands it (removeRequested).
//
// New track lists (trackKeys) drop selected keys that left, add every key
// while select-all is on (tracks arriving from album pages join it), and end
// edit mode when the list is empty.
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class Timer;

class RecentListeningQueueSelection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList trackKeys READ trackKeys WRITE setTrackKeys NOTIFY selectionChanged)
  Q_PROPERTY(bool editing READ editing NOTIFY selectionChanged)
  Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
  // Qt::CheckState of the select-all box: 0 nothing, 1 some, 2 every track.
  Q_PROPERTY(int selectAllState READ selectAllState NOTIFY selectionChanged)
  // Moves with every change, so bindings over isSelected() re-evaluate.
  Q_PROPERTY(int revision READ revision NOTIFY selectionChanged)
  Q_PROPERTY(QString toastText READ toastText NOTIFY toastChanged)

 public:
  static constexpr int kToastDurationMs = 2000;

  explicit RecentListeningQueueSelection(QObject* parent = nullptr);
  ~RecentListeningQueueSelection() override;

  QStringList trackKeys() const { return trackKeys_; }
  void setTrackKeys(const QStringList& keys);
  bool editing() const { return editing_; }
  bool allSelected() const { return allSelected_; }
  int selectedCount() const { return static_cast<int>(selected_.size()); }
  int selectAllState() const;
  int revision() const { return revision_; }
  QString toastText() const { return toastText_; }

  Q_INVOKABLE bool isSelected(const QString& key) const { return selected_.contains(key); }
  // "编辑" / "完成": switches edit mode; the selection starts empty either way.
  Q_INVOKABLE void toggleEditing();
  // A row tapped in edit mode.
  Q_INVOKABLE void toggle(const QString& key);
  // Every track, or nothing when every track was selected.
  Q_INVOKABLE void selectAll();
  // Hands the selection to removeRequested once and shows the toast for 2 s.
  Q_INVOKABLE void deleteSelected();

  // The list's scroll offset kept for the process under an identifier.
  Q_INVOKABLE static double savedScrollOffset(const QString& storageId);
  Q_INVOKABLE static void saveScrollOffset(const QString& storageId, double offset);

 Q_SIGNALS:
  void selectionChanged();
  void toastChanged();
  void removeRequested(const QStringList& trackKeys);

 private:
  void changed();

  QStringList trackKeys_;
  QSet<QString> selected_;
  bool editing_ = false;
  bool allSelected_ = false;
  int revision_ = 0;
  QString toastText_;
  std::unique_ptr<Timer> toastTimer_;
};

}  // namespace lk
