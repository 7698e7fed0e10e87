/*
 * Lists, reads and writes the entry files of a data folder and finds the files that share an
 * entry's base name. Entry files are told apart by the last letter of a ".wp?" extension;
 * entryFilesIn lists and sorts them, PersonRecord::parse turns lines into fields and the line
 * builders turn fields back into lines in a fixed key order. FolderFilesByBase holds one listing
 * of a folder grouped by case-folded base name, for photo lookups, photo deletion and name checks;
 * callers that delete files keep it in step with forget. claimNewEntryFile draws random base names
 * until it owns a file no other name shares.
 */
#include "personfile.h"

#include "filelisting.h"
#include "fileremover.h"
#include "filewriter.h"
#include "personkeys.h"
#include "randomsource.h"
#include "taggedline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>

EntryKind kindOfFileName(const QString& fileName)
{
    // Only the last character is judged, without regard to case, so "1-2-3.WPS" is a Person; the
    // ".wp" before it is not checked here.
    if (fileName.isEmpty())
        return EntryKind::Other;
    switch (fileName.back().toLower().unicode()) {
    case u's':
        return EntryKind::Person;
    case u'j':
        return EntryKind::OneOff;
    case u'b':
        return EntryKind::Binned;
    default:
        return EntryKind::Other;
    }
}

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool isAscii(QByteArrayView name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
}

// The "*.wp?" rule and the kind letter on a stored name; a name with other than ASCII characters
// is decoded and judged as text.
std::optional<EntryKind> entryKindOfStored(QByteArrayView name)
{
    // A name that decodesExactly rejects is skipped, never listed.
    if (!isAscii(name)) {
        if (!decodesExactly(name))
            return std::nullopt;
        const QString text = QFile::decodeName(name.toByteArray());
        if (!matchesMask(text, QStringLiteral("*.wp?")))
            return std::nullopt;
        return kindOfFileName(text);
    }
    const qsizetype n = name.size();
    // Shorter than ".wps" or without ".wp" before the last byte: no entry. A name like "x.wpq"
    // still yields Other, leaving the choice to accepts.
    if (n < 4 || name[n - 4] != '.' || asciiLower(name[n - 3]) != 'w' || asciiLower(name[n - 2]) != 'p')
        return std::nullopt;
    switch (asciiLower(name[n - 1])) {
    case 's':
        return EntryKind::Person;
    case 'j':
        return EntryKind::OneOff;
    case 'b':
        return EntryKind::Binned;
    default:
        return EntryKind::Other;
    }
}

} // namespace

std::vector<StoredEntryFile> entryFilesIn(const FolderListing& listing, const std::function<bool(EntryKind)>& accepts)
{
    std::vector<StoredEntryFile> files;
    files.reserve(listing.names().size());
    for (const QByteArray& name : listing.names()) {
        const std::optional<EntryKind> kind = entryKindOfStored(name);
        if (kind && accepts(*kind))
            files.push_back({name, *kind});
    }
    // Sorting thousands of names asks some twenty comparisons per name: most are told apart by their
    // first eight bytes, compared as one number where the bytes' order is the text's.
    struct Sorted {
        std::uint64_t firstBytes; // big-endian, a shorter name padded with zeros
        bool byFirstBytes;        // none of them is a lead byte whose order differs from the text's
        std::size_t index;        // in `files`
    };
    std::vector<Sorted> sorted;
    sorted.reserve(files.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
        const QByteArray& name = files[index].name;
        Sorted s{0, true, index};
        for (qsizetype i = 0; i < 8; ++i) {
            const uchar c = i < name.size() ? uchar(name[i]) : 0;
            s.firstBytes = s.firstBytes << 8 | c;
            // One byte from 0xEE up sends every comparison of this name to precedesAsText; padding
            // zeros never do. "ab" and "abc" pack to 0x6162000000000000 and 0x6162630000000000, so
            // the shorter sorts first.
            s.byFirstBytes = s.byFirstBytes && c < 0xEE;
        }
        sorted.push_back(s);
    }
    std::sort(sorted.begin(), sorted.end(), [&](const Sorted& a, const Sorted& b) {
        // Equal first bytes, or a name holding such a lead byte, fall back to the full text
        // comparison.
        if (a.byFirstBytes && b.byFirstBytes && a.firstBytes != b.firstBytes)
            return a.firstBytes < b.firstBytes;
        return precedesAsText(files[a.index].name, files[b.index].name);
    });
    std::vector<StoredEntryFile> inOrder;
    inOrder.reserve(files.size());
    // files is left with moved-from names; only inOrder is returned.
    for (const Sorted& s : sorted)
        inOrder.push_back(std::move(files[s.index]));
    return inOrder;
}

