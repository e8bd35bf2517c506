// The word-study endpoints of the fake service, answered from the sample
// world (each FakeService gets its own): plans, catalogue, daily words,
// completion, plan words, the notebook and word details, with the word-study
// envelope ({"code", "msg", "result", "systemTime"}, no success flag). Covers
// and pictures are drawn, clips spoken by espeak-ng (a tone where it is
// missing), all served under the same base path.
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <memory>

#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/sample_account.h"
#include "tests/support/fake_service/sample/word_study_sample.h"
#include "tests/support/test_wav.h"

namespace {

using lk::test::FakeRequest;
using lk::test::FakeResponder;
using lk::test::FakeResponse;
using lk::test::WordStudySample;
using Json = nlohmann::ordered_json;

QString wordRoutesAssetBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

FakeResponse wordStudyOk(const Json& result = nullptr) {
  return FakeResponse::json(
      Json{{"code", 200}, {"msg", "success"}, {"result", result}, {"systemTime", QDateTime::currentMSecsSinceEpoch()}});
}

FakeResponse wordStudyFail(int code, const char* msg) {
  return FakeResponse::json(
      Json{{"code", code}, {"msg", msg}, {"result", nullptr}, {"systemTime", QDateTime::currentMSecsSinceEpoch()}});
}

std::optional<int> wordRoutesInt(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> wordRoutesBodyInt(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_number()) return std::nullopt;
  return it->get<int>();
}

QStringList wordRoutesBodyWords(const Json& body, const char* key) {
  QStringList out;
  const auto it = body.find(key);
  if (it == body.end() || !it->is_array()) return out;
  for (const Json& w : *it)
    if (w.is_string()) out << QString::fromStdString(w.get<std::string>());
  return out;
}

Json wordRoutesBody(const FakeRequest& request) {
  const Json json = request.json();
  return json.is_object() ? json : Json::object();
}

FakeResponse planNotFound() { return wordStudyFail(404, "计划不存在"); }

// Speaks `text` with espeak-ng into a WAV and answers with it; a tone when
// espeak-ng cannot run. Clips are kept per text for the life of the service.
void answerSpeech(const QString& text, FakeResponder respond, std::shared_ptr<QHash<QString, QByteArray>> cache,
                  QObject* owner) {
  if (const auto it = cache->constFind(text); it != cache->constEnd()) {
    respond(FakeResponse::bytes(*it, QStringLiteral("audio/wav")));
    return;
  }
  // Owned by the route table: a service that goes away ends its running clips.
  auto* process = new QProcess(owner);
  QObject::connect(process, &QProcess::finished, process, [process, text, respond, cache](int exitCode) {
    QByteArray wav = process->readAllStandardOutput();
    if (exitCode != 0 || !wav.startsWith("RIFF")) wav = lk::test::makeWav(500, 660);
    cache->insert(text, wav);
    respond(FakeResponse::bytes(wav, QStringLiteral("audio/wav")));
    process->deleteLater();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, text, respond, cache](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    const QByteArray wav = lk::test::makeWav(500, 660);
    cache->insert(text, wav);
    respond(FakeResponse::bytes(wav, QStringLiteral("audio/wav")));
    process->deleteLater();
  });
  process->start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                                               QStringLiteral("130"), QStringLiteral("--stdout"), text});
}

// "/sample/<kind>/<name>.<extension>" -> name
QString wordRoutesAssetName(const FakeRequest& request, const char* extension) {
  QString name = request.path.section(QLatin1Char('/'), -1);
  const QString suffix = QLatin1Char('.') + QString::fromLatin1(extension);
  if (!name.endsWith(suffix)) return {};
  name.chop(suffix.size());
  return name;
}

}  // namespace

