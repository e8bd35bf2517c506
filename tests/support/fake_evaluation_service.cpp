#include "tests/support/fake_evaluation_service.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <nlohmann/json.hpp>

#include <cmath>

namespace lk::test {

namespace {

using EvalJson = nlohmann::ordered_json;

FakeEvaluationService* gCurrentEvaluationService = nullptr;

std::vector<std::string> evalKeys(const EvalJson& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

QString evalSignature(const QByteArray& secret, const QString& date, const QString& nonce) {
  return QString::fromLatin1(
      QMessageAuthenticationCode::hash((date + QLatin1Char('\n') + nonce).toUtf8(), secret, QCryptographicHash::Sha256)
          .toHex());
}

}  // namespace

std::vector<double> FakeEvaluationService::Session::audioGapsMs() const {
  std::vector<double> times;
  for (const Frame& frame : frames) {
    if (frame.text.contains(QLatin1String("\"cmd\":\"auw\"")) && frame.text.contains(QLatin1String("\"status\":1")))
      times.push_back(frame.arrivalMs);
  }
  std::vector<double> gaps;
  for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  return gaps;
}

FakeEvaluationService::FakeEvaluationService()
    : tcp_(std::make_unique<QTcpServer>()),
      server_(std::make_unique<QWebSocketServer>(QStringLiteral("fake-ise"), QWebSocketServer::NonSecureMode)) {
  const quint64 a = QRandomGenerator::system()->generate64();
  const quint64 b = QRandomGenerator::system()->generate64();
  secret_ = QByteArray::number(a, 16) + QByteArray::number(b, 16);
  gCurrentEvaluationService = this;
  QObject::connect(tcp_.get(), &QTcpServer::newConnection, this, &FakeEvaluationService::onTcpConnection);
  QObject::connect(server_.get(), &QWebSocketServer::newConnection, this, [this] {
    while (QWebSocket* socket = server_->nextPendingConnection()) {
      socket->setParent(this);
      sessions_.push_back({});
      sessions_.back().path = socket->requestUrl().path();
      clocks_.emplace_back();
      clocks_.back().start();
      onWebSocket(socket, static_cast<int>(sessions_.size() - 1));
    }
  });
}

FakeEvaluationService::~FakeEvaluationService() {
  if (gCurrentEvaluationService == this) gCurrentEvaluationService = nullptr;
}

FakeEvaluationService* FakeEvaluationService::current() { return gCurrentEvaluationService; }

bool FakeEvaluationService::start(quint16 port) { return tcp_->listen(QHostAddress::LocalHost, port); }

quint16 FakeEvaluationService::port() const { return tcp_->serverPort(); }

QString FakeEvaluationService::signedUrl() {
  const QString date = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
  const QString nonce = QString::number(QRandomGenerator::system()->generate64(), 16);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("date"), date);
  query.addQueryItem(QStringLiteral("nonce"), nonce);
  query.addQueryItem(QStringLiteral("authorization"), evalSignature(secret_, date, nonce));
  QUrl url(QStringLiteral("ws://127.0.0.1:%1/v2/open-ise").arg(port()));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

void FakeEvaluationService::setErrorReply(int code, std::optional<QString> message, CodeForm form) {
  errorCode_ = code;
  errorMessage_ = std::move(message);
  errorCodeForm_ = form;
}

bool FakeEvaluationService::signatureValid(const QString& pathAndQuery) const {
  const QUrl url(QStringLiteral("ws://127.0.0.1") + pathAndQuery);
  if (url.path() != QLatin1String("/v2/open-ise")) return false;
  const QUrlQuery query(url);
  const QString expected = evalSignature(secret_, query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded),
                                         query.queryItemValue(QStringLiteral("nonce"), QUrl::FullyDecoded));
  return query.queryItemValue(QStringLiteral("authorization")) == expected;
}

// Reads the handshake's request line without taking it, then refuses it or
// hands the connection to the WebSocket server.
void FakeEvaluationService::onTcpConnection() {
  while (QTcpSocket* socket = tcp_->nextPendingConnection()) {
    socket->setParent(this);
    auto readyRead = std::make_shared<QMetaObject::Connection>();
    auto judge = [this, socket, readyRead] {
      const QByteArray head = socket->peek(8192);
      if (!head.contains("\r\n\r\n")) return;
      QObject::disconnect(*readyRead);
      if (stallAll_) {  // kept open, never answered
        ++stalledOpen_;
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this] { --stalledOpen_; });
        return;
      }
      const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
      const bool valid = requestLine.size() == 3 && signatureValid(QString::fromLatin1(requestLine[1]));
      if (refuseAll_ || !valid) {
        ++refused_;
        socket->write("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
      }
      server_->handleConnection(socket);
    };
    *readyRead = QObject::connect(socket, &QTcpSocket::readyRead, this, judge);
    judge();
  }
}

