#pragma once
// The PDF viewer page's own logic: it downloads the document once into the
// temporary folder's "pdf_cache" (named by the SHA-256 of its address, so two
// documents never share a file; written under a temporary name and renamed
// when complete, and kept only when it starts like a PDF), reports the
// download's percentage, keeps the zoom shown by the controls and hands the
// file to the share sheet.
#include "features/pdf_viewer/presentation/pdf_viewer_page_params.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace lk {

class HttpClient;

namespace pdf_viewer {

inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 3.0;
inline constexpr double kZoomStep = 0.25;

double clampZoom(double zoom);
// The cache file's name: the address's SHA-256 in hex, then ".pdf".
QString cacheFileName(const QString& resourceUrl);
// "<temp>/pdf_cache".
QString cacheFolder();
// The file starts with the PDF signature.
bool looksLikePdf(const QString& path);

}  // namespace pdf_viewer

// Shares files through the system; the desktop here has no share sheet, so
// the default (FolderShareSheet) opens the file's folder. Tests install their own.
class FileShareSheet {
 public:
  virtual ~FileShareSheet() = default;
  // False when the system could not take the files.
  virtual QCoro::Task<bool> shareFiles(QStringList paths, QRectF anchor) = 0;
  static FileShareSheet& shared();
  static void setShared(FileShareSheet* sheet);
};

// Opens the first file's folder with `open` (the desktop's opener by default).
class FolderShareSheet : public FileShareSheet {
 public:
  using Opener = std::function<bool(const QUrl&)>;
  explicit FolderShareSheet(Opener open = {});
  QCoro::Task<bool> shareFiles(QStringList paths, QRectF anchor) override;

 private:
  Opener open_;
};

// What the page says when the system could not open the file's folder.
inline constexpr const char* kPdfShareFailedText = "无法打开文件所在的文件夹";

class PdfViewerPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the PDF viewer route")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(bool hasFile READ hasFile NOTIFY fileChanged)
  // The loading view's text: a download percentage, a failure, or "正在加载 PDF".
  Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
  Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)
  Q_PROPERTY(QString zoomLabel READ zoomLabel NOTIFY zoomChanged)
  Q_PROPERTY(bool canZoomOut READ canZoomOut NOTIFY zoomChanged)
  Q_PROPERTY(bool canZoomIn READ canZoomIn NOTIFY zoomChanged)
  Q_PROPERTY(bool sharing READ sharing NOTIFY sharingChanged)

 public:
  // `downloader` null: the app's resource download client.
  PdfViewerPageState(PdfViewerPageParams params, HttpClient* downloader = nullptr, QObject* parent = nullptr);
  ~PdfViewerPageState() override;

  QString title() const { return params_.title; }
  QString filePath() const { return file_.value_or(QString()); }
  bool hasFile() const { return file_.has_value(); }
  QString statusText() const;
  std::optional<QString> message() const { return message_; }
  double zoom() const { return zoom_; }
  QString zoomLabel() const;
  bool canZoomOut() const { return zoom_ > pdf_viewer::kMinZoom; }
  bool canZoomIn() const { return zoom_ < pdf_viewer::kMaxZoom; }
  bool sharing() const { return sharing_; }

  // Gives the viewer's document (a PdfDocument) the local file, once it is there.
  Q_INVOKABLE void showIn(QObject* document) const;
  // Starts preparing the document (once).
  Q_INVOKABLE void start();
  // The controls: the viewer applies the returned zoom and reports back.
  Q_INVOKABLE double zoomOutTarget() const { return pdf_viewer::clampZoom(zoom_ - pdf_viewer::kZoomStep); }
  Q_INVOKABLE double zoomInTarget() const { return pdf_viewer::clampZoom(zoom_ + pdf_viewer::kZoomStep); }
  // The viewer's actual zoom (when it became ready, after a gesture or a set).
  Q_INVOKABLE void viewerZoomChanged(double zoom);
  // The document is there but the viewer cannot render it.
  Q_INVOKABLE void viewerFailed();
  Q_INVOKABLE void share(const QRectF& anchor);

 Q_SIGNALS:
  void fileChanged();
  void statusChanged();
  void zoomChanged();
  void sharingChanged();

 private:
  QCoro::Task<QString> download();
  QCoro::Task<> prepare();
  QCoro::Task<> runShare(QRectF anchor);
  void setMessage(std::optional<QString> message);
  void setSharing(bool sharing);

  PdfViewerPageParams params_;
  HttpClient* downloader_;
  std::optional<QString> file_;
  std::optional<QString> message_;
  double zoom_ = 1.0;
  bool sharing_ = false;
  bool started_ = false;
  bool downloading_ = false;
  bool failed_ = false;
};

}  // namespace lk
