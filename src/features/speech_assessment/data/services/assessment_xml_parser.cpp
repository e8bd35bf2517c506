#include "features/speech_assessment/data/services/assessment_xml_parser.h"

#include "core/utils/number_text.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lk {

namespace assessment_xml {

// The elements of a document in document order; `end` is the position after
// the element's last descendant, so its descendants are (index, end).
struct Element {
  QString name;
  QXmlStreamAttributes attributes;
  std::size_t end = 0;

  std::optional<QString> attribute(const char* key) const {
    const QLatin1String name(key);
    if (!attributes.hasAttribute(name)) return std::nullopt;
    return attributes.value(name).toString();
  }
};

// A type declaration is refused as soon as it is read, before any entity it
// declares is used: such entities multiply a small document into gigabytes.
// The predefined ones and character references only shorten the text; the
// decoded values and text count against the size cap all the same.
std::optional<std::vector<Element>> readElements(const QString& text) {
  std::vector<Element> elements;
  std::vector<std::size_t> open;
  qsizetype decodedChars = 0;
  QXmlStreamReader reader(text);
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) return std::nullopt;
    if (token == QXmlStreamReader::StartElement) {
      if (elements.size() >= AssessmentXmlParser::kMaxElements) return std::nullopt;
      Element element{reader.name().toString(), reader.attributes(), 0};
      for (const QXmlStreamAttribute& attribute : element.attributes) decodedChars += attribute.value().size();
      if (decodedChars > AssessmentXmlParser::kMaxDocumentChars) return std::nullopt;
      open.push_back(elements.size());
      elements.push_back(std::move(element));
    } else if (token == QXmlStreamReader::Characters) {
      decodedChars += reader.text().size();
      if (decodedChars > AssessmentXmlParser::kMaxDocumentChars) return std::nullopt;
    } else if (token == QXmlStreamReader::EndElement) {
      if (open.empty()) return std::nullopt;
      elements[open.back()].end = elements.size();
      open.pop_back();
    }
  }
  if (reader.hasError() || !open.empty() || elements.empty()) return std::nullopt;
  return elements;
}

