/*
 * Checks where the program keeps and finds its files. programPlacesOf turns InstallFacts (programs
 * folder, two flags, a ZUBO_HOME value and the home folder) into ProgramPlaces, and
 * InstallFacts::probe fills those facts from the file system for the current user.
 * provideShippedNameDays copies the shipped name-day files into the data folder's baza/stale. It
 * replaces a present file only when that file's SHA-256 sum is listed in the shipped sums file,
 * and returns one NameDayProvision for each file it could not read or write. Tests that need
 * another user's view run the code in an unprivileged child and skip when no such child can be
 * started.
 */
#include "programfolder.h"

#include "support.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Adds a trailing slash unless one is there, so a home such as /root still compares with
// programDir, which ends in a slash in every case here.
QString withSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// One row of the table: the facts fed in and the five places expected back.
struct PlacesCase {
    const char* name;
    InstallFacts facts;
    ProgramPlaces expected;
};

TEST(ProgramPlaces, FollowTheKindOfInstall)
{
    // Across the rows, ZUBO_HOME counts only for a system install. A writable folder install keeps
    // everything in its folder and has no shipped name-day folder or sums. A system install takes
    // its data from share/zubo beside lib/zubo even when root may write the programs folder. A
    // folder install the user cannot write uses ~/Zubo but ships from its own wav and baza/stale
    // folders, without a sums list.
    const PlacesCase cases[] = {
        {"folder install: everything in the programs' folder, ZUBO_HOME aside",
         {"/home/ola/Zubo", true, false, "/srv/other", "/home/ola"},
         {"/home/ola/Zubo/", "/home/ola/Zubo/", "/home/ola/Zubo/wav/", "", ""}},
        {"system install: the user's ~/Zubo, what ships from share/zubo",
         {"/usr/lib/zubo", false, true, "", "/home/ola"},
         {"/home/ola/Zubo/", "/usr/lib/zubo/", "/usr/share/zubo/wav/", "/usr/share/zubo/stale/",
          "/usr/share/zubo/stale/shipped.sha256"}},
        {"system install run by root, who may write its folder",
         {"/usr/lib/zubo", true, true, "", "/root"},
         {"/root/Zubo/", "/usr/lib/zubo/", "/usr/share/zubo/wav/", "/usr/share/zubo/stale/",
          "/usr/share/zubo/stale/shipped.sha256"}},
        {"system install with ZUBO_HOME",
         {"/tmp/unpacked/usr/lib/zubo", false, true, "/data/kontakty", "/home/ola"},
         {"/data/kontakty/", "/tmp/unpacked/usr/lib/zubo/", "/tmp/unpacked/usr/share/zubo/wav/",
          "/tmp/unpacked/usr/share/zubo/stale/", "/tmp/unpacked/usr/share/zubo/stale/shipped.sha256"}},
        {"folder install the user cannot write: its shipped files, the user's ~/Zubo",
         {"/opt/zubo", false, false, "", "/home/ola"},
         {"/home/ola/Zubo/", "/opt/zubo/", "/opt/zubo/wav/", "/opt/zubo/baza/stale/", ""}},
    };
    for (const PlacesCase& c : cases) {
        // Names the failing row in any failure message.
        SCOPED_TRACE(c.name);
        const ProgramPlaces places = programPlacesOf(c.facts);
        EXPECT_EQ(places.programDir, c.expected.programDir);
        EXPECT_EQ(places.programsDir, c.expected.programsDir);
        EXPECT_EQ(places.soundDir, c.expected.soundDir);
        EXPECT_EQ(places.shippedNameDayDir, c.expected.shippedNameDayDir);
        EXPECT_EQ(places.shippedSums, c.expected.shippedSums);
    }
}

TEST(ProgramPlaces, ProbeFindsTheSharedDataBesideThePrograms)
{
    TempDir dir;
    dir.mkdir("usr/lib/zubo");
    // Before usr/share/zubo exists the probe finds no shared data; once the folder is made, it
    // does. The TempDir belongs to the test's user, so the programs folder counts as writable.
    EXPECT_FALSE(InstallFacts::probe(dir.file("usr/lib/zubo")).sharedDataBeside);
    dir.mkdir("usr/share/zubo");
    const InstallFacts facts = InstallFacts::probe(dir.file("usr/lib/zubo"));
    EXPECT_TRUE(facts.sharedDataBeside);
    EXPECT_TRUE(facts.ownFolderWritable);
}

