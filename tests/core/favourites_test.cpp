/*
 * Tests appendFavourite, removeFavourite and indexOfPath against a real favourites file in a
 * temporary folder. The fixture wraps both editing calls with the standard writer, reader and
 * folder locker, and collects any refusal text in its message field. Individual tests swap in
 * failing writers or readers, a busy locker, or a symlinked file, and then check the returned
 * FavouritesWrite value and the exact bytes left on disk. Entries are expected as CRLF-terminated
 * paths in cp1250.
 */
#include "favourites.h"

#include "codec1250.h"
#include "support.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class FavouritesFile : public ::testing::Test {
protected:
    // Always uses the standard folder locker; tests that need a busy locker call appendFavourite
    // directly.
    FavouritesWrite append(const QString& path, const FileWriter& writer = FileWriter::standard(),
                           const TextReader& reader = TextReader::standard())
    {
        return appendFavourite(file, path, writer, reader, FolderLocker::standard(), &message);
    }
    // Unlike append, it also passes folders, which removal uses to map an old-system entry such as
    // D:\Moje\4-5-6.wps onto secondBase plus its file name.
    FavouritesWrite remove(const QString& path, const FileWriter& writer = FileWriter::standard(),
                           const TextReader& reader = TextReader::standard())
    {
        return removeFavourite(file, path, folders, writer, reader, FolderLocker::standard(), &message);
    }

    TempDir dir;
    // The baza folder is not created here; tests either create it or let dir.write make it.
    const QString file = dir.file("baza/ulubione.sps");
    // The second folder starts empty; the storability test sets secondBase before its removal.
    StoredPathFolders folders{dir.file("baza/"), QString()};
    QString message;
};

TEST_F(FavouritesFile, AppendingMakesTheFileAndAddsOneLinePerCallDuplicatesIncluded)
{
    dir.mkdir("baza");
    const QString person = dir.file("baza/1-2-3.wps");
    // The file does not exist yet, so this first append must create it.
    EXPECT_EQ(append(person), FavouritesWrite::Done);
    EXPECT_EQ(append(dir.file("druga/Łódź.wps")), FavouritesWrite::Done);
    EXPECT_EQ(append(person), FavouritesWrite::Done);
    // The expected bytes are cp1250, not UTF-8, so a path with Polish letters must round-trip
    // through that codec.
    const QByteArray polish = cp1250::fromUnicode(dir.file("druga/Łódź.wps")).value();
    EXPECT_EQ(dir.read("baza/ulubione.sps"), person.toUtf8() + "\r\n" + polish + "\r\n" + person.toUtf8() + "\r\n");
}

TEST_F(FavouritesFile, AppendingToAFileWithoutAFinalLineEndKeepsItsLastPathWhole)
{
    // The last entry has no CRLF; append must add one first, or the result would run together as
    // "/a/2.wps/a/3.wps".
    dir.write("baza/ulubione.sps", "/a/1.wps\r\n/a/2.wps");
    EXPECT_EQ(append("/a/3.wps"), FavouritesWrite::Done);
    EXPECT_EQ(dir.read("baza/ulubione.sps"), "/a/1.wps\r\n/a/2.wps\r\n/a/3.wps\r\n");
}

TEST_F(FavouritesFile, AFileThatCannotBeReadOrWrittenStaysAsItWas)
{
    const QByteArray old = "/a/1.wps\r\n";
    dir.write("baza/ulubione.sps", old);
    EXPECT_EQ(append("/a/2.wps", FailingFileWriter(3)), FavouritesWrite::Failed);
    EXPECT_EQ(dir.read("baza/ulubione.sps"), old);
    // A failing read of the favourites file alone is enough to make append fail and leave the file
    // untouched.
    EXPECT_EQ(append("/a/2.wps", FileWriter::standard(), FailingTextReader({file})), FavouritesWrite::Failed);
    EXPECT_EQ(dir.read("baza/ulubione.sps"), old);
    dir.write("baza/ulubione.sps", old + "/a/2.wps\r\n");
    EXPECT_EQ(remove("/a/1.wps", FailingFileWriter(3)), FavouritesWrite::Failed);
    EXPECT_EQ(dir.read("baza/ulubione.sps"), old + "/a/2.wps\r\n");
    EXPECT_EQ(remove("/a/1.wps", FileWriter::standard(), FailingTextReader({file})), FavouritesWrite::Failed);
    EXPECT_EQ(dir.read("baza/ulubione.sps"), old + "/a/2.wps\r\n");
}

// Another program kept changing the folder all the time a change waits: nothing is written, and the
// outcome says why.
TEST_F(FavouritesFile, WhileAnotherProgramKeepsTheFolderNothingIsWritten)
{
    const QByteArray old = "/a/1.wps\r\n";
    dir.write("baza/ulubione.sps", old);
    RecordingFolderLocker busy;
    busy.busy = true;
    EXPECT_EQ(appendFavourite(file, "/a/2.wps", FileWriter::standard(), TextReader::standard(), busy, &message),
              FavouritesWrite::Busy);
    EXPECT_EQ(
        removeFavourite(file, "/a/1.wps", folders, FileWriter::standard(), TextReader::standard(), busy, &message),
        FavouritesWrite::Busy);
    // Each call asks for the lock on the file's folder exactly once, by absolute path, before
    // giving up with Busy.
    EXPECT_EQ(busy.locked, QStringList({QFileInfo(file).absolutePath(), QFileInfo(file).absolutePath()}));
    EXPECT_EQ(dir.read("baza/ulubione.sps"), old);
}

