#pragma once
// The word-study world of the fake service: a two-level category tree (a
// category without children; a category whose sub-category holds 45 books),
// books with drawn covers (searchable by title), about 60 words with full details (coloured phonics,
// a drawn picture, word, sentence and phonics audio), two plans (one
// completed) that create, update, delete and complete change, daily new and
// review words, and a notebook that add and remove change. Each FakeService
// has its own world.
//
// Sample ids other code may rely on:
//   categories 1 (自然拼读, no children, books 1001..1003), 2 (小学同步) with
//   sub-category 21 (三年级, books 2101..2145);
//   plans 101 (book 2101, in progress) and 102 (book 1001, completed);
//   words: wordList(); the notebook starts with "apple", "cat", "sun".
//
// Assets live under the base path: /sample/word-covers/<book>.png,
// /sample/word-pictures/<word>.png, /sample/word-audio/<word>.wav,
// /sample/sentence-audio/<word>.wav and /sample/phonics/<n>.mp3 (a WAV behind
// an ".mp3" name, as the real service serves phonics clips).
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <vector>

namespace lk::test {

class WordStudySample {
 public:
  using Json = nlohmann::ordered_json;

  struct Word {
    QString word;
    QString phonetic;
    QStringList letterGroups;
    QStringList sounds;
    QString chinese;
    QString sample;
    QString sampleChinese;
    QStringList tenses;
  };

  struct Book {
    int id = 0;
    QString title;
    int categoryId = 0;
    QString categoryName;
    QStringList words;
  };

  struct Plan {
    int planId = 0;
    int wordBookId = 0;
    int dailyNewWords = 0;
    int totalStudyDays = 0;
    // Learned words by study date ("2024-05-01"), in order.
    std::vector<std::pair<QString, QStringList>> learnedGroups;
    int studiedDays = 0;
    QString lastStudyDate;
  };

  WordStudySample();

  // The sample program's practice words (off in tests): plan 101's book also
  // lists "Moon" (the service answers its detail as "moon") and "zorb" (no
  // detail at all); "bee" has no pronunciation and "kite" only a one-line meaning.
  static void setPracticeSample(bool on);
  static bool practiceSample();

  static const std::vector<Word>& wordList();
  const Word* findWord(const QString& word) const;
  const Book* findBook(int id) const;
  const Plan* findPlan(int planId) const;

  // The `result` objects of the endpoints; assetBase makes addresses absolute.
  Json planList(const QString& assetBase) const;
  Json categories() const;
  // none: unknown category
  std::optional<Json> books(int categoryId, int pageNo, int pageSize, const QString& assetBase) const;
  // Books whose title holds the keyword in any letter case, paged like books().
  Json searchBooks(const QString& keyword, int pageNo, int pageSize, const QString& assetBase) const;
  std::optional<Json> createPlan(int wordBookId, int dailyNewWords, int totalStudyDays);
  std::optional<Json> updatePlan(int planId, int dailyNewWords, int totalStudyDays);
  bool deletePlan(int planId);
  std::optional<Json> newWords(int planId, const QString& assetBase) const;
  std::optional<Json> reviewWords(int planId, const QString& assetBase) const;
  // Marks new words learned today; none: unknown plan.
  std::optional<Json> completeDay(int planId, int studyType, const QStringList& words);
  std::optional<Json> planWords(int planId) const;
  Json details(const QStringList& words, const QString& assetBase) const;
  Json wordJson(const Word& word, const QString& assetBase) const;

  Json notebook() const;
  QStringList notebookWords() const { return notebook_; }
  void addToNotebook(const QString& word);
  void removeFromNotebook(const QStringList& words);
  bool inNotebook(const QString& word) const { return notebook_.contains(word); }

  // Picture of a word, cover of a book (PNG), or nothing.
  std::optional<QByteArray> picture(const QString& name) const;
  std::optional<QByteArray> cover(const QString& name) const;
  // What the clip of a word ("word-audio"), a sentence ("sentence-audio") or
  // a phonics sound ("phonics", its index) says; nothing for an unknown name.
  std::optional<QString> speechText(const QString& kind, const QString& name) const;

  // Today as the service writes it.
  static QString today();

 private:
  QStringList learnedWords(const Plan& plan) const;
  Json planJson(const Plan& plan, const QString& assetBase) const;
  Json bookPage(const std::vector<const Book*>& matching, int pageNo, int pageSize, const QString& assetBase) const;
  Json dailyList(const Plan& plan, const QStringList& words, const QString& assetBase) const;

  std::vector<Book> books_;
  std::map<int, Plan> plans_;
  int nextPlanId_ = 103;
  QStringList notebook_;
};

}  // namespace lk::test
