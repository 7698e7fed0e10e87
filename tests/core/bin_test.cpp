/*
 * Checks how entries leave and return to a data folder. A person file (.wps) goes to the bin
 * (.wpb). A one-off reminder (.wpj) or a bin entry is deleted for good together with its photo
 * (.bmp), unless a person of the same base still uses that photo. An older entry that holds the
 * target name is moved aside under a name built from the moment, with a copy of the photo it
 * names. Each test fills a TempDir, runs deleteEntry or restoreEntry with standard, failing or
 * recording writers, removers and lockers, and compares the folder byte for byte. The later tests
 * run two processes at once, or kill a child part-way, then clean up as the next start would and
 * audit that every person is still there once with its photo.
 */
#include "bin.h"

#include "entrysave.h"
#include "messages.h"
#include "programstart.h"
#include "randomsource.h"
#include "textlines.h"

#include "processes.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Builds one tagged line by pasting string literals, so both arguments must be literals:
// T("nazwisko", "Ala") gives "<$@$>nazwisko</$@$>Ala". person() passes an empty value and appends
// the name at run time.
#define T(key, value) "<$@$>" key "</$@$>" value

// The moment every command here is given. movedAsideName turns it into the stem 2026128_957: 2026,
// 12 and 8, then 9, 5 and 7, with no leading zeros. That is why the stem appears in the expected
// names throughout.
const QDateTime now{QDate(2026, 12, 8), QTime(9, 5, 7)};

// The files of a folder, sorted, with their contents.
QMap<QString, QByteArray> contents(const TempDir& dir, const QString& folder = QString())
{
    // QDir::Files leaves out subfolders, and without QDir::Hidden it also leaves out hidden files.
    // The map sorts by name, so a comparison with an expected map ignores listing order. A
    // non-empty folder must end in a slash, as in contents(dir, "baza/"), since the file name is
    // appended to it.
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir.file(folder)).entryList(QDir::Files))
        files.insert(name, dir.read(folder + name));
    return files;
}