// Whether the programs' folder may be written is asked of the system for the user who runs them: a
// folder install that user cannot write keeps settings and data in ~/Zubo.
TEST(ProgramPlaces, ProbeAsksWhetherThisUserMayWriteTheProgramsFolder)
{
    TempDir dir;
    dir.letEveryoneIn();
    dir.mkdir("opt/zubo");
    dir.mkdir("open/zubo");
    // 0x7777 sets every read, write and execute flag Qt has, so any user may write open/zubo,
    // while opt/zubo keeps the permissions mkdir gave it.
    ASSERT_TRUE(QFile::setPermissions(dir.file("open/zubo"), QFileDevice::Permissions(0x7777)));
    EXPECT_TRUE(InstallFacts::probe(dir.file("open/zubo")).ownFolderWritable);
    // In the child, opt/zubo is not writable, so the data goes to its ~/Zubo, while open/zubo
    // stays writable. Findings gathers each failed check as text, which is empty when all of them
    // held.
    const auto found = runUnprivileged([&] {
        Findings findings;
        const InstallFacts closed = InstallFacts::probe(dir.file("opt/zubo"));
        findings.check(!closed.ownFolderWritable, "a folder it may not write taken as its own");
        findings.check(programPlacesOf(closed).programDir == withSlash(closed.home) + "Zubo/",
                       "the program folder is not ~/Zubo");
        findings.check(InstallFacts::probe(dir.file("open/zubo")).ownFolderWritable, "a folder open to all refused");
        return findings.text();
    });
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
}

class ShippedNameDaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data folder under home/Zubo is not created here, because the first provision must
        // make it. The sums file lists two versions of the dates file, the earlier and the current
        // one, and one version of the index. Each line is a hex sum, two spaces and the file name.
        places.programDir = dir.file("home/Zubo/");
        places.programsDir = dir.file("usr/lib/zubo/");
        places.soundDir = dir.file("usr/share/zubo/wav/");
        places.shippedNameDayDir = dir.file("usr/share/zubo/stale/");
        places.shippedSums = places.shippedNameDayDir + "shipped.sha256";
        dir.write("usr/share/zubo/stale/Imiona_wg_dat.wps", kDates);
        dir.write("usr/share/zubo/stale/Imiona_index.ind", kIndex);
        dir.write("usr/share/zubo/stale/shipped.sha256", sum(kOldDates) + "  Imiona_wg_dat.wps\n" + sum(kDates) +
                                                             "  Imiona_wg_dat.wps\n" + sum(kIndex) +
                                                             "  Imiona_index.ind\n");
    }

    // Hex SHA-256 of the bytes, in the same form as written into the sums file.
    static QByteArray sum(const QByteArray& bytes)
    {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    }

    // The shipped dates file, an earlier shipped version of it and the shipped index; the tests
    // compare files against these bytes exactly.
    static constexpr char kDates[] = "<$@$>01.01</$@$>@Mieczys\xb3\x61w|Maria\r\n";
    static constexpr char kOldDates[] = "<$@$>01.01</$@$>@Mieczys\xb3\x61w\r\n";
    static constexpr char kIndex[] = "<$@$>Maria</$@$>|Maria|Marii|\r\n";

    TempDir dir;
    ProgramPlaces places;
};

TEST_F(ShippedNameDaysTest, TheFirstStartMakesTheFolderWithTheShippedFiles)
{
    // An empty result means no file failed.
    EXPECT_TRUE(provideShippedNameDays(places, FileWriter::standard()).isEmpty());
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_wg_dat.wps"), kDates);
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_index.ind"), kIndex);
}

TEST_F(ShippedNameDaysTest, AnEarlierShippedVersionIsReplacedAChangedOneKept)
{
    const QByteArray changed = "<$@$>01.01</$@$>@Mieczys\xb3\x61w|Ola\r\n";
    // The dates file holds the earlier listed version, so it is replaced. The index holds bytes
    // listed nowhere, so it counts as the user's and stays.
    dir.write("home/Zubo/baza/stale/Imiona_wg_dat.wps", kOldDates);
    dir.write("home/Zubo/baza/stale/Imiona_index.ind", changed);
    EXPECT_TRUE(provideShippedNameDays(places, FileWriter::standard()).isEmpty());
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_wg_dat.wps"), kDates);
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_index.ind"), changed);

    // Without the list of shipped versions every present file counts as the user's.
    dir.write("home/Zubo/baza/stale/Imiona_wg_dat.wps", kOldDates);
    // With no sums path, nothing is known to be shipped, so the earlier dates file is kept too.
    places.shippedSums.clear();
    EXPECT_TRUE(provideShippedNameDays(places, FileWriter::standard()).isEmpty());
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_wg_dat.wps"), kOldDates);
}

