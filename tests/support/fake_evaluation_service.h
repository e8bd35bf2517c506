#pragma once
// The fake of the speech-evaluation service: a WebSocket server on loopback.
// It hands out signed addresses (signedUrl(); the API's authorisation route
// answers with the running one), refuses a handshake whose signature it did
// not make, checks every frame the client sends (order, keys and their
// order, sizes, the 40 ms pacing) and answers as a test asks: a result
// document built from the text and audio it received, an error reply (its
// code a number or a numeric text), a frame that is not JSON, a final answer
// that holds no result document, a dropped or a closed connection while the
// audio streams, a close after the last frame, silence, or a handshake that
// is refused or never answered.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace lk::test {

class FakeEvaluationService : public QObject {
  Q_OBJECT
 public:
  enum class Answer {
    result,
    errorReply,        // at the parameters frame
    notJson,           // a text frame that is no JSON, after the first audio frame
    unreadableResult,  // a final answer whose data is no result document
    abnormalClose,     // the connection is dropped after some audio frames
    earlyClose,        // closed (1000) after some audio frames
    lateClose,         // closed (1000) after the last frame, no result
    silence,           // nothing at all
  };
  enum class CodeForm { number, text };

  struct Frame {
    QString text;       // as received
    double arrivalMs;   // since the connection opened
  };
  struct Session {
    QString path;
    std::vector<Frame> frames;
    QByteArray audio;    // the decoded PCM of every audio frame
    QString text;        // the business text, U+FEFF removed
    QString category;
    QStringList problems;  // every way the client broke the protocol
    bool finished = false;  // the last frame arrived
    std::vector<double> audioGapsMs() const;
  };

  FakeEvaluationService();
  ~FakeEvaluationService() override;

  bool start(quint16 port = 0);
  quint16 port() const;
  // A fresh signed address ("ws://127.0.0.1:<port>/v2/open-ise?…").
  QString signedUrl();
  QString appId() const { return QStringLiteral("fake-ise-app"); }
  // The service started last in this process (the authorisation route's).
  static FakeEvaluationService* current();

  void setAnswer(Answer answer) { answer_ = answer; }
  // The error reply's code and message (no "message" key when nullopt); the
  // code as a JSON number or as its decimal text.
  void setErrorReply(int code, std::optional<QString> message, CodeForm form = CodeForm::number);
  // abnormalClose and earlyClose: after this many audio frames.
  void setCloseAfterAudioFrames(int frames) { closeAfterAudioFrames_ = frames; }
  // Refuse every handshake (as for a signature it does not know).
  void setRefuseHandshakes(bool refuse) { refuseAll_ = refuse; }
  // Take the connection and never answer its handshake.
  void setStallHandshakes(bool stall) { stallAll_ = stall; }
  // Stalled handshakes whose connection the client has not closed.
  int stalledHandshakesOpen() const { return stalledOpen_; }

  const std::vector<Session>& sessions() const { return sessions_; }
  // The latest session has received at least `bytes` of audio (a recording's whole speech).
  bool latestSessionHeard(qsizetype bytes) const { return !sessions_.empty() && sessions_.back().audio.size() >= bytes; }
  int handshakesRefused() const { return refused_; }
  // The result document the service answers for `text`, scored from `audioBytes`.
  static QString resultXmlFor(const QString& text, const QString& category, qsizetype audioBytes);

 Q_SIGNALS:
  void sessionFinished();

 private:
  void onTcpConnection();
  void onWebSocket(QWebSocket* socket, int sessionIndex);
  void onFrame(QWebSocket* socket, int sessionIndex, const QString& text);
  bool signatureValid(const QString& pathAndQuery) const;

  std::unique_ptr<QTcpServer> tcp_;
  std::unique_ptr<QWebSocketServer> server_;
  QByteArray secret_;
  std::vector<Session> sessions_;
  std::vector<QElapsedTimer> clocks_;
  Answer answer_ = Answer::result;
  int errorCode_ = 10163;
  CodeForm errorCodeForm_ = CodeForm::number;
  std::optional<QString> errorMessage_ = QStringLiteral("invalid audio");
  int closeAfterAudioFrames_ = 3;
  bool refuseAll_ = false;
  bool stallAll_ = false;
  int refused_ = 0;
  int stalledOpen_ = 0;
};

}  // namespace lk::test