// Each case fills a fresh folder, deletes one file and expects the whole folder afterwards, so any
// extra, missing or altered file fails the case. The cases show several rules. Extensions and
// photo names match in any letter case. A taken moment name steps on to _2, then _3, whatever the
// extension of the file that takes it. Characters such as * and ? in a name reach no other file.
TEST(DeleteEntry, MovesPersonsToTheBinAndDeletesOtherEntriesForGoodWithTheirPhotos)
{
    struct Case {
        const char* what;
        QMap<QString, QByteArray> before;
        const char* deleted;
        QMap<QString, QByteArray> after;
    };
    const Case cases[] = {
        {"a person goes to the bin and keeps its photo",
         {{"1.wps", "new"}, {"1.bmp", "photo"}, {"2.wps", "other"}},
         "1.wps",
         {{"1.wpb", "new"}, {"1.bmp", "photo"}, {"2.wps", "other"}}},
        {"an older bin entry of the same name is moved aside, so both stay in the bin",
         {{"1.wps", "new"}, {"1.wpb", "old"}},
         "1.wps",
         {{"1.wpb", "new"}, {"2026128_957.wpb", "old"}}},
        {"an older bin entry written in capitals too",
         {{"1.wps", "new"}, {"1.WPB", "old"}},
         "1.wps",
         {{"1.wpb", "new"}, {"2026128_957.wpb", "old"}}},
        {"the moment's name is taken by a file of any kind",
         {{"1.wps", "new"}, {"1.wpb", "old"}, {"2026128_957.bmp", "x"}, {"2026128_957_2.WPS", "y"}},
         "1.wps",
         {{"1.wpb", "new"}, {"2026128_957.bmp", "x"}, {"2026128_957_2.WPS", "y"}, {"2026128_957_3.wpb", "old"}}},
        {"a person file written in capitals", {{"1.WPS", "new"}}, "1.WPS", {{"1.wpb", "new"}}},
        {"a one-off reminder without a photo", {{"1.wpj", "r"}, {"1.wps", "p"}}, "1.wpj", {{"1.wps", "p"}}},
        {"a one-off reminder with its photo", {{"1.wpj", "r"}, {"1.BMP", "photo"}}, "1.wpj", {}},
        {"a bin entry goes for good with its photo",
         {{"1.wpb", "b"}, {"1.bmp", "photo"}, {"2.bmp", "x"}},
         "1.wpb",
         {{"2.bmp", "x"}}},
        {"a one-off reminder leaves the photo its person of the same base still uses",
         {{"1.wpj", "r"}, {"1.bmp", "photo"}, {"1.WPS", "p"}},
         "1.wpj",
         {{"1.bmp", "photo"}, {"1.WPS", "p"}}},
        {"a bin entry leaves the photo its person of the same base still uses",
         {{"1.wpb", "b"}, {"1.bmp", "photo"}, {"1.wps", "p"}},
         "1.wpb",
         {{"1.bmp", "photo"}, {"1.wps", "p"}}},
        {"a name is no pattern: another person's bin entry stays",
         {{"x*.wps", "new"}, {"xyz.wpb", "other"}},
         "x*.wps",
         {{"x*.wpb", "new"}, {"xyz.wpb", "other"}}},
        {"a name is no pattern: another person's photo stays",
         {{"a?.wpj", "r"}, {"ab.bmp", "other"}},
         "a?.wpj",
         {{"ab.bmp", "other"}}},
        {"another kind of file is not touched",
         {{"notes.txt", "n"}, {"notes.bmp", "x"}},
         "notes.txt",
         {{"notes.txt", "n"}, {"notes.bmp", "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (auto it = c.before.cbegin(); it != c.before.cend(); ++it)
            dir.write(it.key(), it.value());
        // A set result means the path was accepted as an entry; every case here also expects no
        // failure in it.
        const auto result = deleteEntry(dir.file(c.deleted), now, FileWriter::standard(), FileRemover::standard(),
                                        FolderLocker::standard());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->failure, std::nullopt);
        EXPECT_EQ(contents(dir), c.after);
    }
}

TEST(DeleteEntry, APathThatOnlyHoldsTheExtensionElsewhereTouchesNothing)
{
    TempDir dir;
    // Cutting the first ".wps" out of this path would make "x/1.abs" the base and delete the bin
    // entry "x/1.abs.wpb" of another person.
    dir.write("x.wps/1.abs", "a");
    dir.write("x/1.abs.wpb", "bin entry of another person");
    // RecordingRemover keeps every path it is asked to remove, so an empty list shows no removal
    // was even tried. The extension is taken from the end of the path only: ".wps" in a folder
    // name makes no person.
    const RecordingRemover remover;
    EXPECT_FALSE(deleteEntry(dir.file("x.wps/1.abs"), now, FileWriter::standard(), remover, FolderLocker::standard()));
    EXPECT_TRUE(remover.asked.isEmpty());
    EXPECT_TRUE(dir.exists("x.wps/1.abs"));
    EXPECT_TRUE(dir.exists("x/1.abs.wpb"));
}

TEST(DeleteEntry, AnOlderBinEntryMovedAsideTakesACopyOfThePhotoItNames)
{
    // The photo goes with the base, which the newly deleted person keeps.
    TempDir dir;
    dir.write("1.wps", crlf({T("nazwisko", "Nowy"), T("zdjecie", "1.bmp")}));
    // Here the older entry names its photo as 1.BMP, and it carries an unknown tag and bytes after
    // a \x1a byte. After the move aside its zdjecie value names the copy 2026128_957.bmp, while
    // the unknown tag and trailing bytes come through unchanged.
    dir.write("1.wpb", crlf({T("nazwisko", "Stary"), T("zdjecie", "1.BMP"), T("nieznany", "x")}) + "\x1astare dane");
    dir.write("1.bmp", "photo");
    const auto result =
        deleteEntry(dir.file("1.wps"), now, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->failure, std::nullopt);
    EXPECT_EQ(result->movedAside, dir.file("2026128_957.wpb"));
    EXPECT_EQ(contents(dir), (QMap<QString, QByteArray>{
                                 {"1.wpb", crlf({T("nazwisko", "Nowy"), T("zdjecie", "1.bmp")})},
                                 {"1.bmp", "photo"},
                                 {"2026128_957.wpb",
                                  crlf({T("nazwisko", "Stary"), T("zdjecie", "2026128_957.bmp"), T("nieznany", "x")}) +
                                      "\x1astare dane"},
                                 {"2026128_957.bmp", "photo"},
                             }));
}

// One folder serves both cases: it is rewritten to before at the start of each case, and each run
// must leave it exactly as before. The failure names the older bin entry 1.wpb that could not be
// moved, not the person being deleted.
TEST(DeleteEntry, AnOlderBinEntryThatCannotBeMovedKeepsEverythingAsItWas)
{
    struct Case {
        const char* what;
        const FileWriter& writer;
        QStringList failingRemovals;
    };
    TempDir dir;
    const FailingFileWriter fullDisk(0);
    // The case list calls FailingFileWriter(0) a full disk, so the photo copy cannot be written.
    // FileWriterFailingFor fails only the listed path, the older entry's new name.
    const FileWriterFailingFor entryFails({dir.file("2026128_957.wpb")});
    const Case cases[] = {
        {"the photo's copy cannot be written", fullDisk, {}},
        {"the entry under its new name cannot name the copy", entryFails, {}},
    };
    const QMap<QString, QByteArray> before{{"1.wps", "new"}, {"1.wpb", T("zdjecie", "1.bmp")}, {"1.bmp", "photo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            dir.write(it.key(), it.value());
        const RecordingRemover remover(c.failingRemovals);
        const auto result = deleteEntry(dir.file("1.wps"), now, c.writer, remover, FolderLocker::standard());
        ASSERT_TRUE(result);
        ASSERT_TRUE(result->failure);
        EXPECT_EQ(result->failure->path, dir.file("1.wpb"));
        EXPECT_EQ(contents(dir), before);
    }
}

// A data folder its user may not change: sending a person to the bin, deleting a reminder or a bin
// entry for good, and restoring fail, each naming its file, and every file stays where it was.
TEST(DeleteEntry, InADataFolderItsUserMayNotChangeEveryCommandFailsAndSaysSo)
{
    TempDir dir;
    dir.letEveryoneIn();
    dir.write("baza/1.wps", crlf({T("nazwisko", "Osoba")}));
    dir.write("baza/2.wpj", crlf({T("nazwisko", "Rocznica")}));
    dir.write("baza/2.bmp", "BM");
    dir.write("baza/3.wpb", crlf({T("nazwisko", "W koszu")}));
    const QMap<QString, QByteArray> before = contents(dir, "baza/");
    // The commands run in runUnprivileged's child and report back as Findings text. An empty text
    // means every command failed with the expected path and problem.
    // SKIP_WITHOUT_UNPRIVILEGED_CHILD skips the test when that child could not run.
    const auto found = runUnprivileged([&] {
        Findings findings;
        const auto fails = [&](const std::optional<FileFailure>& failure, const QString& path, FileProblem problem) {
            findings.check(failure && failure->path == path && failure->problem == problem,
                           path.toStdString() + ": " + testing::PrintToString(failure));
        };
        const FileWriter& writer = FileWriter::standard();
        const FileRemover& remover = FileRemover::standard();
        const FolderLocker& locker = FolderLocker::standard();
        const auto binned = deleteEntry(dir.file("baza/1.wps"), now, writer, remover, locker, ContentStamp());
        // Sending a person to the bin and restoring are renames, so they report CannotRename.
        // Deleting a reminder or a bin entry for good reports CannotDelete.
        fails(binned ? binned->failure : std::nullopt, dir.file("baza/1.wps"), FileProblem::CannotRename);
        const auto reminder = deleteEntry(dir.file("baza/2.wpj"), now, writer, remover, locker, ContentStamp());
        fails(reminder ? reminder->failure : std::nullopt, dir.file("baza/2.wpj"), FileProblem::CannotDelete);
        const auto forGood = deleteEntry(dir.file("baza/3.wpb"), now, writer, remover, locker, ContentStamp());
        fails(forGood ? forGood->failure : std::nullopt, dir.file("baza/3.wpb"), FileProblem::CannotDelete);
        const auto restored = restoreEntry(dir.file("baza/3.wpb"), now, writer, remover, locker, ContentStamp());
        // A refused restore still returns a result, with restored false and the failure set.
        findings.check(restored && !restored->restored, "restored");
        fails(restored ? restored->failure : std::nullopt, dir.file("baza/3.wpb"), FileProblem::CannotRename);
        return findings.text();
    });
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
    EXPECT_EQ(contents(dir, "baza/"), before);
}

// Year, month, day, an underscore, then hour, minute and second, none of them zero-padded:
// 2027-01-01 00:00:00 gives 202711_000. The result ends in .wps, and the bin cases above show the
// same stem with .wpb.
TEST(MovedAsideName, IsTheMomentWithoutLeadingZeros)
{
    struct Case {
        QDateTime now;
        const char* name;
    };
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 8), QTime(9, 5, 7)), "2026128_957.wps"},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)), "202711_000.wps"},
        {QDateTime(QDate(2030, 11, 30), QTime(23, 59, 58)), "20301130_235958.wps"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movedAsideName(c.now), c.name);
}

