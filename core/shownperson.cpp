/*
 * Turns one person file into the view the main window shows. ShowPerson first checks that the path
 * is a regular file and reads it whole, and only then parses it. It builds the view through
 * shownPerson, which derives the date-list selections, the buttons that depend on the entry and
 * the photo path. Dates are read by character position, and numbers outside the lists give -1
 * selections.
 */
#include "shownperson.h"

#include "codec1250.h"
#include "numbers.h"

#include <QFileInfo>

namespace {

int itemIndex(std::int32_t number, int items)
{
    // Maps a 1-based number to a 0-based list index: 5 of 31 gives 4, while 0 or 32 gives -1.
    return number >= 1 && number <= items ? number - 1 : -1;
}

std::optional<DaySelection> selection(const QByteArray& day, const QByteArray& month)
{
    const auto d = toDecimalInteger(day);
    const auto m = toDecimalInteger(month);
    if (!d || !m)
        return std::nullopt;
    // A number outside the lists (day 0 or 32, month 13) selects nothing in that list alone.
    return DaySelection{itemIndex(*d, 31), itemIndex(*m, 12)};
}

bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

std::optional<DaySelection> nameDaySelection(const QByteArray& value)
{
    // The day is the first two characters followed by everything from the sixth on, and the month
    // is everything from the fourth on. For "05.11" that gives day "05" and month "11", so indexes
    // 4 and 10 when both convert.
    return selection(value.left(2) + value.mid(5), value.mid(3));
}

std::optional<DaySelection> dateSelection(const QByteArray& value)
{
    const DateParts parts = splitDate(value);
    return selection(parts.day, parts.month);
}

OccasionFields occasionFields(const QByteArray& value)
{
    const DateParts parts = splitDate(value);
    return {selection(parts.day, parts.month), parts.year, parts.description};
}

ShownPerson shownPerson(const QString& path, PersonRecord record, const ContentStamp& stamp)
{
    ShownPerson shown;
    shown.path = path;
    shown.stamp = stamp;
    shown.record = std::move(record);
    const PersonRecord& r = shown.record;

    // A name day that does not convert sets both lists to -1; nothing of a previous view is kept.
    if (r.imieniny)
        shown.nameDay = nameDaySelection(*r.imieniny).value_or(DaySelection());
    if (r.urodziny) {
        shown.birthdayYear = splitDate(*r.urodziny).year;
        shown.birthday = dateSelection(*r.urodziny).value_or(DaySelection());
    }
    const EntryKind kind = kindOfFileName(path);
    // Exactly one of restore and edit is shown for any entry.
    shown.showRestore = kind == EntryKind::Binned;
    shown.showEdit = kind != EntryKind::Binned;
    shown.showMail = !r.mail.isEmpty();
    shown.showNip = !r.NIP.isEmpty();
    shown.showRegon = !r.regon.isEmpty();
    if (!r.zdjecie.isEmpty()) {
        // The photo the file names, in the file's folder, in whatever case it exists there.
        const QString photo = fileNamedIn(QFileInfo(path).path(), cp1250::toUnicode(r.zdjecie));
        // A named photo that is no regular file leaves photoPath empty, so the built-in picture is
        // shown.
        if (isFile(photo))
            shown.photoPath = photo;
    }
    return shown;
}

ShowResult ShowPerson(const QString& path, const TextReader& reader)
{
    ShowResult result;
    // The status stays Missing and the file is never read.
    if (!isFile(path))
        return result;
    QByteArray bytes;
    // The reader is handed result.errorCode to fill in for the window's report.
    if (!reader.readInto(path, bytes, &result.errorCode)) {
        result.status = ShowResult::Status::Unreadable;
        return result;
    }
    result.status = ShowResult::Status::Shown;
    // The stamp is taken from the same bytes that were parsed, so a later edit or deletion is
    // checked against exactly what is shown.
    result.person = shownPerson(path, PersonRecord::parse(splitLines(bytes)), ContentStamp::of(bytes));
    return result;
}
