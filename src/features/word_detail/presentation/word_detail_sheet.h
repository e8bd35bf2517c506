#pragma once
// The one view of a word's detail, opened by the reader ("picture_book"
// source: the reader's modal), the video player ("video") and the practice and
// notebook pages ("word_book"): a bottom sheet in a window narrower than 768,
// a dialog that a tap outside does not close from 768. It pronounces the word
// once it is on screen, plays the word, phonics segments and the sentence on
// request, and carries the notebook control.
//
// C++: co_await WordDetailSheet::show(router, detail, source, {.showNotebookAction = true});
// QML: WordDetailSheet.show(detail, source, { showNotebookAction: true,
//          onFavoriteChanged: function(word, isFavorite) { … } }).then(…)
// The returned task completes when the sheet has closed. A caller that passes
// its own audio player stops and disposes it afterwards; the sheet only stops it.
#include "features/word_detail/domain/entities/word_detail.h"
#include "features/word_detail/presentation/word_detail_audio_player.h"
#include "features/word_detail/presentation/word_detail_sheet_layout.h"
#include "features/word_detail/presentation/word_favorite_bloc.h"
#include "platform/router/router.h"
#include "shared/models/word_notebook_source.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace lk {

struct WordDetailSheetOptions {
  std::shared_ptr<WordDetailAudioPlayer> audioPlayer;
  std::function<void(const QString& word, bool isFavorite)> onFavoriteChanged;
  bool showNotebookAction = false;
};

// What one open sheet shows and does; made by show(), owned by the sheet's route.
class WordDetailSheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WordDetailSheet.show")
  Q_PROPERTY(WordFavoriteBloc* favorite READ favorite CONSTANT)
  Q_PROPERTY(bool isTabletDialog READ isTabletDialog CONSTANT)
  Q_PROPERTY(bool isTabletLandscape READ isTabletLandscape CONSTANT)
  Q_PROPERTY(bool showNotebookAction READ showNotebookAction CONSTANT)
  Q_PROPERTY(QString displayWord READ displayWord CONSTANT)
  // [{letters, color}] when the word is drawn by its segments, else empty.
  Q_PROPERTY(QVariantList wordSegments READ wordSegments CONSTANT)
  Q_PROPERTY(QString phonetic READ phonetic CONSTANT)
  // [{letters, color, sound, audioUrl}]
  Q_PROPERTY(QVariantList phonicsChips READ phonicsChips CONSTANT)
  Q_PROPERTY(QStringList meaningParagraphs READ meaningParagraphs CONSTANT)
  Q_PROPERTY(QString sample READ sample CONSTANT)
  Q_PROPERTY(QString sampleChinese READ sampleChinese CONSTANT)
  Q_PROPERTY(QString audioUrl READ audioUrl CONSTANT)
  Q_PROPERTY(QString sampleAudioUrl READ sampleAudioUrl CONSTANT)
  Q_PROPERTY(QString photoUrl READ photoUrl CONSTANT)

 public:
  WordDetailSheetController(WordDetail detail, WordNotebookSource source, WordDetailSheetOptions options,
                            WordDetailSheetPresentation presentation,
                            std::shared_ptr<WordNotebookRepository> notebook, QObject* parent = nullptr);
  ~WordDetailSheetController() override;

  WordFavoriteBloc* favorite() const { return favorite_; }
  bool isTabletDialog() const { return presentation_.isTabletDialog; }
  bool isTabletLandscape() const { return presentation_.isTabletLandscape; }
  bool showNotebookAction() const { return showNotebookAction_; }
  const WordDetailSheetPresentation& presentation() const { return presentation_; }
  const WordDetail& detail() const { return detail_; }
  bool ownsAudioPlayer() const { return ownsAudioPlayer_; }

  QString displayWord() const;
  QVariantList wordSegments() const;
  QString phonetic() const;
  QVariantList phonicsChips() const;
  QStringList meaningParagraphs() const;
  QString sample() const { return detail_.sample; }
  QString sampleChinese() const { return detail_.sampleChinese; }
  QString audioUrl() const { return detail_.audioUrl; }
  QString sampleAudioUrl() const { return detail_.sampleAudioUrl; }
  QString photoUrl() const { return detail_.photoUrl; }

  // Plays `url` unless it is blank; each play supersedes the one before. A
  // failure of a play the user started raises audioFailed while the sheet is open.
  Q_INVOKABLE void playAudio(const QString& url, bool showError = true);
  // Stops the audio (not awaited), then the view pops the route.
  Q_INVOKABLE void stopAudio();
  // Pronounces the word once, after the first frame, silently on failure.
  void pronounceAfterFirstFrame();

 Q_SIGNALS:
  void audioFailed(const QString& message);
  void errorMessageRaised(const QString& message);

 private:
  WordDetail detail_;
  WordDetailSheetPresentation presentation_;
  bool showNotebookAction_ = false;
  std::shared_ptr<WordDetailAudioPlayer> audioPlayer_;
  bool ownsAudioPlayer_ = false;
  std::function<void(const QString&, bool)> onFavoriteChanged_;
  WordFavoriteBloc* favorite_ = nullptr;
};

class WordDetailSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static const QUrl kRouteComponent;
  static const QUrl kReadingContent;

  explicit WordDetailSheet(QObject* parent = nullptr);

  static QCoro::Task<void> show(Router& router, WordDetail detail, WordNotebookSource source,
                                WordDetailSheetOptions options = {});
  // The same with the notebook repository and the window size given (tests, and
  // callers outside the root view).
  static QCoro::Task<void> show(Router& router, WordDetail detail, WordNotebookSource source,
                                WordDetailSheetOptions options, std::shared_ptr<WordNotebookRepository> notebook,
                                QSizeF windowSize);
  // "在哪里查看单词本？": where the notebook is; completes when it is closed.
  static QCoro::Task<void> showWordNotebookGuide(Router& router);

  // `detail` holds a WordDetail, `source` a WordNotebookSource; `options` may
  // hold showNotebookAction and onFavoriteChanged(word, isFavorite).
  Q_INVOKABLE QCoro::QmlTask show(const QVariant& detail, const QVariant& source, const QJSValue& options = QJSValue());
  Q_INVOKABLE QCoro::QmlTask showWordNotebookGuide();
};

}  // namespace lk
