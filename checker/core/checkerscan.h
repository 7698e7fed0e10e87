#pragma once

#include "checkertexts.h"
#include "filefailure.h"
#include "occasions.h"
#include "settings.h"
#include "textlines.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>

class FileRemover;
class FolderLocker;

// What the checker reads from opcje.ini.
struct CheckerSettings {
    QByteArray languageName;
    DayWindows days;
    // The checker takes the data folders by the same rule as the main program; it has no use for
    // the save target.
    DatabaseSettings bases;

    // Missing keys take their defaults. A day count that is negative or no number takes its default,
    // one above 255 is taken as 255, so a hand-edited file never stops the checker.
    static CheckerSettings read(const ProfileFile& opcje);
};

// The outcome of one checker run, everything the results window shows.
struct CheckerResult {
    QDate Today;
    std::uint16_t CurrentYear = 0;
    CheckerTexts texts;
    QList<wpis> ComingList;
    QList<wpis> PastList;
    QByteArray HolidayText;

    // Nothing coming, nothing just passed and no holiday: the checker ends without a window.
    bool silentEnd() const;
};

// Today's holiday from the holiday file: the text of the last "swieto" line dated with today's day
// and month (its year is not used); empty when none, or when the file is missing.
QByteArray readHoliday(const QString& path, QDate today);

// Deletes the one-off reminders found done, in the order collected, each only when it still holds the
// bytes it was judged on and is still done when judged again (the main program may have changed it
// since the scan), then its photo when no other entry of that base is left (deleteEntryForGood). The
// judging again and both deletions are one transaction towards the main program: the reminders of a
// folder are deleted under its lock, so a save of a reminder with its photo is either wholly before
// them or wholly after. Failed deletions, and the reminders of a folder whose lock another program
// held too long, are left for the next run.
void deleteExpiredOneOffs(const QList<ExpiredOneOff>& expired, QDate today, const DayWindows& days,
                          const FileRemover& remover, const FolderLocker& locker);

// The results window's deletion of a coming one-off reminder the user chose: its file alone, inside
// the lock of its folder as every change of a data folder. False with `failure` set when another
// program kept changing the folder longer than the wait (FileProblem::FolderBusy) or the file could
// not be deleted.
bool deleteChosenOneOff(const QString& path, const FileRemover& remover, const FolderLocker& locker,
                        FileFailure* failure);

// The checker's whole work before its window: reads the settings and the chosen language in
// `programDir` (ending in "/"), scans both data folders, deletes the passed one-off reminders and
// finds today's holiday. `today` is the system date, taken by the caller.
CheckerResult CheckerMain(const QString& programDir, QDate today, const FileRemover& remover,
                          const FolderLocker& locker);
