// The PDF viewer page on the real root view: the sample worksheet downloaded
// and shown, the zoom controls, and a document that is not a PDF. At
// 1280×720 and 375×812, with no QML warning.
#include "features/pdf_viewer/presentation/pdf_viewer_page_state.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class PdfViewerPageUiTest : public test::ServiceRootViewFixture, public ::testing::WithParamInterface<QSize> {
 protected:
  PdfViewerPageState* state() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<PdfViewerPageState*>() : nullptr;
  }
  QString label() {
    QQuickItem* item = find(QStringLiteral("pdf-viewer-zoom-label"));
    return item ? item->property("text").toString() : QString();
  }
  QString name(const char* what) const {
    return QStringLiteral("pdf_viewer_%1_%2x%3").arg(what).arg(GetParam().width()).arg(GetParam().height());
  }

};

TEST_P(PdfViewerPageUiTest, ShowsTheWorksheetAndZooms) {
  mount(GetParam());
  const PdfViewerPageParams params{QStringLiteral("Sam and the Red Kite · 练习单"),
                                   fake.url(QStringLiteral("/sample/resources/download_resource_3001.pdf"))};
  router().push(QStringLiteral("/pdf-viewer"), QVariant::fromValue(params));
  ASSERT_TRUE(QTest::qWaitFor([&] { return state() && state()->hasFile(); }, 15000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return label() == QStringLiteral("100%"); }, 10000));
  settle(800);
  saveScreenshot(name("worksheet"));
  click(find(QStringLiteral("pdf-viewer-zoom-in")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return label() == QStringLiteral("125%"); }, 5000));
  click(find(QStringLiteral("pdf-viewer-zoom-label")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return label() == QStringLiteral("100%"); }, 5000));
  router().pop();
  settle();
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();

  // A reply that is not a PDF shows the failure text.
  const PdfViewerPageParams broken{QStringLiteral("坏文件"), fake.url(QStringLiteral("/sample/books/1001/page_1.png"))};
  router().push(QStringLiteral("/pdf-viewer"), QVariant::fromValue(broken));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    QQuickItem* status = find(QStringLiteral("pdf-viewer-status"));
    return status && status->property("text").toString() == QStringLiteral("PDF 加载失败");
  }, 15000));
  settle(300);
  saveScreenshot(name("failed"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PdfViewerPageUiTest, ::testing::Values(QSize(1280, 720), QSize(375, 812)),
                         [](const auto& info) {
                           return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace lk