// Each test of this fixture gets its own empty folder.
class RestoreEntry : public ::testing::Test {
protected:
    TempDir dir;
};

// With no person holding the name, the rename is the whole restore: movedAside stays empty and the
// photo is not touched.
TEST_F(RestoreEntry, RenamesTheBinEntryBackToAPersonFile)
{
    dir.write("1.wpb", "binned");
    dir.write("1.bmp", "photo");
    const auto result =
        restoreEntry(dir.file("1.wpb"), now, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->restored);
    EXPECT_EQ(result->restoredPath, dir.file("1.wps"));
    EXPECT_EQ(result->movedAside, "");
    EXPECT_EQ(contents(dir), (QMap<QString, QByteArray>{{"1.wps", "binned"}, {"1.bmp", "photo"}}));
}

// The person written since the deletion keeps its bytes under the moment's name, and the restored
// entry takes 1.wps.
TEST_F(RestoreEntry, KeepsAPersonOfTheSameNameUnderTheMomentsName)
{
    dir.write("1.wpb", "binned");
    dir.write("1.wps", "added since");
    const auto result =
        restoreEntry(dir.file("1.wpb"), now, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->restored);
    EXPECT_EQ(result->movedAside, dir.file("2026128_957.wps"));
    EXPECT_EQ(contents(dir), (QMap<QString, QByteArray>{{"1.wps", "binned"}, {"2026128_957.wps", "added since"}}));
}

