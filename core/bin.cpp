#include "bin.h"

#include "codec1250.h"
#include "fileremover.h"
#include "filewriter.h"
#include "folderlock.h"
#include "personfile.h"
#include "personkeys.h"
#include "taggedline.h"
#include "textlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>

namespace {

const QString kPerson = QStringLiteral(".wps");
const QString kOneOff = QStringLiteral(".wpj");
const QString kBinned = QStringLiteral(".wpb");

// The texts of the notes a change leaves while it runs (FolderLock::note): the deletion of an entry
// whose photo may have to go, and an entry moved aside that is to name its own photo copy.
const QString kGoneNote = QStringLiteral("gone-");
const QString kAsideNote = QStringLiteral("aside-");

bool endsIn(const QString& path, const QString& extension)
{
    return path.endsWith(extension, Qt::CaseInsensitive);
}

// Whether the entry file at `path` still holds `shown`, the stamp of what the user saw (always when
// there is no stamp); else why not, in `failure`: the file changed, or is gone (another program
// deleted, restored or moved it: what the user saw may now be elsewhere), or cannot be read.
bool stillAsShown(const QString& path, const ContentStamp& shown, FileFailure* failure)
{
    if (shown.isNull())
        return true;
    if (!QFileInfo::exists(path))
        return failWith(failure, FileProblem::ChangedMeanwhile, path);
    const std::optional<QByteArray> bytes = readBytes(path, filelimit::kPerson, failure);
    if (!bytes)
        return false;
    return ContentStamp::of(*bytes) == shown || failWith(failure, FileProblem::ChangedMeanwhile, path);
}

// The lock of the entry's folder, taken for a command on the entry at `path`; nothing, with
// `failure` set, when another program kept the folder longer than the wait or the entry no longer
// holds what the user saw.
std::unique_ptr<FolderLock> lockAsShown(const QString& path, const FolderLocker& locker, const ContentStamp& shown,
                                        FileFailure* failure)
{
    std::unique_ptr<FolderLock> lock = locker.lock(QFileInfo(path).path());
    if (!lock) {
        failWith(failure, FileProblem::FolderBusy, path);
        return nullptr;
    }
    return stillAsShown(path, shown, failure) ? std::move(lock) : nullptr;
}

// The entry at `path` names, in its "zdjecie" lines, the photo of its own base. The other bytes stay.
bool namePhotoOfOwnBase(const QString& path, const FileWriter& writer, FileFailure* failure = nullptr)
{
    const std::optional<QByteArray> bytes = readBytes(path, filelimit::kPerson, failure);
    if (!bytes)
        return false;
    const QByteArray key(personkey::zdjecie);
    const QByteArray own = photoFileName(QFileInfo(path).fileName()).toLatin1();
    LineRewrite named(*bytes);
    LineCursor lines(*bytes);
    for (QByteArrayView line; lines.next(line);) {
        if (TaggedFields(line).key() == key)
            named.add(taggedLine(key, own));
        else
            named.keep(line, lines.end());
    }
    return writer.writeAtomically(path, named.bytes(), failure);
}

// Whether the entry at `path` names in its "zdjecie" line the photo of another base.
bool namesForeignPhoto(const QString& path)
{
    const std::optional<QByteArray> bytes = readBytes(path, filelimit::kPerson);
    if (!bytes)
        return false;
    const QByteArray named = PersonRecord::parse(splitLines(*bytes)).zdjecie;
    return !named.isEmpty() &&
           baseNameOf(cp1250::toUnicode(named)).compare(baseNameOf(QFileInfo(path).fileName()), Qt::CaseInsensitive) !=
               0;
}

} // namespace

