#include "filewriter.h"

#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Makes the file system refuse RENAME_NOREPLACE, as some network and FUSE file systems do.
bool g_refuseNoReplace = false;

} // namespace

// Stands for the C library's renameat2 in this test program, so that the refusal can be injected.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept
{
    if (g_refuseNoReplace && (flags & RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

namespace {

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(FileWriter, ReplacesTheWholeFile)
{
    TempDir dir;
    dir.write("a.wps", "old content that is longer\r\n");
    FileFailure failure;
    ASSERT_TRUE(FileWriter::standard().writeAtomically(dir.file("a.wps"), "new\r\n", &failure));
    EXPECT_EQ(dir.read("a.wps"), "new\r\n");
    EXPECT_EQ(namesIn(dir.path()), QStringList({"a.wps"}));
    ASSERT_TRUE(FileWriter::standard().writeAtomically(dir.file("empty.sps"), QByteArray(), &failure));
    EXPECT_TRUE(dir.exists("empty.sps"));
}

TEST(FileWriter, FailureAtAnyPointKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const QByteArray old = "old\r\n";
    const QByteArray replacement(10000, 'n');
    for (qint64 limit : {0, 1, 4096, 9999}) {
        TempDir dir;
        dir.write("a.wps", old);
        FileFailure failure;
        int code = 0;
        EXPECT_FALSE(FailingFileWriter(limit).writeAtomically(dir.file("a.wps"), replacement, &failure, &code))
            << limit;
        EXPECT_EQ(dir.read("a.wps"), old) << limit;
        EXPECT_EQ(failure.problem, FileProblem::CannotWrite) << limit;
        EXPECT_EQ(failure.path, dir.file("a.wps")) << limit;
        EXPECT_EQ(code, QFileDevice::WriteError) << limit;
        EXPECT_EQ(namesIn(dir.path()), QStringList({"a.wps"})) << limit;
    }
}

// The system may take a write in pieces or interrupt it: the rest is written. A write that takes
// nothing at all is a full disk, whatever errno still holds from before.
TEST(FileWriter, WritesInPiecesAfterInterruptionsAndFailsWhenNothingIsTaken)
{
    class Writing : public FileWriter {
    public:
        enum class Way { OneByteAtATime, InterruptedTwice, TakingNothing };
        explicit Writing(Way way)
            : m_way(way)
        {}

    protected:
        qint64 writeChunk(const QString& target, int fd, const char* data, qint64 size) const override
        {
            switch (m_way) {
            case Way::OneByteAtATime:
                return FileWriter::writeChunk(target, fd, data, std::min<qint64>(size, 1));
            case Way::InterruptedTwice:
                if (m_calls++ < 2) {
                    errno = EINTR;
                    return -1;
                }
                return FileWriter::writeChunk(target, fd, data, size);
            case Way::TakingNothing:
                errno = EINTR;
                return 0;
            }
            return -1;
        }

    private:
        Way m_way;
        mutable int m_calls = 0;
    };
    const QByteArray replacement = "<$@$>nazwisko</$@$>Jan Kowalski\r\n";
    for (const auto way : {Writing::Way::OneByteAtATime, Writing::Way::InterruptedTwice, Writing::Way::TakingNothing}) {
        SCOPED_TRACE(int(way));
        TempDir dir;
        dir.write("a.wps", "old");
        FileFailure failure;
        const bool written = Writing(way).writeAtomically(dir.file("a.wps"), replacement, &failure);
        EXPECT_EQ(written, way != Writing::Way::TakingNothing);
        EXPECT_EQ(dir.read("a.wps"), written ? replacement : QByteArray("old"));
        if (!written) {
            EXPECT_EQ(failure, (FileFailure{FileProblem::CannotWrite, dir.file("a.wps"), ENOSPC}));
        }
        EXPECT_EQ(namesIn(dir.path()), QStringList({"a.wps"}));
    }
}

TEST(FileWriter, AFailedFlushToTheDiskKeepsTheOldFile)
{
    TempDir dir;
    dir.write("opcje.ini", "[jezyk]\r\nnazwa=Polski\r\n");
    FileFailure failure;
    int code = 0;
    EXPECT_FALSE(FileWriterFailingSync().writeAtomically(dir.file("opcje.ini"), "[jezyk]\r\n", &failure, &code));
    EXPECT_EQ(dir.read("opcje.ini"), "[jezyk]\r\nnazwa=Polski\r\n");
    EXPECT_EQ(code, QFileDevice::WriteError);
    EXPECT_EQ(namesIn(dir.path()), QStringList({"opcje.ini"}));
}

// Some file systems report a write error only when the file is closed, or when the folder is synced.
TEST(FileWriter, AFailedCloseOrFolderSyncIsAFailure)
{
    class FailingClose : public FileWriter {
    protected:
        int closeFile(int fd) const override
        {
            ::close(fd);
            errno = EIO;
            return -1;
        }
    };
    class FailingFolderSync : public FileWriter {
    protected:
        bool syncFolder(int) const override
        {
            errno = EIO;
            return false;
        }
    };
    TempDir dir;
    dir.write("a.wps", "old");
    FileFailure failure;
    int code = 0;
    EXPECT_FALSE(FailingClose().writeAtomically(dir.file("a.wps"), "new", &failure, &code));
    EXPECT_EQ(code, QFileDevice::WriteError);
    EXPECT_EQ(failure.problem, FileProblem::CannotWrite);
    EXPECT_EQ(failure.path, dir.file("a.wps"));
    EXPECT_EQ(dir.read("a.wps"), "old");
    EXPECT_EQ(namesIn(dir.path()), QStringList({"a.wps"}));
    // The rename was done: the new content may stand, but the write is not reported as done.
    code = 0;
    EXPECT_FALSE(FailingFolderSync().writeAtomically(dir.file("a.wps"), "new", &failure, &code));
    EXPECT_EQ(code, QFileDevice::WriteError);
    EXPECT_EQ(namesIn(dir.path()), QStringList({"a.wps"}));
}

// Every road through the writer closes what it opened: a program saving all day must not run out of
// descriptors, and a temporary file held open could not be gone from the folder's disk space.
TEST(FileWriter, EveryWriteClosesWhatItOpenedWhicheverWayItEnds)
{
    class FailingClose : public FileWriter {
    protected:
        int closeFile(int fd) const override
        {
            ::close(fd);
            errno = EIO;
            return -1;
        }
    };
    TempDir dir;
    dir.write("a.wps", "old");
    dir.write("taken/inside.txt", "x");
    const int before = openDescriptors();
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(FileWriter::standard().writeAtomically(dir.file("a.wps"), "new", nullptr));
        EXPECT_FALSE(FileWriter::standard().writeAtomically(dir.file("no/such/folder.wps"), "x", nullptr));
        EXPECT_FALSE(FailingFileWriter(1).writeAtomically(dir.file("a.wps"), "longer", nullptr));
        EXPECT_FALSE(FileWriterFailingSync().writeAtomically(dir.file("a.wps"), "x", nullptr));
        EXPECT_FALSE(FailingClose().writeAtomically(dir.file("a.wps"), "x", nullptr));
        EXPECT_FALSE(FileWriter::standard().writeAtomically(dir.file("taken"), "x", nullptr));
        EXPECT_TRUE(FileWriter::standard().createExclusive(dir.file(QStringLiteral("n%1.wps").arg(round)), nullptr));
        EXPECT_FALSE(FileWriter::standard().createExclusive(dir.file("a.wps"), nullptr));
    }
    EXPECT_EQ(openDescriptors(), before);

    // Nor is one closed twice: the number of a closed descriptor is soon another file's, of another
    // thread of the program.
    class ReusingClose : public FileWriter {
    public:
        mutable int reopened = -1;

    protected:
        int closeFile(int fd) const override
        {
            const int result = ::close(fd);
            reopened = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            return result;
        }
    };
    const ReusingClose reusing;
    ASSERT_TRUE(reusing.writeAtomically(dir.file("a.wps"), "again", nullptr));
    EXPECT_NE(::fcntl(reusing.reopened, F_GETFD), -1) << "another file's descriptor was closed";
    ::close(reusing.reopened);
}

// A program started without standard input gets descriptor 0 for the first file it opens: that is a
// file like any other, and it is closed again.
TEST(FileWriter, DescriptorZeroIsAFileLikeAnyOther)
{
    TempDir dir;
    dir.write("a.wps", "old");
    dir.write("x.wps", "person");
    EXPECT_EQ(runInChild([&] {
                  Findings findings;
                  ::close(0);
                  const auto zeroFree = [] { return ::fcntl(0, F_GETFD) == -1; };
                  findings.check(FileWriter::standard().writeAtomically(dir.file("a.wps"), "new", nullptr),
                                 "not written");
                  findings.check(zeroFree(), "descriptor 0 left open by a write");
                  findings.check(!FileWriter::standard().writeAtomically(dir.file("no/b.wps"), "x", nullptr),
                                 "written into a missing folder");
                  findings.check(!FailingFileWriter(1).writeAtomically(dir.file("a.wps"), "longer", nullptr),
                                 "written on a full disk");
                  findings.check(zeroFree(), "descriptor 0 left open by a failed write");
                  findings.check(renameWithoutReplacing(dir.file("x.wps"), dir.file("x.wpb")), "not moved");
                  return findings.text();
              }),
              "");
    EXPECT_EQ(dir.read("a.wps"), "new");
    EXPECT_EQ(dir.read("x.wpb"), "person");
}

// The real sync and close steps report what the system reports: a failure is no success.
TEST(FileWriter, TheRealSyncAndCloseStepsReportTheSystemsFailure)
{
    struct Steps : FileWriter {
        using FileWriter::closeFile;
        using FileWriter::syncFile;
        using FileWriter::syncFolder;
    } steps;
    EXPECT_FALSE(steps.syncFile(-1));
    EXPECT_FALSE(steps.syncFolder(-1));
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(steps.closeFile(-1), -1);
    TempDir dir;
    const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    EXPECT_TRUE(steps.syncFolder(folder));
    EXPECT_EQ(steps.closeFile(folder), 0);
}

// A temporary file left by a killed program of the same process id is never written into.
TEST(FileWriter, NeverWritesIntoALeftoverTemporaryFile)
{
    // A writer that tells the name of its temporary file.
    class Naming : public FileWriter {
    public:
        mutable QString used;

    protected:
        qint64 writeChunk(const QString& target, int fd, const char* data, qint64 size) const override
        {
            used = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd))).fileName();
            return FileWriter::writeChunk(target, fd, data, size);
        }
    };
    TempDir dir;
    const Naming naming;
    ASSERT_TRUE(naming.writeAtomically(dir.file("a.wps"), "first", nullptr));
    const QString stem = naming.used.section(u'-', 0, 1) + u'-';
    const int last = naming.used.section(u'-', 2).chopped(4).toInt();
    ASSERT_TRUE(FileWriter::isTemporaryName(naming.used)) << naming.used.toStdString();
    const QByteArray leftover = "a killed program's half-written file, longer than the new one";
    QStringList expected{"a.wps"};
    for (int n = last + 1; n <= last + 3; ++n) {
        dir.write(stem + QString::number(n) + ".tmp", leftover);
        expected.append(stem + QString::number(n) + ".tmp");
    }
    ASSERT_TRUE(naming.writeAtomically(dir.file("a.wps"), "second", nullptr));
    EXPECT_EQ(dir.read("a.wps"), "second");
    for (int n = last + 1; n <= last + 3; ++n)
        EXPECT_EQ(dir.read(stem + QString::number(n) + ".tmp"), leftover);
    expected.sort();
    EXPECT_EQ(namesIn(dir.path()), expected);
}

