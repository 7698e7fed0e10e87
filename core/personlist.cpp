/*
 * Builds the lists of entries that the person chooser shows, and the group filter menu beside it.
 * forEachReadFile lists each data folder once, reads the entry files of the kinds the menu lets
 * through and hands each file's lines to a visitor. The visitor takes the name from the first
 * line, and on a first listing also adds the file's groups to the menu. When the menu shows only
 * some groups, ListPersonsByGroup keeps only the persons in a checked group. Each list is sorted
 * by Polish collation before it is returned, and chooserRow then colours and marks one row of it
 * by the kind of its file.
 */
#include "personlist.h"

#include "collation.h"
#include "filelisting.h"
#include "personfile.h"
#include "personkeys.h"
#include "readahead.h"
#include "settings.h"
#include "taggedline.h"

#include <QFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr char kAllGroup[] = "Wszystko";
constexpr char kNoName[] = "???";

using KindFilter = PersonListing::KindFilter;

KindFilter kindsOf(const GroupFilterMenu& menu)
{
    return {menu.showsOneOffs(), menu.showsBin()};
}

// Calls `visit(lines, path, kind)` for each file of the accepted kinds that holds bytes, with a cursor
// on its stored bytes, in the order entryFilesIn gives. Each folder is listed once and held open, its
// files opened through it and read ahead. `afterFolder`, when set, is told of each folder while it
// is still held open, with the entry files that were not found holding bytes.
template <typename Visit>
void forEachReadFile(const QStringList& folders, const KindFilter& kinds, const TextReader& reader, Visit visit,
                     const PersonListing::ListedFolderVisit& afterFolder = {})
{
    // Reused from folder to folder and cleared for each one, so afterFolder only gets that
    // folder's names.
    std::vector<QByteArray> withoutBytes;
    for (const QString& folder : folders) {
        const FolderListing listing(folder);
        // Every kind when `afterFolder` is told, so that the files not read are among those without bytes.
        const auto listed = [&](EntryKind kind) { return afterFolder || kinds.accepts(kind); };
        const std::vector<StoredEntryFile> files = entryFilesIn(listing, listed);
        withoutBytes.clear();
        {
            // FilesReadAhead is given only the accepted names, in the same order as files, so each
            // ahead.next() below lines up with the next accepted file.
            std::vector<QByteArray> read;
            read.reserve(files.size());
            for (const StoredEntryFile& file : files) {
                if (kinds.accepts(file.kind))
                    read.push_back(file.name);
            }
            FilesReadAhead ahead(listing, folder, std::move(read), reader);
            for (const StoredEntryFile& file : files) {
                if (kinds.accepts(file.kind)) {
                    // next() is called for every accepted file, even one that is then passed over,
                    // or the read-ahead would fall out of step with files.
                    const FilesReadAhead::File content = ahead.next();
                    // A file that could not be read or holds no bytes is not visited; it counts as
                    // a file without bytes.
                    if (content.read && !content.bytes.isEmpty()) {
                        visit(LineCursor(content.bytes), content.path, file.kind);
                        continue;
                    }
                }
                if (afterFolder)
                    withoutBytes.push_back(file.name);
            }
        }
        // Called while listing is still alive, so afterFolder can use the open folder.
        if (afterFolder)
            afterFolder(folder, listing, withoutBytes);
    }
}

QByteArrayView firstLineOf(LineCursor& lines)
{
    QByteArrayView first;
    lines.next(first);
    return first;
}

// Calls `visit(value)` for each "grupa" line the cursor has left. The lines of other keys are passed
// over on their first bytes.
template <typename Visit> void forEachGroup(LineCursor& lines, Visit visit)
{
    // visit returns false to stop the scan early, as ListPersonsByGroup does at its first checked
    // group.
    for (QByteArrayView line; lines.next(line);) {
        if (startsWithOpenMarker(line)) {
            const QByteArrayView group = valueOfKeyAfterOpenMarker(line, personkey::grupa);
            // A null view means the line has another key; an empty value that is not null is still
            // visited.
            if (!group.isNull() && !visit(group))
                return;
            continue;
        }
        const TaggedFields fields(line);
        if (fields.key() == personkey::grupa && !visit(fields.value()))
            return;
    }
}

} // namespace

// Default base first, then the second base; neither setting gives an empty list.
QStringList dataFolders(const DatabaseSettings& settings, const QString& programDir)
{
    QStringList folders;
    if (settings.UseDefaultBase)
        folders.append(defaultBaseIn(programDir));
    if (settings.UseSecondBase)
        folders.append(settings.SecondBasePath);
    return folders;
}