DateParts splitDate(const QByteArray& value)
{
    // Positions are fixed: "05.11.1980 note" gives "05", "11", "1980" and "note"; a shorter value
    // leaves the later parts empty.
    return {value.mid(0, 2), value.mid(3, 2), value.mid(6, 4), value.mid(11)};
}

namespace {

// Where each key's value goes when a file is read.
using Single = QByteArray PersonRecord::*;
using Switch = std::optional<QByteArray> PersonRecord::*;
using Multi = QList<QByteArray> PersonRecord::*;

// Each entry of kTargets sets exactly one of the three member pointers, tested in the order
// single, on-off, list.
struct KeyTarget {
    const char* key;
    Single single = nullptr;
    Switch onOff = nullptr;
    Multi list = nullptr;
};

const KeyTarget kTargets[] = {
    {personkey::nazwisko, &PersonRecord::nazwisko},
    {personkey::ulica, &PersonRecord::ulica},
    {personkey::nr_domu, &PersonRecord::nr_domu},
    {personkey::nr_mieszkania, &PersonRecord::nr_mieszkania},
    {personkey::kod_pocztowy, &PersonRecord::kod_pocztowy},
    {personkey::poczta, &PersonRecord::poczta},
    {personkey::miejscowosc, &PersonRecord::miejscowosc},
    {personkey::wojewodztwo, &PersonRecord::wojewodztwo},
    {personkey::telefony, nullptr, nullptr, &PersonRecord::telefony},
    {personkey::NIP, &PersonRecord::NIP},
    {personkey::regon, &PersonRecord::regon},
    {personkey::zdjecie, &PersonRecord::zdjecie},
    {personkey::imieniny, nullptr, &PersonRecord::imieniny},
    {personkey::urodziny, nullptr, &PersonRecord::urodziny},
    {personkey::impreza, nullptr, nullptr, &PersonRecord::impreza},
    {personkey::mail, nullptr, nullptr, &PersonRecord::mail},
    {personkey::notatka, nullptr, nullptr, &PersonRecord::notatka},
    {personkey::grupa, nullptr, nullptr, &PersonRecord::grupa},
};

// Builds the lines of a record. A value that the stored file already holds under the same key (the
// file as read before an edit) is written as stored, so a lone CR another tool wrote into it stays;
// any other value is made one line.
class LineBuilder {
public:
    explicit LineBuilder(const PersonRecord* stored)
        : m_stored(stored)
    {}

    void add(const char* key, const QByteArray& value)
    {
        m_out.append(isStored(key, value) ? QByteArray(kOpenMarker) + key + kCloseMarker + value
                                          : taggedLine(key, value));
    }
    // The lines of the keys written only when their value is not empty.
    void addIfSet(const PersonRecord& r, std::initializer_list<std::pair<const char*, Single>> keys)
    {
        for (const auto& [key, field] : keys) {
            if (!(r.*field).isEmpty())
                add(key, r.*field);
        }
    }
    void addEach(const char* key, const QList<QByteArray>& values)
    {
        for (const QByteArray& value : values)
            add(key, value);
    }
    Lines& lines() { return m_out; }

private:
    // Without a stored record, as for a new entry, every value goes through taggedLine. A list key
    // matches any stored item of the same value; an on-off key matches only when the file held
    // that key.
    bool isStored(const char* key, const QByteArray& value) const
    {
        if (!m_stored)
            return false;
        const auto target = std::find_if(std::begin(kTargets), std::end(kTargets),
                                         [&](const KeyTarget& t) { return qstrcmp(key, t.key) == 0; });
        if (target == std::end(kTargets))
            return false;
        if (target->single)
            return m_stored->*target->single == value;
        if (target->onOff)
            return m_stored->*target->onOff == value;
        return (m_stored->*target->list).contains(value);
    }

