#include "tests/support/fake_service/sample/tv_package_sample.h"

#include <QCryptographicHash>

namespace lk::test::tv_package_sample {

namespace {

QString& tvSampleOrigin() {
  static QString origin;
  return origin;
}

}  // namespace

const QByteArray& packageBytes() {
  static const QByteArray bytes = [] {
    QByteArray data("PK\x03\x04", 4);
    data.reserve(1234567);
    quint32 state = 0x2545F491u;
    while (data.size() < 1234567) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      data.append(static_cast<char>(state & 0xFF));
    }
    return data;
  }();
  return bytes;
}

QString packageSha256() {
  return QString::fromLatin1(QCryptographicHash::hash(packageBytes(), QCryptographicHash::Sha256).toHex());
}

void setOrigin(const QString& origin) { tvSampleOrigin() = origin; }

QString origin() { return tvSampleOrigin(); }

nlohmann::ordered_json release(const QString& path) {
  const QString base = tvSampleOrigin().isEmpty() ? QStringLiteral("https://127.0.0.1:9") : tvSampleOrigin();
  nlohmann::ordered_json artifact;
  artifact["abi"] = "arm64-v8a";
  artifact["url"] = (base + path).toStdString();
  artifact["versionCode"] = kVersionCode;
  artifact["sizeBytes"] = packageBytes().size();
  artifact["sha256"] = packageSha256().toStdString();
  nlohmann::ordered_json armv7 = artifact;
  armv7["abi"] = "armeabi-v7a";
  nlohmann::ordered_json record;
  record["packageName"] = kPackageName;
  record["versionName"] = "2.1.0";
  record["minSdk"] = 21;
  record["artifacts"] = nlohmann::ordered_json::array({artifact, armv7});
  return record;
}

}  // namespace lk::test::tv_package_sample
