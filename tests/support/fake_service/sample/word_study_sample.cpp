#include "tests/support/fake_service/sample/word_study_sample.h"

#include "tests/support/fake_service/sample/sample_cover.h"

#include <QDate>
#include <QSize>

#include <algorithm>

namespace lk::test {

namespace {

using Json = WordStudySample::Json;

std::string wordSampleText(const QString& text) { return text.toStdString(); }

std::vector<WordStudySample::Word> parseWordTable() {
  static const char* const kRows[] = {
#include "tests/support/fake_service/sample/word_study_words.inc"
  };
  std::vector<WordStudySample::Word> words;
  for (const char* row : kRows) {
    const QStringList f = QString::fromUtf8(row).split(QLatin1Char('|'));
    WordStudySample::Word w;
    w.word = f[0];
    w.phonetic = f[1];
    w.letterGroups = f[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    w.sounds = f[3].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    w.chinese = f[4];
    w.sample = f[5];
    w.sampleChinese = f[6];
    w.tenses = f[7].split(QLatin1Char(','), Qt::SkipEmptyParts);
    words.push_back(std::move(w));
  }
  return words;
}

bool isVowelGroup(const QString& group) {
  for (const QChar c : group)
    if (QStringLiteral("aeiouy").contains(c)) return true;
  return false;
}

int statusOf(int learned, int total) { return total > 0 && learned >= total ? 2 : 1; }

}  // namespace

namespace {
bool gWordPracticeSample = false;
}  // namespace

void WordStudySample::setPracticeSample(bool on) { gWordPracticeSample = on; }
bool WordStudySample::practiceSample() { return gWordPracticeSample; }

const std::vector<WordStudySample::Word>& WordStudySample::wordList() {
  static const std::vector<Word> kWords = parseWordTable();
  return kWords;
}

QString WordStudySample::today() { return QDate::currentDate().toString(Qt::ISODate); }

WordStudySample::WordStudySample() {
  QStringList all;
  for (const Word& w : wordList()) all << w.word;
  const auto slice = [&all](int from, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << all[(from + i) % all.size()];
    return out;
  };
  const QStringList phonicsTitles{QStringLiteral("Phonics 入门"), QStringLiteral("Phonics 进阶"),
                                  QStringLiteral("Phonics 挑战")};
  for (int i = 0; i < 3; ++i)
    books_.push_back({1001 + i, phonicsTitles[i], 1, QStringLiteral("自然拼读"), slice(i * 20, 20)});
  QStringList coreWords = all;
  if (gWordPracticeSample) coreWords << QStringLiteral("Moon") << QStringLiteral("zorb");
  books_.push_back({2101, QStringLiteral("三年级核心词汇"), 21, QStringLiteral("三年级"), coreWords});
  for (int i = 1; i < 45; ++i)
    books_.push_back({2101 + i, QStringLiteral("三年级 第%1单元").arg(i), 21, QStringLiteral("三年级"),
                      slice(i * 7, 12 + i % 13)});

  // About a dozen new words a day, and the last day's ten to review.
  Plan inProgress{101, 2101, 12, 6, {}, 2, QStringLiteral("2024-05-07")};
  inProgress.learnedGroups = {{QStringLiteral("2024-05-06"), slice(0, 10)},
                              {QStringLiteral("2024-05-07"), slice(10, 10)}};
  plans_[101] = inProgress;
  Plan completed{102, 1001, 10, 2, {}, 2, QStringLiteral("2024-04-02")};
  completed.learnedGroups = {{QStringLiteral("2024-04-01"), slice(0, 10)},
                             {QStringLiteral("2024-04-02"), slice(10, 10)}};
  plans_[102] = completed;

  notebook_ = {QStringLiteral("apple"), QStringLiteral("cat"), QStringLiteral("sun")};
}

const WordStudySample::Word* WordStudySample::findWord(const QString& word) const {
  for (const Word& w : wordList())
    if (w.word == word) return &w;
  return nullptr;
}

const WordStudySample::Book* WordStudySample::findBook(int id) const {
  for (const Book& b : books_)
    if (b.id == id) return &b;
  return nullptr;
}

const WordStudySample::Plan* WordStudySample::findPlan(int planId) const {
  const auto it = plans_.find(planId);
  return it == plans_.end() ? nullptr : &it->second;
}

QStringList WordStudySample::learnedWords(const Plan& plan) const {
  QStringList out;
  for (const auto& [date, words] : plan.learnedGroups) out << words;
  return out;
}

Json WordStudySample::planJson(const Plan& plan, const QString& assetBase) const {
  const Book* book = findBook(plan.wordBookId);
  const int total = book ? int(book->words.size()) : 0;
  const int learned = int(learnedWords(plan).size());
  return {{"planId", plan.planId},
          {"wordBookId", plan.wordBookId},
          {"wordBookTitle", wordSampleText(book ? book->title : QString())},
          {"totalWordsCount", total},
          {"learnedWordsCount", learned},
          {"studiedDays", plan.studiedDays},
          {"totalStudyDays", plan.totalStudyDays},
          {"dailyNewWords", plan.dailyNewWords},
          {"status", statusOf(learned, total)},
          {"lastStudyDate", wordSampleText(plan.lastStudyDate)},
          {"snapshotUrl", wordSampleText(assetBase + QStringLiteral("/sample/word-covers/%1.png").arg(plan.wordBookId))}};
}

Json WordStudySample::planList(const QString& assetBase) const {
  Json plans = Json::array();
  for (const auto& [id, plan] : plans_) plans.push_back(planJson(plan, assetBase));
  return {{"plans", plans}};
}

Json WordStudySample::categories() const {
  const auto count = [this](int categoryId) {
    return int(std::count_if(books_.begin(), books_.end(), [categoryId](const Book& b) { return b.categoryId == categoryId; }));
  };
  Json sub{{"categoryId", 21}, {"categoryName", "三年级"}, {"bookCount", count(21)}, {"children", Json::array()}};
  return {{"categories",
           Json::array({Json{{"categoryId", 1}, {"categoryName", "自然拼读"}, {"bookCount", count(1)}, {"children", nullptr}},
                        Json{{"categoryId", 2}, {"categoryName", "小学同步"}, {"bookCount", count(21)},
                             {"children", Json::array({sub})}}})}};
}

std::optional<Json> WordStudySample::books(int categoryId, int pageNo, int pageSize, const QString& assetBase) const {
  if (categoryId != 1 && categoryId != 2 && categoryId != 21) return std::nullopt;
  std::vector<const Book*> matching;
  for (const Book& b : books_)
    if (b.categoryId == categoryId || (categoryId == 2 && b.categoryId == 21)) matching.push_back(&b);
  return bookPage(matching, pageNo, pageSize, assetBase);
}

Json WordStudySample::searchBooks(const QString& keyword, int pageNo, int pageSize, const QString& assetBase) const {
  std::vector<const Book*> matching;
  for (const Book& b : books_)
    if (b.title.contains(keyword.trimmed(), Qt::CaseInsensitive)) matching.push_back(&b);
  return bookPage(matching, pageNo, pageSize, assetBase);
}

Json WordStudySample::bookPage(const std::vector<const Book*>& matching, int pageNo, int pageSize,
                               const QString& assetBase) const {
  pageNo = std::max(pageNo, 1);
  pageSize = std::clamp(pageSize, 1, 100);
  Json items = Json::array();
  for (int i = (pageNo - 1) * pageSize; i < std::min<int>(int(matching.size()), pageNo * pageSize); ++i) {
    const Book& b = *matching[std::size_t(i)];
    std::optional<int> planId;
    for (const auto& [id, plan] : plans_)
      if (plan.wordBookId == b.id) planId = id;
    Json book{{"wordBookId", b.id},
              {"title", wordSampleText(b.title)},
              {"wordsCount", int(b.words.size())},
              {"snapshotUrl", wordSampleText(assetBase + QStringLiteral("/sample/word-covers/%1.png").arg(b.id))},
              {"categoryName", wordSampleText(b.categoryName)},
              {"hasJoinedPlan", planId.has_value()}};
    if (planId) book["planId"] = *planId;
    items.push_back(book);
  }
  return Json{{"total", int(matching.size())}, {"pageNo", pageNo}, {"pageSize", pageSize}, {"books", items}};
}

std::optional<Json> WordStudySample::createPlan(int wordBookId, int dailyNewWords, int totalStudyDays) {
  const Book* book = findBook(wordBookId);
  if (!book || dailyNewWords <= 0 || totalStudyDays <= 0) return std::nullopt;
  for (const auto& [id, plan] : plans_)
    if (plan.wordBookId == wordBookId) return updatePlan(id, dailyNewWords, totalStudyDays);
  Plan plan{nextPlanId_++, wordBookId, dailyNewWords, totalStudyDays, {}, 0, {}};
  plans_[plan.planId] = plan;
  return Json{{"planId", plan.planId},
              {"wordBookTitle", wordSampleText(book->title)},
              {"totalWordsCount", int(book->words.size())},
              {"dailyNewWords", dailyNewWords},
              {"totalStudyDays", totalStudyDays}};
}

std::optional<Json> WordStudySample::updatePlan(int planId, int dailyNewWords, int totalStudyDays) {
  const auto it = plans_.find(planId);
  if (it == plans_.end() || dailyNewWords <= 0 || totalStudyDays <= 0) return std::nullopt;
  it->second.dailyNewWords = dailyNewWords;
  it->second.totalStudyDays = totalStudyDays;
  const Book* book = findBook(it->second.wordBookId);
  return Json{{"planId", planId},
              {"wordBookTitle", wordSampleText(book ? book->title : QString())},
              {"totalWordsCount", book ? int(book->words.size()) : 0},
              {"dailyNewWords", dailyNewWords},
              {"totalStudyDays", totalStudyDays}};
}

bool WordStudySample::deletePlan(int planId) { return plans_.erase(planId) > 0; }

Json WordStudySample::wordJson(const Word& w, const QString& assetBase) const {
  const int index = int(&w - wordList().data());
  Json sounds = Json::array();
  Json groups = Json::array();
  for (int i = 0; i < w.letterGroups.size(); ++i) {
    const QString& group = w.letterGroups[i];
    const bool vowel = isVowelGroup(group);
    // Colours as the service writes them: with and without "#", six and eight digits.
    const char* color = vowel ? "#F25C54" : (i % 2 ? "FF3A86FF" : "3A86FF");
    groups.push_back({{"letterWord", wordSampleText(group)}, {"groupType", vowel ? "vowel" : "consonant"}, {"color", color}});
  }
  for (int i = 0; i < w.sounds.size(); ++i) {
    // Sounds come between slashes, the stressed vowel of a longer word with a digit.
    QString element = QStringLiteral("/") + w.sounds[i];
    if (w.sounds.size() > 4 && i == 1) element += QLatin1Char('1');
    element += QLatin1Char('/');
    sounds.push_back({{"phoneticElement", wordSampleText(element)},
                      {"elementMapping", wordSampleText(i < w.letterGroups.size() ? w.letterGroups[i] : QString())},
                      {"audioUrl", wordSampleText(assetBase + QStringLiteral("/sample/phonics/%1.mp3").arg(index * 10 + i))}});
  }
  Json tenses = Json::array();
  for (const QString& t : w.tenses) tenses.push_back(wordSampleText(t));
  const bool silent = gWordPracticeSample && w.word == QLatin1String("bee");
  const bool oneLineOnly = gWordPracticeSample && w.word == QLatin1String("kite");
  return {{"wordInfoId", 880000000000LL + index},  // beyond 32 bits, as the service's ids are
          {"word", wordSampleText(w.word)},
          {"phonetic", wordSampleText(w.phonetic)},
          {"chinese", oneLineOnly ? std::string() : wordSampleText(w.chinese)},
          {"oneLineChinese", wordSampleText(w.chinese.section(QLatin1Char('\n'), 0, 0))},
          {"audio", silent ? std::string()
                           : wordSampleText(assetBase + QStringLiteral("/sample/word-audio/%1.wav").arg(w.word))},
          {"sample", wordSampleText(w.sample)},
          {"sampleChinese", wordSampleText(w.sampleChinese)},
          {"sampleAudio", wordSampleText(assetBase + QStringLiteral("/sample/sentence-audio/%1.wav").arg(w.word))},
          {"tenses", tenses.dump()},
          {"photoUrl", wordSampleText(assetBase + QStringLiteral("/sample/word-pictures/%1.png").arg(w.word))},
          {"phonicWords", sounds.dump()},
          // The service sends one list as text and may send the other as an array.
          {"phonicsWords", groups}};
}

Json WordStudySample::dailyList(const Plan& plan, const QStringList& words, const QString& assetBase) const {
  Json items = Json::array();
  for (const QString& word : words)
    if (const Word* w = findWord(word)) items.push_back(wordJson(*w, assetBase));
  return {{"planId", plan.planId}, {"date", wordSampleText(today())}, {"words", items}};
}

std::optional<Json> WordStudySample::newWords(int planId, const QString& assetBase) const {
  const Plan* plan = findPlan(planId);
  if (!plan) return std::nullopt;
  const Book* book = findBook(plan->wordBookId);
  const QStringList learned = learnedWords(*plan);
  QStringList fresh;
  for (const QString& word : book ? book->words : QStringList())
    if (!learned.contains(word) && fresh.size() < plan->dailyNewWords) fresh << word;
  return dailyList(*plan, fresh, assetBase);
}

std::optional<Json> WordStudySample::reviewWords(int planId, const QString& assetBase) const {
  const Plan* plan = findPlan(planId);
  if (!plan) return std::nullopt;
  const QStringList due = plan->learnedGroups.empty() ? QStringList() : plan->learnedGroups.back().second;
  return dailyList(*plan, due, assetBase);
}

std::optional<Json> WordStudySample::completeDay(int planId, int studyType, const QStringList& words) {
  const auto it = plans_.find(planId);
  if (it == plans_.end()) return std::nullopt;
  Plan& plan = it->second;
  const Book* book = findBook(plan.wordBookId);
  const QString date = today();
  if (plan.lastStudyDate != date) {
    ++plan.studiedDays;
    plan.lastStudyDate = date;
  }
  if (studyType == 1) {
    const QStringList learned = learnedWords(plan);
    if (plan.learnedGroups.empty() || plan.learnedGroups.back().first != date) plan.learnedGroups.push_back({date, {}});
    for (const QString& word : words)
      if (book && book->words.contains(word) && !learned.contains(word)) plan.learnedGroups.back().second << word;
  }
  return Json{{"planId", planId},
              {"updatedLearnedCount", int(learnedWords(plan).size())},
              {"updatedStudiedDays", plan.studiedDays}};
}

std::optional<Json> WordStudySample::planWords(int planId) const {
  const Plan* plan = findPlan(planId);
  if (!plan) return std::nullopt;
  const Book* book = findBook(plan->wordBookId);
  const QStringList learned = learnedWords(*plan);
  Json all = Json::array();
  Json unlearned = Json::array();
  for (const QString& word : book ? book->words : QStringList()) {
    all.push_back(wordSampleText(word));
    if (!learned.contains(word)) unlearned.push_back(wordSampleText(word));
  }
  Json groups = Json::array();
  for (const auto& [date, words] : plan->learnedGroups) {
    Json list = Json::array();
    for (const QString& w : words) list.push_back(wordSampleText(w));
    groups.push_back({{"studyDate", wordSampleText(date)}, {"words", list}});
  }
  return Json{{"planId", planId},
              {"wordBookId", plan->wordBookId},
              {"allWords", all},
              {"unlearnedWords", unlearned},
              {"learnedGroups", groups}};
}

Json WordStudySample::details(const QStringList& words, const QString& assetBase) const {
  Json out = Json::array();
  for (const QString& word : words) {
    const Word* w = findWord(word);
    // The practice sample answers a word in another case under its own spelling.
    if (!w && gWordPracticeSample) w = findWord(word.trimmed().toLower());
    if (w) out.push_back(wordJson(*w, assetBase));
  }
  return out;
}

Json WordStudySample::notebook() const {
  Json words = Json::array();
  for (const QString& w : notebook_) words.push_back(wordSampleText(w));
  return {{"type", "favorite"}, {"total", int(notebook_.size())}, {"words", words}};
}

void WordStudySample::addToNotebook(const QString& word) {
  if (!notebook_.contains(word)) notebook_.prepend(word);
}

void WordStudySample::removeFromNotebook(const QStringList& words) {
  for (const QString& w : words) notebook_.removeAll(w);
}

std::optional<QByteArray> WordStudySample::picture(const QString& name) const {
  const Word* w = findWord(name);
  if (!w) return std::nullopt;
  return SampleCover::png(QStringLiteral("word_") + name, w->word, QSize(480, 400));
}

std::optional<QByteArray> WordStudySample::cover(const QString& name) const {
  bool ok = false;
  const Book* book = findBook(name.toInt(&ok));
  if (!ok || !book) return std::nullopt;
  return SampleCover::png(QStringLiteral("wordbook_") + name, book->title, QSize(360, 300));
}

std::optional<QString> WordStudySample::speechText(const QString& kind, const QString& name) const {
  if (kind == QStringLiteral("phonics")) {
    bool ok = false;
    const int n = name.toInt(&ok);
    if (!ok || n < 0 || std::size_t(n / 10) >= wordList().size()) return std::nullopt;
    const Word& w = wordList()[std::size_t(n / 10)];
    if (n % 10 >= w.letterGroups.size()) return std::nullopt;
    return w.letterGroups[n % 10];
  }
  const Word* w = findWord(name);
  if (!w) return std::nullopt;
  return kind == QStringLiteral("sentence-audio") ? w->sample : w->word;
}

}  // namespace lk::test