void FakeEvaluationService::onWebSocket(QWebSocket* socket, int index) {
  QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                   [this, socket, index](const QString& text) { onFrame(socket, index, text); });
  QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
}

void FakeEvaluationService::onFrame(QWebSocket* socket, int index, const QString& text) {
  Session& session = sessions_[static_cast<size_t>(index)];
  session.frames.push_back({text, clocks_[static_cast<size_t>(index)].nsecsElapsed() / 1e6});
  const auto problem = [&session](const QString& what) { session.problems << what; };
  EvalJson frame;
  try {
    frame = EvalJson::parse(text.toStdString());
  } catch (...) {
    problem(QStringLiteral("not JSON: ") + text.left(80));
    return;
  }
  if (QString::fromStdString(frame.dump()) != text) problem(QStringLiteral("not compact JSON"));
  const bool first = session.frames.size() == 1;
  const auto business = frame.value("business", EvalJson::object());
  const auto data = frame.value("data", EvalJson::object());
  const std::string cmd = business.value("cmd", std::string());
  int audioFrames = 0;
  for (const Frame& f : session.frames)
    if (f.text.contains(QLatin1String("\"status\":1")) && f.text.contains(QLatin1String("\"cmd\":\"auw\""))) ++audioFrames;

  if (first) {
    const std::vector<std::string> top{"common", "business", "data"};
    const std::vector<std::string> keys{"category", "sub", "ent", "cmd", "tte", "auf", "aue", "text",
                                        "ttp_skip", "ise_unite", "rst", "extra_ability"};
    if (evalKeys(frame) != top || evalKeys(business) != keys) problem(QStringLiteral("parameters frame keys"));
    if (frame.value("common", EvalJson::object()).value("app_id", std::string()) != appId().toStdString())
      problem(QStringLiteral("app_id"));
    const bool fixed = business.value("sub", "") == "ise" && business.value("ent", "") == "en_vip" && cmd == "ssb" &&
                       business.value("tte", "") == "utf-8" && business.value("auf", "") == "audio/L16;rate=16000" &&
                       business.value("aue", "") == "raw" && business.value("ttp_skip", false) == true &&
                       business.value("ise_unite", "") == "1" && business.value("rst", "") == "entirety" &&
                       business.value("extra_ability", "") == "syll_phone_err_msg;pitch;multi_dimension" &&
                       data == EvalJson{{"status", 0}};
    if (!fixed) problem(QStringLiteral("parameters frame values"));
    // Raw UTF-8 bytes: Qt's decoder would drop a leading byte order mark.
    const std::string businessText = business.value("text", std::string());
    if (businessText.rfind("\xEF\xBB\xBF", 0) != 0 || text.contains(QLatin1String("\\ufeff")))
      problem(QStringLiteral("text without a raw U+FEFF"));
    session.text = QString::fromUtf8(businessText.substr(std::min<size_t>(3, businessText.size())));
    session.category = QString::fromStdString(business.value("category", std::string()));
    if (answer_ == Answer::errorReply) {
      EvalJson reply = EvalJson::object();
      if (errorCodeForm_ == CodeForm::text) {
        reply["code"] = std::to_string(errorCode_);
      } else {
        reply["code"] = errorCode_;
      }
      if (errorMessage_) reply["message"] = errorMessage_->toStdString();
      reply["sid"] = "fake-sid";
      socket->sendTextMessage(QString::fromStdString(reply.dump()));
    }
    return;
  }
  if (cmd == "auw" && data.value("status", -1) == 1) {
    const int expectedAus = audioFrames == 1 ? 1 : 2;
    if (evalKeys(frame) != std::vector<std::string>{"business", "data"} ||
        evalKeys(business) != std::vector<std::string>{"cmd", "aus", "aue"} ||
        evalKeys(data) != std::vector<std::string>{"status", "data"})
      problem(QStringLiteral("audio frame keys"));
    if (business.value("aus", 0) != expectedAus) problem(QStringLiteral("aus %1 expected").arg(expectedAus));
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(data.value("data", std::string())),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > 1280) problem(QStringLiteral("audio frame payload"));
    if (decoded) session.audio.append(*decoded);
    if (answer_ == Answer::notJson && audioFrames == 1) socket->sendTextMessage(QStringLiteral("<busy/>"));
    if (answer_ == Answer::abnormalClose && audioFrames >= closeAfterAudioFrames_) socket->abort();
    if (answer_ == Answer::earlyClose && audioFrames == closeAfterAudioFrames_)
      socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("fake close"));
    return;
  }
  if (cmd == "auw" && data.value("status", -1) == 2) {
    if (frame != EvalJson{{"business", {{"cmd", "auw"}, {"aus", 4}, {"aue", "raw"}}}, {"data", {{"status", 2}, {"data", ""}}}})
      problem(QStringLiteral("last frame"));
    // Every audio frame but the last is whole.
    const qsizetype whole = session.audio.size() / 1280;
    if (audioFrames > 0 && whole < audioFrames - 1) problem(QStringLiteral("a short audio frame before the last"));
    session.finished = true;
    if (answer_ == Answer::lateClose) socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("fake close"));
    if (answer_ == Answer::unreadableResult) {
      // Valid base64 of a text that holds no result document.
      socket->sendTextMessage(
          QStringLiteral(R"({"code":0,"message":"success","sid":"fake-sid","data":{"status":2,"data":"bm90IGEgcmVzdWx0"}})"));
    }
    if (answer_ == Answer::result) {
      socket->sendTextMessage(QStringLiteral(R"({"code":0,"message":"success","sid":"fake-sid","data":{"status":1}})"));
      EvalJson reply = EvalJson::object();
      reply["code"] = 0;
      reply["message"] = "success";
      reply["sid"] = "fake-sid";
      reply["data"] = {{"status", 2},
                       {"data", resultXmlFor(session.text, session.category, session.audio.size())
                                    .toUtf8()
                                    .toBase64()
                                    .toStdString()}};
      socket->sendTextMessage(QString::fromStdString(reply.dump()));
    }
    Q_EMIT sessionFinished();
    return;
  }
  problem(QStringLiteral("unexpected frame: ") + text.left(80));
}

