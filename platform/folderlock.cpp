/*
 * Takes a folder's advisory lock with flock, polling every 2 ms until the wait runs out, and hands
 * back a HeldLock that owns the folder's descriptor. While it is held, note() makes empty,
 * exclusively created files in the folder. The destructor unlinks them and then closes the
 * descriptor, which releases the lock. noteText reads a note's text back from a name left behind.
 */
#include "folderlock.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Shared by every thread, so no two notes of one process get the same name.
std::atomic<unsigned> g_nextNote{0};

const QString kNotePrefix = QStringLiteral(".zubo-");
// Whatever the text, a note's name never ends as an entry file's, a photo's or a temporary file's.
const QString kNoteSuffix = QStringLiteral(".note");

class HeldLock : public FolderLock {
public:
    // `fd` is the folder, locked; -1 when nothing is held (no lock can be had there).
    explicit HeldLock(int fd)
        : m_fd(fd)
    {}
    ~HeldLock() override
    {
        // A lock holding nothing has no notes, because note() returns false first. Notes go before
        // the close, so they never outlive the lock.
        for (const QByteArray& name : m_notes)
            ::unlinkat(m_fd, name.constData(), 0);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool note(const QString& text) override
    {
        if (m_fd < 0)
            return false;
        // Process 412, counter 0 and text "save" give ".zubo-412-0.save.note".
        const QByteArray name = QFile::encodeName(kNotePrefix + QString::number(qint64(::getpid())) + u'-' +
                                                  QString::number(g_nextNote++) + u'.' + text + kNoteSuffix);
        const int file = ::openat(m_fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file < 0)
            return false;
        ::close(file);
        m_notes.append(name);
        return true;
    }

private:
    int m_fd;
    QList<QByteArray> m_notes;
};

} // namespace

std::unique_ptr<FolderLock> FolderLocker::lock(const QString& folder) const
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::make_unique<HeldLock>(-1);
    const auto giveUp = std::chrono::steady_clock::now() + m_wait;
    for (;;) {
        // Non-blocking, so the wait is timed here rather than by the system.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return std::make_unique<HeldLock>(fd);
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            // No such locks on this file system (some network file systems).
            ::close(fd);
            return std::make_unique<HeldLock>(-1);
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            // Nothing means another process held the lock for the whole wait.
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::optional<QString> FolderLocker::noteText(const QString& fileName)
{
    // The text may hold dots. A writer's ".zubo-1-2.tmp" lacks ".note" and so never matches.
    static const QRegularExpression pattern(QStringLiteral("^\\.zubo-[0-9]+-[0-9]+\\.(.+)\\.note$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

const FolderLocker& FolderLocker::standard()
{
    static const FolderLocker locker;
    return locker;
}
