/*
 * Tests the folder lock across processes: a Holder child takes a folder's lock through
 * FolderLocker, leaves a note, tells the parent through a pipe whether both worked, then holds the
 * lock for a set time or until it is killed. The tests check that a waiting locker gives up with
 * null after its wait, or gets the lock once the holder ends. They also check that the note file
 * stays when its process is killed, that a folder that cannot be opened gives a lock that notes
 * nothing, and that noteText accepts a note only by its whole name.
 */
#include "folderlock.h"

#include "support.h"

#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Another process that takes the lock of a folder, leaves a note, and holds the lock for `hold` (or
// until it is killed).
class Holder {
public:
    // The blocking read makes the parent wait until the child has tried the lock. If fork fails,
    // or the child ends without writing, the parent's end of the pipe is its only write end left,
    // so read returns 0 and holds() is false.
    Holder(const QString& folder, std::chrono::milliseconds hold)
    {
        int taken[2];
        if (::pipe(taken) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(taken[0]);
            const std::unique_ptr<FolderLock> lock = FolderLocker(0ms).lock(folder);
            const char mark = lock && lock->note(QStringLiteral("gone-1-2-3")) ? 'y' : 'n';
            (void)!::write(taken[1], &mark, 1);
            std::this_thread::sleep_for(hold);
            endChild(0);
        }
        ::close(taken[1]);
        char mark = 0;
        m_holds = ::read(taken[0], &mark, 1) == 1 && mark == 'y';
        ::close(taken[0]);
    }
    // Waits without killing, so leaving a scope blocks until the holder's time has passed, and the
    // child is always reaped.
    ~Holder() { end(false); }

    bool holds() const { return m_holds; }
    // m_pid is set to -1 after the wait, so the destructor's later call after end(true) does
    // nothing.
    void end(bool kill)
    {
        if (m_pid <= 0)
            return;
        if (kill)
            ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_holds = false;
};

TEST(FolderLock, AnotherProcessesChangeOfTheFolderIsWaitedForUpToTheWait)
{
    TempDir dir;
    const QString other = dir.mkdir("druga");
    {
        Holder holder(dir.path(), 400ms);
        ASSERT_TRUE(holder.holds());
        const auto start = Clock::now();
        // The holder keeps the lock for 400ms, longer than this 150ms wait, so the locker returns
        // null only after waiting it out.
        EXPECT_EQ(FolderLocker(150ms).lock(dir.path()), nullptr);
        EXPECT_GE(Clock::now() - start, 150ms);
        // Another folder is no one's.
        EXPECT_NE(FolderLocker(0ms).lock(other), nullptr);
    }
    {
        Holder holder(dir.path(), 100ms);
        ASSERT_TRUE(holder.holds());
        const auto start = Clock::now();
        EXPECT_NE(FolderLocker(5000ms).lock(dir.path()), nullptr);
        // At least 50ms of the holder's 100ms is still left when this starts; being well under
        // 4000ms shows the locker stops waiting as soon as the lock is free.
        EXPECT_GE(Clock::now() - start, 50ms);
        EXPECT_LT(Clock::now() - start, 4000ms);
    }
}

TEST(FolderLock, ItsNotesGoWithTheLockAndStayWhenTheProcessIsKilled)
{
    TempDir dir;
    {
        const std::unique_ptr<FolderLock> lock = FolderLocker::standard().lock(dir.path());
        ASSERT_NE(lock, nullptr);
        ASSERT_TRUE(lock->note(QStringLiteral("aside-2026128_957.wps")));
        const QStringList names = namesIn(dir.path());
        ASSERT_EQ(names.size(), 1);
        EXPECT_EQ(FolderLocker::noteText(names[0]), QStringLiteral("aside-2026128_957.wps"));
        // A name the file system cannot take makes no note.
        EXPECT_FALSE(lock->note(QString(300, u'x')));
        EXPECT_EQ(namesIn(dir.path()).size(), 1);
    }
    // The lock's orderly end removes its note along with it.
    EXPECT_TRUE(namesIn(dir.path()).isEmpty());

    Holder holder(dir.path(), 10000ms);
    ASSERT_TRUE(holder.holds());
    holder.end(true);
    // The lock goes with the process; the note stays for the next start.
    EXPECT_NE(FolderLocker(0ms).lock(dir.path()), nullptr);
    const QStringList left = namesIn(dir.path());
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(FolderLocker::noteText(left[0]), QStringLiteral("gone-1-2-3"));
}

// A folder that cannot be opened gives a lock that holds nothing: the change goes on and fails by
// itself as a change alone would.
TEST(FolderLock, AFolderThatCannotBeOpenedIsLeftToTheChange)
{
    TempDir dir;
    const std::unique_ptr<FolderLock> lock = FolderLocker(0ms).lock(dir.file("missing/"));
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->note(QStringLiteral("gone-x")));
    EXPECT_TRUE(namesIn(dir.path()).isEmpty());
}

TEST(FolderLock, NotesAreToldByTheirWholeName)
{
    struct Case {
        const char* name;
        std::optional<QString> text;
    };
    // A text comes back only when the name starts with ".zubo-", has two all-digit numbers, a
    // non-empty text and ends in ".note".
    const Case cases[] = {
        {".zubo-12-3.gone-1-2-3.note", QStringLiteral("gone-1-2-3")},
        {".zubo-1-0.aside-2026128_957.wps.note", QStringLiteral("aside-2026128_957.wps")},
        {".zubo-12-3.tmp", std::nullopt}, // the writer's temporary file
        {".zubo-12-3.gone-x", std::nullopt},
        {".zubo-12-3..note", std::nullopt},
        {"zubo-12-3.gone-x.note", std::nullopt},
        {".zubo-1a-3.gone-x.note", std::nullopt},
        {".zubo-12.gone-x.note", std::nullopt},
        {"x.zubo-1-2.gone-x.note", std::nullopt},
        {".zubo-1-2.gone-x.note.wps", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderLocker::noteText(QString::fromLatin1(c.name)), c.text) << c.name;
}

} // namespace