GroupFilterMenu::GroupFilterMenu(const MessageTable& messages)
{
    rebuild(messages);
}

QList<QByteArray> GroupFilterMenu::groups() const
{
    QList<QByteArray> names;
    // Only the items after the fixed items that rebuild creates; the captions are given as stored.
    for (qsizetype i = FirstGroup; i < m_items.size(); ++i)
        names.append(m_items[i].caption);
    return names;
}

void GroupFilterMenu::setChecked(int index, bool checked)
{
    // An index out of range and the separator are ignored.
    if (index >= 0 && index < m_items.size() && index != Separator)
        m_items[index].checked = checked;
}

void GroupFilterMenu::rebuild(const MessageTable& messages)
{
    // Drops every group and every check, leaving only "all" checked.
    m_items = {{messages[kMsgOneOffs], false}, {messages[kMsgBin], false}, {"-", false}, {messages[kMsgAll], true}};
    collectTakenNames();
}

void GroupFilterMenu::setCaptions(const MessageTable& messages)
{
    // Renames the fixed items but keeps their checks and the groups, then gathers the taken names
    // again so that the old captions are free.
    m_items[All].caption = messages[kMsgAll];
    m_items[OneOffs].caption = messages[kMsgOneOffs];
    m_items[Bin].caption = messages[kMsgBin];
    collectTakenNames();
}

// A caption with an accelerator, such as "&Work", takes both "&Work" and "Work", so no group named
// "Work" can be added beside it.
void GroupFilterMenu::addNamesOf(const QByteArray& caption, QSet<QByteArray>& names)
{
    names.insert(caption);
    if (caption.startsWith('&'))
        names.insert(caption.mid(1));
}

void GroupFilterMenu::collectTakenNames()
{
    m_taken.clear();
    for (const Item& item : m_items)
        addNamesOf(item.caption, m_taken);
}

void GroupFilterMenu::setGroups(const QList<QByteArray>& groups, const MessageTable& messages)
{
    // Replaces the groups instead of adding to them, and the checks are reset too.
    rebuild(messages);
    for (const QByteArray& group : groups)
        addGroup(group, messages[kMsgAll]);
}

void GroupFilterMenu::addGroup(QByteArrayView name, QByteArrayView allText)
{
    // The literal "all" group word and the translated "all" text never become groups.
    if (name == kAllGroup || name == allText)
        return;
    // Looked up without a copy; copied only when it is new.
    if (m_taken.contains(QByteArray::fromRawData(name.data(), name.size())))
        return;
    const QByteArray caption = name.toByteArray();
    m_items.append({caption, false});
    addNamesOf(caption, m_taken);
}

bool GroupFilterMenu::isChecked(const QByteArray& group) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&](const Item& item) {
        // A group matches a checked caption with or without a leading "&", for example "Work"
        // against "&Work".
        return item.checked && (item.caption == group || item.caption == '&' + group);
    });
}

QSet<QByteArray> GroupFilterMenu::checkedNames() const
{
    QSet<QByteArray> names;
    for (const Item& item : m_items) {
        // Both forms go in, so a group read from a file is found whether or not its caption
        // carries the "&".
        if (item.checked)
            addNamesOf(item.caption, names);
    }
    return names;
}

QList<PersonListing::EntryFile> PersonListing::entryFiles(const QStringList& folders, const KindFilter& kinds)
{
    QList<EntryFile> files;
    for (const QString& folder : folders) {
        const FolderListing listing(folder);
        for (const StoredEntryFile& file : entryFilesIn(listing, [&](EntryKind kind) { return kinds.accepts(kind); }))
            files.append({folder + QFile::decodeName(file.name), file.kind});
    }
    return files;
}

PersonListing::PersonListing(QStringList folders, const TextReader& reader)
    : m_folders(std::move(folders))
    , m_reader(&reader)
{}

QList<PersonListEntry> PersonListing::RefreshPersonList(GroupFilterMenu& menu, bool firstListing,
                                                        const MessageTable& messages,
                                                        const ListedFolderVisit& afterFolder) const
{
    // Only a first listing rebuilds the menu and scans groups; later listings leave the menu's
    // groups as they are.
    if (firstListing)
        menu.rebuild(messages);
    QList<PersonListEntry> list =
        listKinds(kindsOf(menu), firstListing ? &menu : nullptr, messages[kMsgAll], afterFolder);
    sortByName(list);
    return list;
}

