/*
 * Scans person files for the print and mail pickers and builds and reads list files of person
 * paths. forEachPersonFile reads each "*.wps" file of the folders into one shared buffer and hands
 * its lines to a scanner. List files hold one CP1250 path per line. They are written under a lock
 * on their folder, and chooseFromList matches them back to entries in the order of the file.
 */
#include "personpicker.h"

#include "codec1250.h"
#include "filelisting.h"
#include "filewriter.h"
#include "folderlock.h"
#include "personkeys.h"
#include "settings.h"
#include "taggedline.h"

#include <QFileInfo>

#include <memory>

namespace {

constexpr int kItemDigits = 10;

bool isName(const QByteArray& name)
{
    // "0" counts as no name, just as an empty value does.
    return !name.isEmpty() && name != "0";
}

// Calls `visit(path, lines)` for each readable person file with a cursor on its stored bytes; one
// buffer serves every file.
template <typename Visit> void forEachPersonFile(const QStringList& folders, const TextReader& reader, Visit visit)
{
    QByteArray stored;
    for (const QString& folder : folders) {
        // Only person files; one-off and bin entries are never scanned here.
        for (const QString& name : listFiles(folder, QStringLiteral("*.wps"))) {
            const QString path = folder + name;
            if (reader.readInto(path, stored))
                visit(path, LineCursor(stored));
        }
    }
}

} // namespace

QString pickerItem(int index)
{
    // Zero-padded to ten digits, so 42 gives "0000000042".
    return QStringLiteral("%1").arg(index, kItemDigits, 10, QLatin1Char('0'));
}

QList<PersonListEntry> scanPrintEntries(const QStringList& folders, const TextReader& reader)
{
    QList<PersonListEntry> entries;
    forEachPersonFile(folders, reader, [&](const QString& path, LineCursor lines) {
        QByteArrayView first;
        lines.next(first);
        // Line 1 is asked for the name directly: a file that begins with another line is left out.
        const QByteArray name = ExtractField(first.toByteArray(), personkey::nazwisko);
        if (isName(name))
            entries.append({path, name, QByteArray()});
    });
    return entries;
}

QList<PersonListEntry> scanMailEntries(const QStringList& folders, const TextReader& reader)
{
    QList<PersonListEntry> entries;
    forEachPersonFile(folders, reader, [&](const QString& path, LineCursor lines) {
        QByteArray name;
        QByteArray mail;
        // Stops at the first mail line: only that address is kept, and a name line after it is not
        // seen.
        for (QByteArrayView line; lines.next(line);) {
            const TaggedFields fields(line);
            if (fields.key() == personkey::mail) {
                mail = fields.value().toByteArray();
                break;
            }
            if (fields.key() == personkey::nazwisko)
                name = fields.value().toByteArray();
        }
        if (isName(name) && !mail.isEmpty())
            entries.append({path, name, mail});
    });
    return entries;
}

bool inAnyGroup(const Lines& personFile, const QList<QByteArray>& groups)
{
    for (const QByteArray& line : personFile) {
        // A line counts when ExtractField with an empty key gives the group key and the line's
        // group value is one of groups.
        if (ExtractField(line, QByteArray()) == personkey::grupa &&
            groups.contains(ExtractField(line, personkey::grupa)))
            return true;
    }
    return false;
}

QString listFolder(const DatabaseSettings& settings, const QString& programDir)
{
    // The second base is used only when the default base is off and a path for it is set.
    if (settings.UseDefaultBase || settings.SecondBasePath.isEmpty())
        return defaultBaseIn(programDir);
    return settings.SecondBasePath;
}

QString firstFreeListName(const QString& folder)
{
    // Tries lista1.lst, lista2.lst and so on; with the first two taken, it gives lista3.lst.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("lista%1.lst").arg(n);
        if (!QFileInfo::exists(folder + name))
            return name;
    }
}

std::optional<QByteArray> listFileContent(const QStringList& paths, QString* refused)
{
    Lines lines;
    for (const QString& path : paths) {
        const std::optional<QByteArray> stored = cp1250::fromUnicode(path);
        // A path with a line break or Ctrl-Z would read back as lines that name no person.
        if (!stored || *stored != oneLine(*stored)) {
            // refused gets the first path that cannot be stored, and no content is given for the
            // whole list.
            if (refused)
                *refused = path;
            return std::nullopt;
        }
        lines.append(*stored);
    }
    return joinLines(lines);
}

bool saveListFile(const QString& path, const QByteArray& content, const FileWriter& writer, const FolderLocker& locker,
                  FileFailure* failure)
{
    // The lock stays held until the write returns, because it lives in the unique_ptr until then.
    const std::unique_ptr<FolderLock> lock = locker.lock(QFileInfo(path).absolutePath());
    if (!lock)
        return failWith(failure, FileProblem::FolderBusy, path);
    return writer.writeAtomically(path, content, failure);
}

QList<int> chooseFromList(const Lines& listFile, const QList<PersonListEntry>& entries,
                          const StoredPathFolders& folders)
{
    QList<bool> chosen(entries.size(), false);
    QList<int> order;
    LocalPersonPaths localPath(folders);
    // Each line chooses at most one entry: the first entry not yet chosen whose path contains the
    // line's local path, matched case-sensitively. Lines that match no entry are skipped.
    for (const QByteArray& line : listFile) {
        if (line.isEmpty())
            continue;
        const QString part = localPath(cp1250::toUnicode(line));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (!chosen[i] && entries[i].Path.contains(part, Qt::CaseSensitive)) {
                chosen[i] = true;
                order.append(int(i));
                break;
            }
        }
    }
    return order;
}
