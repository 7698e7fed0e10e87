/*
 * Tests the group operations that work on person files spread over several data folders.
 * RemoveGroupFromFiles and RenameGroupInFiles rewrite the "grupa" lines of matching files and
 * return a GroupRewrite. It lists the rewritten paths, the failures and the links left alone, and
 * can chain content stamps through successive rewrites with stampAfter. The fixture writes six
 * files and snapshots their bytes, so changed() can report exactly which ones were touched.
 * Further tests cover mark toggling, protected pseudo-groups and the editor's group menu. A last
 * test races a rename against edit saves run in another process.
 */
#include "groupmanagement.h"

#include "entrysave.h"
#include "filelisting.h"
#include "processes.h"
#include "randomsource.h"
#include "support.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Shared message table handed to the functions that recognise pseudo-group names such as
// "Wszystko".
const MessageTable kMessages = initialMessages();

// Person files in two data folders; the group "Praca" is held in several spellings and by files of
// every kind.
class GroupFilesTest : public ::testing::Test {
protected:
    GroupFilesTest()
    {
        // mkdir's result is used as a prefix (first + "1.wps"), so it must end with a separator.
        first = dir.mkdir("baza");
        second = dir.mkdir("druga");
        // Besides its "grupa" line for Praca, this file has a "notatka" line whose value is also
        // Praca; only the "grupa" line may change.
        dir.write("baza/1.wps", crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Dom", "<$@$>grupa</$@$>Praca",
                                      "<$@$>notatka</$@$>Praca", "<$@$>mail</$@$>a@b.pl"}));
        dir.write("baza/2.wps", crlf({"<$@$>nazwisko</$@$>Bartek", "<$@$>grupa</$@$>&Praca"}));
        // Neither the lowercase spelling nor "Praca zdalna" matches Praca, so this file must stay
        // as it is.
        dir.write("baza/3.wps",
                  crlf({"<$@$>nazwisko</$@$>Celina", "<$@$>grupa</$@$>praca", "<$@$>grupa</$@$>Praca zdalna"}));
        // These two use other extensions, so they must stay unchanged even though they hold the
        // group.
        dir.write("baza/4.wpb", crlf({"<$@$>nazwisko</$@$>Darek", "<$@$>grupa</$@$>Praca"}));
        dir.write("baza/5.wpj", crlf({"<$@$>nazwisko</$@$>Rocznica", "<$@$>grupa</$@$>Praca"}));
        // The uppercase extension still counts as a person file.
        dir.write("druga/6.WPS", crlf({"<$@$>nazwisko</$@$>Ewa", "<$@$>grupa</$@$>Praca"}));
        for (const char* name : {"baza/1.wps", "baza/2.wps", "baza/3.wps", "baza/4.wpb", "baza/5.wpj", "druga/6.WPS"})
            before[QString::fromLatin1(name)] = dir.read(QString::fromLatin1(name));
    }

    QStringList folders() const { return {first, second}; }

    // The files whose bytes changed, relative to the fixture folder.
    QStringList changed() const
    {
        QStringList names;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (dir.read(it.key()) != it.value())
                names << it.key();
        }
        return names;
    }

    TempDir dir;
    QString first;
    QString second;
    // Keyed by path relative to the temporary folder; QMap keeps the keys sorted, which fixes the
    // order of changed().
    QMap<QString, QByteArray> before;
};

TEST_F(GroupFilesTest, DeleteDropsTheGroupsLinesFromPersonFilesOnly)
{
    const GroupRewrite result = RemoveGroupFromFiles(folders(), "Praca", TextReader::standard(), FileWriter::standard(),
                                                     FolderLocker::standard());

    // Only the exact name, with or without "&", counts; reminders and the bin are left alone.
    EXPECT_EQ(changed(), QStringList({"baza/1.wps", "baza/2.wps", "druga/6.WPS"}));
    // Rewritten paths are absolute and come in folder order, first folder then second.
    EXPECT_EQ(result.rewritten, QStringList({first + "1.wps", first + "2.wps", second + "6.WPS"}));
    EXPECT_TRUE(result.failures.isEmpty());
    // Every other line stays, in its place, also one whose value is the group's name.
    EXPECT_EQ(dir.read("baza/1.wps"), crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Dom", "<$@$>notatka</$@$>Praca",
                                            "<$@$>mail</$@$>a@b.pl"}));
    EXPECT_EQ(dir.read("baza/2.wps"), crlf({"<$@$>nazwisko</$@$>Bartek"}));
    // Nothing is left beside the files: no copy, no temporary file.
    EXPECT_EQ(listFiles(first, "*"), QStringList({"1.wps", "2.wps", "3.wps", "4.wpb", "5.wpj"}));
    EXPECT_EQ(listFiles(second, "*"), QStringList({"6.WPS"}));
}

