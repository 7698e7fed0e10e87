#pragma once

#include "contentstamp.h"
#include "filefailure.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class FileRemover;
class FileWriter;
class FolderFilesByBase;
class FolderLock;
class FolderLocker;

// The bin: deleting a person only renames its file from ".wps" to ".wpb", so it can be restored;
// a one-off reminder or an entry already in the bin is deleted for good, with its photo unless a
// person file of the same base still uses it.
//
// The kind is the path's last letter, as everywhere; the file is only touched when the path really
// ends in the extension of that kind (in any case), and the names built from it are the path
// without that extension, so a folder whose name holds ".wps" never leads to another file.
//
// Each command is one transaction towards the system's other processes: it holds the lock of the
// entry's folder (FolderLocker) from its first look at the folder to its last change, and every name
// it gives a file is claimed (a rename or a creation that never replaces), never chosen because no
// file has it now. A command given the stamp of the entry the user saw (`shown`, not null) changes
// nothing when the file now holds something else.

struct DeleteResult {
    // Why the entry stays where it was: a file that could not be read, moved, renamed or deleted, a
    // folder another program kept changing (FileProblem::FolderBusy), or an entry no longer as the
    // user saw it (FileProblem::ChangedMeanwhile). Nothing when everything went.
    std::optional<FileFailure> failure;
    // Where an older bin entry of the same name was moved, empty when none was.
    QString movedAside;
};

// Deletes the entry at `path`. Nothing when the command is to end without refreshing the list: the
// path ends in "s", "j" or "b" but not in ".wps", ".wpj" or ".wpb". A path of any other kind touches
// no file. A person going to the bin where an older bin entry of the same name lies first moves that
// entry aside (moveEntryAside, to the base of movedAsideName with "_2", "_3"... when that is taken), so
// both stay in the bin.
std::optional<DeleteResult> deleteEntry(const QString& path, const QDateTime& now, const FileWriter& writer,
                                        const FileRemover& remover, const FolderLocker& locker,
                                        const ContentStamp& shown = ContentStamp());

// The name a person file is moved aside to when a restored person takes its name: the local date and
// time as year, month, day, "_", hour, minute, second, each without leading zeros, and ".wps"
// (8 December 2026, 09:05:07 gives "2026128_957.wps").
QString movedAsideName(const QDateTime& now);

// Moves the entry file at `entry` to `base` with its own extension, in lower case, in the same
// folder, inside the transaction `lock` holds on that folder; fails when any file of the folder
// already has that base. An entry that names the photo of its base takes a copy of it under the new
// base and names that copy, since a photo belongs to its base and goes when the last entry of that
// base goes. The entry is renamed, never copied, so it is never in two places: the photo's copy is
// made first, then the entry takes its new name, then its photo line names the copy (a note of the
// lock tells the next start to finish a move killed in between, finishInterruptedChange). On
// failure the entry is back where it was, as it was, and nothing new is left. Returns the new path,
// or nothing with `failure` set, naming the entry.
std::optional<QString> moveEntryAside(const QString& entry, const QString& base, const FileWriter& writer,
                                      const FileRemover& remover, FolderLock& lock, FileFailure* failure);

struct RestoreResult {
    // The person file the entry is restored as; the window selects and shows it.
    QString restoredPath;
    // The entry is back out of the bin; false when a rename failed and the files are unchanged.
    bool restored = false;
    // Where an existing person file of the same name was moved, empty when none was.
    QString movedAside;
    // Why nothing was restored, as for DeleteResult.
    std::optional<FileFailure> failure;
};

// Restores the bin entry at `path` (ending in ".wpb") as the person file of the same base name. A
// person file of that name is first moved aside in the same folder under movedAsideName (moveEntryAside,
// so it keeps its photo), never onto a base another file has; when that move fails, nothing is
// renamed. Nothing for a path that is no bin entry.
std::optional<RestoreResult> restoreEntry(const QString& path, const QDateTime& now, const FileWriter& writer,
                                          const FileRemover& remover, const FolderLocker& locker,
                                          const ContentStamp& shown = ContentStamp());

// Deletes the entry file `entryFileName` of the folder that `files` lists (listed inside the
// transaction `lock` holds) for good, then its photo when no other entry file of its base is left.
// A note of the lock tells the next start to delete that photo when the program is killed in
// between. False when the entry could not be deleted; its photo then stays.
bool deleteEntryForGood(const QString& entryFileName, FolderFilesByBase& files, FolderLock& lock,
                        const FileRemover& remover);

// Whether the text of a lock's note (FolderLocker::noteText) is one of the notes these commands
// leave, which finishInterruptedChange knows how to finish.
bool isInterruptedChangeNote(const QString& note);

// Finishes what a change killed part-way left in the folder that `files` lists, told by the text of
// the note its lock left (FolderLocker::noteText), inside the transaction of the start's sweep: a
// deletion's photo goes when no entry file of its base is left; an entry moved aside names its own
// photo copy, or that copy goes when the entry never got its new name. `mayRemove` is asked right
// before a file is removed (a link or a file changed lately is left). False when the note must stay
// for a later start; true when nothing is left to do.
bool finishInterruptedChange(const QString& note, FolderFilesByBase& files, const FileWriter& writer,
                             const FileRemover& remover, const std::function<bool(const QString&)>& mayRemove);
