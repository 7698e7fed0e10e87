#include "checkerscan.h"

#include "bin.h"
#include "filelisting.h"
#include "fileremover.h"
#include "folderlock.h"
#include "numbers.h"
#include "personfile.h"
#include "readahead.h"
#include "taggedline.h"
#include "textreader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

std::uint8_t readDays(const ProfileFile& file, const char* key, std::uint8_t fallback)
{
    const std::int32_t days = file.readInteger(opcje::kSectionOptions, key, fallback);
    if (days < 0)
        return fallback;
    return std::uint8_t(std::min(days, 255));
}

// The folder is listed once and held open; its files are opened by name through it and read ahead
// on a few threads, as the main program's listing reads them, and taken apart here in the order of
// their names. A file that went away since the listing contributes nothing.
void scanFolder(OccasionScan& scan, const QString& folder)
{
    scan.CurrentFolder = folder;
    const FolderListing listing(folder);
    // "*.wp?" also finds the bin (".wpb"); only persons and one-off reminders are read.
    const auto read = [](EntryKind kind) { return kind == EntryKind::Person || kind == EntryKind::OneOff; };
    const std::vector<StoredEntryFile> files = entryFilesIn(listing, read);
    std::vector<QByteArray> names;
    names.reserve(files.size());
    for (const StoredEntryFile& file : files)
        names.push_back(file.name);
    // Most files list nothing: the scan makes the paths of those it lists or deletes.
    FilesReadAhead ahead(listing, folder, std::move(names), TextReader::standard(), FilesReadAhead::Paths::NotMade);
    for (const StoredEntryFile& file : files) {
        const FilesReadAhead::File content = ahead.next();
        if (content.read)
            scan.ProcessPersonContent(content.bytes, file);
    }
}

} // namespace

CheckerSettings CheckerSettings::read(const ProfileFile& file)
{
    using namespace opcje;
    CheckerSettings s;
    s.languageName = file.readString(kSectionLanguage, kLanguageName, kBuiltInLanguage);
    const DayWindows defaults;
    s.days.DaysBeforeBirthday = readDays(file, kDaysBeforeBirthday, defaults.DaysBeforeBirthday);
    s.days.DaysBeforeNameDay = readDays(file, kDaysBeforeNameDay, defaults.DaysBeforeNameDay);
    s.days.DaysBeforeOccasion = readDays(file, kDaysBeforeOccasion, defaults.DaysBeforeOccasion);
    s.days.DaysAfterBirthday = readDays(file, kDaysAfterBirthday, defaults.DaysAfterBirthday);
    s.days.DaysAfterNameDay = readDays(file, kDaysAfterNameDay, defaults.DaysAfterNameDay);
    s.days.DaysAfterOccasion = readDays(file, kDaysAfterOccasion, defaults.DaysAfterOccasion);
    s.bases = DatabaseSettings::read(file);
    return s;
}

bool CheckerResult::silentEnd() const
{
    return ComingList.isEmpty() && PastList.isEmpty() && HolidayText.isEmpty();
}

QByteArray readHoliday(const QString& path, QDate today)
{
    static const QByteArray key("swieto");
    QByteArray holiday;
    const Lines lines = readLines(path, filelimit::kHolidays).value_or(Lines());
    for (const QByteArray& line : lines) {
        if (ExtractField(line, QByteArray()) != key)
            continue;
        const DateParts parts = splitDate(ExtractField(line, key));
        const auto day = toInteger(parts.day);
        const auto month = toInteger(parts.month);
        if (day && month && *day <= 31 && *month <= 12 && QDate(today.year(), *month, *day) == today)
            holiday = parts.description;
    }
    return holiday;
}

void deleteExpiredOneOffs(const QList<ExpiredOneOff>& expired, QDate today, const DayWindows& days,
                          const FileRemover& remover, const FolderLocker& locker)
{
    // The reminders of one folder follow each other: its lock is taken once for all of them, and the
    // folder listed once inside it, however many have passed.
    for (qsizetype first = 0; first < expired.size();) {
        const QString folder = QFileInfo(expired[first].path).path();
        qsizetype end = first;
        while (end < expired.size() && QFileInfo(expired[end].path).path() == folder)
            ++end;
        // A folder another program is changing keeps its reminders for the next run.
        if (const std::unique_ptr<FolderLock> lock = locker.lock(folder)) {
            FolderFilesByBase files(folder);
            for (qsizetype i = first; i < end; ++i) {
                const ExpiredOneOff& reminder = expired[i];
                const auto now = readBytes(reminder.path, filelimit::kPerson);
                if (!now || *now != reminder.content || !OneOffHasExpired(splitLines(*now), today, days))
                    continue;
                deleteEntryForGood(QFileInfo(reminder.path).fileName(), files, *lock, remover);
            }
        }
        first = end;
    }
}

bool deleteChosenOneOff(const QString& path, const FileRemover& remover, const FolderLocker& locker,
                        FileFailure* failure)
{
    const std::unique_ptr<FolderLock> lock = locker.lock(QFileInfo(path).path());
    if (!lock)
        return failWith(failure, FileProblem::FolderBusy, path);
    return remover.remove(path) || failWith(failure, FileProblem::CannotDelete, path);
}

CheckerResult CheckerMain(const QString& programDir, QDate today, const FileRemover& remover,
                          const FolderLocker& locker)
{
    CheckerResult result;
    result.Today = today;
    result.CurrentYear = std::uint16_t(today.year());

    const CheckerSettings settings = CheckerSettings::read(ProfileFile(settingsPathIn(programDir)));
    result.texts = loadCheckerTexts(programDir, settings.languageName);

    OccasionScan scan(today, settings.days, result.texts);
    if (settings.bases.UseDefaultBase)
        scanFolder(scan, defaultBaseIn(programDir));
    if (settings.bases.UseSecondBase)
        scanFolder(scan, settings.bases.SecondBasePath);
    deleteExpiredOneOffs(scan.ExpiredOneOffs, today, settings.days, remover, locker);

    result.ComingList = std::move(scan.ComingList);
    result.PastList = std::move(scan.PastList);
    result.HolidayText = readHoliday(defaultBaseIn(programDir) + QStringLiteral("stale/swieta.wps"), today);
    return result;
}