LK_FAKE_ROUTES(word_study) {
  auto world = std::make_shared<WordStudySample>();
  auto speech = std::make_shared<QHash<QString, QByteArray>>();
  auto processes = std::make_shared<QObject>();

  // Plans, daily words and the notebook are a user's own: the sample program
  // refuses them without a sign-in, as the real service does.
  routes.get("/v2/word-study/plan/list", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    return wordStudyOk(world->planList(wordRoutesAssetBase(request)));
  });
  routes.post("/v2/word-study/plan/create", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    const Json body = wordRoutesBody(request);
    const auto book = wordRoutesBodyInt(body, "wordBookId");
    const auto daily = wordRoutesBodyInt(body, "dailyNewWords");
    const auto days = wordRoutesBodyInt(body, "totalStudyDays");
    if (!book || !daily || !days) return wordStudyFail(400, "参数错误");
    const auto created = world->createPlan(*book, *daily, *days);
    return created ? wordStudyOk(*created) : wordStudyFail(404, "单词书不存在");
  });
  routes.post("/v2/word-study/plan/update", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    const Json body = wordRoutesBody(request);
    const auto plan = wordRoutesBodyInt(body, "planId");
    const auto daily = wordRoutesBodyInt(body, "dailyNewWords");
    const auto days = wordRoutesBodyInt(body, "totalStudyDays");
    if (!plan || !daily || !days) return wordStudyFail(400, "参数错误");
    const auto updated = world->updatePlan(*plan, *daily, *days);
    return updated ? wordStudyOk(*updated) : planNotFound();
  });
  routes.add(QStringLiteral("DELETE"), "/v2/word-study/plan/delete/*", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    const auto plan = wordRoutesInt(request.path.section(QLatin1Char('/'), -1));
    return plan && world->deletePlan(*plan) ? wordStudyOk() : planNotFound();
  });
  // "/v2/word-study/plan/{planId}/words"
  routes.get("/v2/word-study/plan/*", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    const QStringList parts = request.path.split(QLatin1Char('/'));
    if (parts.size() != 6 || parts[5] != QStringLiteral("words")) return FakeResponse::text(QStringLiteral("not found"), 404);
    const auto plan = wordRoutesInt(parts[4]);
    const auto words = plan ? world->planWords(*plan) : std::nullopt;
    return words ? wordStudyOk(*words) : planNotFound();
  });
  routes.get("/v2/word-study/categories", [world](const FakeRequest&) { return wordStudyOk(world->categories()); });
  routes.get("/v2/word-study/books", [world](const FakeRequest& request) {
    const auto category = wordRoutesInt(request.queryValue(QStringLiteral("categoryId")));
    const auto pageNo = wordRoutesInt(request.queryValue(QStringLiteral("pageNo")));
    const auto pageSize = wordRoutesInt(request.queryValue(QStringLiteral("pageSize")));
    if (!category || !pageNo || !pageSize) return wordStudyFail(400, "参数错误");
    const auto page = world->books(*category, *pageNo, *pageSize, wordRoutesAssetBase(request));
    return page ? wordStudyOk(*page) : wordStudyFail(404, "分类不存在");
  });
  routes.get("/v2/word-study/books/search", [world](const FakeRequest& request) {
    const auto pageNo = wordRoutesInt(request.queryValue(QStringLiteral("pageNo")));
    const auto pageSize = wordRoutesInt(request.queryValue(QStringLiteral("pageSize")));
    if (!pageNo || !pageSize) return wordStudyFail(400, "参数错误");
    return wordStudyOk(
        world->searchBooks(request.queryValue(QStringLiteral("keyword")), *pageNo, *pageSize, wordRoutesAssetBase(request)));
  });
  for (const bool fresh : {true, false}) {
    routes.get(fresh ? QStringLiteral("/v2/word-study/daily/new-words") : QStringLiteral("/v2/word-study/daily/review-words"),
               [world, fresh](const FakeRequest& request) {
                 if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
                 const auto plan = wordRoutesInt(request.queryValue(QStringLiteral("planId")));
                 if (!plan) return wordStudyFail(400, "参数错误");
                 const QString base = wordRoutesAssetBase(request);
                 const auto list = fresh ? world->newWords(*plan, base) : world->reviewWords(*plan, base);
                 return list ? wordStudyOk(*list) : planNotFound();
               });
  }
  routes.post("/v2/word-study/daily/complete", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    const Json body = wordRoutesBody(request);
    const auto plan = wordRoutesBodyInt(body, "planId");
    const auto type = wordRoutesBodyInt(body, "studyType");
    if (!plan || !type) return wordStudyFail(400, "参数错误");
    const QStringList words = wordRoutesBodyWords(body, "words");
    const auto done = world->completeDay(*plan, *type, words);
    if (done && lk::test::sample_account::signedIn(request))
      lk::test::sample_account::addToday(QStringLiteral("vocabulary_read"),
                                         wordRoutesBodyInt(body, "studyDurationSeconds").value_or(0), words.size());
    return done ? wordStudyOk(*done) : planNotFound();
  });

  routes.get("/v2/word-study/notebook/words", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    return wordStudyOk(world->notebook());
  });
  routes.post("/v2/word-study/notebook/words", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    const Json body = wordRoutesBody(request);
    const auto it = body.find("word");
    if (it == body.end() || !it->is_string() || it->get<std::string>().empty()) return wordStudyFail(400, "单词不能为空");
    world->addToNotebook(QString::fromStdString(it->get<std::string>()));
    return wordStudyOk(true);
  });
  routes.post("/v2/word-study/notebook/words/remove", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    world->removeFromNotebook(wordRoutesBodyWords(wordRoutesBody(request), "words"));
    return wordStudyOk(true);
  });
  routes.get("/v2/word-study/notebook/words/status", [world](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    const QString word = request.queryValue(QStringLiteral("word"));
    return wordStudyOk(Json{{"word", word.toStdString()}, {"type", "favorite"}, {"collected", world->inNotebook(word)}});
  });
  routes.post("/v2/word-study/words/details", [world](const FakeRequest& request) {
    return wordStudyOk(world->details(wordRoutesBodyWords(wordRoutesBody(request), "words"), wordRoutesAssetBase(request)));
  });

  routes.get("/sample/word-covers/*", [world](const FakeRequest& request) {
    const auto png = world->cover(wordRoutesAssetName(request, "png"));
    return png ? FakeResponse::bytes(*png, QStringLiteral("image/png")) : FakeResponse::text(QStringLiteral("not found"), 404);
  });
  routes.get("/sample/word-pictures/*", [world](const FakeRequest& request) {
    const auto png = world->picture(wordRoutesAssetName(request, "png"));
    return png ? FakeResponse::bytes(*png, QStringLiteral("image/png")) : FakeResponse::text(QStringLiteral("not found"), 404);
  });
  struct Clips {
    const char* path;
    const char* kind;
    const char* extension;
  };
  for (const Clips clips : {Clips{"/sample/word-audio/*", "word-audio", "wav"},
                            Clips{"/sample/sentence-audio/*", "sentence-audio", "wav"},
                            Clips{"/sample/phonics/*", "phonics", "mp3"}}) {
    routes.addAsync(QStringLiteral("GET"), QString::fromLatin1(clips.path),
                    [world, speech, processes, clips](const FakeRequest& request, FakeResponder respond) {
                      const auto text = world->speechText(QString::fromLatin1(clips.kind),
                                                          wordRoutesAssetName(request, clips.extension));
                      if (!text) {
                        respond(FakeResponse::text(QStringLiteral("not found"), 404));
                        return;
                      }
                      answerSpeech(*text, std::move(respond), speech, processes.get());
                    });
  }
}