TEST_F(GroupFilesTest, RenameWritesTheNewNameInPlaceWithoutTheAmpersand)
{
    const GroupRewrite result = RenameGroupInFiles(folders(), "Praca", "Biuro", TextReader::standard(),
                                                   FileWriter::standard(), FolderLocker::standard());

    EXPECT_EQ(changed(), QStringList({"baza/1.wps", "baza/2.wps", "druga/6.WPS"}));
    EXPECT_EQ(result.rewritten.size(), 3);
    EXPECT_EQ(dir.read("baza/1.wps"), crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Dom", "<$@$>grupa</$@$>Biuro",
                                            "<$@$>notatka</$@$>Praca", "<$@$>mail</$@$>a@b.pl"}));
    // The "&" spelling is written back as the plain new name.
    EXPECT_EQ(dir.read("baza/2.wps"), crlf({"<$@$>nazwisko</$@$>Bartek", "<$@$>grupa</$@$>Biuro"}));

    // A group no file holds changes nothing.
    const GroupRewrite none = RenameGroupInFiles(folders(), "Nikt", "Ktoś", TextReader::standard(),
                                                 FileWriter::standard(), FolderLocker::standard());
    EXPECT_TRUE(none.rewritten.isEmpty());
    // The three files changed by the first rename are still the only changes.
    EXPECT_EQ(changed().size(), 3);
}

TEST_F(GroupFilesTest, WhatStandsAfterTheFilesCtrlZStaysAfterTheRewrittenLines)
{
    // Old files and hand edits may hold bytes after a Ctrl-Z, which reading leaves out.
    const QByteArray tail = "\x1a<$@$>grupa</$@$>Praca\r\nstare dane";
    dir.write("baza/2.wps", crlf({"<$@$>nazwisko</$@$>Bartek", "<$@$>grupa</$@$>&Praca"}) + tail);
    // Still three files, so the tail neither blocks the rewrite nor counts as a match.
    ASSERT_EQ(RenameGroupInFiles(folders(), "Praca", "Biuro", TextReader::standard(), FileWriter::standard(),
                                 FolderLocker::standard())
                  .rewritten.size(),
              3);
    EXPECT_EQ(dir.read("baza/2.wps"), crlf({"<$@$>nazwisko</$@$>Bartek", "<$@$>grupa</$@$>Biuro"}) + tail);
    ASSERT_EQ(RemoveGroupFromFiles(folders(), "Biuro", TextReader::standard(), FileWriter::standard(),
                                   FolderLocker::standard())
                  .rewritten.size(),
              3);
    EXPECT_EQ(dir.read("baza/2.wps"), crlf({"<$@$>nazwisko</$@$>Bartek"}) + tail);
}

TEST_F(GroupFilesTest, AFileThatCannotBeWrittenKeepsItsContentAndTheOthersAreStillDone)
{
    // Writes fail only for 2.wps; the other matching files must still be rewritten.
    const FileWriterFailingFor writer({first + "2.wps"});
    const GroupRewrite result =
        RemoveGroupFromFiles(folders(), "Praca", TextReader::standard(), writer, FolderLocker::standard());

    EXPECT_EQ(changed(), QStringList({"baza/1.wps", "druga/6.WPS"}));
    EXPECT_EQ(result.rewritten, QStringList({first + "1.wps", second + "6.WPS"}));
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].problem, FileProblem::CannotWrite);
    EXPECT_EQ(result.failures[0].path, first + "2.wps");
    // A failed write must not leave its temporary file next to the originals.
    EXPECT_EQ(listFiles(first, "*").size(), 5) << "no temporary file is left";
}

