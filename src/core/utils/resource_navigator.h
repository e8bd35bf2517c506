#pragma once
// Opens a catalogue resource by its resource type and waits until the page it
// pushed closes:
//   picture_book_group, picture_book_album, download_resource_album
//                      "/album-detail" with AlbumDetailParams
//   download_resource  asks the service for the document's address, then
//                      "/pdf-viewer" with PdfViewerPageParams (a membership
//                      refusal opens "/membership-purchase" instead)
//   picture_book       "/reading" with ReadingParams
//   video_album        initialises the video player, then "/video-player"
//   song_album         initialises the audio player, then "/audio-player"
//   anything else      nothing
// A resource click is reported first when `sourcePage` is given. Failures are
// ignored silently; callers show their own message.
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace lk {

class ResourceNavigator {
 public:
  static constexpr const char* kDownloadUrlPath = "/v2/resource/download/url";

  static QCoro::Task<> navigateToResource(QObject* context, std::optional<QString> author, qint64 id,
                                          QString resourceType, QString title,
                                          std::optional<QString> sourcePage = std::nullopt);

 private:
  static QCoro::Task<> openDownloadResource(QObject* context, qint64 id, QString title);
};

}  // namespace lk
