#include "programstart.h"

#include "bin.h"
#include "filelisting.h"
#include "fileremover.h"
#include "filewriter.h"
#include "folderlock.h"
#include "personfile.h"
#include "personkeys.h"
#include "taggedline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr const char* kOldMainPrograms[] = {"zubo_v34.exe", "zubo_v35.exe", "zubo.exe", "zubo_v36.exe", "zubo_361.exe"};
constexpr const char* kOldCheckers[] = {"wakto.exe", "wakto16.exe", "wakto17.exe", "wakto18.exe"};

QByteArray firstNameLine(const Lines& lines)
{
    for (const QByteArray& line : lines) {
        if (ExtractField(line, QByteArray()) == personkey::nazwisko)
            return ExtractField(line, personkey::nazwisko);
    }
    return QByteArray();
}

// Whether `name` in the folder held open by `listing` is a plain file (never a link) last changed a
// minute or more before `nowMs`: a file that another running program is writing is younger. One
// status call, which also gives the size.
bool isOldPlainFile(const FolderListing& listing, const QByteArray& name, qint64 nowMs, qint64* size = nullptr)
{
    constexpr qint64 kMinimumAgeSeconds = 60;
    struct stat status;
    if (fstatat(listing.handle(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (size)
        *size = status.st_size;
    const qint64 modified = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    return (nowMs - modified) / 1000 >= kMinimumAgeSeconds;
}

// A temporary file of FileWriter, judged on the stored name.
bool isWriterTemporary(const QByteArray& name)
{
    return name.startsWith(".zubo-") && FileWriter::isTemporaryName(QFile::decodeName(name));
}

// A note of a change's lock that the sweep knows how to finish (finishInterruptedChange).
bool isChangeNote(const QByteArray& name)
{
    const std::optional<QString> note = FolderLocker::noteText(QFile::decodeName(name));
    return note && isInterruptedChangeNote(*note);
}

} // namespace

StartList takeCommandLine(QList<PersonListEntry> listed, const QStringList& arguments, const QString& workingDir,
                          const MessageTable& messages, const TextReader& reader)
{
    StartList start;
    if (listed.isEmpty())
        return start;
    QList<PersonListEntry> named;
    for (const QString& argument : arguments) {
        const QString path = QDir::cleanPath(QDir(workingDir).absoluteFilePath(argument));
        if (!QFileInfo(path).isFile())
            continue;
        int code = 0;
        const auto lines = reader.readLines(path, filelimit::kPerson, &code);
        if (!lines) {
            start.errors.append(fileErrorMessage(messages, path, code));
            continue;
        }
        named.append({path, firstNameLine(*lines), QByteArray()});
    }
    start.fromCommandLine = !named.isEmpty();
    start.persons = start.fromCommandLine ? std::move(named) : std::move(listed);
    return start;
}

void removeOldProgramFiles(const QString& programDir, const FileRemover& remover)
{
    // Names are matched without regard to case: these files come from older installations copied in.
    const QStringList present = listFiles(programDir, QStringLiteral("*"));
    const auto removeIfPresent = [&](const char* name) {
        for (const QString& found : present) {
            if (found.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                remover.remove(programDir + found);
        }
    };
    for (const char* name : kOldMainPrograms)
        removeIfPresent(name);
    if (!present.contains(QLatin1String(kCheckerFileName)))
        return;
    for (const char* name : kOldCheckers)
        removeIfPresent(name);
}

void removeWriterLeftoversIn(const QString& folder, const FolderListing& listing,
                             const std::vector<QByteArray>& entryFilesWithoutBytes, const QDateTime& now,
                             const FileRemover& remover, const FileWriter& writer, const FolderLocker& locker)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // The writer's temporary files and the notes, found by name, and the entry files told, in the
    // order of their names; each with one status call of its own right before it may be removed
    // (never a link).
    std::vector<QByteArray> ours;
    std::copy_if(listing.names().begin(), listing.names().end(), std::back_inserter(ours),
                 [](const QByteArray& name) { return name.startsWith(".zubo-"); });
    if (ours.empty() && entryFilesWithoutBytes.empty())
        return;
    std::sort(ours.begin(), ours.end(), precedesAsText);
    std::vector<QByteArray> candidates;
    candidates.reserve(ours.size() + entryFilesWithoutBytes.size());
    std::merge(ours.begin(), ours.end(), entryFilesWithoutBytes.begin(), entryFilesWithoutBytes.end(),
               std::back_inserter(candidates), precedesAsText);
    // What may go, looked at before the lock is taken, so that a folder with nothing to sweep is
    // never locked; each is looked at again inside the lock, right before it goes.
    const auto leftover = [&](const QByteArray& bytes) {
        if (isChangeNote(bytes))
            return isOldPlainFile(listing, bytes, nowMs);
        const bool temporary = isWriterTemporary(bytes);
        qint64 size = 0;
        return (temporary || isEntryFileName(QByteArrayView(bytes))) && isOldPlainFile(listing, bytes, nowMs, &size) &&
               (temporary || size == 0);
    };
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(), std::not_fn(leftover)), candidates.end());
    if (candidates.empty())
        return;
    const std::unique_ptr<FolderLock> lock = locker.lock(folder);
    if (!lock)
        return;
    QStringList emptied; // entry files removed, whose photo may be left of the same save
    QStringList notes;   // notes of changes killed part-way
    for (const QByteArray& bytes : candidates) {
        if (!leftover(bytes))
            continue;
        const QString name = QFile::decodeName(bytes);
        if (isChangeNote(bytes))
            notes.append(name);
        else if (remover.remove(QDir(folder).filePath(name)) && !isWriterTemporary(bytes))
            emptied.append(name);
    }
    if (emptied.isEmpty() && notes.isEmpty())
        return;
    // A save killed after it wrote the photo leaves it beside the empty entry file: it goes with
    // that file when no other entry file of its base is left and it is as old and plain as the
    // entry was. The picture scratch file is never the photo of an entry.
    FolderFilesByBase files(folder);
    const auto mayRemove = [&](const QString& photo) {
        return photo.compare(QLatin1String("bufor.bmp"), Qt::CaseInsensitive) != 0 &&
               isOldPlainFile(listing, QFile::encodeName(photo), nowMs);
    };
    for (const QString& entry : emptied) {
        const QString photo = QFileInfo(siblingPath(files, entry, QStringLiteral(".bmp"))).fileName();
        if (!photoMayBeDeleted(files, baseNameOf(entry)) || !mayRemove(photo))
            continue;
        if (remover.remove(QDir(folder).filePath(photo)))
            files.forget(photo);
    }
    for (const QString& note : notes) {
        if (finishInterruptedChange(*FolderLocker::noteText(note), files, writer, remover, mayRemove))
            remover.remove(QDir(folder).filePath(note));
    }
}

void removeWriterTemporaries(const QStringList& folders, const QDateTime& now, const FileRemover& remover,
                             const FolderLocker& locker)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    for (const QString& folder : folders) {
        const FolderListing listing(folder);
        const auto leftover = [&](const QByteArray& name) {
            return isWriterTemporary(name) && isOldPlainFile(listing, name, nowMs);
        };
        if (std::none_of(listing.names().begin(), listing.names().end(), leftover))
            continue;
        const std::unique_ptr<FolderLock> lock = locker.lock(folder);
        if (!lock)
            continue;
        for (const QByteArray& name : listing.names()) {
            if (leftover(name))
                remover.remove(QDir(folder).filePath(QFile::decodeName(name)));
        }
    }
}

void removeWriterLeftovers(const QStringList& folders, const QDateTime& now, const FileRemover& remover,
                           const FileWriter& writer, const FolderLocker& locker)
{
    for (const QString& folder : folders) {
        const FolderListing listing(folder);
        std::vector<QByteArray> entryFiles;
        for (const StoredEntryFile& file : entryFilesIn(listing, [](EntryKind) { return true; }))
            entryFiles.push_back(file.name);
        removeWriterLeftoversIn(folder, listing, entryFiles, now, remover, writer, locker);
    }
}
