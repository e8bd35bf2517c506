#include "features/tv_install/domain/entities/tv_release.h"

#include "features/bookshelf/domain/exceptions/format_exception.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <cstdint>

namespace lk {

namespace {

// Integers of the release must be JSON integers above 0 (1.0 and "1" are refused).
qint64 tvReleasePositiveInt(const JsonReader& json, std::string_view key) {
  const auto found = json.json().find(std::string(key));
  if (found == json.json().end() || !found->is_number_integer()) {
    throw FormatException(QStringLiteral("Expected a positive TV metadata integer"));
  }
  const bool isUnsigned = found->is_number_unsigned();
  if (isUnsigned && found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
    throw FormatException(QStringLiteral("Expected a positive TV metadata integer"));
  }
  const qint64 value = isUnsigned ? static_cast<qint64>(found->get<std::uint64_t>()) : found->get<qint64>();
  if (value <= 0) throw FormatException(QStringLiteral("Expected a positive TV metadata integer"));
  return value;
}

bool tvReleaseKnownAbi(const QString& abi) {
  return abi == QLatin1String("armeabi-v7a") || abi == QLatin1String("arm64-v8a") || abi == QLatin1String("x86") ||
         abi == QLatin1String("x86_64");
}

}  // namespace

bool TvApkArtifact::isValid() const {
  if (!tvReleaseKnownAbi(abi)) return false;
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.scheme() != QLatin1String("https") || parsed.host().isEmpty() ||
      !parsed.userInfo().isEmpty() || parsed.hasFragment()) {
    return false;
  }
  if (versionCode <= 0 || sizeBytes <= 0 || sizeBytes > kMaxSizeBytes) return false;
  // \z, not $: $ also matches before a last line feed.
  static const QRegularExpression kSha256(QStringLiteral("^[a-f0-9]{64}\\z"));
  return kSha256.match(sha256).hasMatch();
}

TvApkArtifact TvApkArtifact::fromJson(const JsonReader& json) {
  json.asObject();
  TvApkArtifact artifact;
  artifact.abi = json.requireQString("abi");
  artifact.url = json.requireQString("url");
  artifact.versionCode = tvReleasePositiveInt(json, "versionCode");
  artifact.sizeBytes = tvReleasePositiveInt(json, "sizeBytes");
  artifact.sha256 = json.requireQString("sha256");
  return artifact;
}

Json TvApkArtifact::toJson() const {
  return {{"abi", toStdString(abi)},
          {"url", toStdString(url)},
          {"versionCode", versionCode},
          {"sizeBytes", sizeBytes},
          {"sha256", toStdString(sha256)}};
}

QString TvApkArtifact::toString() const {
  return QStringLiteral("TvApkArtifact(abi: %1, url: %2, versionCode: %3, sizeBytes: %4, sha256: %5)")
      .arg(abi, url, QString::number(versionCode), QString::number(sizeBytes), sha256);
}

bool TvRelease::isValid() const {
  static const QRegularExpression kPackage(QStringLiteral("^[a-zA-Z][a-zA-Z0-9_]*(\\.[a-zA-Z][a-zA-Z0-9_]*)+\\z"));
  if (!kPackage.match(packageName).hasMatch() || versionName.isEmpty() || minSdk <= 0 || artifacts.empty()) {
    return false;
  }
  QSet<QString> abis;
  for (const TvApkArtifact& artifact : artifacts) {
    if (!artifact.isValid() || abis.contains(artifact.abi)) return false;
    abis.insert(artifact.abi);
  }
  return true;
}

TvRelease TvRelease::fromJson(const JsonReader& json) {
  json.asObject();
  TvRelease release;
  release.packageName = json.requireQString("packageName");
  release.versionName = json.requireQString("versionName");
  release.minSdk = tvReleasePositiveInt(json, "minSdk");
  const JsonReader list = json.requireArray("artifacts");
  for (std::size_t i = 0; i < list.size(); ++i) release.artifacts.push_back(TvApkArtifact::fromJson(list.at(i)));
  return release;
}

Json TvRelease::toJson() const {
  Json list = Json::array();
  for (const TvApkArtifact& artifact : artifacts) list.push_back(artifact.toJson());
  return {{"packageName", toStdString(packageName)},
          {"versionName", toStdString(versionName)},
          {"minSdk", minSdk},
          {"artifacts", list}};
}

QString TvRelease::toString() const {
  QStringList parts;
  for (const TvApkArtifact& artifact : artifacts) parts << artifact.toString();
  return QStringLiteral("TvRelease(packageName: %1, versionName: %2, minSdk: %3, artifacts: [%4])")
      .arg(packageName, versionName, QString::number(minSdk), parts.join(QStringLiteral(", ")));
}

std::optional<TvRelease> parseTvRelease(const Json* value) {
  if (value == nullptr || !value->is_object()) return std::nullopt;
  try {
    TvRelease release = TvRelease::fromJson(JsonReader(*value, "tvInstall"));
    if (release.isValid()) return release;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

size_t qHash(const TvApkArtifact& artifact, size_t seed) {
  return qHashMulti(seed, artifact.abi, artifact.url, artifact.versionCode, artifact.sizeBytes, artifact.sha256);
}

size_t qHash(const TvRelease& release, size_t seed) {
  size_t hash = qHashMulti(seed, release.packageName, release.versionName, release.minSdk);
  for (const TvApkArtifact& artifact : release.artifacts) hash = qHash(artifact, hash);
  return hash;
}

}  // namespace lk
