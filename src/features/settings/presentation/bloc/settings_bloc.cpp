#include "features/settings/presentation/bloc/settings_bloc.h"

#include <QDebug>

namespace lk {

SettingsBloc::SettingsBloc(BookshelfLayout activeLayout, SaveBookshelfLayout saveBookshelfLayout,
                           BookshelfLayout savedLayout, QObject* parent)
    : QObject(parent),
      Bloc(SettingsReadyState{activeLayout, savedLayout, false, 0, std::nullopt}),
      saveBookshelfLayout_(std::move(saveBookshelfLayout)) {
  on<SettingsLayoutSelectedEvent>(&SettingsBloc::onLayoutSelected);
}

void SettingsBloc::layoutSelected(const QString& layout) {
  add(SettingsLayoutSelectedEvent{bookshelfLayoutFromStored(layout)});
}

QCoro::Task<> SettingsBloc::onLayoutSelected(const SettingsLayoutSelectedEvent& event,
                                             Emitter<SettingsReadyState>& emitter) {
  const SettingsReadyState start = state();
  if (start.isSaving || event.layout == start.selectedLayout) co_return;
  SettingsReadyState saving = start;
  saving.isSaving = true;
  saving.errorMessage.reset();
  emitter(saving);

  const SaveBookshelfLayout save = saveBookshelfLayout_;
  bool saved = false;
  try {
    co_await save(event.layout);
    saved = true;
  } catch (const std::exception& e) {
    qWarning().noquote() << "bookshelf layout not saved:" << e.what();
  } catch (...) {
    qWarning("bookshelf layout not saved");
  }
  if (emitter.isDone()) co_return;
  SettingsReadyState next = state();
  next.isSaving = false;
  if (saved) {
    next.selectedLayout = event.layout;
    next.saveCount = start.saveCount + 1;
    next.errorMessage.reset();
  } else {
    next.selectedLayout = start.selectedLayout;
    next.errorMessage = QString::fromUtf8(kSaveFailedMessage);
  }
  emitter(next);
}

void SettingsBloc::onStateChanged(const SettingsReadyState& previous, const SettingsReadyState& next) {
  if (previous.selectedLayout != next.selectedLayout) emit selectedLayoutChanged();
  if (previous.isSaving != next.isSaving) emit isSavingChanged();
  if (previous.errorMessage != next.errorMessage) emit errorMessageChanged();
  if (previous.saveCount != next.saveCount) emit saveCountChanged();
}

}  // namespace lk
