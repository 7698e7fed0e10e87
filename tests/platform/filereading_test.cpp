#include "filereading.h"

#include "filelisting.h"

#include "support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kLimit = 1024 * 1024;

int openFolder(const QString& path)
{
    return open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

TEST(ReadWholeFile, ReadsEveryByteOfSmallEmptyAndLargeFilesIntoOneBuffer)
{
    TempDir dir;
    QByteArray large;
    for (int i = 0; large.size() < 300 * 1024; ++i)
        large += QByteArray::number(i) + "\r\n";
    const QByteArray cases[] = {"<$@$>nazwisko</$@$>Jan\r\n", "", large, QByteArray("a\0b\x1A", 4), "x"};
    QByteArray buffer;
    for (const QByteArray& bytes : cases) {
        const QString path = dir.write("plik.wps", bytes);
        EXPECT_EQ(readWholeFile(path, buffer, kLimit), ReadResult::Read);
        EXPECT_EQ(buffer, bytes);
    }
    // The buffer keeps the memory a large file needed.
    EXPECT_GE(buffer.capacity(), large.size());
}

TEST(ReadWholeFile, ReadsByNameInAFolderHeldOpen)
{
    TempDir dir;
    dir.write("a.wps", "abc");
    const int folder = openFolder(dir.path());
    ASSERT_GE(folder, 0);
    QByteArray buffer;
    EXPECT_EQ(readWholeFileIn(folder, "a.wps", buffer, kLimit), ReadResult::Read);
    EXPECT_EQ(buffer, "abc");
    // A read that fills all the room it is given is no end yet: files of exactly the buffer's first
    // size and larger are read whole.
    for (const qsizetype size : {qsizetype(64 * 1024), qsizetype(64 * 1024 + 1), qsizetype(300 * 1024), qsizetype(0)}) {
        QByteArray bytes(size, 'x');
        for (qsizetype i = 0; i < size; i += 1000)
            bytes[i] = char('0' + i % 7);
        dir.write("b.wps", bytes);
        EXPECT_EQ(readWholeFileIn(folder, "b.wps", buffer, kLimit), ReadResult::Read);
        EXPECT_EQ(buffer, bytes) << size;
    }
    // A file that went away after the listing is only a failed open.
    EXPECT_EQ(readWholeFileIn(folder, "gone.wps", buffer, kLimit), ReadResult::OpenFailed);
    EXPECT_TRUE(buffer.isEmpty());
    close(folder);
}

// Whatever is no regular file of at most the limit is refused without waiting and without taking up
// memory, through each way of reading, also a name that a listing saw as a regular file before it
// was swapped (readWholeFileIn). Each read runs under a watchdog, so a read that waits or never ends
// fails here instead of holding up the suite.
TEST(ReadWholeFile, RefusesWhatIsNoRegularFileOfAtMostTheLimitAndNeverWaits)
{
    TempDir dir;
    makeFifo(dir.file("fifo.wps"));
    makeSymlink("/dev/zero", dir.file("zero.wps"));
    makeSymlink("/dev/null", dir.file("null.wps"));
    dir.mkdir("folder.wps");
    makeSparseFile(dir.file("large.wps"), kLimit + 1);
    makeSparseFile(dir.file("limit.wps"), kLimit);
    makeSymlink(dir.file("limit.wps"), dir.file("link.wps"));

    struct Case {
        const char* name;
        ReadResult whole;  // readWholeFile
        ReadResult listed; // readWholeFileIn
        ReadResult start;  // readFileStart
    };
    const Case cases[] = {
        {"fifo.wps", ReadResult::NotAFile, ReadResult::NotAFile, ReadResult::NotAFile},
        {"zero.wps", ReadResult::NotAFile, ReadResult::TooLarge, ReadResult::NotAFile},
        {"null.wps", ReadResult::NotAFile, ReadResult::NotAFile, ReadResult::NotAFile},
        {"folder.wps", ReadResult::NotAFile, ReadResult::NotAFile, ReadResult::NotAFile},
        {"large.wps", ReadResult::TooLarge, ReadResult::TooLarge, ReadResult::TooLarge},
        {"limit.wps", ReadResult::Read, ReadResult::Read, ReadResult::Read},
        {"link.wps", ReadResult::Read, ReadResult::Read, ReadResult::Read},
        {"missing.wps", ReadResult::OpenFailed, ReadResult::OpenFailed, ReadResult::OpenFailed},
    };
    for (const Case& c : cases) {
        const QString path = dir.file(c.name);
        const bool ok = runWithWatchdog(10, [&] {
            QByteArray whole = "old", listed = "old", start = "old";
            const int folder = openFolder(dir.path());
            const bool results = readWholeFile(path, whole, kLimit) == c.whole &&
                                 readWholeFileIn(folder, c.name, listed, kLimit) == c.listed &&
                                 readFileStart(path, start, 100, kLimit) == c.start;
            close(folder);
            const bool read = c.whole == ReadResult::Read;
            return results && whole.size() == (read ? kLimit : 0) && listed.size() == (read ? kLimit : 0) &&
                   start.size() == (read ? 100 : 0);
        });
        EXPECT_TRUE(ok) << c.name;
    }
}

// A pipe that a writer holds open but has written nothing to would make a blocking read wait for
// ever; one with bytes waiting is still no file.
TEST(ReadWholeFile, NeverWaitsForAPipeThatAWriterHoldsOpen)
{
    TempDir dir;
    makeFifo(dir.file("fifo.wps"));
    const QByteArray path = QFile::encodeName(dir.file("fifo.wps"));
    const int reader = open(path.constData(), O_RDONLY | O_NONBLOCK);
    const int writer = open(path.constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    EXPECT_TRUE(runWithWatchdog(10, [&] {
        QByteArray buffer;
        const int folder = openFolder(dir.path());
        const bool refused = readWholeFile(dir.file("fifo.wps"), buffer, kLimit) == ReadResult::NotAFile &&
                             readWholeFileIn(folder, "fifo.wps", buffer, kLimit) == ReadResult::NotAFile;
        close(folder);
        return refused;
    }));
    ASSERT_EQ(write(writer, "abc", 3), 3);
    QByteArray buffer;
    EXPECT_EQ(readWholeFile(dir.file("fifo.wps"), buffer, kLimit), ReadResult::NotAFile);
    close(writer);
    close(reader);
}

// Reading thousands of files at a start must not leave one descriptor behind, whichever way a read
// ends; nor may a listing, open or not.
TEST(ReadWholeFile, EveryReadAndListingClosesWhatItOpened)
{
    TempDir dir;
    dir.write("a.wps", "abc");
    dir.write("big.wps", QByteArray(200 * 1024, 'x'));
    dir.mkdir("folder.wps");
    const int before = openDescriptors();
    QByteArray buffer;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(readWholeFile(dir.file("a.wps"), buffer, kLimit), ReadResult::Read);
        EXPECT_EQ(readWholeFile(dir.file("big.wps"), buffer, kLimit), ReadResult::Read);
        EXPECT_EQ(readWholeFile(dir.file("missing.wps"), buffer, kLimit), ReadResult::OpenFailed);
        EXPECT_EQ(readWholeFile(dir.file("folder.wps"), buffer, kLimit), ReadResult::NotAFile);
        const FolderListing listing(dir.path());
        EXPECT_EQ(readWholeFileIn(listing.handle(), "a.wps", buffer, kLimit), ReadResult::Read);
        EXPECT_EQ(readWholeFileIn(listing.handle(), "big.wps", buffer, kLimit), ReadResult::Read);
        EXPECT_EQ(readWholeFileIn(listing.handle(), "folder.wps", buffer, kLimit), ReadResult::NotAFile);
        EXPECT_EQ(readWholeFileIn(listing.handle(), "missing.wps", buffer, kLimit), ReadResult::OpenFailed);
        const FolderListing missing(dir.file("missing"));
        EXPECT_EQ(listFiles(dir.path(), "*.wps").size(), 2);
    }
    EXPECT_EQ(openDescriptors(), before);
}

// A program started without standard input gets descriptor 0 for the first file or folder it opens:
// that one reads like any other, and is closed again.
TEST(ReadWholeFile, DescriptorZeroIsAFileLikeAnyOther)
{
    TempDir dir;
    dir.write("a.wps", "abc");
    dir.mkdir("folder.wps");
    EXPECT_EQ(runInChild([&] {
                  Findings findings;
                  ::close(0);
                  const auto zeroFree = [] { return ::fcntl(0, F_GETFD) == -1; };
                  QByteArray buffer;
                  findings.check(readWholeFile(dir.file("a.wps"), buffer, kLimit) == ReadResult::Read &&
                                     buffer == "abc",
                                 "not read by path");
                  findings.check(readWholeFile(dir.file("folder.wps"), buffer, kLimit) == ReadResult::NotAFile,
                                 "a folder read by path");
                  findings.check(zeroFree(), "descriptor 0 left open by a read");
                  {
                      const FolderListing listing(dir.path());
                      findings.check(listing.isOpen() && listing.names() == std::vector<QByteArray>{"a.wps"},
                                     "the folder opened first not listed");
                      findings.check(readWholeFileIn(listing.handle(), "a.wps", buffer, kLimit) == ReadResult::Read &&
                                         buffer == "abc",
                                     "not read in the folder opened first");
                  }
                  findings.check(zeroFree(), "descriptor 0 left open by a listing");
                  findings.check(listFiles(dir.path(), "*.wps") == QStringList{"a.wps"}, "not listed by mask");
                  findings.check(zeroFree(), "descriptor 0 left open by a listing by mask");
                  return findings.text();
              }),
              "");
}

// A file its user may not read fails at its open, by path and in a folder held open; a folder its
// user may not read lists nothing.
TEST(ReadWholeFile, AFileItsUserMayNotReadFailsToOpen)
{
    TempDir dir;
    dir.letEveryoneIn();
    const QString path = dir.write("baza/1-2-3.wps", "<$@$>nazwisko</$@$>Jan\r\n");
    dir.write("baza/4-5-6.wps", "readable");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0), 0);
    dir.write("closed/7-8-9.wps", "x");
    ASSERT_EQ(chmod(QFile::encodeName(dir.file("closed")).constData(), 0311), 0);
    const auto found = runUnprivileged([&] {
        Findings findings;
        QByteArray buffer = "left from before";
        findings.check(readWholeFile(path, buffer, kLimit) == ReadResult::OpenFailed, "read by path");
        findings.check(buffer.isEmpty(), "bytes left in the buffer");
        const FolderListing folder(dir.file("baza"));
        findings.check(readWholeFileIn(folder.handle(), "1-2-3.wps", buffer, kLimit) == ReadResult::OpenFailed,
                       "read by name");
        findings.check(readWholeFileIn(folder.handle(), "4-5-6.wps", buffer, kLimit) == ReadResult::Read &&
                           buffer == "readable",
                       "the readable file beside it");
        const FolderListing closed(dir.file("closed"));
        findings.check(!closed.isOpen() && closed.names().empty(), "a folder it may not read listed");
        findings.check(listFiles(dir.file("closed"), "*").isEmpty(), "a folder it may not read listed by mask");
        return findings.text();
    });
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
}

} // namespace