QList<PersonListEntry> PersonListing::listKinds(const KindFilter& kinds, GroupFilterMenu* groupScan,
                                                const QByteArray& allText, const ListedFolderVisit& afterFolder) const
{
    QList<PersonListEntry> list;
    const auto take = [&](LineCursor lines, const QString& path, EntryKind) {
        const QByteArrayView first = firstLineOf(lines);
        // Groups are taken even from a file whose first line is empty, before that file is left
        // out.
        if (groupScan) {
            forEachGroup(lines, [&](QByteArrayView group) {
                groupScan->addGroup(group, allText);
                return true;
            });
        }
        if (first.isEmpty())
            return;
        const TaggedFields fields(first);
        list.append({path, fields.key() == personkey::nazwisko ? fields.value().toByteArray() : QByteArray(kNoName),
                     QByteArray()});
    };
    forEachReadFile(m_folders, kinds, *m_reader, take, afterFolder);
    return list;
}

QList<PersonListEntry> PersonListing::ListPersonsByGroup(const GroupFilterMenu& menu) const
{
    const QSet<QByteArray> checked = menu.checkedNames();
    QList<PersonListEntry> list;
    forEachReadFile(m_folders, kindsOf(menu), *m_reader, [&](LineCursor lines, const QString& path, EntryKind kind) {
        const QByteArrayView first = firstLineOf(lines);
        if (first.isEmpty())
            return;
        // Only persons are filtered by group; one-off and bin entries are listed whenever their
        // kind is accepted.
        if (kind == EntryKind::Person) {
            bool inCheckedGroup = false;
            forEachGroup(lines, [&](QByteArrayView group) {
                inCheckedGroup = checked.contains(QByteArray::fromRawData(group.data(), group.size()));
                return !inCheckedGroup;
            });
            if (!inCheckedGroup)
                return;
        }
        list.append({path, ExtractField(first.toByteArray(), personkey::nazwisko), QByteArray()});
    });
    sortByName(list);
    return list;
}

QList<PersonListEntry> PersonListing::filtered(const GroupFilterMenu& menu) const
{
    // With "all" checked every accepted file is listed, and the groups are not scanned.
    if (!menu.showsAll())
        return ListPersonsByGroup(menu);
    QList<PersonListEntry> list = listKinds(kindsOf(menu), nullptr, QByteArray(), {});
    sortByName(list);
    return list;
}

void PersonListing::sortByName(QList<PersonListEntry>& entries)
{
    const std::vector<qsizetype> order =
        polishOrder(entries.size(), [&](qsizetype i) { return QByteArrayView(std::as_const(entries)[i].Name); });
    QList<PersonListEntry> sorted;
    sorted.reserve(entries.size());
    // polishOrder gives indexes in sorted order, and each entry is moved out once into the new
    // list.
    for (const qsizetype i : order)
        sorted.append(std::move(entries[i]));
    entries = std::move(sorted);
}

std::optional<int> nextPersonIndex(int selected, int count)
{
    // Past the last row there is no next row; selected 4 with count 5 gives nothing, and selected
    // -1 gives 0.
    if (selected + 1 < count)
        return selected + 1;
    return std::nullopt;
}

std::optional<int> previousPersonIndex(int selected)
{
    // The first row, or no selection (-1), has no previous row.
    if (selected > 0)
        return selected - 1;
    return std::nullopt;
}

ChooserRow chooserRow(const QList<PersonListEntry>& list, int index, const QString& itemPath, bool selected,
                      const ColorScheme& scheme)
{
    ChooserRow row;
    if (index >= 0 && index < list.size())
        row.name = list[index].Name;
    row.background = selected ? scheme.ComboBox_podswietlenie : scheme.ComboBox_tlo;
    row.text = scheme.ComboBox_tekst1;
    // Rows without a usable name keep the plain text colour and get no mark.
    if (row.name.isEmpty() || row.name == kNoName)
        return row;
    // The kind is read from the end of the item's file name.
    switch (kindOfFileName(itemPath)) {
    case EntryKind::Person:
        row.mark = ChooserRow::Mark::Person;
        break;
    case EntryKind::Binned:
        row.mark = ChooserRow::Mark::Binned;
        row.text = scheme.ComboBox_tekst3;
        break;
    case EntryKind::OneOff:
        row.mark = ChooserRow::Mark::OneOff;
        row.text = scheme.ComboBox_tekst2;
        break;
    case EntryKind::Other:
        break;
    }
    return row;
}
