#include "features/pdf_viewer/presentation/pdf_viewer_page_state.h"

#include "core/network/dio_client.h"
#include "platform/http/download_limits.h"
#include "platform/http/http_client.h"
#include "platform/storage/app_folders.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <QCoroTimer>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace lk {

namespace {
Q_LOGGING_CATEGORY(lcPdfViewer, "lk.pdf")
}  // namespace

namespace pdf_viewer {

double clampZoom(double zoom) { return std::clamp(zoom, kMinZoom, kMaxZoom); }

QString cacheFileName(const QString& resourceUrl) {
  return QString::fromLatin1(QCryptographicHash::hash(resourceUrl.toUtf8(), QCryptographicHash::Sha256).toHex()) +
         QStringLiteral(".pdf");
}

QString cacheFolder() { return AppFolders::tempDir() + QStringLiteral("/pdf_cache"); }

bool looksLikePdf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  return file.read(5) == QByteArrayLiteral("%PDF-");
}

}  // namespace pdf_viewer

namespace {

FileShareSheet* pdfViewerShareSheet = nullptr;

QtMessageHandler pdfViewerPreviousHandler = nullptr;

void pdfViewerDropNullReceiverWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message == QLatin1String("QCoreApplication::postEvent: Unexpected null receiver")) return;
  pdfViewerPreviousHandler(type, context, message);
}

}  // namespace

FolderShareSheet::FolderShareSheet(Opener open)
    : open_(open ? std::move(open) : Opener([](const QUrl& url) { return QDesktopServices::openUrl(url); })) {}

QCoro::Task<bool> FolderShareSheet::shareFiles(QStringList paths, QRectF) {
  if (paths.isEmpty()) co_return false;
  co_return open_(QUrl::fromLocalFile(QFileInfo(paths.front()).absolutePath()));
}

FileShareSheet& FileShareSheet::shared() {
  static FolderShareSheet fallback;
  return pdfViewerShareSheet ? *pdfViewerShareSheet : fallback;
}

void FileShareSheet::setShared(FileShareSheet* sheet) { pdfViewerShareSheet = sheet; }

PdfViewerPageState::PdfViewerPageState(PdfViewerPageParams params, HttpClient* downloader, QObject* parent)
    : QObject(parent), params_(std::move(params)), downloader_(downloader) {}

PdfViewerPageState::~PdfViewerPageState() = default;

void PdfViewerPageState::showIn(QObject* document) const {
  if (document == nullptr || !file_) return;
  // Qt 6.4's PdfDocument calls deleteLater() on its carrier file at every change
  // of source, also when it has none, and Qt warns of the null receiver. That
  // line says nothing about the document, so it is kept out of the log.
  pdfViewerPreviousHandler = qInstallMessageHandler(&pdfViewerDropNullReceiverWarning);
  document->setProperty("source", QUrl::fromLocalFile(*file_));
  qInstallMessageHandler(pdfViewerPreviousHandler);
}

QString PdfViewerPageState::statusText() const { return message_.value_or(QStringLiteral("正在加载 PDF")); }

QString PdfViewerPageState::zoomLabel() const {
  return QString::number(static_cast<long long>(std::round(zoom_ * 100))) + QLatin1Char('%');
}

void PdfViewerPageState::setMessage(std::optional<QString> message) {
  if (message == message_) return;
  message_ = std::move(message);
  Q_EMIT statusChanged();
}

void PdfViewerPageState::setSharing(bool sharing) {
  if (sharing == sharing_) return;
  sharing_ = sharing;
  Q_EMIT sharingChanged();
}

void PdfViewerPageState::start() {
  if (started_) return;
  started_ = true;
  prepare();
}

QCoro::Task<QString> PdfViewerPageState::download() {
  QPointer<PdfViewerPageState> self(this);
  const QString folder = pdf_viewer::cacheFolder();
  if (!AppFolders::makeOwnerOnlyFolder(folder)) throw std::runtime_error("the PDF cache folder cannot be made");
  const QString path = folder + QLatin1Char('/') + pdf_viewer::cacheFileName(params_.resourceUrl);
  const QFileInfo cached(path);
  if (cached.exists() && cached.size() > 0 && pdf_viewer::looksLikePdf(path)) co_return path;
  HttpClient& client = downloader_ ? *downloader_ : DioClient::resourceDio();
  const ProgressCallback progress = [self](qint64 received, qint64 total) {
    if (!self || total <= 0) return;
    const double percent = std::clamp(static_cast<double>(received) / static_cast<double>(total) * 100.0, 0.0, 100.0);
    self->setMessage(QStringLiteral("正在下载 ") + QString::number(static_cast<long long>(std::round(percent))) +
                     QLatin1Char('%'));
  };
  const QString url = params_.resourceUrl;
  const std::optional<CancelToken> noCancel;
  RequestOptions options;
  options.maxBodyBytes = kMaxDocumentBytes;
  co_await client.download(url, path, progress, noCancel, options);
  // A body that is not a PDF is never kept, so it is never taken from the cache.
  if (!pdf_viewer::looksLikePdf(path)) {
    QFile::remove(path);
    throw std::runtime_error("the download is not a PDF");
  }
  co_return path;
}

QCoro::Task<> PdfViewerPageState::prepare() {
  QPointer<PdfViewerPageState> self(this);
  if (params_.resourceUrl.isEmpty()) {
    setMessage(QStringLiteral("PDF 地址为空"));
    co_return;
  }
  downloading_ = true;
  std::optional<QString> path;
  try {
    path = co_await download();
  } catch (const std::exception& e) {
    // The page shows only that it failed; the log keeps why (the message names no query).
    qCInfo(lcPdfViewer) << "the document could not be fetched:" << e.what();
  } catch (...) {
  }
  if (!self) co_return;
  downloading_ = false;
  if (!path) {
    failed_ = true;
    setMessage(QStringLiteral("PDF 加载失败"));
    co_return;
  }
  file_ = *path;
  setMessage(std::nullopt);
  Q_EMIT fileChanged();
}

void PdfViewerPageState::viewerZoomChanged(double zoom) {
  if (!std::isfinite(zoom) || zoom <= 0 || zoom == zoom_) return;
  zoom_ = zoom;
  Q_EMIT zoomChanged();
}

void PdfViewerPageState::viewerFailed() {
  if (!file_) return;
  file_.reset();
  failed_ = true;
  Q_EMIT fileChanged();
  setMessage(QStringLiteral("PDF 加载失败"));
}

void PdfViewerPageState::share(const QRectF& anchor) {
  if (sharing_) return;
  if (!file_ && !downloading_) return;
  runShare(anchor);
}

QCoro::Task<> PdfViewerPageState::runShare(QRectF anchor) {
  QPointer<PdfViewerPageState> self(this);
  setSharing(true);
  bool shared = true;
  try {
    while (self && !self->file_ && self->downloading_) co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    if (self && self->file_) {
      const QStringList paths{*self->file_};
      shared = co_await FileShareSheet::shared().shareFiles(paths, anchor);
    }
  } catch (...) {
  }
  if (!self) co_return;
  self->setSharing(false);
  // The desktop opens the folder for want of a share sheet: when nothing can, say so.
  if (!shared) SnackBarMessenger::instance().show(QString::fromUtf8(kPdfShareFailedText));
}

}  // namespace lk