TEST(FileWriter, FailureOnANewFileCreatesNothing)
{
    TempDir dir;
    FileFailure failure;
    int code = 0;
    EXPECT_FALSE(FailingFileWriter(3).writeAtomically(dir.file("new.wps"), "content", &failure));
    EXPECT_FALSE(dir.exists("new.wps"));
    EXPECT_FALSE(FileWriter::standard().writeAtomically(dir.file("no/such/folder.wps"), "x", &failure, &code));
    EXPECT_EQ(code, QFileDevice::OpenError);
    EXPECT_EQ(failure, (FileFailure{FileProblem::CannotCreate, dir.file("no/such/folder.wps"), ENOENT}));
    // A folder standing where the file should go: the rename fails and the folder stays as it was.
    dir.write("taken/inside.txt", "x");
    EXPECT_FALSE(FileWriter::standard().writeAtomically(dir.file("taken"), "new", &failure, &code));
    EXPECT_EQ(code, QFileDevice::RenameError);
    EXPECT_EQ(failure, (FileFailure{FileProblem::CannotRename, dir.file("taken"), EISDIR}));
    EXPECT_EQ(dir.read("taken/inside.txt"), "x");
    EXPECT_EQ(namesIn(dir.path()), QStringList({"taken"}));
}

// A write past the file-size limit fails with EFBIG; the writer must see it at whatever byte it
// happens, including when everything still fits into a buffer.
TEST(FileWriter, AFileSizeLimitKeepsTheOldFileInAChildProcess)
{
    const QByteArray old(1658, 'o');
    const QByteArray replacement(10000, 'n');
    for (qint64 limit : {0, 1, 1657, 4096, 9999}) {
        TempDir dir;
        const QString path = dir.write("1-2-3.wps", old);
        const bool failedAsExpected = runUnderFileSizeLimit(limit, [&] {
            FileFailure failure;
            int code = 0;
            return !FileWriter::standard().writeAtomically(path, replacement, &failure, &code) &&
                   failure == FileFailure{FileProblem::CannotWrite, path, EFBIG} && code == QFileDevice::WriteError;
        });
        EXPECT_TRUE(failedAsExpected) << limit;
        EXPECT_EQ(dir.read("1-2-3.wps"), old) << limit;
        EXPECT_EQ(namesIn(dir.path()), QStringList({"1-2-3.wps"})) << limit;
    }
    // Under the limit the same child writes: the limit, not the harness, made the writes fail.
    TempDir dir;
    const QString path = dir.write("1-2-3.wps", old);
    EXPECT_TRUE(runUnderFileSizeLimit(
        replacement.size(), [&] { return FileWriter::standard().writeAtomically(path, replacement, nullptr); }));
    EXPECT_EQ(dir.read("1-2-3.wps"), replacement);
}

