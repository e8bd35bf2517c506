#include "features/word_detail/presentation/word_detail_sheet.h"

#include "app/routes/app_router.h"
#include "app/themes/app_colors.h"
#include "app/themes/screen_metrics.h"
#include "lanternkit.h"
#include "platform/frame/frame_scheduler.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/confirmation_dialogs.h"
#include "shared/widgets/modal_content.h"

#include <QDebug>
#include <QJSValue>

namespace lk {

namespace {

// Stops a sheet's player and, when the sheet made it, releases it; errors are ignored.
QCoro::Task<void> releaseWordSheetPlayer(std::shared_ptr<WordDetailAudioPlayer> player, bool owned) {
  try {
    co_await player->stop();
  } catch (...) {
  }
  if (!owned) co_return;
  try {
    co_await player->dispose();
  } catch (...) {
  }
}

QCoro::Task<void> playWordSheetAudio(QPointer<WordDetailSheetController> controller,
                                     std::shared_ptr<WordDetailAudioPlayer> player, QString url, bool showError) {
  bool failed = false;
  try {
    co_await player->play(url);
  } catch (const std::exception& e) {
    failed = true;
    qWarning().noquote() << "word sheet: a clip could not be played:" << e.what();
  } catch (...) {
    failed = true;
  }
  // Only while the sheet is open, and only for plays the user started.
  if (failed && showError && controller) Q_EMIT controller->audioFailed(QStringLiteral("音频播放失败，请稍后重试"));
}

}  // namespace

WordDetailSheetController::WordDetailSheetController(WordDetail detail, WordNotebookSource source,
                                                     WordDetailSheetOptions options,
                                                     WordDetailSheetPresentation presentation,
                                                     std::shared_ptr<WordNotebookRepository> notebook, QObject* parent)
    : QObject(parent),
      detail_(std::move(detail)),
      presentation_(presentation),
      showNotebookAction_(options.showNotebookAction),
      audioPlayer_(options.audioPlayer),
      ownsAudioPlayer_(!options.audioPlayer),
      onFavoriteChanged_(std::move(options.onFavoriteChanged)) {
  if (!audioPlayer_) audioPlayer_ = std::make_shared<WordDetailAudioPlayerImpl>();
  favorite_ = new WordFavoriteBloc(std::move(notebook), std::move(source), detail_.word, this);
  connect(favorite_, &WordFavoriteBloc::errorRaised, this, &WordDetailSheetController::errorMessageRaised);
  connect(favorite_, &WordFavoriteBloc::favoriteChanged, this, [this](const QString& word, bool isFavorite) {
    if (onFavoriteChanged_) onFavoriteChanged_(word, isFavorite);
  });
  favorite_->started();
}

WordDetailSheetController::~WordDetailSheetController() {
  // Disposal stops the audio however the sheet closed.
  releaseWordSheetPlayer(audioPlayer_, ownsAudioPlayer_);
}

QString WordDetailSheetController::displayWord() const {
  return detail_.word.isEmpty() ? QStringLiteral("暂无单词") : detail_.word;
}

QVariantList WordDetailSheetController::wordSegments() const {
  QVariantList out;
  if (!WordDetailSheetLayout::coloursWordBySegments(detail_)) return out;
  for (const auto& segment : detail_.phonicsSegments) {
    out << QVariantMap{{QStringLiteral("letters"), segment.letterWord},
                       {QStringLiteral("color"), AppColors::wordPhonicsColor(segment.colorHex)}};
  }
  return out;
}

QString WordDetailSheetController::phonetic() const {
  return detail_.phonetic.isEmpty() ? QStringLiteral("暂无音标") : detail_.phonetic;
}

QVariantList WordDetailSheetController::phonicsChips() const {
  QVariantList out;
  for (const auto& segment : detail_.phonicsSegments) {
    out << QVariantMap{{QStringLiteral("letters"), segment.letterWord},
                       {QStringLiteral("color"), AppColors::wordPhonicsColor(segment.colorHex)},
                       {QStringLiteral("sound"), WordDetailSheetLayout::chipSound(segment.phoneticElement)},
                       {QStringLiteral("audioUrl"), segment.audioUrl}};
  }
  return out;
}

QStringList WordDetailSheetController::meaningParagraphs() const {
  return WordDetailSheetLayout::meaningParagraphs(detail_.displayMeaning());
}

void WordDetailSheetController::playAudio(const QString& url, bool showError) {
  if (!WordDetailSheetLayout::hasAudio(url)) return;
  playWordSheetAudio(this, audioPlayer_, url, showError);
}

void WordDetailSheetController::stopAudio() { releaseWordSheetPlayer(audioPlayer_, false); }

void WordDetailSheetController::pronounceAfterFirstFrame() {
  QPointer<WordDetailSheetController> self(this);
  FrameScheduler::shared().addPostFrameCallback([self] {
    if (self) self->playAudio(self->detail_.audioUrl, /*showError=*/false);
  });
}

const QUrl WordDetailSheet::kRouteComponent(
    QStringLiteral("qrc:/Tavikora/features/word_detail/presentation/WordDetailSheetRoute.qml"));
const QUrl WordDetailSheet::kReadingContent(
    QStringLiteral("qrc:/Tavikora/features/word_detail/presentation/WordDetailReadingContent.qml"));

WordDetailSheet::WordDetailSheet(QObject* parent) : QObject(parent) { ensureQmlTaskType(); }

QCoro::Task<void> WordDetailSheet::show(Router& router, WordDetail detail, WordNotebookSource source,
                                        WordDetailSheetOptions options) {
  std::shared_ptr<WordNotebookRepository> notebook;
  if (Lanternkit* root = Lanternkit::current()) notebook = root->wordNotebookRepository();
  const ScreenMetrics& metrics = ScreenMetrics::instance();
  co_await show(router, std::move(detail), std::move(source), std::move(options), std::move(notebook),
                QSizeF(metrics.screenWidth(), metrics.screenHeight()));
}

QCoro::Task<void> WordDetailSheet::show(Router& router, WordDetail detail, WordNotebookSource source,
                                        WordDetailSheetOptions options,
                                        std::shared_ptr<WordNotebookRepository> notebook, QSizeF windowSize) {
  const WordDetailSheetPresentation presentation =
      WordDetailSheetLayout::presentationFor(source.resourceType, windowSize.width(), windowSize.height());
  QPointer<WordDetailSheetController> controller =
      new WordDetailSheetController(std::move(detail), std::move(source), std::move(options), presentation,
                                    std::move(notebook));
  const QVariantMap properties{{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller.data())},
                               {QStringLiteral("sheetWidth"), presentation.width},
                               {QStringLiteral("maxSheetHeight"), presentation.maxHeight},
                               {QStringLiteral("fixedHeight"), presentation.fixedHeight}};
  controller->pronounceAfterFirstFrame();
  if (presentation.form == WordDetailSheetPresentation::Form::ReadingModal) {
    ModalContent content = ModalContent::fromUrl(kReadingContent, properties);
    const QString name = QStringLiteral("word-detail-sheet");
    co_await AdaptiveModals::showReadingAdaptiveModal(router, std::move(content), name);
    // The reader's modal has gone when its task completes: nothing shows the controller any more.
    delete controller.data();
    co_return;
  }
  PageSpec spec;
  spec.component = kRouteComponent;
  spec.properties = properties;
  const bool sheet = presentation.form == WordDetailSheetPresentation::Form::BottomSheet;
  spec.properties.insert(QStringLiteral("isSheet"), sheet);
  spec.transition = sheet ? RouteTransition::Sheet : RouteTransition::Dialog;
  // The route owns the controller, so it lives until the sheet's exit has played.
  spec.onCreated = [controller](QObject* page) {
    if (controller) controller->setParent(page);
  };
  const RouteKind kind = sheet ? RouteKind::Sheet : RouteKind::Dialog;
  const QString name = QStringLiteral("word-detail-sheet");
  co_await router.pushModal(std::move(spec), kind, name);
  if (controller && !controller->parent()) delete controller.data();
}

