#pragma once
// The pull-to-refresh state of a scrolling list, shared by its header (pull
// down past 70 px and release to refresh) and its footer (loads the next page
// as soon as the list's end is reached). The page listens to
// refreshRequested / loadRequested and reports back with finishRefresh /
// finishLoad; the indicator texts follow the state.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lk {

class RefreshController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int headerMode READ headerMode NOTIFY headerChanged)
  Q_PROPERTY(int footerMode READ footerMode NOTIFY footerChanged)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY headerChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY footerChanged)
  Q_PROPERTY(QString headerText READ headerText NOTIFY headerChanged)
  Q_PROPERTY(QString footerText READ footerText NOTIFY footerChanged)
  // "上次更新 9:05": the local time of the last finished refresh (at first, creation).
  Q_PROPERTY(QString lastUpdatedText READ lastUpdatedText NOTIFY headerChanged)
  Q_PROPERTY(qreal triggerDistance READ triggerDistance CONSTANT)

 public:
  // What an indicator shows.
  enum Mode {
    Inactive,    // nothing pulled
    Drag,        // pulled, not yet far enough
    Armed,       // pulled past the trigger distance
    Processing,  // refreshing or loading
    Succeeded,   // finished (shown while the list springs back)
    Failed,
    NoMore,      // nothing more to load
  };
  Q_ENUM(Mode)

  enum Result { Success, Failure, NoMoreData };
  Q_ENUM(Result)

  static constexpr qreal kTriggerDistance = 70;

  explicit RefreshController(QObject* parent = nullptr);

  int headerMode() const { return headerMode_; }
  int footerMode() const { return footerMode_; }
  bool refreshing() const { return headerMode_ == Processing; }
  bool loading() const { return footerMode_ == Processing; }
  QString headerText() const { return headerTextFor(Mode(headerMode_)); }
  QString footerText() const { return footerTextFor(Mode(footerMode_)); }
  QString lastUpdatedText() const;
  qreal triggerDistance() const { return kTriggerDistance; }

  static QString headerTextFor(Mode mode);
  static QString footerTextFor(Mode mode);
  // "H:mm" of a local time, e.g. 9:05.
  static QString clockText(const QDateTime& time);

  // From the list: how far the header is pulled, and the finger let go.
  Q_INVOKABLE void headerPulled(qreal distance);
  Q_INVOKABLE void headerReleased();
  // From the list: its end was reached (a scroll update at distance 0 from the end).
  Q_INVOKABLE void endReached();
  // From the page.
  Q_INVOKABLE void callRefresh();
  Q_INVOKABLE void finishRefresh(int result = Success);
  Q_INVOKABLE void finishLoad(int result = Success);
  // Lets the footer load again after it ran out.
  Q_INVOKABLE void resetFooter();

 Q_SIGNALS:
  void refreshRequested();
  void loadRequested();
  void headerChanged();
  void footerChanged();

 private:
  void setHeader(Mode mode);
  void setFooter(Mode mode);

  int headerMode_ = Inactive;
  int footerMode_ = Inactive;
  QDateTime lastUpdated_;
};

}  // namespace lk
