#pragma once
// Stand-in of the app-wide vocabulary controller until the vocabulary home is
// built: it takes the shell's refresh and plan-selection events and keeps the
// plan they name.
#include "features/vocabulary/presentation/bloc/vocabulary_event.h"
#include "features/vocabulary/presentation/bloc/vocabulary_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>

namespace lk {

class VocabularyBloc : public QObject, public Bloc<VocabularyEvent, VocabularyState> {
  Q_OBJECT

 public:
  explicit VocabularyBloc(QObject* parent = nullptr);
};

}  // namespace lk
