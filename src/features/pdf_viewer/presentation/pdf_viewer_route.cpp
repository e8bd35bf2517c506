// The "/pdf-viewer" route: the page's own logic, parented to the page,
// starts preparing the document at once.
#include "app/routes/app_router.h"
#include "features/pdf_viewer/presentation/pdf_viewer_page_state.h"

namespace lk {

namespace {

std::optional<PageSpec> pdfViewerPage(const RouterState& state) {
  if (!state.extra.canConvert<PdfViewerPageParams>()) return std::nullopt;
  const PdfViewerPageParams params = state.extra.value<PdfViewerPageParams>();
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/pdf_viewer/presentation/PdfViewerPage.qml"));
  spec.transition = RouteTransition::SlideFromRight;
  spec.onCreated = [params](QObject* page) {
    auto* pageState = new PdfViewerPageState(params, nullptr, page);
    page->setProperty("pageState", QVariant::fromValue(pageState));
    pageState->start();
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(pdf_viewer, "pdf-viewer", pdfViewerPage)

}  // namespace lk