    const PersonRecord* m_stored;
    Lines m_out;
};

void addAddress(LineBuilder& out, const PersonRecord& r)
{
    out.addIfSet(r, {{personkey::nazwisko, &PersonRecord::nazwisko},
                     {personkey::ulica, &PersonRecord::ulica},
                     {personkey::nr_domu, &PersonRecord::nr_domu},
                     {personkey::nr_mieszkania, &PersonRecord::nr_mieszkania},
                     {personkey::kod_pocztowy, &PersonRecord::kod_pocztowy},
                     {personkey::poczta, &PersonRecord::poczta},
                     {personkey::miejscowosc, &PersonRecord::miejscowosc}});
}

void addIdentifiersAndDates(LineBuilder& out, const PersonRecord& r)
{
    out.addIfSet(r, {{personkey::NIP, &PersonRecord::NIP},
                     {personkey::regon, &PersonRecord::regon},
                     {personkey::zdjecie, &PersonRecord::zdjecie}});
    // A present date is written even when empty: the optional keeps a key present with no value
    // apart from a missing one.
    if (r.imieniny)
        out.add(personkey::imieniny, *r.imieniny);
    if (r.urodziny)
        out.add(personkey::urodziny, *r.urodziny);
}

void addOccasionsMailsNotes(LineBuilder& out, const PersonRecord& r)
{
    out.addEach(personkey::impreza, r.impreza);
    out.addEach(personkey::mail, r.mail);
    out.addEach(personkey::notatka, r.notatka);
}

} // namespace

// A single field takes the last line of its key, an on-off field is set even by an empty value,
// and a list collects every line in file order. Lines with an unknown key stay verbatim in
// otherLines so an edit writes them back; empty ones are dropped.
PersonRecord PersonRecord::parse(const Lines& lines)
{
    PersonRecord r;
    for (const QByteArray& line : lines) {
        const QByteArray key = ExtractField(line, QByteArray());
        const auto target =
            std::find_if(std::begin(kTargets), std::end(kTargets), [&](const KeyTarget& t) { return key == t.key; });
        if (target == std::end(kTargets)) {
            if (!line.isEmpty())
                r.otherLines.append(line);
            continue;
        }
        const QByteArray value = ExtractField(line, key);
        if (target->single)
            r.*target->single = value;
        else if (target->onOff)
            r.*target->onOff = value;
        else
            (r.*target->list).append(value);
    }
    return r;
}

// The pending phone goes before the province, ahead of the listed phones. No stored record is
// given, so every value is made one line, and otherLines are not written.
Lines PersonRecord::newEntryLines(const QByteArray& pendingPhone) const
{
    LineBuilder out(nullptr);
    addAddress(out, *this);
    if (!pendingPhone.isEmpty())
        out.add(personkey::telefony, pendingPhone);
    out.addIfSet(*this, {{personkey::wojewodztwo, &PersonRecord::wojewodztwo}});
    addIdentifiersAndDates(out, *this);
    out.addEach(personkey::telefony, telefony);
    addOccasionsMailsNotes(out, *this);
    out.addEach(personkey::grupa, grupa);
    return out.lines();
}

// The key order differs from newEntryLines: phones and groups follow the address. otherLines go
// last, as read, so keys this code does not know survive an edit; a null stored makes every value
// one line.
Lines PersonRecord::editedEntryLines(const PersonRecord* stored) const
{
    LineBuilder out(stored);
    addAddress(out, *this);
    out.addEach(personkey::telefony, telefony);
    out.addIfSet(*this, {{personkey::wojewodztwo, &PersonRecord::wojewodztwo}});
    out.addEach(personkey::grupa, grupa);
    addIdentifiersAndDates(out, *this);
    addOccasionsMailsNotes(out, *this);
    out.lines().append(otherLines);
    return out.lines();
}

namespace {

QString withExtension(const QString& fileName, const QString& extension)
{
    return baseNameOf(fileName) + extension;
}

} // namespace