TEST(FileWriter, AFullDiskKeepsTheOldFile)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const QByteArray old = "<$@$>nazwisko</$@$>Jan Kowalski\r\n";
    disk.write("1-2-3.wps", old);
    ASSERT_TRUE(disk.fill());
    for (const QByteArray& replacement : {QByteArray("x"), old, QByteArray(100000, 'n')}) {
        FileFailure failure;
        int code = 0;
        EXPECT_FALSE(FileWriter::standard().writeAtomically(disk.file("1-2-3.wps"), replacement, &failure, &code))
            << replacement.size();
        EXPECT_EQ(code, QFileDevice::WriteError);
        EXPECT_EQ(failure, (FileFailure{FileProblem::CannotWrite, disk.file("1-2-3.wps"), ENOSPC}));
        EXPECT_EQ(disk.read("1-2-3.wps"), old);
        EXPECT_EQ(disk.names(), QStringList({"1-2-3.wps", "filler"}));
    }
}

TEST(FileWriter, KeepsTheModeOfTheFileAndWritesThroughASymlink)
{
    TempDir dir;
    const QString path = dir.write("opcje.ini", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(FileWriter::standard().writeAtomically(path, "new", nullptr));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A settings file kept elsewhere through a link stays linked.
    const QString real = dir.write("elsewhere/opcje.ini", "old");
    ASSERT_TRUE(QFile::link(real, dir.file("linked.ini")));
    ASSERT_TRUE(FileWriter::standard().writeAtomically(dir.file("linked.ini"), "new", nullptr));
    EXPECT_TRUE(QFileInfo(dir.file("linked.ini")).isSymLink());
    EXPECT_EQ(dir.read("elsewhere/opcje.ini"), "new");
    EXPECT_EQ(namesIn(dir.file("elsewhere")), QStringList({"opcje.ini"}));
}

// A link that leads nowhere yet is kept too: the write makes the file it names.
TEST(FileWriter, WritesTheFileALinkNamesAlsoWhenItIsMissing)
{
    TempDir dir;
    dir.mkdir("baza");
    dir.mkdir("elsewhere");
    for (const char* leadsTo : {"../elsewhere/new.ini", "chain.ini"}) {
        SCOPED_TRACE(leadsTo);
        const QString link = dir.file("baza/opcje.ini");
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(QString::fromLatin1(leadsTo), link));
        if (QByteArray(leadsTo) == "chain.ini") {
            QFile::remove(dir.file("baza/chain.ini"));
            ASSERT_TRUE(QFile::link("../elsewhere/end.ini", dir.file("baza/chain.ini")));
        }
        EXPECT_EQ(QFileInfo(fileWrittenFor(link)).fileName(),
                  QByteArray(leadsTo) == "chain.ini" ? QStringLiteral("end.ini") : QStringLiteral("new.ini"));
        ASSERT_TRUE(FileWriter::standard().writeAtomically(link, "[jezyk]\r\n", nullptr));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(dir.read("baza/opcje.ini"), "[jezyk]\r\n");
    }
    EXPECT_EQ(namesIn(dir.file("elsewhere")), QStringList({"end.ini", "new.ini"}));
    EXPECT_EQ(fileWrittenFor(dir.file("baza/missing.ini")), dir.file("baza/missing.ini"));
}

