#include "entrysave.h"

#include "datafolders.h"
#include "fieldtext.h"
#include "fileremover.h"
#include "filewriter.h"
#include "folderlock.h"
#include "personkeys.h"
#include "textlines.h"

#include <QFileDevice>
#include <QFileInfo>

#include <optional>

namespace {

// The photo is named by the person file's name as it stands, so the "zdjecie" value and the file
// agree also on a file system that tells the cases apart.
bool writePhoto(const QString& folder, const QString& personFileName, const QByteArray& bytes, const FileWriter& writer,
                PersonRecord& record, FileFailure* failure)
{
    const QString name = photoFileName(personFileName);
    // No bytes means the picture could not be encoded; they must not replace a good photo.
    if (bytes.isEmpty())
        return failWith(failure, FileProblem::NoPicture, folder + name);
    const std::optional<QByteArray> value = storableText(name, QLatin1String(personkey::zdjecie), nullptr);
    if (!value)
        return failWith(failure, FileProblem::NameNotStorable, folder + name);
    if (!writer.writeAtomically(folder + name, bytes, failure))
        return false;
    record.zdjecie = *value;
    return true;
}

// The lines the memo shows for stored notes: a lone CR in a note breaks it.
QList<QByteArray> memoLines(const QList<QByteArray>& notes)
{
    QList<QByteArray> lines;
    for (const QByteArray& note : notes)
        lines.append(note.split('\r'));
    return lines;
}

EntrySaveResult saveNew(const EntrySave& entry, RandomSource& random, const FileWriter& writer,
                        const FileRemover& remover, const FolderLocker& locker)
{
    EntrySaveResult result;
    FileFailure failure;
    const auto failed = [&] {
        result.failure = failure;
        return result;
    };
    const std::unique_ptr<FolderLock> lock = locker.lock(entry.folder);
    if (!lock) {
        failWith(&failure, FileProblem::FolderBusy, entry.folder);
        return failed();
    }
    const std::optional<QString> name =
        claimNewEntryFile(entry.folder, entry.entryType, random, writer, remover, &failure);
    if (!name)
        return failed();
    const QString path = entry.folder + *name;
    PersonRecord record = entry.record;
    if (entry.photo && !writePhoto(entry.folder, *name, *entry.photo, writer, record, &failure)) {
        remover.remove(path);
        return failed();
    }
    const Lines lines = record.newEntryLines(entry.pendingPhone);
    if (!writeLines(path, lines, writer, &failure)) {
        if (entry.photo)
            remover.remove(entry.folder + photoFileName(*name));
        remover.remove(path);
        return failed();
    }
    result.saved = true;
    result.fileName = *name;
    result.record = PersonRecord::parse(lines);
    result.stamp = ContentStamp::of(joinLines(lines));
    return result;
}

EntrySaveResult saveEdited(const EntrySave& entry, const FileWriter& writer, const FolderLocker& locker,
                           const TextReader& reader)
{
    EntrySaveResult result;
    FileFailure failure;
    const auto failed = [&] {
        result.failure = failure;
        return result;
    };
    const QFileInfo file(entry.editedPath);
    PersonRecord record = entry.record;
    // An edited entry may lie anywhere (the command line), but a link is never written through to
    // a file outside the data folders.
    QStringList written = {entry.editedPath};
    if (entry.photo)
        written.append(file.path() + u'/' + photoFileName(file.fileName()));
    for (const QString& path : written) {
        if (isLinkLeadingOut(path, entry.dataFolders)) {
            failWith(&failure, FileProblem::LinkLeadsOut, path);
            return failed();
        }
    }
    const std::unique_ptr<FolderLock> lock = locker.lock(file.path());
    if (!lock) {
        failWith(&failure, FileProblem::FolderBusy, entry.editedPath);
        return failed();
    }
    // A file gone meanwhile is written anew unless the editor was filled from it; one that cannot be
    // read is not overwritten blindly.
    QByteArray stored;
    std::optional<PersonRecord> old;
    if (!entry.shown.isNull() && !file.exists()) {
        failWith(&failure, FileProblem::ChangedMeanwhile, entry.editedPath);
        return failed();
    }
    if (file.exists()) {
        int code = 0;
        if (!reader.readInto(entry.editedPath, stored, &code)) {
            failWith(&failure, code == QFileDevice::ReadError ? FileProblem::CannotRead : FileProblem::CannotOpen,
                     entry.editedPath);
            return failed();
        }
        if (!entry.shown.isNull() && ContentStamp::of(stored) != entry.shown) {
            failWith(&failure, FileProblem::ChangedMeanwhile, entry.editedPath);
            return failed();
        }
        old = PersonRecord::parse(splitLines(stored));
        record.otherLines = old->otherLines;
        // The memo shows a lone CR as a line break: lines that are the stored notes so broken are
        // the stored notes, unchanged.
        if (record.notatka == memoLines(old->notatka))
            record.notatka = old->notatka;
        // A photo that is missing or does not load keeps its line unless the user removed it: the
        // bitmap may be mended or copied back.
        if (entry.keepStoredPhotoLine)
            record.zdjecie = old->zdjecie;
    }
    if (entry.photo && !writePhoto(file.path() + u'/', file.fileName(), *entry.photo, writer, record, &failure))
        return failed();
    // Unchanged values are written as stored, lines the file holds with their own line ends, and what
    // stands after the file's Ctrl-Z after the lines.
    const Lines lines = record.editedEntryLines(old ? &*old : nullptr);
    LineRewrite rewrite(stored);
    rewrite.addMatching(lines);
    const QByteArray bytes = rewrite.bytes();
    if (!writer.writeAtomically(entry.editedPath, bytes, &failure))
        return failed();
    result.saved = true;
    result.fileName = file.fileName();
    result.record = PersonRecord::parse(lines);
    result.stamp = ContentStamp::of(bytes);
    return result;
}

} // namespace

EntrySaveResult saveEntry(const EntrySave& entry, RandomSource& random, const FileWriter& writer,
                          const FileRemover& remover, const FolderLocker& locker, const TextReader& reader)
{
    return entry.addMode ? saveNew(entry, random, writer, remover, locker) : saveEdited(entry, writer, locker, reader);
}