// Data folders their user may not change: every file of the group is named as failed, and none
// changes.
TEST_F(GroupFilesTest, InDataFoldersItsUserMayNotChangeEachFileOfTheGroupFailsAndKeepsItsBytes)
{
    // Opens the temporary folders so the unprivileged child can reach them.
    dir.letEveryoneIn();
    // Runs in a child process without write rights; it returns an empty string when all checks
    // pass, otherwise a description.
    const auto found = runUnprivileged([&] {
        const GroupRewrite renamed = RenameGroupInFiles(folders(), "Praca", "Biuro", TextReader::standard(),
                                                        FileWriter::standard(), FolderLocker::standard());
        const GroupRewrite removed = RemoveGroupFromFiles(folders(), "Dom", TextReader::standard(),
                                                          FileWriter::standard(), FolderLocker::standard());
        QStringList failed;
        for (const FileFailure& failure : renamed.failures + removed.failures)
            failed << failure.path;
        // The rename fails on its three Praca files and removing Dom fails on 1.wps, the only file
        // holding Dom; order matters.
        const QStringList expected{dir.file("baza/1.wps"), dir.file("baza/2.wps"), dir.file("druga/6.WPS"),
                                   dir.file("baza/1.wps")};
        return failed == expected && renamed.rewritten.isEmpty() && removed.rewritten.isEmpty()
                   ? std::string()
                   : "failed: " + failed.join(", ").toStdString();
    });
    // If no unprivileged child can be started, the test is skipped.
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
    EXPECT_TRUE(changed().isEmpty()) << changed().join(", ").toStdString();
}

TEST_F(GroupFilesTest, AFileThatCannotBeReadIsSkipped)
{
    // An unreadable file is neither rewritten nor reported as a failure, while the other files
    // still go through.
    const FailingTextReader reader({first + "1.wps"});
    const GroupRewrite result =
        RemoveGroupFromFiles(folders(), "Praca", reader, FileWriter::standard(), FolderLocker::standard());

    EXPECT_EQ(changed(), QStringList({"baza/2.wps", "druga/6.WPS"}));
    EXPECT_TRUE(result.failures.isEmpty());
}

// A data folder unpacked from an archive may hold links. One that leads out of the data folders is
// never written through: it is left, and named. One to a file of the data folders is rewritten.
TEST_F(GroupFilesTest, ALinkLeadingOutOfTheDataFoldersIsLeftAndNamed)
{
    const QByteArray outside = crlf({"<$@$>nazwisko</$@$>Obcy", "<$@$>grupa</$@$>Praca"});
    // 7.wps in the first folder links to a file outside every data folder.
    ASSERT_TRUE(QFile::link(dir.write("obce/keep.wps", outside), first + "7.wps"));
    // 8.wps links to a subfolder of the first data folder, so it counts as inside.
    ASSERT_TRUE(QFile::link(dir.write("baza/archiwum/8.wps", outside), first + "8.wps"));

    const GroupRewrite renamed = RenameGroupInFiles(folders(), "Praca", "Biuro", TextReader::standard(),
                                                    FileWriter::standard(), FolderLocker::standard());
    EXPECT_EQ(renamed.left, QStringList({first + "7.wps"}));
    EXPECT_TRUE(renamed.rewritten.contains(first + "8.wps"));
    EXPECT_EQ(dir.read("baza/archiwum/8.wps"), crlf({"<$@$>nazwisko</$@$>Obcy", "<$@$>grupa</$@$>Biuro"}));

    const GroupRewrite removed = RemoveGroupFromFiles(folders(), "Praca", TextReader::standard(),
                                                      FileWriter::standard(), FolderLocker::standard());
    // After the rename only the outside file still holds Praca, so the removal leaves it and
    // rewrites nothing.
    EXPECT_EQ(removed.left, QStringList({first + "7.wps"}));
    EXPECT_TRUE(removed.rewritten.isEmpty());
    EXPECT_EQ(dir.read("obce/keep.wps"), outside);
    // Both links stay links; the inside one was written through, not replaced.
    EXPECT_TRUE(QFileInfo(first + "7.wps").isSymLink());
    EXPECT_TRUE(QFileInfo(first + "8.wps").isSymLink());
}

