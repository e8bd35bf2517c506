// The TV package (served by the TLS instance the tests and the sample program
// start) and the three answers a download must refuse.
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/tv_package_sample.h"

namespace {

using lk::test::FakeRequest;
using lk::test::FakeResponse;
namespace tvSample = lk::test::tv_package_sample;

const QString kTvPackageType = QStringLiteral("application/vnd.android.package-archive");

}  // namespace

LK_FAKE_ROUTES(tv_install) {
  routes.get(QString::fromLatin1(tvSample::kPackagePath),
             [](const FakeRequest&) { return FakeResponse::bytes(tvSample::packageBytes(), kTvPackageType); });
  routes.get(QString::fromLatin1(tvSample::kRedirectPath), [](const FakeRequest& request) {
    const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
    return FakeResponse::redirect(QStringLiteral("https://") + request.header(QStringLiteral("Host")) + prefix +
                                  QString::fromLatin1(tvSample::kPackagePath));
  });
  routes.get(QString::fromLatin1(tvSample::kOversizedPath), [](const FakeRequest&) {
    return FakeResponse::bytes(tvSample::packageBytes() + QByteArray(1, '\0'), kTvPackageType);
  });
  routes.get(QString::fromLatin1(tvSample::kTamperedPath), [](const FakeRequest&) {
    QByteArray bytes = tvSample::packageBytes();
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    return FakeResponse::bytes(bytes, kTvPackageType);
  });
}
