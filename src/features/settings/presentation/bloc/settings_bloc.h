#pragma once
// The bookshelf layout settings: shows the stored choice and saves a new one,
// one save at a time (choices made while a save runs are dropped).
//
// QML reads `activeLayout`, `selectedLayout` ("classic" or "modern"),
// `isSaving`, `errorMessage` (empty when none) and `saveCount`, which rises
// once per successful save (the page opens its notice then), and sends
// `layoutSelected("classic")`.
#include "features/settings/domain/usecases/save_bookshelf_layout.h"
#include "features/settings/presentation/bloc/settings_event.h"
#include "features/settings/presentation/bloc/settings_ready_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class SettingsBloc : public QObject, public Bloc<SettingsEvent, SettingsReadyState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings route")
  Q_PROPERTY(QString activeLayout READ activeLayoutName CONSTANT)
  Q_PROPERTY(QString selectedLayout READ selectedLayoutName NOTIFY selectedLayoutChanged)
  Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
  Q_PROPERTY(int saveCount READ saveCount NOTIFY saveCountChanged)

 public:
  static constexpr char kSaveFailedMessage[] = "布局保存失败，请重试。";

  SettingsBloc(BookshelfLayout activeLayout, SaveBookshelfLayout saveBookshelfLayout, BookshelfLayout savedLayout,
               QObject* parent = nullptr);

  QString activeLayoutName() const { return bookshelfLayoutName(state().activeLayout); }
  QString selectedLayoutName() const { return bookshelfLayoutName(state().selectedLayout); }
  bool isSaving() const { return state().isSaving; }
  QString errorMessage() const { return state().errorMessage.value_or(QString()); }
  int saveCount() const { return state().saveCount; }

  // SettingsLayoutSelectedEvent with "classic" or "modern".
  Q_INVOKABLE void layoutSelected(const QString& layout);

 signals:
  void selectedLayoutChanged();
  void isSavingChanged();
  void errorMessageChanged();
  void saveCountChanged();

 protected:
  void onStateChanged(const SettingsReadyState& previous, const SettingsReadyState& next) override;

 private:
  QCoro::Task<> onLayoutSelected(const SettingsLayoutSelectedEvent& event, Emitter<SettingsReadyState>& emitter);

  SaveBookshelfLayout saveBookshelfLayout_;
};

}  // namespace lk