// A data folder copied from elsewhere may hold the favourites file as a link: one that leads out of
// the folder is never written through.
TEST_F(FavouritesFile, ALinkLeadingOutOfTheFolderIsNotWrittenThrough)
{
    const QByteArray old = "/a/1.wps\r\n";
    dir.mkdir("baza");
    // QFile::link(target, link): the favourites file becomes a link to a file outside baza.
    ASSERT_TRUE(QFile::link(dir.write("obce/lista.txt", old), file));
    EXPECT_EQ(append("/a/2.wps"), FavouritesWrite::Failed);
    EXPECT_EQ(remove("/a/1.wps"), FavouritesWrite::Failed);
    EXPECT_EQ(dir.read("obce/lista.txt"), old);

    ASSERT_TRUE(QFile::remove(file));
    // The new target lies inside baza, so the append goes through the link and lands in stara.sps.
    ASSERT_TRUE(QFile::link(dir.write("baza/stara.sps", old), file));
    EXPECT_EQ(append("/a/2.wps"), FavouritesWrite::Done);
    EXPECT_EQ(dir.read("baza/stara.sps"), "/a/1.wps\r\n/a/2.wps\r\n");
}

TEST_F(FavouritesFile, APathTheFileCannotKeepIsRefusedWithAMessageNamingIt)
{
    dir.mkdir("baza");
    for (const QString& path : {QStringLiteral("/dane/Москва.wps"), QStringLiteral("/dane/a\nb.wps"),
                                QStringLiteral("/dane/a\rb.wps"), QStringLiteral("/dane/a\x1a.wps")}) {
        SCOPED_TRACE(path.toStdString());
        message.clear();
        EXPECT_EQ(append(path), FavouritesWrite::PathNotStorable);
        EXPECT_TRUE(message.contains(path));
        // A refused first append does not even create the file.
        EXPECT_FALSE(dir.exists("baza/ulubione.sps"));
    }
    // A path of the old system names a person file of a data folder whose path the file cannot keep:
    // removing another favourite, which writes it as a path of this system, leaves the file as it was.
    folders.secondBase = dir.mkdir(QStringLiteral("Москва"));
    dir.write(QStringLiteral("Москва/4-5-6.wps"), "<$@$>nazwisko</$@$>B");
    const QByteArray old = "/a/1.wps\r\nD:\\Moje\\4-5-6.wps\r\n";
    dir.write("baza/ulubione.sps", old);
    message.clear();
    EXPECT_EQ(remove("/a/1.wps"), FavouritesWrite::PathNotStorable);
    EXPECT_TRUE(message.contains(folders.secondBase + "4-5-6.wps")) << message.toStdString();
    EXPECT_EQ(dir.read("baza/ulubione.sps"), old);
}

// The file as it stands counts, not a list the program keeps: a favourite another program added
// meanwhile stays.
TEST_F(FavouritesFile, RemovingTakesTheFirstOfThePathAndKeepsTheOthersInOrder)
{
    // Holds a blank line, a duplicate and no final line end; the blank line and the first
    // "/a/1.wps" go, and a final CRLF is added.
    dir.write("baza/ulubione.sps", "/a/1.wps\r\n\r\n/a/2.wps\r\n/a/1.wps\r\n/a/3.wps");
    EXPECT_EQ(remove("/a/1.wps"), FavouritesWrite::Done);
    EXPECT_EQ(dir.read("baza/ulubione.sps"), "/a/2.wps\r\n/a/1.wps\r\n/a/3.wps\r\n");
    const QByteArray before = dir.read("baza/ulubione.sps");
    EXPECT_EQ(remove("/a/9.wps"), FavouritesWrite::Done);
    // Matching is case-sensitive, so "/A/2.wps" removes nothing and still reports Done.
    EXPECT_EQ(remove("/A/2.wps"), FavouritesWrite::Done);
    EXPECT_EQ(dir.read("baza/ulubione.sps"), before);
    for (const char* path : {"/a/2.wps", "/a/1.wps", "/a/3.wps"})
        EXPECT_EQ(remove(path), FavouritesWrite::Done);
    // Removing the last entry leaves an empty file rather than deleting it.
    EXPECT_TRUE(dir.exists("baza/ulubione.sps"));
    EXPECT_EQ(dir.read("baza/ulubione.sps"), "");
}

TEST(IndexOfPath, FindsTheFirstEntryOfExactlyThePath)
{
    const QList<PersonListEntry> favourites = {{"/a/1.wps", "A", ""}, {"/a/2.wps", "B", ""}, {"/a/1.wps", "A", ""}};
    EXPECT_EQ(indexOfPath(favourites, "/a/1.wps"), 0);
    EXPECT_EQ(indexOfPath(favourites, "/a/2.wps"), 1);
    // The lookup is case-sensitive, and an empty list gives -1.
    EXPECT_EQ(indexOfPath(favourites, "/A/1.wps"), -1);
    EXPECT_EQ(indexOfPath({}, "/a/1.wps"), -1);
}

} // namespace