// Reads like the real reader; right after the first read of one of the files named here another
// program changes that file, between the look through the files and the rewrite of that one.
class ReaderWithChangesMeanwhile : public TextReader {
public:
    explicit ReaderWithChangesMeanwhile(QMap<QString, std::function<void()>> meanwhile)
        : m_meanwhile(std::move(meanwhile))
    {}
    // take() removes the action, so it runs only after the first read of a path; the next read
    // inside the transaction sees the change.
    bool readInto(const QString& path, QByteArray& buffer, int* code = nullptr) const override
    {
        const bool read = TextReader::readInto(path, buffer, code);
        if (const std::function<void()> change = m_meanwhile.take(path))
            change();
        return read;
    }

private:
    // Mutable because readInto is const but must consume the queued actions.
    mutable QMap<QString, std::function<void()>> m_meanwhile;
};

// Each file is rewritten from what it holds inside its transaction, not from what the look through
// the files found: an edit saved meanwhile is kept, and a file sent to the bin meanwhile is not made
// again.
TEST_F(GroupFilesTest, EachFileIsRewrittenFromWhatItHoldsInsideItsTransaction)
{
    const QByteArray edited =
        crlf({"<$@$>nazwisko</$@$>Bartek", "<$@$>grupa</$@$>&Praca", "<$@$>notatka</$@$>zapisana w innym programie"});
    const ReaderWithChangesMeanwhile reader({
        {first + "1.wps", [&] { ASSERT_TRUE(QFile::rename(first + "1.wps", first + "1.wpb")); }},
        {first + "2.wps", [&] { dir.write("baza/2.wps", edited); }},
    });
    const GroupRewrite result =
        RenameGroupInFiles({first}, "Praca", "Biuro", reader, FileWriter::standard(), FolderLocker::standard());
    // 1.wps is gone by the time of its transaction, so only 2.wps is rewritten.
    EXPECT_EQ(result.rewritten, QStringList({first + "2.wps"}));
    EXPECT_EQ(dir.read("baza/2.wps"), crlf({"<$@$>nazwisko</$@$>Bartek", "<$@$>grupa</$@$>Biuro",
                                            "<$@$>notatka</$@$>zapisana w innym programie"}));
    EXPECT_FALSE(dir.exists("baza/1.wps"));
    // 1.wpb holds the original bytes, so the rename did not follow the moved file or recreate
    // 1.wps.
    EXPECT_EQ(dir.read("baza/1.wpb"), before["baza/1.wps"]);
}

// While another program keeps changing a folder, its files are left as they are and named; the other
// folders are still done.
TEST_F(GroupFilesTest, TheFilesOfAFolderAnotherProgramKeepsChangingAreLeftAndNamed)
{
    class BusyFirstFolder : public FolderLocker {
    public:
        explicit BusyFirstFolder(QString busy)
            : m_busy(std::move(busy))
        {}
        std::unique_ptr<FolderLock> lock(const QString& folder) const override
        {
            ++asked[folder];
            // Returning no lock marks the folder as busy; other folders get a real lock.
            return folder == m_busy ? nullptr : FolderLocker::standard().lock(folder);
        }
        mutable QMap<QString, int> asked;

    private:
        QString m_busy;
    };
    const GroupRewrite result = RemoveGroupFromFiles(folders(), "Praca", TextReader::standard(), FileWriter::standard(),
                                                     BusyFirstFolder(first));
    EXPECT_EQ(changed(), QStringList({"druga/6.WPS"}));
    EXPECT_EQ(result.rewritten, QStringList({second + "6.WPS"}));
    // Only 1.wps and 2.wps of the busy folder hold Praca as a person-file group, so they are the
    // only FolderBusy entries.
    EXPECT_EQ(result.failures, (QList<FileFailure>{{FileProblem::FolderBusy, first + "1.wps", 0},
                                                   {FileProblem::FolderBusy, first + "2.wps", 0}}));
}

