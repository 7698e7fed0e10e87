/*
 * Keeps the list of favourite person files, stored as one code page 1250 path per line.
 * loadFavourites reads the list into entries, each named after the person list. appendFavourite
 * and removeFavourite change the list by taking the folder lock through inTransaction and
 * rereading the whole file inside it. They then edit the lines in memory and write every line back
 * through write, which does not write through a link leading out of the folder. storedPath is the
 * one step that turns a path into a line, and it reports through the optional message when a path
 * cannot be kept.
 */
#include "favourites.h"

#include "codec1250.h"
#include "datafolders.h"
#include "folderlock.h"

#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

// A path becomes bytes only when it converts to code page 1250 and holds no CR, LF or Ctrl-Z,
// since a reader would break or end the line there. Otherwise `message` is filled when given and
// nothing is returned, which callers turn into PathNotStorable.
std::optional<QByteArray> storedPath(const QString& path, QString* message)
{
    std::optional<QByteArray> bytes = cp1250::fromUnicode(path);
    if (bytes && !bytes->contains('\r') && !bytes->contains('\n') && !bytes->contains('\x1a'))
        return bytes;
    if (message)
        *message =
            QStringLiteral("Ścieżka pliku osoby zawiera znak, którego nie można zapisać na liście podręcznej: %1")
                .arg(path);
    return std::nullopt;
}

// The favourites file lies in the default data folder; a link there that leads out of it (a folder
// copied from elsewhere) is not written through.
FavouritesWrite write(const QString& file, const Lines& lines, const FileWriter& writer)
{
    // The file's own folder is the only allowed folder, so a link there that points elsewhere
    // gives Failed and nothing is written.
    if (isLinkLeadingOut(file, {QFileInfo(file).absolutePath()}))
        return FavouritesWrite::Failed;
    return writeLines(file, lines, writer, nullptr) ? FavouritesWrite::Done : FavouritesWrite::Failed;
}

} // namespace

FavouritesLoad loadFavourites(const QString& path, const QList<PersonListEntry>& listed, const MessageTable& messages,
                              const StoredPathFolders& folders, const TextReader& reader)
{
    FavouritesLoad load;
    // A missing file is no error: the result keeps no entries and an empty error.
    if (!QFileInfo::exists(path))
        return load;
    int code = 0;
    // `code` receives the reader's error number, which is used only to build the message when
    // reading fails.
    const auto lines = reader.readLines(path, filelimit::kList, &code);
    if (!lines) {
        load.error = fileErrorMessage(messages, path, code);
        return load;
    }
    // Built once and applied to every line, so a path stored by the old system is read as the
    // person file it names in the data folders.
    LocalPersonPaths localPath(folders);
    for (const QByteArray& line : *lines) {
        // Empty lines, such as a trailing blank line, give no entry.
        if (line.isEmpty())
            continue;
        PersonListEntry entry{localPath(cp1250::toUnicode(line)), QByteArray(), QByteArray()};
        // The name comes from the first listed entry with exactly this path (case counts); an
        // unlisted path keeps an empty name.
        if (const qsizetype match = indexOfPath(listed, entry.Path); match >= 0)
            entry.Name = listed[match].Name;
        load.entries.append(entry);
    }
    return load;
}

namespace {

// The favourites file's lines, none when it is missing; nothing when it cannot be read.
std::optional<Lines> readFavourites(const QString& file, const TextReader& reader)
{
    // A missing file gives empty Lines, so an append makes a file of one line; an unreadable file
    // gives nothing, which callers turn into Failed.
    if (!QFileInfo::exists(file))
        return Lines();
    return reader.readLines(file, filelimit::kList);
}

// Runs `change` inside the lock of the favourites file's folder.
FavouritesWrite inTransaction(const QString& file, const FolderLocker& locker,
                              const std::function<FavouritesWrite()>& change)
{
    const std::unique_ptr<FolderLock> lock = locker.lock(QFileInfo(file).absolutePath());
    // A null lock means the wait ran out: `change` is not run, so the file is neither read nor
    // written.
    return lock ? change() : FavouritesWrite::Busy;
}

} // namespace

FavouritesWrite appendFavourite(const QString& file, const QString& personPath, const FileWriter& writer,
                                const TextReader& reader, const FolderLocker& locker, QString* message)
{
    // The path is checked before the lock is taken, so a path that cannot be stored never waits
    // for the folder.
    const std::optional<QByteArray> line = storedPath(personPath, message);
    if (!line)
        return FavouritesWrite::PathNotStorable;
    return inTransaction(file, locker, [&] {
        // The file is read again inside the lock, so a favourite that another process added
        // meanwhile stays in the rewritten file.
        std::optional<Lines> lines = readFavourites(file, reader);
        if (!lines)
            return FavouritesWrite::Failed;
        // Duplicates are not checked: appending a path that is already listed adds a second line.
        lines->append(*line);
        return write(file, *lines, writer);
    });
}

FavouritesWrite removeFavourite(const QString& file, const QString& personPath, const StoredPathFolders& folders,
                                const FileWriter& writer, const TextReader& reader, const FolderLocker& locker,
                                QString* message)
{
    return inTransaction(file, locker, [&] {
        const std::optional<Lines> stored = readFavourites(file, reader);
        if (!stored)
            return FavouritesWrite::Failed;
        LocalPersonPaths localPath(folders);
        QStringList paths;
        // Lines are converted as loadFavourites converts them, so `personPath` is compared with
        // the same paths the loaded entries hold.
        for (const QByteArray& line : *stored) {
            if (!line.isEmpty())
                paths.append(localPath(cp1250::toUnicode(line)));
        }
        // Only the first equal path goes, so two lines naming one file leave one. When no line
        // matches, the result is Done and the file is not written.
        const qsizetype removed = paths.indexOf(personPath);
        if (removed < 0)
            return FavouritesWrite::Done;
        paths.removeAt(removed);
        Lines lines;
        for (const QString& path : paths) {
            // The remaining paths are written back in their local form. A path that cannot be
            // encoded stops the change before anything is written, so the file stays as it was.
            const std::optional<QByteArray> line = storedPath(path, message);
            if (!line)
                return FavouritesWrite::PathNotStorable;
            lines.append(*line);
        }
        return write(file, lines, writer);
    });
}

// A linear scan with exact, case-sensitive QString comparison; the first match wins.
qsizetype indexOfPath(const QList<PersonListEntry>& entries, const QString& path)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].Path == path)
            return i;
    }
    return -1;
}