QString FakeEvaluationService::resultXmlFor(const QString& text, const QString& category, qsizetype audioBytes) {
  const QString spoken = text.startsWith(QLatin1String("[word]\n")) ? text.mid(7) : text;
  QStringList words;
  for (const QString& w : spoken.split(QRegularExpression(QStringLiteral("[^A-Za-z']+")), Qt::SkipEmptyParts))
    words << w.toLower();
  // Enough audio for the words (about 350 ms each) scores well.
  const double audioMs = double(audioBytes) / 32.0;
  const double ratio = words.isEmpty() ? 0 : std::min(1.0, audioMs / (350.0 * words.size()));
  const auto fmt = [](double v) { return QString::number(v, 'f', 6); };
  const double total = 40 + 55 * ratio;
  QString body;
  for (int i = 0; i < words.size(); ++i) {
    const QString& word = words[i];
    QString phones;
    for (const QChar c : word) {
      const double gwpp = -0.3 - (1 - ratio) * 6 - (i % 3) * 0.4;
      phones += QStringLiteral(R"(<phone content="%1" dp_message="0" gwpp="%2"/>)").arg(c).arg(fmt(gwpp));
    }
    body += QStringLiteral(R"(<word content="%1" total_score="%2" beg_pos="%3" end_pos="%4"><syll content="%1">%5</syll></word>)")
                .arg(word.toHtmlEscaped(), fmt(total - (i % 3) * 4), QString::number(i * 30), QString::number(i * 30 + 28), phones);
  }
  const QString element = category == QLatin1String("read_word") ? QStringLiteral("read_word") : QStringLiteral("read_chapter");
  return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><xml_result><%1 lan="en" type="study" version="7,0,0,1024">)"
                        R"(<rec_paper><%2 content="%3" total_score="%4" accuracy_score="%5" fluency_score="%6" integrity_score="%7" is_rejected="false" word_count="%8">)"
                        R"(<sentence content="%3" total_score="%4" index="0">%9</sentence></%2></rec_paper></%1></xml_result>)")
      .arg(category.isEmpty() ? QStringLiteral("read_sentence") : category, element, spoken.toHtmlEscaped(), fmt(total),
           fmt(total + 2), fmt(total - 3), fmt(100 * ratio), QString::number(words.size()), body);
}

}  // namespace lk::test