// An editor open on one of the files follows the rewrites of its own group dialog, as many as it made,
// but no other program's change.
TEST_F(GroupFilesTest, TheStampsOfTheRewrittenFilesFollowEachRewrite)
{
    const QString path = first + "2.wps";
    // The stamp an editor holds for 2.wps before any group change.
    const ContentStamp shown = ContentStamp::of(before["baza/2.wps"]);
    GroupRewrite rewrites = RenameGroupInFiles(folders(), "Praca", "Biuro", TextReader::standard(),
                                               FileWriter::standard(), FolderLocker::standard());
    rewrites.append(RenameGroupInFiles(folders(), "Biuro", "Dom", TextReader::standard(), FileWriter::standard(),
                                       FolderLocker::standard()));
    // After append the chain follows both renames, Praca to Biuro to Dom, and ends at the stamp of
    // the current bytes.
    EXPECT_EQ(rewrites.stampAfter(path, shown), ContentStamp::of(dir.read("baza/2.wps")));
    // 3.wps was never rewritten, so its stamp comes back unchanged.
    EXPECT_EQ(rewrites.stampAfter(first + "3.wps", ContentStamp::of(before["baza/3.wps"])),
              ContentStamp::of(before["baza/3.wps"]));
    const ContentStamp other = ContentStamp::of("zmieniony w innym programie");
    // A stamp that matches no rewrite's starting content is returned as is.
    EXPECT_EQ(rewrites.stampAfter(path, other), other);
}

TEST(GroupMarks, ClickSwapsTheMarkExceptOnPseudoGroups)
{
    const struct {
        MarkedGroup before;
        MarkedGroup after;
    } cases[] = {
        {{"Praca", false}, {"Praca", true}},
        {{"Praca", true}, {"Praca", false}},
        {{"&Praca", true}, {"&Praca", false}},
        {{"Wszystko", false}, {"Wszystko", true}},
        {{"Wszystko", true}, {"Wszystko", true}},
        {{"&Wszystko", false}, {"Wszystko", true}},
        {{"Wykasowane", false}, {"Wykasowane", false}},
        {{"&Jednorazowe przypomnienie", true}, {"&Jednorazowe przypomnienie", true}},
        {{"wszystko", false}, {"wszystko", true}},
    };
    for (const auto& c : cases) {
        MarkedGroup group = c.before;
        toggleGroupMark(group, kMessages);
        EXPECT_EQ(group, c.after) << c.before.name.toStdString() << " " << c.before.marked;
    }
    // Marked and unmarked items share a five-character prefix, so the names line up.
    EXPECT_EQ(groupListItem({"Dom", true}), "v    Dom");
    EXPECT_EQ(groupListItem({"Dom", false}), "     Dom");
}

TEST(GroupMarks, OnlyEverythingAndOneOffRemindersAreProtected)
{
    for (const char* name : {"Wszystko", "&Wszystko", "Jednorazowe przypomnienie", "&Jednorazowe przypomnienie"})
        EXPECT_TRUE(isProtectedGroup(name, kMessages)) << name;
    // Only a single leading "&" is allowed, case must match, and the empty name is not protected.
    for (const char* name : {"Wykasowane", "Praca", "wszystko", "&&Wszystko", ""})
        EXPECT_FALSE(isProtectedGroup(name, kMessages)) << name;
}