// A document escaped as a whole ("&lt;xml ...&gt;"), unescaped once, left to
// right, so each entity is decoded exactly one time.
QString unescapeWholeDocument(const QString& text) {
  static const QRegularExpression kEntity(QStringLiteral("&(apos|quot|amp|lt|gt);"));
  QString out;
  out.reserve(text.size());
  qsizetype last = 0;
  auto it = kEntity.globalMatch(text);
  while (it.hasNext()) {
    const auto match = it.next();
    out += QStringView(text).mid(last, match.capturedStart() - last);
    const QStringView entity = match.capturedView(1);
    if (entity == u"apos") out += u'\'';
    else if (entity == u"quot") out += u'"';
    else if (entity == u"amp") out += u'&';
    else if (entity == u"lt") out += u'<';
    else out += u'>';
    last = match.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

std::optional<double> score(const Element& element, const char* key) {
  const auto text = element.attribute(key);
  if (!text) return std::nullopt;
  const auto value = realFromText(*text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<PhonemeAssessment> phonemeOf(const Element& phone) {
  const QString symbol = phone.attribute("content").value_or(QString());
  if (symbol.isEmpty()) return std::nullopt;
  const auto dpMessage = phone.attribute("dp_message");
  PhonemeAssessment phoneme;
  phoneme.symbol = QLatin1Char('/') + symbol + QLatin1Char('/');
  phoneme.score = AssessmentXmlParser::gwppToScore(score(phone, "gwpp"), dpMessage);
  phoneme.label = AssessmentXmlParser::judgment(phoneme.score, dpMessage);
  return phoneme;
}

// The words under the assessment node (its descendants are (node, end)), in
// one walk with a stack of the open elements. A syllable belongs to the
// innermost word around it and a phone to the word of the innermost syllable
// around it, so nested elements are read once however deep they go.
std::vector<WordAssessment> readWords(const std::vector<Element>& elements, std::size_t node,
                                      AssessmentDifficulty difficulty) {
  constexpr std::size_t kNone = std::size_t(-1);
  struct Word {
    WordAssessment out;
    QString syllables;
    bool anySyllable = false;
  };
  struct Open {
    std::size_t end;
    std::size_t word;      // the innermost word around, kNone outside any
    std::size_t syllWord;  // the word of the innermost syllable around, kNone outside any
  };
  static const QRegularExpression kWhitespace(QStringLiteral("\\s+"));
  std::vector<Word> words;
  std::vector<Open> open;
  for (std::size_t i = node + 1; i < elements[node].end; ++i) {
    while (!open.empty() && open.back().end <= i) open.pop_back();
    const Element& element = elements[i];
    Open here = open.empty() ? Open{0, kNone, kNone} : open.back();
    here.end = element.end;
    if (element.name == QLatin1String("word")) {
      Word word;
      word.out.content = element.attribute("content").value_or(QString());
      word.out.score = assessment_difficulty::score(difficulty, score(element, "total_score").value_or(0));
      words.push_back(std::move(word));
      here.word = words.size() - 1;
    } else if (element.name == QLatin1String("syll")) {
      here.syllWord = here.word;
      if (here.word != kNone) {
        QString text = element.attribute("content").value_or(QString());
        if (!text.isEmpty()) {
          words[here.word].anySyllable = true;
          words[here.word].syllables += text.remove(kWhitespace);
        }
      }
    } else if (element.name == QLatin1String("phone") && here.syllWord != kNone) {
      if (auto phoneme = phonemeOf(element)) words[here.syllWord].out.phonemes.push_back(std::move(*phoneme));
    }
    if (element.end > i + 1) open.push_back(here);  // only elements with descendants stay open
  }
  std::vector<WordAssessment> out;
  for (Word& word : words) {
    if (word.out.content.isEmpty()) continue;
    if (word.anySyllable) word.out.syllableText = QLatin1Char('/') + word.syllables + QLatin1Char('/');
    out.push_back(std::move(word.out));
  }
  return out;
}

}  // namespace assessment_xml

std::optional<double> AssessmentXmlParser::gwppToScore(std::optional<double> gwpp,
                                                       const std::optional<QString>& dpMessage) {
  if (!gwpp || dpMessage == QStringLiteral("16")) return std::nullopt;
  const double g = *gwpp > 0 ? 0 : *gwpp;
  if (g < -18) return 0.0;
  double d = 100 * std::exp(0.22 * g);
  if (d > 95) d = 95 + (d - 95) * 0.4;
  return std::clamp(roundToOneDecimal(d), 0.0, 99.5);
}

std::optional<QString> AssessmentXmlParser::judgment(std::optional<double> score,
                                                     const std::optional<QString>& dpMessage) {
  if (dpMessage == QStringLiteral("16")) return QStringLiteral("未发音");
  if (!score) return std::nullopt;
  if (*score >= 80) return QStringLiteral("很完美");
  if (*score >= 60) return QStringLiteral("不错");
  return QStringLiteral("需改进");
}

std::shared_ptr<const AssessmentDetail> AssessmentXmlParser::parse(const QString& xml, AssessmentDifficulty difficulty,
                                                                   bool requireAcceptedScore) {
  using namespace assessment_xml;
  try {
    if (xml.size() > kMaxDocumentChars) return nullptr;
    const bool escaped = QStringView(xml).trimmed().startsWith(QLatin1String("&lt;"));
    const auto elements = readElements(escaped ? unescapeWholeDocument(xml) : xml);
    if (!elements) return nullptr;

    std::vector<std::size_t> candidates;
    for (const char* kind : {"read_word", "read_chapter", "read_sentence"}) {
      for (std::size_t i = 0; i < elements->size(); ++i)
        if ((*elements)[i].name == QLatin1String(kind)) candidates.push_back(i);
    }
    if (candidates.empty()) return nullptr;
    const auto scored = std::find_if(candidates.begin(), candidates.end(),
                                     [&](std::size_t i) { return (*elements)[i].attribute("total_score").has_value(); });
    const std::optional<std::size_t> node = scored != candidates.end() ? *scored : candidates.front();
    const Element& assessment = (*elements)[*node];

    const auto total = score(assessment, "total_score");
    if (requireAcceptedScore) {
      const QString rejected = assessment.attribute("is_rejected").value_or(QString()).trimmed().toLower();
      if (!total || rejected == QLatin1String("true") || rejected == QLatin1String("1") || *total < 0 ||
          *total > 100)
        return nullptr;
    }

    auto detail = std::make_shared<AssessmentDetail>();
    const auto mapped = [difficulty](std::optional<double> v) -> std::optional<double> {
      if (!v) return std::nullopt;
      return assessment_difficulty::score(difficulty, *v);
    };
    detail->totalScore = assessment_difficulty::score(difficulty, total.value_or(0));
    detail->accuracyScore = mapped(score(assessment, "accuracy_score"));
    detail->fluencyScore = mapped(score(assessment, "fluency_score"));
    detail->integrityScore = mapped(score(assessment, "integrity_score"));
    detail->words = readWords(*elements, *node, difficulty);
    if (const auto content = assessment.attribute("content")) {
      detail->content = *content;
    } else {
      QStringList words;
      for (const auto& word : detail->words) words << word.content;
      detail->content = words.join(QLatin1Char(' '));
    }
    return detail;
  } catch (...) {
    return nullptr;
  }
}

std::shared_ptr<const AssessmentDetail> AssessmentXmlParser::parseFromPayload(const Json& message) {
  try {
    if (!message.is_object()) return nullptr;
    const auto data = message.find("data");
    if (data == message.end() || !data->is_object()) return nullptr;
    const auto inner = data->find("data");
    if (inner == data->end() || !inner->is_string()) return nullptr;
    const QByteArray text = QByteArray::fromStdString(inner->get<std::string>());
    if (text.isEmpty()) return nullptr;
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok) return parse(QString::fromUtf8(text));
    return parse(QString::fromUtf8(decoded.decoded));
  } catch (...) {
    return nullptr;
  }
}

}  // namespace lk
