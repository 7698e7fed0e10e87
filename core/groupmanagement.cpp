/*
 * Applies the group rules of the dialog. Groups exist only as "grupa" lines in the person files.
 * holdsGroup recognises such a line by its key and by its value, with or without a leading "&".
 * rewriteGroup looks through every ".wps" file of the folders, locks the folder of each file that
 * holds the group, reads the file again and rewrites it line by line; RemoveGroupFromFiles and
 * RenameGroupInFiles both go through it. GroupRewrite collects the files rewritten, with their
 * before and after stamps, plus the failures and the links left alone; append merges later
 * results, and stampAfter lets an open editor follow them. GroupPick remembers the last click so
 * that a rename can restore a mark.
 */
#include "groupmanagement.h"

#include "datafolders.h"
#include "filelisting.h"
#include "filewriter.h"
#include "folderlock.h"
#include "personfile.h"
#include "personkeys.h"
#include "taggedline.h"

#include <optional>

namespace {

// Both marks are five bytes long, so the names line up in the list whichever mark they carry.
constexpr char kMarked[] = "v    ";
constexpr char kUnmarked[] = "     ";

// True only for a "grupa" line whose value is the name exactly or "&" followed by it. For the name
// "Praca", the values "Praca" and "&Praca" match, and "praca" does not.
bool holdsGroup(QByteArrayView line, const QByteArray& name)
{
    const TaggedFields fields(line);
    if (fields.key() != personkey::grupa)
        return false;
    const QByteArrayView value = fields.value();
    return value == name || (value.startsWith('&') && value.sliced(1) == name);
}

// Walks the bytes line by line and stops at the first line that holds the group.
bool holdsGroupIn(QByteArrayView stored, const QByteArray& name)
{
    LineCursor lines(stored);
    for (QByteArrayView line; lines.next(line);) {
        if (holdsGroup(line, name))
            return true;
    }
    return false;
}

// Without a new name the group's lines are dropped. A person file is written anew only when it
// held the group; the others are only looked through in place. Every file is replaced at once
// through the writer, so no copy of it is needed while it is rewritten.
GroupRewrite rewriteGroup(const QStringList& folders, const QByteArray& name, const std::optional<QByteArray>& newName,
                          const TextReader& reader, const FileWriter& writer, const FolderLocker& locker)
{
    GroupRewrite result;
    // Two buffers are reused across files: `seen` for the first look outside the lock, `stored`
    // for the reread inside it.
    QByteArray seen;
    QByteArray stored;
    for (const QString& folder : folders) {
        bool busy = false;
        for (const QString& fileName : listFiles(folder, QStringLiteral("*.wps"))) {
            const QString path = folder + fileName;
            // The first look takes no lock, so files without the group are never locked or
            // written; unreadable files are skipped.
            if (!reader.readInto(path, seen) || !holdsGroupIn(seen, name))
                continue;
            // A link is judged against all the folders; such a file is recorded in `left`, not as
            // a failure.
            if (isLinkLeadingOut(path, folders)) {
                result.left.append(path);
                continue;
            }
            // A folder another program kept changing all the wait is not waited for again: its other
            // files of the group are named as left too.
            std::unique_ptr<FolderLock> lock = busy ? nullptr : locker.lock(folder);
            // After one failed lock, `busy` stays true for the rest of this folder, so each later
            // file of the group there is recorded as FolderBusy at once. `busy` starts false again
            // for the next folder.
            if (!lock) {
                busy = true;
                result.failures.append({FileProblem::FolderBusy, path, 0});
                continue;
            }
            // What the file holds now, inside the transaction: it may have been saved or moved since.
            if (!reader.readInto(path, stored) || !holdsGroupIn(stored, name))
                continue;
            // Lines without the group are kept as they stand; a matching line is dropped, or with
            // a new name replaced by a new "grupa" line, so a file with two matching lines gets
            // two new lines.
            LineRewrite rewritten(stored);
            LineCursor lines(stored);
            for (QByteArrayView line; lines.next(line);) {
                if (!holdsGroup(line, name))
                    rewritten.keep(line, lines.end());
                else if (newName)
                    rewritten.add(taggedLine(personkey::grupa, *newName));
            }
            const QByteArray bytes = rewritten.bytes();
            FileFailure failure;
            // On success the path and its stamp pair are appended together, which keeps index i of
            // `rewritten` and `stamps` describing the same file. On failure the writer's
            // FileFailure is recorded and the file keeps its content.
            if (writer.writeAtomically(path, bytes, &failure)) {
                result.rewritten.append(path);
                // The before stamp is taken from the content read inside the lock, the one this
                // rewrite replaced.
                result.stamps.append({ContentStamp::of(stored), ContentStamp::of(bytes)});
            } else {
                result.failures.append(failure);
            }
        }
    }
    return result;
}

} // namespace

