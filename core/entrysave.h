#pragma once

#include "contentstamp.h"
#include "personfile.h"
#include "textreader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class FileRemover;
class FileWriter;
class FolderLocker;
class RandomSource;

// What the editor's save writes: a new entry under a new random name in the save folder, or an
// edited one rewritten in place under its own name; with a photo, the photo file beside it.
struct EntrySave {
    bool addMode = true;
    QByteArray entryType;    // new entry: "osoba" or "jednorazowka" (any other word means "osoba")
    QString folder;          // new entry: the save folder, ending in "/"
    QString editedPath;      // edited entry: its file
    QStringList dataFolders; // edited entry: the data folders in use (see isLinkLeadingOut)
    // Edited entry: the stamp of the file the editor was filled from. When not null, the save writes
    // only while the file still holds it; another program may have changed the file meanwhile.
    ContentStamp shown;
    PersonRecord record;     // every value but the photo's name, which the save sets
    QByteArray pendingPhone; // new entry: the phone still standing in the phone field
    // The photo file's bytes when the entry is saved with a photo.
    std::optional<QByteArray> photo;
    // Edited entry: the user left its photo alone, so without `photo` (one that is missing or did not
    // load) the file's "zdjecie" line is kept as stored; false when the user removed the photo.
    bool keepStoredPhotoLine = false;
};

struct EntrySaveResult {
    bool saved = false;
    QString fileName; // the file written, without folder
    // What the written file holds, as reading it again would give it: the main window shows it
    // without reading the file it was just handed.
    PersonRecord record;
    // The stamp of the file as written: what the editor saw, should the same entry be edited again.
    ContentStamp stamp;
    std::optional<FileFailure> failure; // why nothing was saved
};

// Writes the entry. The photo goes first and the person file last, each through a temporary file
// and a rename, so a reader never meets a person file that names a photo not yet written. When a
// write fails the save is undone as far as it went: a new entry leaves neither its claimed file nor
// its photo behind, an edited one keeps its old file. An edited file is read again first (through
// `reader`) and keeps the lines the editor does not show; when it cannot be read, nothing is saved.
// Nor is it when the file or its photo is a symbolic link that leads out of the data folders, or when
// the file no longer holds what the editor was filled from (`shown`): an edit of a file gone
// meanwhile or changed by another program is not written over it (FileProblem::ChangedMeanwhile).
// The save is one transaction towards the system's other processes: it holds the lock of the folder
// it writes in (FolderLocker) from reading the file to writing the person file, so the checker
// never deletes a reminder between its photo and its file, and a group rename never writes over it.
// When another program kept changing the folder longer than the wait, nothing is saved
// (FileProblem::FolderBusy).
EntrySaveResult saveEntry(const EntrySave& entry, RandomSource& random, const FileWriter& writer,
                          const FileRemover& remover, const FolderLocker& locker,
                          const TextReader& reader = TextReader::standard());