QString photoFileName(const QString& personFileName)
{
    return withExtension(personFileName, QStringLiteral(".bmp"));
}

QString baseNameOf(const QString& fileName)
{
    // The last dot splits: "a.b.wps" gives "a.b", a name without a dot stays whole, ".bmp" gives
    // an empty base.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

namespace {

// The base name as QString::compare folds it without regard to case: letter by letter.
QString foldedBase(const QString& base)
{
    QString folded;
    folded.reserve(base.size());
    for (qsizetype i = 0; i < base.size(); ++i) {
        // A surrogate pair is folded as one code point; a lone surrogate is folded by itself.
        char32_t letter = base[i].unicode();
        if (base[i].isHighSurrogate() && i + 1 < base.size() && base[i + 1].isLowSurrogate()) {
            letter = QChar::surrogateToUcs4(base[i], base[i + 1]);
            ++i;
        }
        letter = QChar::toCaseFolded(letter);
        if (QChar::requiresSurrogates(letter))
            folded.append(QChar(QChar::highSurrogate(letter))).append(QChar(QChar::lowSurrogate(letter)));
        else
            folded.append(QChar(letter));
    }
    return folded;
}

} // namespace

FolderFilesByBase::FolderFilesByBase(QString folder)
    : m_folder(std::move(folder))
{
    // Listed without a name filter: a name filter is a pattern.
    const QStringList all =
        QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Names fill buckets keyed by their folded base in QDir::Name order, so "1-2-3.wps" and
    // "1-2-3.BMP" share one.
    for (const QString& name : all)
        m_byBase[foldedBase(baseNameOf(name))].append(name);
}

QStringList FolderFilesByBase::filesOfBase(const QString& base) const
{
    QStringList found = m_byBase.value(foldedBase(base));
    // The folded key only picks a bucket; each candidate is checked again with QString::compare
    // against the base as given. An unknown base yields an empty list.
    found.removeIf([&](const QString& name) { return baseNameOf(name).compare(base, Qt::CaseInsensitive) != 0; });
    return found;
}

void FolderFilesByBase::forget(const QString& name)
{
    // Only the listing changes: a caller that deletes a file must forget it, or later checks on
    // this object still see it.
    const auto it = m_byBase.find(foldedBase(baseNameOf(name)));
    if (it != m_byBase.end())
        it->removeOne(name);
}

QStringList filesOfBase(const QString& folder, const QString& base)
{
    // Lists the folder anew on each call.
    return FolderFilesByBase(folder).filesOfBase(base);
}

QString fileNamedIn(const FolderFilesByBase& files, const QString& name)
{
    const QStringList found = files.filesOfBase(baseNameOf(name));
    const QDir folder(files.folder());
    // A file of exactly this name wins; otherwise the first case-insensitive match in listing
    // order, or an empty string when none exists.
    if (found.contains(name))
        return folder.filePath(name);
    for (const QString& listed : found) {
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(listed);
    }
    return QString();
}

QString fileNamedIn(const QString& folder, const QString& name)
{
    // The name as written is what most files hold: one look at it spares the listing.
    const QString exact = folder + u'/' + name;
    if (QFileInfo(exact).isFile())
        return exact;
    return fileNamedIn(FolderFilesByBase(folder), name);
}

QString siblingPath(const FolderFilesByBase& files, const QString& personFileName, const QString& extension)
{
    const QString wanted = withExtension(personFileName, extension);
    const QString found = fileNamedIn(files, wanted);
    // A found name keeps its stored case; when none exists, the wanted path is returned for
    // creation, as "1-2-3.wps" with ".bmp" gives the folder's "1-2-3.bmp".
    return found.isEmpty() ? QDir(files.folder()).filePath(wanted) : found;
}

QString siblingPath(const QString& personFilePath, const QString& extension)
{
    const QFileInfo info(personFilePath);
    return siblingPath(FolderFilesByBase(info.path()), info.fileName(), extension);
}

QString photoPathFor(const QString& personFilePath)
{
    return siblingPath(personFilePath, QStringLiteral(".bmp"));
}

bool isEntryFileName(const QString& fileName)
{
    // Judged on the last four characters without regard to case.
    const QString extension = fileName.right(4);
    return extension.compare(QLatin1String(".wps"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String(".wpj"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String(".wpb"), Qt::CaseInsensitive) == 0;
}

bool isEntryFileName(QByteArrayView storedName)
{
    // Non-ASCII names are decoded and judged as text; ASCII names are checked byte by byte by the
    // same rule.
    if (!isAscii(storedName))
        return isEntryFileName(QFile::decodeName(storedName.toByteArray()));
    const qsizetype n = storedName.size();
    if (n < 4 || storedName[n - 4] != '.' || asciiLower(storedName[n - 3]) != 'w' ||
        asciiLower(storedName[n - 2]) != 'p')
        return false;
    const char kind = asciiLower(storedName[n - 1]);
    return kind == 's' || kind == 'j' || kind == 'b';
}

bool photoMayBeDeleted(const FolderFilesByBase& files, const QString& base)
{
    const QStringList found = files.filesOfBase(base);
    // Any entry file sharing the base keeps the photo: after "1-2-3.wps" is deleted, "1-2-3.bmp"
    // stays while "1-2-3.wpb" remains.
    return std::none_of(found.cbegin(), found.cend(), [](const QString& name) { return isEntryFileName(name); });
}

bool photoMayBeDeleted(const QString& folder, const QString& base)
{
    return photoMayBeDeleted(FolderFilesByBase(folder), base);
}

void deletePhotoIfUnused(const QString& entryFileName, FolderFilesByBase& files, const FileRemover& remover)
{
    // The entry itself must already be absent from files, or its own name keeps the photo.
    if (!photoMayBeDeleted(files, baseNameOf(entryFileName)))
        return;
    const QString photo = siblingPath(files, entryFileName, QStringLiteral(".bmp"));
    // Forgetting the photo keeps files in step for later calls on the same listing.
    if (QFileInfo::exists(photo) && remover.remove(photo))
        files.forget(QFileInfo(photo).fileName());
}

void deletePhotoIfUnused(const QString& entryPath, const FileRemover& remover)
{
    const QFileInfo entry(entryPath);
    FolderFilesByBase files(entry.path());
    // The folder is listed now, so the entry must already be deleted from disk for its photo to
    // go.
    deletePhotoIfUnused(entry.fileName(), files, remover);
}

std::optional<QString> claimNewEntryFile(const QString& folder, const QByteArray& entryType, RandomSource& random,
                                         const FileWriter& writer, const FileRemover& remover, FileFailure* failure)
{
    // Any type other than the one-off type gets a person file.
    const QString extension = entryType == kEntryTypeOneOff ? QStringLiteral(".wpj") : QStringLiteral(".wps");
    // A folder that cannot take a file fails at once; a name taken in the meantime is drawn again.
    // With 10^12 names the bound is only reached by a broken random source.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        // Three unpadded numbers below 10000, as "7-42-9031"; folder must end with "/" since names
        // are appended to it directly.
        const QString base =
            QStringLiteral("%1-%2-%3").arg(random.below(10000)).arg(random.below(10000)).arg(random.below(10000));
        // Any file of that base, of any extension or case, such as a leftover photo, rules the
        // base out.
        if (!filesOfBase(folder, base).isEmpty())
            continue;
        const QString name = base + extension;
        FileFailure why;
        if (!writer.createExclusive(folder + name, &why)) {
            // When the name now exists, another program took it and a new name is drawn; any other
            // failure is reported at once.
            if (QFileInfo::exists(folder + name))
                continue;
            if (failure)
                *failure = why;
            return std::nullopt;
        }
        // Each program looks after creating its file, so of two that claim one base at once at least
        // the later one sees the other's file; both may step back, never both keep it.
        if (filesOfBase(folder, base) == QStringList{name})
            return name;
        // Another file of the base showed up beside ours, or the listing does not show ours alone:
        // ours is removed and a new base drawn.
        remover.remove(folder + name);
    }
    // Every attempt met a taken base.
    failWith(failure, FileProblem::NoFreeName, folder);
    return std::nullopt;
}