TEST_F(ShippedNameDaysTest, AnEarlierShippedVersionBehindALinkLeadingOutIsLeftAlone)
{
    // The user's own copy elsewhere, linked in: an update never writes through to it.
    const QString copy = dir.write("kopia/Imiona_wg_dat.wps", kOldDates);
    dir.mkdir("home/Zubo/baza/stale");
    // The name in baza/stale is a symlink to a copy outside the folder that holds a listed earlier
    // version.
    ASSERT_TRUE(QFile::link(copy, dir.file("home/Zubo/baza/stale/Imiona_wg_dat.wps")));
    EXPECT_TRUE(provideShippedNameDays(places, FileWriter::standard()).isEmpty());
    // The copy keeps its bytes and the link is not turned into a file, while the index is still
    // provided.
    EXPECT_EQ(dir.read("kopia/Imiona_wg_dat.wps"), kOldDates);
    EXPECT_TRUE(QFileInfo(dir.file("home/Zubo/baza/stale/Imiona_wg_dat.wps")).isSymLink());
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_index.ind"), kIndex);
}

TEST_F(ShippedNameDaysTest, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    dir.write("home/Zubo/baza/stale/Imiona_wg_dat.wps", kOldDates);
    const QString path = places.programDir + "baza/stale/Imiona_wg_dat.wps";
    // The writer fails only for the dates file. The result is one failure with its path and
    // WriteError, and the index still arrives.
    const QList<NameDayProvision> failed = provideShippedNameDays(places, FileWriterFailingFor({path}));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].path, path);
    EXPECT_EQ(failed[0].code, QFileDevice::WriteError);
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_wg_dat.wps"), kOldDates);
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_index.ind"), kIndex);
}

// Files that are already the shipped ones are not written again at each start; a list of versions
// with CR LF line ends is read as well as one with LF.
TEST_F(ShippedNameDaysTest, FilesAlreadyShippedAreNotWrittenAgain)
{
    // The same sums as in SetUp, but with CR LF line ends.
    dir.write("usr/share/zubo/stale/shipped.sha256", sum(kOldDates) + "  Imiona_wg_dat.wps\r\n" + sum(kDates) +
                                                         "  Imiona_wg_dat.wps\r\n" + sum(kIndex) +
                                                         "  Imiona_index.ind\r\n");
    dir.write("home/Zubo/baza/stale/Imiona_wg_dat.wps", kOldDates);
    dir.write("home/Zubo/baza/stale/Imiona_index.ind", kIndex);
    // Returns the inode of a file in the data folder. A file replaced by a new one gets a new
    // inode, so an unchanged inode shows the file was left in place. The result of stat is not
    // checked; a failed call gives 0 from the zeroed struct.
    const auto inode = [&](const char* name) {
        struct stat status {};
        ::stat(QFile::encodeName(dir.file(QStringLiteral("home/Zubo/baza/stale/") + name)).constData(), &status);
        return status.st_ino;
    };
    const ino_t index = inode("Imiona_index.ind");
    // The first run replaces the earlier dates file and leaves the current index alone. The second
    // run finds both files current and writes neither.
    EXPECT_TRUE(provideShippedNameDays(places, FileWriter::standard()).isEmpty());
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_wg_dat.wps"), kDates);
    EXPECT_EQ(inode("Imiona_index.ind"), index);
    const ino_t dates = inode("Imiona_wg_dat.wps");
    EXPECT_TRUE(provideShippedNameDays(places, FileWriter::standard()).isEmpty());
    EXPECT_EQ(inode("Imiona_wg_dat.wps"), dates);
}