QString movedAsideName(const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("%1%2%3_%4%5%6.wps")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

namespace {

// The moment's base, followed by "_2", "_3"... while any file of the folder has it. Looked at inside
// the transaction; moveEntryAside claims it.
QString freeBase(const QString& folder, const QDateTime& now)
{
    const QString stem = baseNameOf(movedAsideName(now));
    QString base = stem;
    for (int n = 2; !filesOfBase(folder, base).isEmpty(); ++n)
        base = stem + u'_' + QString::number(n);
    return base;
}

} // namespace

bool deleteEntryForGood(const QString& entryFileName, FolderFilesByBase& files, FolderLock& lock,
                        const FileRemover& remover)
{
    const QString path = QDir(files.folder()).filePath(entryFileName);
    if (QFileInfo::exists(path)) {
        lock.note(kGoneNote + baseNameOf(entryFileName));
        if (!remover.remove(path))
            return false;
        files.forget(entryFileName);
    }
    // A person of the same base still shows the photo.
    deletePhotoIfUnused(entryFileName, files, remover);
    return true;
}

std::optional<DeleteResult> deleteEntry(const QString& path, const QDateTime& now, const FileWriter& writer,
                                        const FileRemover& remover, const FolderLocker& locker,
                                        const ContentStamp& shown)
{
    DeleteResult result;
    const EntryKind kind = kindOfFileName(path);
    const QString extension = kind == EntryKind::Person ? kPerson : kind == EntryKind::OneOff ? kOneOff : kBinned;
    if (kind == EntryKind::Other)
        return result;
    if (!endsIn(path, extension))
        return std::nullopt;

    const QFileInfo info(path);
    FileFailure failure;
    const auto failed = [&] {
        result.failure = failure;
        return result;
    };
    const std::unique_ptr<FolderLock> lock = lockAsShown(path, locker, shown, &failure);
    if (!lock)
        return failed();
    if (kind != EntryKind::Person) {
        FolderFilesByBase files(info.path());
        if (!deleteEntryForGood(info.fileName(), files, *lock, remover)) {
            failWith(&failure, FileProblem::CannotDelete, path);
            return failed();
        }
        return result;
    }
    // A person already gone (another program sent it to the bin a moment ago) moves nothing aside.
    // Its photo stays for the restore.
    const QString older = siblingPath(path, kBinned);
    if (QFileInfo::exists(path) && QFileInfo::exists(older)) {
        const std::optional<QString> aside =
            moveEntryAside(older, freeBase(QFileInfo(older).path() + u'/', now), writer, remover, *lock, &failure);
        if (!aside)
            return failed();
        result.movedAside = *aside;
    }
    if (!renameWithoutReplacing(path, path.chopped(kPerson.size()) + kBinned)) {
        failWith(&failure, FileProblem::CannotRename, path, errno);
        return failed();
    }
    return result;
}

std::optional<QString> moveEntryAside(const QString& entry, const QString& base, const FileWriter& writer,
                                      const FileRemover& remover, FolderLock& lock, FileFailure* failure)
{
    const auto fail = [&](FileProblem problem, int systemError = 0) -> std::optional<QString> {
        failWith(failure, problem, entry, systemError);
        return std::nullopt;
    };
    // A step on another file failed (the photo, its copy): the entry that could not be moved is named,
    // with that step's cause.
    const auto failed = [&]() -> std::optional<QString> {
        if (failure)
            failure->path = entry;
        return std::nullopt;
    };
    const QFileInfo info(entry);
    const QString folder = info.path() + u'/';
    const QString extension = info.fileName().mid(baseNameOf(info.fileName()).size()).toLower();
    const QString target = folder + base + extension;
    // Never onto a base that another file already has: its photo would then be shared by accident.
    if (!filesOfBase(folder, base).isEmpty())
        return fail(FileProblem::CannotRename, EEXIST);

    const std::optional<QByteArray> bytes = readBytes(entry, filelimit::kPerson, failure);
    if (!bytes)
        return failed();
    const QString photo = photoPathFor(entry);
    const QString named = cp1250::toUnicode(PersonRecord::parse(splitLines(*bytes)).zdjecie);
    if (named.compare(photoFileName(info.fileName()), Qt::CaseInsensitive) != 0 || !QFileInfo::exists(photo)) {
        if (!renameWithoutReplacing(entry, target))
            return fail(FileProblem::CannotRename, errno);
        return target;
    }

    lock.note(kAsideNote + base + extension);
    const QString photoCopy = folder + photoFileName(base + extension);
    const std::optional<QByteArray> picture = readBytes(photo, filelimit::kPicture, failure);
    if (!picture || !writer.createExclusive(photoCopy, failure))
        return failed();
    if (!writer.writeAtomically(photoCopy, *picture, failure)) {
        remover.remove(photoCopy);
        return failed();
    }
    if (!renameWithoutReplacing(entry, target)) {
        const int cause = errno;
        remover.remove(photoCopy);
        return fail(FileProblem::CannotRename, cause);
    }
    if (!namePhotoOfOwnBase(target, writer, failure)) {
        // Back under its own name, as it was: the rewrite left the file byte for byte.
        renameWithoutReplacing(target, entry);
        remover.remove(photoCopy);
        return failed();
    }
    return target;
}

std::optional<RestoreResult> restoreEntry(const QString& path, const QDateTime& now, const FileWriter& writer,
                                          const FileRemover& remover, const FolderLocker& locker,
                                          const ContentStamp& shown)
{
    if (!endsIn(path, kBinned))
        return std::nullopt;
    RestoreResult result;
    result.restoredPath = path.chopped(kBinned.size()) + kPerson;
    FileFailure failure;
    const auto failed = [&] {
        result.failure = failure;
        return result;
    };
    const std::unique_ptr<FolderLock> lock = lockAsShown(path, locker, shown, &failure);
    if (!lock)
        return failed();
    // A bin entry already gone (restored or deleted by another program a moment ago) moves nothing
    // aside: the person file there may be the one just restored.
    const QString existing = siblingPath(path, kPerson);
    if (QFileInfo::exists(path) && QFileInfo::exists(existing)) {
        // Under the moment's name only, never over or beside another file of that base, so a second
        // restore within the same second fails here instead of losing the first moved file.
        const std::optional<QString> aside =
            moveEntryAside(existing, baseNameOf(movedAsideName(now)), writer, remover, *lock, &failure);
        if (!aside)
            return failed();
        result.movedAside = *aside;
    }
    result.restored = renameWithoutReplacing(path, result.restoredPath);
    if (!result.restored) {
        failWith(&failure, FileProblem::CannotRename, path, errno);
        return failed();
    }
    return result;
}

bool isInterruptedChangeNote(const QString& note)
{
    return (note.startsWith(kGoneNote) && note.size() > kGoneNote.size()) ||
           (note.startsWith(kAsideNote) && note.size() > kAsideNote.size());
}

bool finishInterruptedChange(const QString& note, FolderFilesByBase& files, const FileWriter& writer,
                             const FileRemover& remover, const std::function<bool(const QString&)>& mayRemove)
{
    const QDir folder(files.folder());
    const auto removeIfAllowed = [&](const QString& name) {
        if (!mayRemove(name) || !remover.remove(folder.filePath(name)))
            return false;
        files.forget(name);
        return true;
    };
    if (note.startsWith(kGoneNote)) {
        const QString base = note.mid(kGoneNote.size());
        const QString photo = fileNamedIn(files, base + QStringLiteral(".bmp"));
        if (photo.isEmpty() || !photoMayBeDeleted(files, base))
            return true;
        return removeIfAllowed(QFileInfo(photo).fileName());
    }
    if (note.startsWith(kAsideNote)) {
        const QString moved = note.mid(kAsideNote.size());
        const QString base = baseNameOf(moved);
        const QString photo = fileNamedIn(files, photoFileName(moved));
        if (photo.isEmpty())
            return true;
        // Killed before the entry took its new name: the photo copy is all that is left of the move.
        if (photoMayBeDeleted(files, base))
            return removeIfAllowed(QFileInfo(photo).fileName());
        const QString entry = fileNamedIn(files, moved);
        if (entry.isEmpty() || !namesForeignPhoto(entry))
            return true;
        return namePhotoOfOwnBase(entry, writer);
    }
    return true;
}