TEST_F(RestoreEntry, APersonMovedAsideKeepsItsPhotoWhenTheRestoredPersonGoesForGood)
{
    // Both persons named 1.bmp; had the moved person kept that name, deleting the restored person and
    // then its bin entry would have taken the photo the moved person still shows.
    dir.write("1.wpb", crlf({T("nazwisko", "Stary"), T("zdjecie", "1.bmp")}));
    dir.write("1.wps", crlf({T("nazwisko", "Nowy"), T("zdjecie", "1.bmp")}));
    dir.write("1.bmp", "photo");
    const auto result =
        restoreEntry(dir.file("1.wpb"), now, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->restored);
    EXPECT_EQ(result->movedAside, dir.file("2026128_957.wps"));
    // A minute later, so that any name these two deletions build from the moment differs from
    // 2026128_957, which the moved person already holds.
    const QDateTime later = now.addSecs(60);
    ASSERT_TRUE(deleteEntry(dir.file("1.wps"), later, FileWriter::standard(), FileRemover::standard(),
                            FolderLocker::standard()));
    // After the first deletion 1.wps has become 1.wpb. This call deletes that bin entry for good,
    // and 1.bmp with it, since no 1.wps uses the photo any more. The moved person's own copy must
    // survive.
    ASSERT_TRUE(deleteEntry(dir.file("1.wpb"), later, FileWriter::standard(), FileRemover::standard(),
                            FolderLocker::standard()));
    EXPECT_EQ(contents(dir), (QMap<QString, QByteArray>{
                                 {"2026128_957.wps", crlf({T("nazwisko", "Nowy"), T("zdjecie", "2026128_957.bmp")})},
                                 {"2026128_957.bmp", "photo"},
                             }));
}

// The person at 1.wps names 1.bmp, so moving it aside needs a photo copy. With every write
// failing, the restore stops before any rename and the failure names 1.wps.
TEST_F(RestoreEntry, WhenThePersonCannotBeMovedAsideNothingIsRenamedAndTheFailureIsNamed)
{
    dir.write("1.wpb", "binned");
    dir.write("1.wps", T("zdjecie", "1.bmp"));
    dir.write("1.bmp", "photo");
    const FailingFileWriter fullDisk(0);
    const auto result =
        restoreEntry(dir.file("1.wpb"), now, fullDisk, FileRemover::standard(), FolderLocker::standard());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->restored);
    ASSERT_TRUE(result->failure);
    EXPECT_EQ(result->failure->path, dir.file("1.wps"));
    EXPECT_EQ(contents(dir),
              (QMap<QString, QByteArray>{{"1.wpb", "binned"}, {"1.wps", T("zdjecie", "1.bmp")}, {"1.bmp", "photo"}}));
}

// A deletion steps on to _2 or _3 when the moment's name is taken, but a restore that finds
// 2026128_957.wps taken renames nothing at all.
TEST_F(RestoreEntry, WhenTheMomentsNameIsTakenNothingIsRenamed)
{
    dir.write("1.wpb", "binned");
    dir.write("1.wps", "added since");
    dir.write("2026128_957.wps", "moved aside a moment ago");
    const auto result =
        restoreEntry(dir.file("1.wpb"), now, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->restored);
    EXPECT_EQ(contents(dir),
              (QMap<QString, QByteArray>{
                  {"1.wpb", "binned"}, {"1.wps", "added since"}, {"2026128_957.wps", "moved aside a moment ago"}}));
}

TEST_F(RestoreEntry, TwoRestoresWithinOneSecondNeverShareTheMomentsName)
{
    // Each person moved aside has a photo of its own, so it is copied, not renamed: the second copy
    // must not go over the first.
    dir.write("1.wpb", "binned 1");
    dir.write("1.wps", crlf({T("nazwisko", "Pierwsza"), T("zdjecie", "1.bmp")}));
    dir.write("1.bmp", "photo 1");
    dir.write("2.wpb", "binned 2");
    dir.write("2.wps", crlf({T("nazwisko", "Druga"), T("zdjecie", "2.bmp")}));
    dir.write("2.bmp", "photo 2");
    const auto first =
        restoreEntry(dir.file("1.wpb"), now, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->restored);
    // The folder after the first restore. The second restore, at the same moment, finds
    // 2026128_957.wps and 2026128_957.bmp taken and must leave the folder exactly as it was here.
    const QMap<QString, QByteArray> between = contents(dir);
    const auto second =
        restoreEntry(dir.file("2.wpb"), now, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->restored);
    ASSERT_TRUE(second->failure);
    EXPECT_EQ(second->failure->path, dir.file("2.wps"));
    EXPECT_EQ(contents(dir), between);
    EXPECT_EQ(between.value("2026128_957.wps"), crlf({T("nazwisko", "Pierwsza"), T("zdjecie", "2026128_957.bmp")}));
    EXPECT_EQ(between.value("2026128_957.bmp"), "photo 1");
}

// Only a file whose own extension is .wpb is restored: a person, and a file inside a folder named
// x.wpb, both give no result. The x.wpb folder does not show in the compared map because contents
// lists files only.
TEST_F(RestoreEntry, OnlyBinEntriesAreRestored)
{
    dir.write("1.wps", "p");
    dir.write("x.wpb/2.b", "b");
    EXPECT_FALSE(restoreEntry(dir.file("1.wps"), now, FileWriter::standard(), FileRemover::standard(),
                              FolderLocker::standard()));
    EXPECT_FALSE(restoreEntry(dir.file("x.wpb/2.b"), now, FileWriter::standard(), FileRemover::standard(),
                              FolderLocker::standard()));
    EXPECT_EQ(contents(dir), (QMap<QString, QByteArray>{{"1.wps", "p"}}));
}

