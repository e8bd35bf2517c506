#pragma once
// The TV edition's release as the service describes it on the profile menu's
// TV install entry: one package per processor ABI. Reading is strict (texts
// must be texts, integers positive JSON integers); parseTvRelease gives a
// release only when it reads and is valid, and never fails.
#include "platform/json/json_reader.h"

#include <QHashFunctions>
#include <QString>

#include <optional>
#include <vector>

namespace lk {

struct TvApkArtifact {
  QString abi;
  QString url;
  qint64 versionCode = 0;
  qint64 sizeBytes = 0;
  QString sha256;

  // Largest package the app downloads (250 MiB).
  static constexpr qint64 kMaxSizeBytes = 262144000;

  // A known ABI, an https address with a host and no user or fragment, positive
  // numbers within the size limit and a lower-case hexadecimal SHA-256.
  bool isValid() const;
  // Throws JsonReadError (wrong kinds) or FormatException (integers).
  static TvApkArtifact fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  bool operator==(const TvApkArtifact&) const = default;
};

struct TvRelease {
  QString packageName;
  QString versionName;
  qint64 minSdk = 0;
  std::vector<TvApkArtifact> artifacts;

  // A dotted package name, a version name, a positive minimum SDK and at least
  // one artifact, every one valid and each for another ABI.
  bool isValid() const;
  static TvRelease fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  bool operator==(const TvRelease&) const = default;
};

// The release a JSON value describes, or nothing (not an object, unreadable, invalid).
std::optional<TvRelease> parseTvRelease(const Json* value);
inline std::optional<TvRelease> parseTvRelease(const Json& value) { return parseTvRelease(&value); }

size_t qHash(const TvApkArtifact& artifact, size_t seed = 0);
size_t qHash(const TvRelease& release, size_t seed = 0);

}  // namespace lk
