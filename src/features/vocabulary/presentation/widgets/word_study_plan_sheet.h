#pragma once
// The study plan editor: two linked wheels (new words a day, days to finish)
// over the options buildLearningPlans offers for a word book, a summary line
// and a confirm button. A bottom sheet below 768, a 520-wide dialog from 768
// that a tap outside does not close. Completes with the created or updated
// plan's id; with nothing when closed or refused for lack of membership (the
// membership page then opens).
//
// C++: std::optional<int> id = co_await WordStudyPlanSheet::show(router, book, isEditing);
#include "features/vocabulary/domain/entities/word_book.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"
#include "features/vocabulary/presentation/bloc/word_study_plan_editor_bloc.h"
#include "platform/router/router.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace lk {

// One offered pace.
struct VocabularyLearningPlan {
  int dailyWords = 0;
  int studyDays = 0;
  int minutesPerDay = 0;  // 2 × dailyWords
  QDateTime finishDate;   // the last study day
  bool operator==(const VocabularyLearningPlan&) const = default;
};

class WordStudyPlanSheet {
 public:
  static const QUrl kContent;

  // The options, unique by day count (the smallest daily count wins a shared
  // day count; an edited plan's own pace always stays), by daily count.
  static std::vector<VocabularyLearningPlan> buildLearningPlans(bool isEditing, const WordBook& book,
                                                                const QDateTime& now = QDateTime::currentDateTime());
  // Editing: the plan's own pace, else the first option; creating: the first
  // option of at least 20 words a day, else the last.
  static int initialSelection(const std::vector<VocabularyLearningPlan>& plans, bool isEditing, const WordBook& book);
  // "2025年03月07日"
  static QString finishDateText(const QDateTime& date);

  static QCoro::Task<std::optional<int>> show(Router& router, WordBook book, bool isEditing = false);
  static QCoro::Task<std::optional<int>> show(Router& router, WordBook book, bool isEditing,
                                              std::shared_ptr<WordStudyRepository> repository);
};

// What the sheet's view binds to: the fixed options, the selection, and the
// confirm action (create, or update when editing a plan).
class WordStudyPlanSheetModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by WordStudyPlanSheet::show")
  Q_PROPERTY(QString bookName READ bookName CONSTANT)
  Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
  // { dailyWords, studyDays, minutesPerDay, finishDateText } per option.
  Q_PROPERTY(QVariantList plans READ plans CONSTANT)
  Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
  Q_PROPERTY(lk::WordStudyPlanEditorBloc* bloc READ bloc CONSTANT)

 public:
  WordStudyPlanSheetModel(WordBook book, bool isEditing, WordStudyPlanEditorBloc* bloc, QObject* parent = nullptr);

  QString bookName() const { return book_.name; }
  bool isEditing() const { return isEditing_; }
  QVariantList plans() const;
  int selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(int index);
  WordStudyPlanEditorBloc* bloc() const { return bloc_; }
  const std::vector<VocabularyLearningPlan>& options() const { return plans_; }

  // The days wheel lists the options in reverse: its row for an option index
  // and the option index of its row (the same mapping).
  Q_INVOKABLE int daysRow(int index) const { return int(plans_.size()) - 1 - index; }
  Q_INVOKABLE void submit();

 Q_SIGNALS:
  void selectedIndexChanged();

 private:
  WordBook book_;
  bool isEditing_ = false;
  std::vector<VocabularyLearningPlan> plans_;
  int selectedIndex_ = 0;
  QPointer<WordStudyPlanEditorBloc> bloc_;
};

}  // namespace lk