// A user who may not change the folder: the write fails at its temporary file and says so, the old
// file stays byte for byte and nothing new is left there, also through a link into such a folder.
TEST(FileWriter, AFolderItsUserMayNotChangeFailsTheWriteAndKeepsTheFile)
{
    TempDir dir;
    dir.letEveryoneIn();
    const QString stored = dir.write("baza/1-2-3.wps", "old");
    dir.mkdir("open");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.file("open")).constData(), 0777), 0);
    ASSERT_TRUE(QFile::link(stored, dir.file("open/link.wps")));
    const auto found = runUnprivileged([&] {
        Findings findings;
        for (const QString& path : {stored, dir.file("baza/new.wps"), dir.file("open/link.wps")}) {
            FileFailure failure;
            int code = 0;
            const std::string name = path.toStdString();
            findings.check(!FileWriter::standard().writeAtomically(path, "new", &failure, &code), name + " written");
            findings.check(code == QFileDevice::OpenError, name + ": not an open error");
            findings.check(failure == FileFailure{FileProblem::CannotCreate, path, EACCES},
                           name + ": the failure does not name it and its cause");
        }
        return findings.text();
    });
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
    EXPECT_EQ(dir.read("baza/1-2-3.wps"), "old");
    EXPECT_EQ(namesIn(dir.file("baza")), QStringList({"1-2-3.wps"}));
    EXPECT_EQ(namesIn(dir.file("open")), QStringList({"link.wps"}));
}

