// Every text element of the app's QML that is bound to anything but a literal states its
// text format. Text, Label, TextEdit and TextArea guess "rich text" from the content by
// default, so a notice, title or word holding markup would be rendered, pictures and all.
// The scan is a small tokenizer (strings, comments, regular expressions) and a brace stack:
// it knows objects, their own bindings, inline components and aliases of a text.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Token {
  enum Kind { Identifier, String, Number, Punct, Newline, Regex } kind;
  QString text;
  int line;
};

bool regexMayStartAfter(const std::vector<Token>& tokens) {
  for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
    if (it->kind == Token::Newline) continue;
    if (it->kind == Token::Identifier)
      return it->text == QLatin1String("return") || it->text == QLatin1String("typeof");
    if (it->kind == Token::Punct)
      return it->text != QLatin1String(")") && it->text != QLatin1String("]") && it->text != QLatin1String("}");
    return false;
  }
  return true;
}

std::vector<Token> tokenize(const QString& source) {
  std::vector<Token> tokens;
  int line = 1;
  const int n = int(source.size());
  int i = 0;
  auto at = [&](int k) { return k < n ? source.at(k) : QChar(); };
  while (i < n) {
    const QChar c = source.at(i);
    if (c == u'\n') {
      tokens.push_back({Token::Newline, {}, line});
      ++line;
      ++i;
    } else if (c.isSpace()) {
      ++i;
    } else if (c == u'/' && at(i + 1) == u'/') {
      while (i < n && source.at(i) != u'\n') ++i;
    } else if (c == u'/' && at(i + 1) == u'*') {
      i += 2;
      while (i < n && !(source.at(i) == u'*' && at(i + 1) == u'/')) {
        if (source.at(i) == u'\n') {
          tokens.push_back({Token::Newline, {}, line});
          ++line;
        }
        ++i;
      }
      i += 2;
    } else if (c == u'"' || c == u'\'' || c == u'`') {
      const int start = i++;
      while (i < n && source.at(i) != c) {
        if (source.at(i) == u'\\')
          ++i;
        else if (source.at(i) == u'\n')
          ++line;
        ++i;
      }
      ++i;
      tokens.push_back({Token::String, source.mid(start, i - start), line});
    } else if (c == u'/' && regexMayStartAfter(tokens)) {
      const int start = i++;
      bool inClass = false;
      while (i < n && source.at(i) != u'\n' && (inClass || source.at(i) != u'/')) {
        if (source.at(i) == u'\\')
          ++i;
        else if (source.at(i) == u'[')
          inClass = true;
        else if (source.at(i) == u']')
          inClass = false;
        ++i;
      }
      ++i;
      while (i < n && source.at(i).isLetter()) ++i;
      tokens.push_back({Token::Regex, source.mid(start, i - start), line});
    } else if (c.isLetter() || c == u'_' || c == u'$') {
      const int start = i;
      while (i < n && (source.at(i).isLetterOrNumber() || source.at(i) == u'_' || source.at(i) == u'$')) ++i;
      tokens.push_back({Token::Identifier, source.mid(start, i - start), line});
    } else if (c.isDigit()) {
      const int start = i;
      while (i < n && (source.at(i).isLetterOrNumber() || source.at(i) == u'.')) ++i;
      tokens.push_back({Token::Number, source.mid(start, i - start), line});
    } else {
      tokens.push_back({Token::Punct, QString(c), line});
      ++i;
    }
  }
  return tokens;
}

bool isTextType(const QString& type) {
  const QString last = type.section(u'.', -1);
  return last == QLatin1String("Text") || last == QLatin1String("Label") || last == QLatin1String("TextEdit") ||
         last == QLatin1String("TextArea");
}

struct QmlObject {
  QString type;
  int line = 0;
  QString id;
  bool componentRoot = false;  // a file's root or an inline component: its text comes from outside
  bool boundText = false;      // a text binding other than string literals
  bool hasFormat = false;
};

