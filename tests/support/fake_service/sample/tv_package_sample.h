#pragma once
// The TV edition the sample service offers: a generated package (the same
// bytes on every run), the release record that describes it, and the routes
// that serve it over https, plus three that must be refused: a redirect, a
// body one byte longer than described and one with the described length but
// another digest.
#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

namespace lk::test::tv_package_sample {

inline constexpr char kPackagePath[] = "/tv/packages/tavikora-tv-2.1.0.apk";
inline constexpr char kRedirectPath[] = "/tv/packages/moved.apk";
inline constexpr char kOversizedPath[] = "/tv/packages/oversized.apk";
inline constexpr char kTamperedPath[] = "/tv/packages/tampered.apk";
inline constexpr char kPackageName[] = "com.tavikora.tv";
inline constexpr qint64 kVersionCode = 210;

// About 1.2 MB that start like a zip archive.
const QByteArray& packageBytes();
QString packageSha256();

// "https://127.0.0.1:<port>" of the TLS service that serves the package;
// empty until set (the release then names an address that never answers).
void setOrigin(const QString& origin);
QString origin();

// The release record (arm64-v8a and armeabi-v7a, both this package) whose
// artifacts point at `path` under the origin.
nlohmann::ordered_json release(const QString& path = QString::fromLatin1(kPackagePath));

}  // namespace lk::test::tv_package_sample
