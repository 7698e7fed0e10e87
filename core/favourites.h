#pragma once

#include "filewriter.h"
#include "messages.h"
#include "personlist.h"
#include "storedpaths.h"
#include "textreader.h"

#include <QList>
#include <QString>

class FolderLocker;

// The favourites file baza/ulubione.sps: one person file path per line, in the order the persons
// were added.
inline constexpr char kFavouritesFileName[] = "ulubione.sps";

struct FavouritesLoad {
    // One entry per non-empty line, named after the listed entry of that path (empty when the path
    // is not listed).
    QList<PersonListEntry> entries;
    // The file error message when the file exists but cannot be read; the list is then empty.
    QString error;
};

// Reads the favourites at start, before the command line may replace the person list. A missing
// file gives no favourites and no error. A path of the old system is read as the person file it
// names in the data folders (localPersonPath).
FavouritesLoad loadFavourites(const QString& path, const QList<PersonListEntry>& listed, const MessageTable& messages,
                              const StoredPathFolders& folders, const TextReader& reader = TextReader::standard());

// The outcome of a change of the favourites file.
enum class FavouritesWrite {
    Done,
    // The path holds a character the file cannot keep: one outside code page 1250, or CR, LF or
    // Ctrl-Z, which would cut the line. The message names the path; the file is unchanged.
    PathNotStorable,
    // The file could not be read or written, or it is a link that leads out of its folder; it is
    // unchanged. The message is not set: the window's own message says it.
    Failed,
    // Another program kept changing the file's folder longer than the wait; the file is unchanged.
    // The message is not set: the window tells it (FileProblem::FolderBusy).
    Busy,
};

// Both changes of the file are one transaction towards the system's other processes (the lock of its
// folder, FolderLocker): the file is read and written whole inside it, so a favourite another program
// added meanwhile stays, and a failed write leaves the file as it was.

// Adds a person file path as the last line of the favourites file, making the file when it is
// missing.
FavouritesWrite appendFavourite(const QString& file, const QString& personPath, const FileWriter& writer,
                                const TextReader& reader, const FolderLocker& locker, QString* message);

// Removes the first favourite of exactly `personPath` from the file as it stands (each line read as
// loadFavourites reads it, so a path of the old system names the person file it names here), and
// writes the others back, one path per line, in their order; a file without that favourite is left
// as it is.
FavouritesWrite removeFavourite(const QString& file, const QString& personPath, const StoredPathFolders& folders,
                                const FileWriter& writer, const TextReader& reader, const FolderLocker& locker,
                                QString* message);

// The first entry of exactly this path (case counts), or -1.
qsizetype indexOfPath(const QList<PersonListEntry>& entries, const QString& path);