// One finding per text object that needs a format and has none: "file:line Type".
QStringList missingFormats(const QString& source, const QString& name) {
  const std::vector<Token> tokens = tokenize(source);
  struct Frame {
    int object;  // index into objects, or -1 for a JS block, parentheses or brackets
    QChar close;
  };
  std::vector<QmlObject> objects;
  std::vector<Frame> frames;
  std::set<QString> aliasedTextIds;
  auto significantBefore = [&](int k) {
    while (k >= 0 && tokens[k].kind == Token::Newline) --k;
    return k;
  };
  auto statementStart = [&](int k) {
    const int p = k - 1;
    return p < 0 || tokens[p].kind == Token::Newline ||
           (tokens[p].kind == Token::Punct && (tokens[p].text == u'{' || tokens[p].text == u';'));
  };
  const int count = int(tokens.size());
  for (int k = 0; k < count; ++k) {
    const Token& t = tokens[k];
    if (t.kind == Token::Punct && (t.text == u'(' || t.text == u'[')) {
      frames.push_back({-1, t.text == u'(' ? u')' : u']'});
      continue;
    }
    if (t.kind == Token::Punct && (t.text == u')' || t.text == u']' || t.text == u'}')) {
      if (!frames.empty()) frames.pop_back();
      continue;
    }
    if (t.kind == Token::Punct && t.text == u'{') {
      // An object is "Type {", "Qualified.Type {" or "Type on property {".
      int p = significantBefore(k - 1);
      QString type;
      if (p >= 2 && tokens[p].kind == Token::Identifier && tokens[p - 1].text == QLatin1String("on")) p -= 2;
      if (p >= 0 && tokens[p].kind == Token::Identifier && tokens[p].text.at(0).isUpper()) {
        type = tokens[p].text;
        while (p >= 2 && tokens[p - 1].text == u'.' && tokens[p - 2].kind == Token::Identifier) {
          p -= 2;
          type.prepend(tokens[p].text + u'.');
        }
      }
      if (type.isEmpty()) {
        frames.push_back({-1, u'}'});
        continue;
      }
      QmlObject object;
      object.type = type;
      object.line = t.line;
      const int before = significantBefore(p - 1);
      const bool inlineComponent =
          before >= 2 && tokens[before].text == u':' && tokens[before - 2].text == QLatin1String("component");
      object.componentRoot = inlineComponent || objects.empty();
      objects.push_back(object);
      frames.push_back({int(objects.size()) - 1, u'}'});
      continue;
    }
    if (frames.empty() || frames.back().object < 0 || t.kind != Token::Identifier) continue;
    // "property alias name: someId.text" hands that text to the users of this object.
    if (t.text == QLatin1String("property") && k + 6 < count && tokens[k + 1].text == QLatin1String("alias") &&
        tokens[k + 3].text == u':' && tokens[k + 5].text == u'.' && tokens[k + 6].text == QLatin1String("text")) {
      aliasedTextIds.insert(tokens[k + 4].text);
      continue;
    }
    if (!statementStart(k)) continue;
    QmlObject& object = objects[frames.back().object];
    if (k + 1 >= count || tokens[k + 1].text != u':') continue;
    if (t.text == QLatin1String("id") && k + 2 < count) {
      object.id = tokens[k + 2].text;
    } else if (t.text == QLatin1String("textFormat")) {
      object.hasFormat = true;
    } else if (t.text == QLatin1String("text")) {
      // Literal: strings joined by "+" up to the end of the line, not continued below.
      bool literal = true;
      bool expectString = true;
      int v = k + 2;
      for (; v < count && tokens[v].kind != Token::Newline && tokens[v].text != u';' && tokens[v].text != u'}'; ++v) {
        const bool ok = expectString ? tokens[v].kind == Token::String : tokens[v].text == u'+';
        if (!ok) {
          literal = false;
          break;
        }
        expectString = !expectString;
      }
      if (expectString) literal = false;  // nothing bound, or a trailing "+": the value goes on below
      const int next = v + 1 < count && tokens[v].kind == Token::Newline ? v + 1 : -1;
      if (literal && next >= 0) {
        int w = next;
        while (w < count && tokens[w].kind == Token::Newline) ++w;
        if (w < count && tokens[w].kind == Token::Punct && QStringLiteral("+?:.&|").contains(tokens[w].text))
          literal = false;
      }
      object.boundText = object.boundText || !literal;
    }
  }
  QStringList findings;
  for (const QmlObject& object : objects) {
    if (!isTextType(object.type) || object.hasFormat) continue;
    if (object.componentRoot || object.boundText || (!object.id.isEmpty() && aliasedTextIds.count(object.id)))
      findings << QStringLiteral("%1:%2 %3").arg(name).arg(object.line).arg(object.type);
  }
  return findings;
}

TEST(QmlTextFormatTest, TheScanFindsTextBoundWithoutAFormat) {
  const struct {
    const char* qml;
    QStringList lines;
  } cases[] = {
      {"Item {\n Text { text: \"固定\" }\n Text { text: \"a\" + \"b\"; color: x }\n}\n", {}},
      {"Item {\n Text { text: model.name }\n Label {\n  text: title\n }\n}\n", {"f:2 Text", "f:3 Label"}},
      {"Item {\n Text { text: title; textFormat: Text.PlainText }\n Controls.Label {\n  textFormat: Text.PlainText\n"
       "  text: title\n }\n}\n",
       {}},
      // Continued below, a block, a ternary of literals: all bound.
      {"Item {\n Text {\n  text: \"a\"\n   + name\n }\n Text {\n  text: {\n   return \"x\"\n  }\n }\n"
       " Text { text: on ? \"开\" : \"关\" }\n}\n",
       {"f:2 Text", "f:6 Text", "f:11 Text"}},
      // Strings, comments and regular expressions holding braces or quotes do not confuse it.
      {"Item {\n // Text { text: x }\n property string s: \"}\" + '{'\n property var f: function(t) {\n"
       "  return t.replace(/\"/g, \"&quot;\").replace(/{/g, \"\")\n }\n Text { text: f(s) }\n}\n",
       {"f:7 Text"}},
      // A component's root and an aliased text take their text from outside.
      {"Text {\n color: \"red\"\n}\n", {"f:1 Text"}},
      {"Item {\n component Title: Text { font.bold: true }\n property alias caption: cap.text\n"
       " Text { id: cap }\n Title { text: name }\n Behavior on x { NumberAnimation {} }\n}\n",
       {"f:2 Text", "f:4 Text"}},
      // Only the object's own bindings count, not those of its children or of JS objects.
      {"Text {\n textFormat: Text.PlainText\n Item { property var o: ({ text: name }) }\n}\n", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(missingFormats(QString::fromUtf8(c.qml), QStringLiteral("f")), c.lines) << c.qml;
}

TEST(QmlTextFormatTest, EveryBoundTextOfTheAppStatesItsFormat) {
  const QString root = QString::fromLocal8Bit(qgetenv("LK_TEST_SOURCE_DIR")) + QStringLiteral("/src");
  QDirIterator files(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
  int scanned = 0;
  QStringList findings;
  while (files.hasNext()) {
    const QString path = files.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    findings << missingFormats(QString::fromUtf8(file.readAll()), path.mid(root.size() + 1));
    ++scanned;
  }
  EXPECT_GT(scanned, 100);
  findings.sort();
  EXPECT_TRUE(findings.isEmpty()) << "set textFormat (Text.PlainText for outside text) on:\n"
                                  << findings.join(u'\n').toStdString();
}

}  // namespace
