#pragma once
// States of the app-wide vocabulary controller: nothing yet, a load running,
// the user's plans with the selected one, no plan at all, or a failed load
// with no list to show.
#include "features/vocabulary/domain/entities/word_book.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace lk {

struct VocabularyInitialState {
  bool operator==(const VocabularyInitialState&) const = default;
};

struct VocabularyLoadingState {
  bool operator==(const VocabularyLoadingState&) const = default;
};

struct VocabularyLoadedState {
  std::vector<WordBook> wordBooks;  // never empty
  int selectedPlanId = 0;
  bool isRefreshing = false;
  std::optional<int> deletingPlanId;
  // A refresh or deletion that failed over the shown list; shown once.
  std::optional<QString> actionError;

  // The book whose plan is selected, else the first.
  const WordBook& selectedWordBook() const;
  bool operator==(const VocabularyLoadedState&) const = default;
};

struct VocabularyEmptyState {
  bool operator==(const VocabularyEmptyState&) const = default;
};

struct VocabularyErrorState {
  QString message;
  // "not_found", "server_error", "timeout", "network_error" or "unknown"
  QString errorCode = QStringLiteral("unknown");
  bool operator==(const VocabularyErrorState&) const = default;
};

using VocabularyState = std::variant<VocabularyInitialState, VocabularyLoadingState, VocabularyLoadedState,
                                     VocabularyEmptyState, VocabularyErrorState>;

}  // namespace lk
