// Replacing a file's whole content atomically.
//
// The new content goes to a temporary file beside the target, which replaces
// the target only when every byte was written: readers see the old file or
// the new one, never a mix, and a failed write leaves the old file as it was.
//
// Use this rather than QSaveFile directly: Qt 6.4's QSaveFile::commit()
// still renames the temporary file over the target when the final flush
// failed (a full disk, a file size limit), replacing good data with a
// truncated file and reporting success. This checks the flush first.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace lk {

// Creates the parent folder when needed, owner-only
// (AppFolders::makeOwnerOnlyFolder). `permissions`, when given, are set
// on the new file before it replaces the target. On failure returns false and
// puts the reason in *error when error is not null.
bool writeFileAtomically(const QString& path, const QByteArray& content,
                         std::optional<QFileDevice::Permissions> permissions = std::nullopt,
                         QString* error = nullptr);

// Creates `path` (which must not exist yet) holding `content`, readable and
// writable by its owner only from the moment it exists: written under a
// temporary name created owner-only, made durable, then renamed. Nobody else
// can open it, and nobody sees it half-written. For keys.
bool createOwnerOnlyFile(const QString& path, const QByteArray& content, QString* error = nullptr);

// Takes every permission but the owner's read and write off an existing file
// (POSIX). Returns false when it was wider and could not be restricted;
// *wasWider tells whether it had to be.
bool restrictToOwner(const QString& path, bool* wasWider = nullptr);

// Makes the written content of an open file durable (fsync; on Windows the
// file's buffers are flushed). False when that fails.
bool syncFileToDisk(QFileDevice& file);
// Makes the folder's entries durable, so that a file just created or renamed
// inside it survives a crash (POSIX; Windows journals them: nothing to do).
bool syncFolder(const QString& folder);

// Renames `path` to "<path><suffix>", or "<path><suffix>.N" when that name is
// taken, so that a file the app cannot read is kept rather than overwritten.
// Returns the new name, or an empty string when the rename failed. A missing
// file needs no move: returns `path` itself.
QString moveFileAside(const QString& path, const QString& suffix = QStringLiteral(".corrupt"));

}  // namespace lk