TEST(FileWriter, TemporaryNamesAreOursAlone)
{
    TempDir dir;
    QString seen;
    // A writer that looks into the folder while its temporary file is there.
    class Peeking : public FileWriter {
    public:
        explicit Peeking(QString* seen, QString folder)
            : m_seen(seen)
            , m_folder(std::move(folder))
        {}

    protected:
        qint64 writeChunk(const QString& target, int fd, const char* data, qint64 size) const override
        {
            for (const QString& name : namesIn(m_folder)) {
                if (name != QLatin1String("a.wps"))
                    *m_seen = name;
            }
            return FileWriter::writeChunk(target, fd, data, size);
        }

    private:
        QString* m_seen;
        QString m_folder;
    };
    dir.write("a.wps", "old");
    ASSERT_TRUE(Peeking(&seen, dir.path()).writeAtomically(dir.file("a.wps"), "new", nullptr));
    EXPECT_TRUE(FileWriter::isTemporaryName(seen)) << seen.toStdString();
    for (const char* name : {"a.wps", "1-2-3.wps", "a.wps.tmp", ".zubo-x-1.tmp", ".zubo-12-3.tmp.wps", "zubo-12-3.tmp",
                             ".zubo--3.tmp", ".ZUBO-12-3.TMP"})
        EXPECT_FALSE(FileWriter::isTemporaryName(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(FileWriter::isTemporaryName(".zubo-12-3.tmp"));
}

TEST(FileWriter, CreateExclusiveRefusesAnExistingFile)
{
    TempDir dir;
    FileFailure failure;
    EXPECT_TRUE(FileWriter::standard().createExclusive(dir.file("n.wps"), &failure));
    EXPECT_FALSE(FileWriter::standard().createExclusive(dir.file("n.wps"), &failure));
    EXPECT_EQ(failure, (FileFailure{FileProblem::CannotCreate, dir.file("n.wps"), EEXIST}));
}

TEST(RenameWithoutReplacing, MovesAFileButNeverOverAnother)
{
    TempDir dir;
    dir.write("x.wps", "person");
    dir.write("y.wpb", "binned");
    int code = 0;
    EXPECT_FALSE(renameWithoutReplacing(dir.file("x.wps"), dir.file("y.wpb"), &code));
    EXPECT_EQ(code, QFileDevice::RenameError);
    EXPECT_EQ(dir.read("x.wps"), "person");
    EXPECT_EQ(dir.read("y.wpb"), "binned");
    // A move that went leaves the code as it was.
    code = 0;
    EXPECT_TRUE(renameWithoutReplacing(dir.file("x.wps"), dir.file("x.wpb"), &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dir.read("x.wpb"), "person");
    EXPECT_FALSE(dir.exists("x.wps"));
    EXPECT_FALSE(renameWithoutReplacing(dir.file("gone.wps"), dir.file("gone.wpb"), &code));
    EXPECT_EQ(code, QFileDevice::RenameError);
}

TEST(RenameWithoutReplacing, WhereTheFileSystemRefusesTheFlagStillNeverReplaces)
{
    TempDir dir;
    dir.write("x.wps", "person");
    dir.write("x.wpb", "older bin entry");
    g_refuseNoReplace = true;
    int code = 0;
    const bool over = renameWithoutReplacing(dir.file("x.wps"), dir.file("x.wpb"), &code);
    const bool beside = renameWithoutReplacing(dir.file("x.wps"), dir.file("y.wpb"), nullptr);
    g_refuseNoReplace = false;
    EXPECT_FALSE(over);
    EXPECT_EQ(code, QFileDevice::RenameError);
    EXPECT_EQ(dir.read("x.wpb"), "older bin entry");
    EXPECT_TRUE(beside);
    EXPECT_EQ(dir.read("y.wpb"), "person");
    EXPECT_EQ(namesIn(dir.path()), QStringList({"x.wpb", "y.wpb"}));
}

// A link stands where the file would go, even one that leads nowhere: it is never replaced, also
// where the file system refuses the flag and the name is looked at first.
TEST(RenameWithoutReplacing, NeverReplacesALinkEvenOneLeadingNowhere)
{
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "looked at first" : "refused by the file system");
        TempDir dir;
        dir.write("x.wps", "person");
        ASSERT_TRUE(QFile::link("missing.wpb", dir.file("x.wpb")));
        g_refuseNoReplace = refuse;
        int code = 0;
        const bool moved = renameWithoutReplacing(dir.file("x.wps"), dir.file("x.wpb"), &code);
        g_refuseNoReplace = false;
        EXPECT_FALSE(moved);
        EXPECT_EQ(code, QFileDevice::RenameError);
        EXPECT_EQ(dir.read("x.wps"), "person");
        EXPECT_EQ(QFile::symLinkTarget(dir.file("x.wpb")), dir.file("missing.wpb"));
        EXPECT_EQ(namesIn(dir.path()), QStringList({"x.wpb", "x.wps"}));
    }
}

// The file either has its new name or keeps the old one: a move to another file system, which only a
// copy could make, fails and leaves it; so does one in a folder its user may not change.
TEST(RenameWithoutReplacing, NeverCopiesAndFailsWhereTheFolderMayNotChange)
{
    FullDisk disk;
    if (disk.mounted()) {
        disk.write("x.wps", "person");
        TempDir dir;
        int code = 0;
        EXPECT_FALSE(renameWithoutReplacing(disk.file("x.wps"), dir.file("x.wps"), &code));
        EXPECT_EQ(code, QFileDevice::RenameError);
        EXPECT_EQ(disk.read("x.wps"), "person");
        EXPECT_FALSE(dir.exists("x.wps"));
    }

    TempDir dir;
    dir.letEveryoneIn();
    dir.write("baza/x.wps", "person");
    const auto found = runUnprivileged([&] {
        Findings findings;
        int code = 0;
        findings.check(!renameWithoutReplacing(dir.file("baza/x.wps"), dir.file("baza/x.wpb"), &code), "moved");
        findings.check(code == QFileDevice::RenameError, "not a rename error");
        return findings.text();
    });
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
    EXPECT_EQ(namesIn(dir.file("baza")), QStringList({"x.wps"}));
    if (!disk.mounted())
        GTEST_SKIP() << "no second file system to move to: " << disk.whyNot().toStdString();
}

} // namespace