TEST(EditorGroupMenu, FixedItemsThenOneItemPerListedGroup)
{
    const QList<MarkedGroup> groups = {{"Dom", true}, {"Praca", false}, {"&Wszystko", false}, {"Dom", false}};
    const QList<GroupMenuItem> person = editorGroupMenu(groups, "osoba", kMessages);
    // Three fixed items and a "-" separator come first, then "Wszystko", then each listed group in
    // order, duplicates included.
    const QList<GroupMenuItem> expected = {
        {"Jednorazowe przypomnienie", false, false, false},
        {"Wykasowane", false, false, false},
        {"-", false, true, false},
        {"Wszystko", true, false, true},
        {"Dom", true, true, true},
        {"Praca", false, true, true},
        {"&Wszystko", true, false, true},
        {"Dom", false, true, true},
    };
    EXPECT_EQ(person, expected);

    const QList<GroupMenuItem> reminder = editorGroupMenu({}, "jednorazowka", kMessages);
    // With no groups, a reminder gets only the fixed items, and its first item is checked.
    ASSERT_EQ(reminder.size(), kFirstGroupMenuItem);
    EXPECT_TRUE(reminder[0].checked);
}

// One program renames a group while another saves edits of the same persons, each edit made on the
// file as it was read a moment before (the editor's view, whose stamp the save is given): no edit
// reported saved is lost, and no file is left in the old group.
TEST(GroupsAcrossProcesses, ARenameWhileEditsAreSavedLosesNoEditAndLeavesNoFileBehind)
{
    constexpr int kFiles = 8;
    int faults = 0;
    // A hundred rounds, each with a fresh in-memory folder, give the race many different
    // interleavings.
    for (int round = 0; round < 100; ++round) {
        TempDir dir{TempDir::InMemory()};
        const QString folder = dir.mkdir("baza");
        for (int i = 0; i < kFiles; ++i) {
            dir.write(QStringLiteral("baza/%1.wps").arg(i),
                      crlf({"<$@$>nazwisko</$@$>Osoba", "<$@$>grupa</$@$>Stara", "<$@$>notatka</$@$>przed"}));
        }
        const auto rename = [&] {
            const GroupRewrite result = RenameGroupInFiles({folder}, "Stara", "Nowa", TextReader::standard(),
                                                           FileWriter::standard(), FolderLocker::standard());
            // An empty report means the rename had no failures.
            return QByteArray(result.failures.isEmpty() ? "" : "failed");
        };
        const auto edit = [&] {
            QByteArray saved;
            for (int i = 0; i < kFiles; ++i) {
                EntrySave entry;
                entry.addMode = false;
                entry.editedPath = folder + QStringLiteral("%1.wps").arg(i);
                entry.dataFolders = {folder};
                // Each edit is made on the bytes as read just now, and their stamp goes with the
                // save, like an editor's view.
                const QByteArray shown = readBytes(entry.editedPath, filelimit::kPerson).value_or(QByteArray());
                entry.record = PersonRecord::parse(splitLines(shown));
                entry.shown = ContentStamp::of(shown);
                entry.record.notatka = {"po " + QByteArray::number(i)};
                if (saveEntry(entry, RandomSource::standard(), FileWriter::standard(), FileRemover::standard(),
                              FolderLocker::standard())
                        .saved)
                    saved += QByteArray::number(i) + ' ';
            }
            return saved;
        };
        // Both run together; the rename's start offset moves with the round, e.g. round 3 gives
        // 450 and round 27 gives 4050 % 4000 = 50.
        const auto reports = runTogether({rename, edit}, {round * 150 % 4000, 0});
        QStringList found;
        // A missing report counts as a failed rename, like a non-empty one.
        if (!reports[0] || !reports[0]->isEmpty())
            found << "the rename failed";
        // The trailing space leaves an empty last element, which matches no index.
        const QList<QByteArray> saved = reports[1].value_or(QByteArray()).split(' ');
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray bytes = dir.read(QStringLiteral("baza/%1.wps").arg(i));
            // Any "Stara" left means the rename skipped or lost a file.
            if (bytes.contains("Stara"))
                found << QStringLiteral("%1 still in the old group").arg(i);
            // A save reported as done must still show its "po i" note after the rename.
            if (saved.contains(QByteArray::number(i)) && !bytes.contains("po " + QByteArray::number(i)))
                found << QStringLiteral("the saved edit of %1 lost").arg(i);
        }
        if (!found.isEmpty()) {
            ++faults;
            ADD_FAILURE() << "round " << round << ": " << found.join(", ").toStdString();
        }
    }
    EXPECT_EQ(faults, 0);
}

} // namespace