QByteArray groupListItem(const MarkedGroup& group)
{
    // A marked group "Praca" gives "v    Praca"; an unmarked one gives five blanks and then
    // "Praca".
    return (group.marked ? kMarked : kUnmarked) + group.name;
}

bool isPseudoGroup(const QByteArray& name, const QByteArray& pseudo)
{
    // A pseudo-group "X" matches only "X" and "&X".
    return name == pseudo || name == '&' + pseudo;
}

bool isProtectedGroup(const QByteArray& name, const MessageTable& messages)
{
    return isPseudoGroup(name, messages[kMsgAll]) || isPseudoGroup(name, messages[kMsgOneOffs]);
}

void toggleGroupMark(MarkedGroup& group, const MessageTable& messages)
{
    // The one-off reminders and the bin never change. "Wszystko" is reset to the plain message
    // text and marked, so "&Wszystko" also becomes the name without "&".
    if (isPseudoGroup(group.name, messages[kMsgOneOffs]) || isPseudoGroup(group.name, messages[kMsgBin]))
        return;
    if (isPseudoGroup(group.name, messages[kMsgAll])) {
        group = {messages[kMsgAll], true};
        return;
    }
    group.marked = !group.marked;
}

void GroupPick::clicked(int row, bool markedBefore)
{
    // A second click on the same row forgets the saved mark: that click swaps the mark on purpose,
    // and a rename must not undo it.
    if (row == m_row) {
        m_markBefore.reset();
        return;
    }
    m_row = row;
    m_markBefore = markedBefore;
}

void GroupPick::clear()
{
    m_row = -1;
    m_markBefore.reset();
}

std::optional<bool> GroupPick::markBeforePick(int row) const
{
    // Only the row of the last click answers, and only when that click picked it; every other row
    // gives nothing.
    return row == m_row ? m_markBefore : std::nullopt;
}

QList<GroupMenuItem> editorGroupMenu(const QList<MarkedGroup>& groups, const QByteArray& entryType,
                                     const MessageTable& messages)
{
    // There are four fixed items (caption, checked, enabled, autoCheck), which matches
    // kFirstGroupMenuItem, so the listed groups start at index 4.
    QList<GroupMenuItem> menu = {
        {messages[kMsgOneOffs], entryType == kEntryTypeOneOff, false, false},
        {messages[kMsgBin], false, false, false},
        {"-", false, true, false},
        {messages[kMsgAll], true, false, true},
    };
    for (const MarkedGroup& group : groups) {
        // A listed group named "Wszystko" is always checked and disabled; any other group is
        // enabled and checked by its mark.
        if (isPseudoGroup(group.name, messages[kMsgAll]))
            menu.append({group.name, true, false, true});
        else
            menu.append({group.name, group.marked, true, true});
    }
    return menu;
}

void GroupRewrite::append(const GroupRewrite& later)
{
    // Each list grows by the later one's items, so `rewritten` and `stamps` stay aligned when both
    // results were aligned.
    rewritten.append(later.rewritten);
    stamps.append(later.stamps);
    failures.append(later.failures);
    left.append(later.left);
}

ContentStamp GroupRewrite::stampAfter(const QString& path, ContentStamp stamp) const
{
    // The loop goes on after a match, so it follows chains. If a deletion turned content A into B
    // and a later renaming turned B into C, a stamp of A ends as C; a stamp matching no before
    // stamp comes back unchanged.
    for (qsizetype i = 0; i < rewritten.size() && i < stamps.size(); ++i) {
        if (rewritten[i] == path && stamps[i].first == stamp)
            stamp = stamps[i].second;
    }
    return stamp;
}

GroupRewrite RemoveGroupFromFiles(const QStringList& folders, const QByteArray& name, const TextReader& reader,
                                  const FileWriter& writer, const FolderLocker& locker)
{
    // Without a new name, the matching lines are dropped and nothing replaces them.
    return rewriteGroup(folders, name, std::nullopt, reader, writer, locker);
}

GroupRewrite RenameGroupInFiles(const QStringList& folders, const QByteArray& oldName, const QByteArray& newName,
                                const TextReader& reader, const FileWriter& writer, const FolderLocker& locker)
{
    return rewriteGroup(folders, oldName, newName, reader, writer, locker);
}