QCoro::Task<void> WordDetailSheet::showWordNotebookGuide(Router& router) {
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("在哪里查看单词本？");
  options.message = QStringLiteral("回到主界面，点底部的「背单词」，\n再点右上角的「单词本」，\n就能看到你添加的单词。");
  options.confirmText = QStringLiteral("知道了");
  options.barrierDismissible = false;
  co_await ConfirmationDialogs::showCustomConfirmationDialog(router, std::move(options));
}

QCoro::QmlTask WordDetailSheet::show(const QVariant& detail, const QVariant& source, const QJSValue& options) {
  WordDetailSheetOptions parsed;
  parsed.showNotebookAction = options.property(QStringLiteral("showNotebookAction")).toBool();
  const QJSValue callback = options.property(QStringLiteral("onFavoriteChanged"));
  if (callback.isCallable()) {
    parsed.onFavoriteChanged = [callback](const QString& word, bool isFavorite) mutable {
      callback.call({QJSValue(word), QJSValue(isFavorite)});
    };
  }
  return show(AppRouter::router(), detail.value<WordDetail>(), source.value<WordNotebookSource>(), std::move(parsed));
}

QCoro::QmlTask WordDetailSheet::showWordNotebookGuide() { return showWordNotebookGuide(AppRouter::router()); }

}  // namespace lk