// For a user who may not read a shipped file, or a file of the program folder, or change the folder:
// each file that could not be read or written is named with its error, the others are provided, and
// nothing of the user's is replaced.
TEST_F(ShippedNameDaysTest, WhatCannotBeReadOrWrittenIsNamedAndTheRestProvided)
{
    // Lets the unprivileged child reach the test folders.
    dir.letEveryoneIn();
    const QString stale = places.programDir + "baza/stale/";
    // Joins the path and error code into one string, so a list of failures compares as text.
    const auto named = [](const QString& path, int code) { return QStringLiteral("%1 %2").arg(path).arg(code); };
    // Provides the files as a user without rights would, and tells the failures if they are not these.
    const auto provideUnprivileged = [&](const QStringList& expected) {
        // Returns an empty string when the child's failures equal the expected ones in order;
        // otherwise it returns the failures it did get, for the message.
        return runUnprivileged([&] {
            QStringList failures;
            for (const NameDayProvision& failed : provideShippedNameDays(places, FileWriter::standard()))
                failures << named(failed.path, failed.code);
            return failures == expected ? std::string() : failures.join(", ").toStdString();
        });
    };

    // A shipped file that cannot be read: the other one still comes.
    const QString shippedDates = places.shippedNameDayDir + "Imiona_wg_dat.wps";
    // The shipped dates file gets no permissions, and the data folders are opened to all, so only
    // the shipped file stands in the way.
    ASSERT_TRUE(QFile::setPermissions(shippedDates, QFileDevice::Permissions()));
    dir.mkdir("home/Zubo/baza/stale");
    for (const char* folder : {"home", "home/Zubo", "home/Zubo/baza", "home/Zubo/baza/stale"})
        ASSERT_TRUE(QFile::setPermissions(dir.file(folder), QFileDevice::Permissions(0x7777)));
    // Only the shipped dates file fails, with ReadError; the index is provided and no dates file
    // is created.
    auto found = provideUnprivileged({named(shippedDates, QFileDevice::ReadError)});
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_index.ind"), kIndex);
    EXPECT_FALSE(dir.exists("home/Zubo/baza/stale/Imiona_wg_dat.wps"));
    ASSERT_TRUE(QFile::setPermissions(shippedDates, QFileDevice::ReadOwner | QFileDevice::ReadOther));

    // A file of the program folder that cannot be read is kept, whatever it holds.
    const QString index = dir.write("home/Zubo/baza/stale/Imiona_index.ind", kIndex);
    dir.write("home/Zubo/baza/stale/Imiona_wg_dat.wps", kOldDates);
    // The data folder's dates file is unreadable to the child. It is reported with ReadError and
    // kept, even though it holds a listed earlier version.
    ASSERT_TRUE(QFile::setPermissions(stale + "Imiona_wg_dat.wps", QFileDevice::Permissions()));
    EXPECT_EQ(provideUnprivileged({named(stale + "Imiona_wg_dat.wps", QFileDevice::ReadError)}), "");
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_wg_dat.wps"), kOldDates);

    // A folder that cannot be changed: each earlier version stays and is named.
    ASSERT_TRUE(QFile::setPermissions(stale + "Imiona_wg_dat.wps", QFileDevice::ReadOwner | QFileDevice::ReadOther));
    // Both data files now hold listed earlier versions. 0x7555 leaves write permission on
    // baza/stale only to its owner, so the child cannot put new files there.
    const QByteArray oldIndex = "<$@$>Maria</$@$>|Maria|\r\n";
    dir.write("home/Zubo/baza/stale/Imiona_index.ind", oldIndex);
    dir.write("usr/share/zubo/stale/shipped.sha256",
              sum(kOldDates) + "  Imiona_wg_dat.wps\n" + sum(oldIndex) + "  Imiona_index.ind\n");
    ASSERT_TRUE(QFile::setPermissions(dir.file("home/Zubo/baza/stale"), QFileDevice::Permissions(0x7555)));
    // Each earlier version is named with OpenError and keeps its bytes.
    EXPECT_EQ(provideUnprivileged(
                  {named(stale + "Imiona_wg_dat.wps", QFileDevice::OpenError), named(index, QFileDevice::OpenError)}),
              "");
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_wg_dat.wps"), kOldDates);
    EXPECT_EQ(dir.read("home/Zubo/baza/stale/Imiona_index.ind"), oldIndex);

    // A program folder that cannot be made: its name-day folder is named.
    places.programDir = stale + "nowy/";
    EXPECT_EQ(provideUnprivileged({named(places.programDir + "baza/stale/", QFileDevice::OpenError)}), "");
}

TEST_F(ShippedNameDaysTest, AFolderInstallIsLeftAlone)
{
    // With no shipped name-day folder, as for a folder install, nothing is done and home/Zubo is
    // never created.
    places.shippedNameDayDir.clear();
    EXPECT_TRUE(provideShippedNameDays(places, FileWriter::standard()).isEmpty());
    EXPECT_FALSE(dir.exists("home/Zubo"));
}

} // namespace
