#pragma once
// The most the app takes from the network for each kind of download
// (RequestOptions::maxBodyBytes). Past the limit the transfer stops and fails,
// and a download to disk keeps nothing. Limits count the bytes after any
// content decoding (gzip).
#include <QtGlobal>

namespace lk {

// The body of an error reply: a failure envelope or a short page, never more.
inline constexpr qint64 kMaxErrorBodyBytes = 64 * 1024;
// A reply held in memory (API answers, without a limit of their own): the
// longest real one, a full catalogue page, is well under a megabyte.
inline constexpr qint64 kMaxApiReplyBytes = 16 * 1024 * 1024;
// A cover, banner or icon: the largest real ones are a few megabytes, and the
// whole picture is held in memory while it is decoded.
inline constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;
// One resource of a book (page picture, narration, video) and a PDF book: a
// picture book's video or a long scanned PDF reaches a hundred megabytes;
// both go to disk as they arrive.
inline constexpr qint64 kMaxBookResourceBytes = 200 * 1024 * 1024;
inline constexpr qint64 kMaxDocumentBytes = 200 * 1024 * 1024;

}  // namespace lk
