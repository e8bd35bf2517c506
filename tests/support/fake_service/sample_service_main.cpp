// tavikora_sample_service: the fake service as a program, so that the app can
// run against it (scripts/run). Options:
//   --port N          port to listen on (0, the default: any free port)
//   --port-file F     write the chosen port to F once listening
//   --base-path P     path the API lives under (default: none)
//   --word-plan-list-code C   answer the word plan list with body code C
//   --word-plan-words-code C  answer every plan's word list with body code C (4001: membership)
//   --word-delay-ms MS        hold every word-study answer MS milliseconds
// Prints the base address and runs until killed. The speech evaluation service
// runs beside it on another loopback port; the authorisation hands out its
// signed addresses. The TV package is served over https on a third port.
#include "tests/support/fake_evaluation_service.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"
#include "tests/support/fake_service/sample/popup_sample.h"
#include "tests/support/fake_service/sample/sample_account.h"
#include "tests/support/fake_service/sample/video_sample.h"
#include "tests/support/fake_service/sample/sample_books.h"
#include "tests/support/fake_service/sample/word_study_sample.h"
#include "tests/support/fake_service/sample/tv_package_sample.h"
#include "tests/support/test_tls.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <optional>
#include <vector>

int main(int argc, char** argv) {
  // A GUI application (on the offscreen platform unless told otherwise): the
  // sample covers are drawn with text, which needs fonts.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({QStringLiteral("port"), QStringLiteral("Port to listen on (0: any)."), QStringLiteral("N"),
                    QStringLiteral("0")});
  parser.addOption({QStringLiteral("port-file"), QStringLiteral("Write the port to this file."), QStringLiteral("F")});
  parser.addOption({QStringLiteral("base-path"), QStringLiteral("Path the API lives under."), QStringLiteral("P"),
                    QString()});
  parser.addOption({QStringLiteral("word-plan-list-code"), QStringLiteral("Body code of the word plan list."),
                    QStringLiteral("C")});
  parser.addOption({QStringLiteral("word-plan-words-code"), QStringLiteral("Body code of every plan's word list."),
                    QStringLiteral("C")});
  parser.addOption({QStringLiteral("word-delay-ms"), QStringLiteral("Delay of every word-study answer."),
                    QStringLiteral("MS")});
  parser.process(app);

  bool ok = true;
  const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
  if (!ok || port > 65535) {
    std::fprintf(stderr, "invalid --port\n");
    return 2;
  }
  // Picture-book narration in a real voice (espeak-ng), not test tones.
  lk::test::SampleBooks::setSpeechSynthesis(true);
  // Long enough lists to page through on every browse page.
  lk::test::BookshelfCatalogue::setBrowseSample(true);
  // Words the practice road must cope with (no sound, no detail, another case).
  lk::test::WordStudySample::setPracticeSample(true);
  // Episodes long enough to watch (tests use two-second clips), made ahead and
  // kept in the user's cache folder: each takes ffmpeg seconds, which a tap on
  // an episode would otherwise wait (the service answers nothing meanwhile).
  // The first episode of every album first, then the others in album order.
  lk::test::VideoSample::setClipSeconds(20);
  lk::test::VideoSample::setCacheFolder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                                        QStringLiteral("/tavikora-sample-video"));
  {
    const lk::test::BookshelfCatalogue catalogue;
    std::vector<qint64> first;
    std::vector<qint64> rest;
    for (qint64 album = 501; album <= 505; ++album) {
      const auto* resource = catalogue.find(lk::test::BookshelfCatalogue::key(QStringLiteral("video_album"), album));
      if (!resource) continue;
      bool opening = true;
      for (const QString& member : resource->members) {
        if (!member.startsWith(QLatin1String("video:"))) continue;
        (opening ? first : rest).push_back(member.section(QLatin1Char(':'), 1).toLongLong());
        opening = false;
      }
    }
    first.insert(first.end(), rest.begin(), rest.end());
    lk::test::VideoSample::prepareInBackground(std::move(first));
  }
  // Records and word study need a signed-in user, whose reported time reaches
  // today's statistics; one notice greets every start.
  lk::test::sample_account::setEnabled(true);
  lk::test::popup_sample::setNoticeServed(true);
  lk::test::FakeService service(parser.value(QStringLiteral("base-path")));
  if (!service.start(static_cast<quint16>(port))) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
    return 1;
  }
  const auto codeOption = [&parser](const char* name) -> std::optional<int> {
    bool valid = false;
    const int code = parser.value(QString::fromLatin1(name)).toInt(&valid);
    return parser.isSet(QString::fromLatin1(name)) && valid ? std::optional<int>(code) : std::nullopt;
  };
  if (const auto code = codeOption("word-plan-list-code"))
    service.setFault(QStringLiteral("/v2/word-study/plan/list"), lk::test::FakeFault::bodyCode(*code));
  if (const auto code = codeOption("word-plan-words-code")) {
    for (int planId : {101, 102})
      service.setFault(QStringLiteral("/v2/word-study/plan/%1/words").arg(planId), lk::test::FakeFault::bodyCode(*code));
  }
  if (const auto delay = codeOption("word-delay-ms")) {
    for (const char* path : {"/v2/word-study/plan/list", "/v2/word-study/notebook/words", "/v2/word-study/plan/101/words",
                             "/v2/word-study/plan/102/words", "/v2/word-study/words/details"})
      service.setFault(QString::fromLatin1(path), lk::test::FakeFault::delayBeforeHeaders(*delay));
  }
  // The TV package comes over https only: a second instance on its own port,
  // with a certificate made at start. The app does not trust it, so a download
  // from the sample stops at the certificate check, as it should.
  lk::test::FakeService packages{QString()};
  if (packages.startTls(lk::test::loopbackTls().serverConfiguration()))
    lk::test::tv_package_sample::setOrigin(packages.origin());
  else
    std::fprintf(stderr, "cannot start the TV package service\n");
  lk::test::FakeEvaluationService evaluation;
  if (!evaluation.start()) {
    std::fprintf(stderr, "cannot start the evaluation service\n");
    return 1;
  }
  if (parser.isSet(QStringLiteral("port-file"))) {
    // Written whole or not at all: the runner polls for a non-empty file.
    QSaveFile file(parser.value(QStringLiteral("port-file")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(service.port())) < 0 || !file.commit()) {
      std::fprintf(stderr, "cannot write the port file\n");
      return 1;
    }
  }
  std::printf("%s\n", service.baseUrl().toUtf8().constData());
  std::fflush(stdout);
  return app.exec();
}
