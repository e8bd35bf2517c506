#include "features/study_plan/presentation/pages/create_plan_page_state.h"

#include "core/network/navigation_service.h"
#include "platform/router/router.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

CreatePlanPageState::CreatePlanPageState(CreatePlanBloc* bloc, QObject* page, std::function<Router*()> router)
    : QObject(page), bloc_(bloc), page_(page), router_(std::move(router)) {
  if (!router_) router_ = [] { return NavigationService::currentContext(); };
  if (bloc_) {
    connect(bloc_, &CreatePlanBloc::viewChanged, this, &CreatePlanPageState::onBlocChanged);
    connect(bloc_, &CreatePlanBloc::created, this, [this](qint64, qint64 days) {
      SnackBarMessenger::instance().show(QStringLiteral("计划创建成功，共%1天").arg(days));
      Router* router = router_();
      if (router && page_) router->popPage(page_, QVariant(true));
    });
  }
}

void CreatePlanPageState::onBlocChanged() {
  if (bloc_ && bloc_->form() && bloc_->form()->errorMessage)
    SnackBarMessenger::instance().show(*bloc_->form()->errorMessage);
  Q_EMIT viewChanged();
}

QString CreatePlanPageState::albumTypeLabel(const QString& resourceType) {
  if (resourceType == QLatin1String("picture_book_album")) return QStringLiteral("绘本专辑");
  if (resourceType == QLatin1String("video_album")) return QStringLiteral("视频专辑");
  if (resourceType == QLatin1String("song_album")) return QStringLiteral("儿歌专辑");
  return resourceType;
}

QString CreatePlanPageState::reviewHintFor(const QString& code) {
  if (code == QLatin1String("c")) return QStringLiteral("第2、5、8天复习");
  if (code == QLatin1String("d")) return QStringLiteral("第2、5、8、16天复习");
  if (code == QLatin1String("e")) return QStringLiteral("第2、5、8、16、31天复习");
  if (code == QLatin1String("f")) return QStringLiteral("第2、3、5、8、16、31天复习");
  return QString();
}

QString CreatePlanPageState::arrangeDescriptionFor(const QString& mode) {
  if (mode == QLatin1String("grouped")) return QStringLiteral("同一套绘本内按级别顺序排列");
  if (mode == QLatin1String("sequential")) return QStringLiteral("所有绘本按选择顺序排列");
  return QString();
}

QVariantList CreatePlanPageState::reviewOptions() {
  QVariantList options;
  const std::pair<const char*, const char*> table[] = {
      {"不复习", "none"}, {"3次", "c"}, {"4次", "d"}, {"5次", "e"}, {"6次", "f"}};
  for (const auto& [label, code] : table)
    options.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)},
                               {QStringLiteral("code"), QString::fromLatin1(code)}});
  return options;
}

QVariantList CreatePlanPageState::arrangeOptions() {
  return {QVariantMap{{QStringLiteral("label"), QStringLiteral("Grouped")}, {QStringLiteral("code"), QStringLiteral("grouped")}},
          QVariantMap{{QStringLiteral("label"), QStringLiteral("Sequential")},
                      {QStringLiteral("code"), QStringLiteral("sequential")}}};
}

QVariantList CreatePlanPageState::albums() const {
  QVariantList list;
  if (!bloc_ || !bloc_->form()) return list;
  for (const AlbumInfo& album : bloc_->form()->selectedAlbums) {
    QVariantMap card;
    card.insert(QStringLiteral("albumId"), album.albumId);
    card.insert(QStringLiteral("albumName"), album.albumName);
    card.insert(QStringLiteral("coverUrl"), album.coverUrl.value_or(QString()));
    card.insert(QStringLiteral("typeLabel"), albumTypeLabel(album.resourceType));
    list.append(card);
  }
  return list;
}

bool CreatePlanPageState::canAddAlbum() const {
  return bloc_ && bloc_->form() && int(bloc_->form()->selectedAlbums.size()) < kMaxAlbums;
}

void CreatePlanPageState::addAlbum() {
  if (!canAddAlbum() || pickerOpen_) return;
  addAlbumTask();
}

QCoro::Task<> CreatePlanPageState::addAlbumTask() {
  Router* router = router_();
  if (!router) co_return;
  pickerOpen_ = true;
  QPointer<CreatePlanPageState> self(this);
  const QString location = QStringLiteral("/album-select");
  const QVariant chosen = co_await router->push(location);
  if (!self) co_return;
  pickerOpen_ = false;
  if (!page_ || !bloc_ || chosen.metaType() != QMetaType::fromType<AlbumInfo>()) co_return;
  bloc_->addAlbum(chosen.value<AlbumInfo>());
}

}  // namespace lk