// Each command is one transaction of the entry's folder: it locks that folder, leaves the notes the
// next start needs should it be killed part-way, and holds no lock when it returns.
TEST(BinTransaction, EachCommandLocksTheEntrysFolderAndNotesWhatAKillWouldLeave)
{
    // Each case runs one command through a RecordingFolderLocker, which records the folders it
    // locked, the number of locks still held and each note left. An older entry moved aside with a
    // photo copy leaves an "aside-" note with its new name. A deletion for good leaves a "gone-"
    // note with the base. A plain move to the bin, or a move aside without a photo, leaves none.
    struct Case {
        const char* what;
        QMap<QString, QByteArray> before;
        std::function<void(const TempDir&, const FolderLocker&)> run;
        QStringList notes;
    };
    // Builds a case's run from a file name. The captured pointer is a string literal, so it
    // outlives the case table.
    const auto remove = [](const char* name) {
        return [name](const TempDir& dir, const FolderLocker& locker) {
            ASSERT_TRUE(deleteEntry(dir.file(name), now, FileWriter::standard(), FileRemover::standard(), locker));
        };
    };
    const QByteArray withPhoto = T("zdjecie", "1.bmp");
    const Case cases[] = {
        {"a person to the bin", {{"1.wps", withPhoto}, {"1.bmp", "BM"}}, remove("1.wps"), {}},
        {"a person to the bin, its older bin entry moved aside with a copy of its photo",
         {{"1.wps", withPhoto}, {"1.wpb", withPhoto}, {"1.bmp", "BM"}},
         remove("1.wps"),
         {"aside-2026128_957.wpb"}},
        {"a bin entry moved aside that names no photo", {{"1.wps", "a"}, {"1.wpb", "b"}}, remove("1.wps"), {}},
        {"a one-off reminder for good", {{"1.wpj", withPhoto}, {"1.bmp", "BM"}}, remove("1.wpj"), {"gone-1"}},
        {"a bin entry for good", {{"1.wpb", withPhoto}}, remove("1.wpb"), {"gone-1"}},
        {"a restore, the person of its name moved aside",
         {{"1.wps", withPhoto}, {"1.wpb", withPhoto}, {"1.bmp", "BM"}},
         [](const TempDir& dir, const FolderLocker& locker) {
             ASSERT_TRUE(restoreEntry(dir.file("1.wpb"), now, FileWriter::standard(), FileRemover::standard(), locker));
         },
         {"aside-2026128_957.wps"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (auto it = c.before.cbegin(); it != c.before.cend(); ++it)
            dir.write(it.key(), it.value());
        const RecordingFolderLocker locker;
        c.run(dir, locker);
        // Exactly one lock is taken, on the folder derived from the test folder's path, and none
        // is held after return.
        EXPECT_EQ(locker.locked, QStringList({QFileInfo(dir.path()).path()}));
        EXPECT_EQ(locker.held, 0);
        EXPECT_EQ(locker.notes, c.notes);
        // Keeps a case from passing by doing nothing: each command must have changed the folder.
        EXPECT_NE(contents(dir), c.before);
    }
}

// While another program keeps changing the folder, or once the entry no longer holds what the user
// saw (or is gone), a command changes nothing and says which.
TEST(BinTransaction, ACommandThatCannotLockOrFindsTheEntryChangedChangesNothing)
{
    // A command can be refused in two ways. A locker set busy gives FolderBusy. A stamp of bytes
    // other than the entry's gives ChangedMeanwhile, and so does a stamp for an entry that does
    // not exist (3.wpb, 3.wps). Every refusal must name the given path and leave the folder as
    // before.
    const QMap<QString, QByteArray> before{
        {"1.wps", "osoba"}, {"1.wpb", "w koszu"}, {"1.bmp", "BM"}, {"2.wpj", "przypomnienie"}};
    const ContentStamp seen = ContentStamp::of("widziana wcześniej");
    RecordingFolderLocker busy;
    busy.busy = true;
    struct Case {
        const char* entry;
        const FolderLocker& locker;
        ContentStamp shown;
        FileProblem problem;
    };
    const Case cases[] = {
        {"1.wps", busy, ContentStamp(), FileProblem::FolderBusy},
        {"2.wpj", busy, ContentStamp(), FileProblem::FolderBusy},
        {"1.wpb", busy, ContentStamp(), FileProblem::FolderBusy},
        {"1.wps", FolderLocker::standard(), seen, FileProblem::ChangedMeanwhile},
        {"2.wpj", FolderLocker::standard(), seen, FileProblem::ChangedMeanwhile},
        {"1.wpb", FolderLocker::standard(), seen, FileProblem::ChangedMeanwhile},
        // Restored or deleted by another program since it was shown: what the user saw may be elsewhere.
        {"3.wpb", FolderLocker::standard(), seen, FileProblem::ChangedMeanwhile},
        {"3.wps", FolderLocker::standard(), seen, FileProblem::ChangedMeanwhile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Each .wpb entry is tried both as a deletion and as a restore; the other entries only as
        // a deletion.
        for (const bool restore : {false, true}) {
            if (restore && !QByteArray(c.entry).endsWith(".wpb"))
                continue;
            TempDir dir;
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                dir.write(it.key(), it.value());
            const QString path = dir.file(c.entry);
            std::optional<FileFailure> failure;
            if (restore) {
                const auto result =
                    restoreEntry(path, now, FileWriter::standard(), FileRemover::standard(), c.locker, c.shown);
                ASSERT_TRUE(result);
                EXPECT_FALSE(result->restored);
                failure = result->failure;
            } else {
                const auto result =
                    deleteEntry(path, now, FileWriter::standard(), FileRemover::standard(), c.locker, c.shown);
                ASSERT_TRUE(result);
                failure = result->failure;
            }
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->path, path);
            EXPECT_EQ(failure->problem, c.problem);
            EXPECT_EQ(contents(dir), before);
        }
    }
    // The entry as the user saw it is deleted.
    TempDir dir;
    // A stamp of exactly the entry's bytes lets the deletion through. So the refusals above come
    // from the mismatch and not from passing a stamp at all.
    dir.write("2.wpj", "przypomnienie");
    const auto result = deleteEntry(dir.file("2.wpj"), now, FileWriter::standard(), FileRemover::standard(),
                                    FolderLocker::standard(), ContentStamp::of("przypomnienie"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->failure, std::nullopt);
    EXPECT_TRUE(contents(dir).isEmpty());
}

// Another program deleted or restored the entry a moment before: the command finds it gone and moves
// nothing aside for it, so the entry that now has the name stays where it is.
TEST(BinTransaction, ACommandOnAnEntryAlreadyGoneMovesNothingAside)
{
    TempDir dir;
    dir.write("1.wpb", "sent to the bin by another program");
    // No stamp is given here, yet the missing entry is still reported under its own path. The
    // existing 1.wpb, which a successful deletion would have moved aside, stays as it is.
    const auto deleted =
        deleteEntry(dir.file("1.wps"), now, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
    ASSERT_TRUE(deleted);
    ASSERT_TRUE(deleted->failure);
    EXPECT_EQ(deleted->failure->path, dir.file("1.wps"));
    EXPECT_EQ(deleted->movedAside, "");
    EXPECT_EQ(contents(dir), (QMap<QString, QByteArray>{{"1.wpb", "sent to the bin by another program"}}));

    TempDir other;
    other.write("1.wps", "restored by another program");
    const auto restored = restoreEntry(other.file("1.wpb"), now, FileWriter::standard(), FileRemover::standard(),
                                       FolderLocker::standard());
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->restored);
    EXPECT_EQ(restored->movedAside, "");
    EXPECT_EQ(contents(other), (QMap<QString, QByteArray>{{"1.wps", "restored by another program"}}));
}

// ---- Two programs on one folder ----

QByteArray person(const char* name, const char* photo = nullptr)
{
    // A person record of CRLF lines: the nazwisko line and, when a photo is given, a zdjecie line.
    // Each tag is built with an empty value so that the run-time text can be appended.
    QByteArray bytes = QByteArray(T("nazwisko", "")) + name + "\r\n";
    if (photo)
        bytes += QByteArray(T("zdjecie", "")) + photo + "\r\n";
    return bytes;
}

// A person and an older bin entry of one base sharing a photo.
void prepareBinRoad(const TempDir& dir)
{
    // The audits below look for the names Obecna and Z kosza, each exactly once, each with the
    // photo it names.
    dir.write("1-2-3.wps", person("Obecna", "1-2-3.bmp"));
    dir.write("1-2-3.wpb", person("Z kosza", "1-2-3.bmp"));
    dir.write("1-2-3.bmp", "photo");
}

// Returns "failed" when the call gave no result or did not restore. Otherwise it returns "restored
// " plus the moved-aside path, which is empty when nothing was moved. The text travels back as
// UTF-8 bytes.
QByteArray restoreReport(const QString& entry)
{
    const auto result =
        restoreEntry(entry, now, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
    if (!result || !result->restored)
        return "failed";
    return ("restored " + result->movedAside).toUtf8();
}

TEST(BinAcrossProcesses, TwoRestoresOfOneBinEntryKeepBothPersons)
{
    int lost = 0;
    for (int round = 0; round < 100; ++round) {
        TempDir dir{TempDir::InMemory()};
        prepareBinRoad(dir);
        const auto restore = [&] { return restoreReport(dir.file("1-2-3.wpb")); };
        // The second run starts after a delay of 0 on odd rounds and of (round*200)%20000 on even
        // rounds, for example 800 in round 4, so the gap between the two starts varies.
        const auto reports = runTogether({restore, restore}, {0, round % 2 ? 0 : (round * 200) % 20000});
        const FolderAudit audit = auditFolder(dir.path());
        QString faults = audit.faults({"Obecna", "Z kosza"});
        for (const auto& report : reports) {
            // "restored " is 9 bytes long, so mid(9) is the moved-aside path, and the size check
            // skips an empty one. A reported path must still exist after both runs.
            if (report && report->startsWith("restored ") && report->size() > 9 &&
                !QFileInfo::exists(QString::fromUtf8(report->mid(9))))
                faults += "\nreported moved aside to a missing file " + QString::fromUtf8(*report);
        }
        if (!faults.isEmpty()) {
            ++lost;
            ADD_FAILURE() << "round " << round << ": " << faults.toStdString();
        }
    }
    EXPECT_EQ(lost, 0);
}

TEST(BinAcrossProcesses, TwoDeletionsOfOnePersonKeepItsOlderBinEntry)
{
    int lost = 0;
    for (int round = 0; round < 100; ++round) {
        TempDir dir{TempDir::InMemory()};
        // Only one deletion can find 1-2-3.wps. The older bin entry Z kosza must still be in the
        // folder after both, moved aside.
        prepareBinRoad(dir);
        const auto remove = [&] {
            const auto result = deleteEntry(dir.file("1-2-3.wps"), now, FileWriter::standard(), FileRemover::standard(),
                                            FolderLocker::standard());
            return QByteArray(result && !result->failure ? "deleted" : "failed");
        };
        runTogether({remove, remove}, {0, round % 2 ? 0 : (round * 200) % 20000});
        const QString faults = auditFolder(dir.path()).faults({"Obecna", "Z kosza"});
        if (!faults.isEmpty()) {
            ++lost;
            ADD_FAILURE() << "round " << round << ": " << faults.toStdString();
        }
    }
    EXPECT_EQ(lost, 0);
}

// Two programs deleting persons to the bin and restoring them at random on one folder, where every
// base has a person and an older bin entry sharing one photo.
TEST(BinAcrossProcesses, DeletionsAndRestoresAtRandomKeepEveryPersonOnceWithItsPhoto)
{
    // Four bases, each with a person, an older bin entry and one shared photo, so everyone holds
    // eight names that must all survive.
    constexpr int kBases = 4;
    QList<QByteArray> everyone;
    int faults = 0;
    for (int round = 0; round < 100; ++round) {
        TempDir dir{TempDir::InMemory()};
        everyone.clear();
        for (int i = 0; i < kBases; ++i) {
            const QByteArray base = "1-1-" + QByteArray::number(i);
            const QByteArray shown = "Osoba " + QByteArray::number(i);
            const QByteArray binned = "W koszu " + QByteArray::number(i);
            dir.write(base + ".wps", person(shown.constData(), (base + ".bmp").constData()));
            dir.write(base + ".wpb", person(binned.constData(), (base + ".bmp").constData()));
            dir.write(base + ".bmp", "photo " + base);
            everyone << shown << binned;
        }
        // Each run seeds rand with its own seed and takes 12 random steps, each a deletion or a
        // restore on a random base. The results are ignored because refusals are allowed; only the
        // final audit counts.
        const auto randomly = [&](int seed) {
            return [&, seed] {
                std::srand(unsigned(seed));
                for (int step = 0; step < 12; ++step) {
                    const QString base = QStringLiteral("1-1-%1").arg(std::rand() % kBases);
                    // Later moments, so that names moved aside differ from step to step.
                    const QDateTime moment = now.addSecs(step * 10 + seed);
                    // The two runs also never share a moment. Their seeds are round*2 and
                    // round*2+1, so step*10 + seed differs in its last digit between them: in
                    // round 0 one run uses 0, 10, ... 110 seconds and the other 1, 11, ... 111.
                    if (std::rand() % 2)
                        deleteEntry(dir.file(base + ".wps"), moment, FileWriter::standard(), FileRemover::standard(),
                                    FolderLocker::standard());
                    else
                        restoreEntry(dir.file(base + ".wpb"), moment, FileWriter::standard(), FileRemover::standard(),
                                     FolderLocker::standard());
                }
                return QByteArray();
            };
        };
        runTogether({randomly(round * 2), randomly(round * 2 + 1)});
        const QString found = auditFolder(dir.path()).faults(everyone);
        if (!found.isEmpty()) {
            ++faults;
            ADD_FAILURE() << "round " << round << ": " << found.toStdString();
        }
    }
    EXPECT_EQ(faults, 0);
}

// The two commands that move a bin entry aside, on a person and an older bin entry sharing a photo.
struct BinRoad {
    const char* what;
    std::function<void(const TempDir&, const FileWriter&, const FileRemover&)> run;
};

const std::vector<BinRoad>& binRoads()
{
    // Built on the first call and shared by both kill tests.
    static const std::vector<BinRoad> roads = {
        {"delete",
         [](const TempDir& dir, const FileWriter& writer, const FileRemover& remover) {
             deleteEntry(dir.file("1-2-3.wps"), now, writer, remover, FolderLocker::standard());
         }},
        {"restore",
         [](const TempDir& dir, const FileWriter& writer, const FileRemover& remover) {
             restoreEntry(dir.file("1-2-3.wpb"), now, writer, remover, FolderLocker::standard());
         }},
    };
    return roads;
}

// A program killed between any two of the file operations of moving a bin entry aside (before its
// photo's copy, before its bytes, between the entry's new name and naming the copy, ...) leaves,
// after the next start, every person once with its photo and nothing else.
TEST(BinAcrossProcesses, AProgramKilledBetweenAnyTwoStepsOfAMoveAsideLeavesNothingAfterTheNextStart)
{
    for (const BinRoad& road : binRoads()) {
        SCOPED_TRACE(road.what);
        TempDir counted;
        prepareBinRoad(counted);
        const DyingFileOperations counting(0);
        // The counting run gives the number of file operations the road takes, and at least three
        // are expected. Each step from 1 to that count then gets a fresh folder and a child run
        // with DyingFileOperations(step).
        road.run(counted, counting.writer(), counting.remover());
        ASSERT_GE(counting.steps(), 3);
        for (int step = 1; step <= counting.steps(); ++step) {
            TempDir dir;
            prepareBinRoad(dir);
            runInChild([&] {
                const DyingFileOperations dying(step);
                road.run(dir, dying.writer(), dying.remover());
                return std::string("not killed");
            });
            // Cleans up as the next start would. The moment passed is two minutes after now, so
            // everything the killed child left lies before it.
            removeWriterLeftovers({dir.path()}, QDateTime::currentDateTime().addSecs(120), FileRemover::standard(),
                                  FileWriter::standard(), FolderLocker::standard());
            EXPECT_EQ(auditFolder(dir.path()).faults({"Obecna", "Z kosza"}), "") << "killed before step " << step;
        }
    }
}

// A program killed at any point of moving a bin entry aside leaves, after the next start, every person
// once with its photo and nothing else: no second copy of an entry, no photo copy without its entry.
TEST(BinAcrossProcesses, AProgramKilledWhileMovingAnEntryAsideLeavesNothingAfterTheNextStart)
{
    constexpr int kKills = 150;
    for (const BinRoad& road : binRoads()) {
        // The span of the command run whole, the middle of five runs.
        std::vector<int> spans;
        for (int i = 0; i < 5; ++i) {
            TempDir timed{TempDir::InMemory()};
            prepareBinRoad(timed);
            // Each span is one whole run of the road in a child. After sorting, index 2 is the
            // median of the five, so one slow run does not stretch the kill range.
            spans.push_back(childRunTime([&] { road.run(timed, FileWriter::standard(), FileRemover::standard()); }));
        }
        std::sort(spans.begin(), spans.end());
        int faults = 0;
        // after is the delay before the kill, which the failure message reports in microseconds.
        // The callback returns whether the run had ended by itself.
        const int killed = killPartWay(kKills, spans[2], [&](int after) {
            TempDir dir{TempDir::InMemory()};
            prepareBinRoad(dir);
            const bool ended =
                runAndKill([&] { road.run(dir, FileWriter::standard(), FileRemover::standard()); }, after);
            removeWriterLeftovers({dir.path()}, QDateTime::currentDateTime().addSecs(120), FileRemover::standard(),
                                  FileWriter::standard(), FolderLocker::standard());
            const QString found = auditFolder(dir.path()).faults({"Obecna", "Z kosza"});
            if (!found.isEmpty()) {
                ++faults;
                ADD_FAILURE() << road.what << " killed after " << after << " us: " << found.toStdString();
            }
            return ended;
        });
        EXPECT_EQ(faults, 0) << road.what;
        // killPartWay must report all 150 attempts as made.
        EXPECT_EQ(killed, kKills) << road.what;
    }
}

// One program restores a bin entry while another saves an edit of the person file of the same name,
// made on that file as the editor was filled from it: the edit either lands before the restore and
// is moved aside with the file, or finds the file changed and is refused; never lost.
TEST(BinAcrossProcesses, AnEditSavedWhileTheSameNameIsRestoredIsKeptOrRefused)
{
    const QByteArray shown = person("Obecna", "1-2-3.bmp");
    int faults = 0;
    for (int round = 0; round < 100; ++round) {
        TempDir dir{TempDir::InMemory()};
        dir.write("1-2-3.wps", shown);
        dir.write("1-2-3.bmp", "photo");
        dir.write("1-2-3.wpb", person("Z kosza", "1-2-3.bmp"));
        const auto restore = [&] { return restoreReport(dir.file("1-2-3.wpb")); };
        // The save works from what the editor showed: the shown bytes are stamped and parsed, and
        // only the name is changed, to Poprawiona.
        const auto save = [&] {
            EntrySave entry;
            entry.addMode = false;
            entry.editedPath = dir.file("1-2-3.wps");
            entry.dataFolders = {dir.path()};
            entry.shown = ContentStamp::of(shown);
            entry.record = PersonRecord::parse(splitLines(shown));
            entry.record.nazwisko = "Poprawiona";
            const EntrySaveResult result = saveEntry(entry, RandomSource::standard(), FileWriter::standard(),
                                                     FileRemover::standard(), FolderLocker::standard());
            return QByteArray(result.saved ? "saved" : "refused");
        };
        // Start delays of round*37%1500 and round*53%1500, for example 370 and 530 in round 10,
        // shift the two runs against each other from round to round.
        const auto reports = runTogether({restore, save}, {round * 37 % 1500, round * 53 % 1500});
        const FolderAudit audit = auditFolder(dir.path());
        const bool saved = reports[1] == "saved";
        // Which names must survive depends on the save. If it was saved, Poprawiona replaced
        // Obecna. If it was refused, Obecna stays and Poprawiona must appear nowhere.
        QString found = audit.faults({saved ? "Poprawiona" : "Obecna", "Z kosza"});
        if (!saved && audit.entriesByName.contains("Poprawiona"))
            found += "\na refused edit was written";
        if (!found.isEmpty()) {
            ++faults;
            ADD_FAILURE() << "round " << round << ": " << found.toStdString();
        }
    }
    EXPECT_EQ(faults, 0);
}

} // namespace
