#pragma once
// The states of the word selection page's controller. Only the loaded state
// carries data; its one-shot effects are revision counters beside their
// payloads (preview, dictation settings question, navigation, membership),
// which only ever rise.
#include "features/vocabulary/domain/entities/dictation_settings.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"
#include "features/vocabulary/domain/entities/plan_word_list.h"
#include "features/vocabulary/domain/entities/word_book.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace lk {

// Word source ids: "notebook", "plan:<planId>", or "" for none at all.
namespace WordSelectionSourceId {
inline const QString notebook = QStringLiteral("notebook");
QString plan(int planId);
// The plan id of a "plan:<id>" source, else none.
std::optional<int> planId(const QString& sourceId);
}  // namespace WordSelectionSourceId

// "unlearned", "learned", "all".
QString planWordCategoryId(PlanWordCategory category);
std::optional<PlanWordCategory> planWordCategoryFromId(const QString& id);

struct FreePracticeWordSelectionInitialState {
  bool operator==(const FreePracticeWordSelectionInitialState&) const = default;
};
struct FreePracticeWordSelectionLoadingState {
  bool operator==(const FreePracticeWordSelectionLoadingState&) const = default;
};
struct FreePracticeWordSelectionEmptyState {
  bool operator==(const FreePracticeWordSelectionEmptyState&) const = default;
};
struct FreePracticeWordSelectionErrorState {
  QString message;
  // "not_found", "server_error", "timeout", "network_error" or "unknown".
  QString errorCode;
  bool operator==(const FreePracticeWordSelectionErrorState&) const = default;
};

struct FreePracticeWordSelectionLoadedState {
  std::vector<WordBook> plans;  // only plans with a plan id, in the service's order
  QStringList notebookWords;
  QString selectedSourceId;
  std::optional<int> activeWordBookId;
  PlanWordCategory selectedCategory = PlanWordCategory::unlearned;
  std::map<int, PlanWordList> planWordLists;  // by plan id; never evicted
  bool isLoadingWordSource = false;
  std::optional<QString> sourceError;
  WordDetailMap wordDetails;  // by word as asked or fetched, in insertion order
  QSet<QString> resolvedDetailWords;  // normalised words whose lookup ended
  QStringList selectedWords;  // as the page listed them, first picked first
  QSet<QString> collapsedGroupIds;
  std::optional<QString> actionError;
  std::optional<QString> pendingPreviewWord;
  std::optional<WordDetail> previewDetail;
  int previewRevision = 0;
  bool isPreparingSession = false;
  bool needsInitialDictationSettings = false;
  int dictationSettingsRevision = 0;
  std::optional<DictationSettings> dictationSettings;
  std::optional<DictationSettings> pendingDictationSettings;
  std::optional<FreePracticeSessionParams> preparedSession;
  int navigationRevision = 0;
  int membershipRevision = 0;
  std::optional<QString> preparationError;

  bool operator==(const FreePracticeWordSelectionLoadedState&) const = default;
};

using FreePracticeWordSelectionState =
    std::variant<FreePracticeWordSelectionInitialState, FreePracticeWordSelectionLoadingState,
                 FreePracticeWordSelectionEmptyState, FreePracticeWordSelectionErrorState,
                 FreePracticeWordSelectionLoadedState>;

// Sets or replaces the entry under `word` (insertion order kept).
void putWordDetail(WordDetailMap& details, const QString& word, const WordDetail& detail);
// The first entry whose key, or whose detail's word, normalised, equals the
// normalised word; null when none.
const WordDetail* findPracticeWordDetail(const WordDetailMap& details, const QString& word);
// The words the page lists now: the notebook, or the selected plan's list in
// the selected category (empty while not loaded).
QStringList currentSelectionWords(const FreePracticeWordSelectionLoadedState& state);

}  // namespace lk
