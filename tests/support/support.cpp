/*
 * Test helpers that run risky work in forked children and stand in for the program's file, lock,
 * sound and random services. Each fork helper lets the child end through endChild, so coverage
 * counts are written and none of the parent's exit handlers run twice. The parent retries waitpid
 * while a signal interrupts it and then reads the exit status. Exit codes 0 and 1 carry what the
 * body returned, and other codes mark a child that could not be set up. The recording sound player
 * shares one mutex and one condition variable between the thread playing sounds and the test that
 * holds, releases and waits for them.
 */
#include "support.h"

#include "codec1250.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// setlocale's returned pointer may be overwritten by the next call, so the name is copied before
// switching; m_previous, default-constructed, already holds Qt's default from before the switch.
CLocaleSession::CLocaleSession()
    : m_previousC(std::setlocale(LC_ALL, nullptr))
{
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
}

CLocaleSession::~CLocaleSession()
{
    // The two locales are restored in the reverse order of their setting.
    QLocale::setDefault(m_previous);
    std::setlocale(LC_ALL, m_previousC.constData());
}

TempDir::TempDir()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot create a temporary folder";
}

namespace {

// /dev/shm is used only when it is a folder this process may write; QTemporaryDir replaces XXXXXX
// with random characters to make a fresh name.
QString memoryTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString folder = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return folder + QStringLiteral("/zubo-test-XXXXXX");
}

} // namespace

TempDir::TempDir(InMemory)
    : m_dir(memoryTemplate())
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot create a temporary folder";
}

// The trailing slash lets file(name) be a plain concatenation.
QString TempDir::path() const
{
    return m_dir.path() + u'/';
}

QString TempDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString full = file(name);
    // Names with folders in them, such as "a/b.txt", get their parent folders made first.
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << full.toStdString();
    return full;
}

QString TempDir::write(const QString& name, const QByteArray& bytes, const QDateTime& modified) const
{
    // The date is set after the bytes are written, because writing would move the modification
    // time again; QFile needs the file open to set a time.
    QFile f(write(name, bytes));
    if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(modified, QFileDevice::FileModificationTime))
        ADD_FAILURE() << "cannot date " << f.fileName().toStdString();
    return f.fileName();
}

QByteArray TempDir::read(const QString& name) const
{
    QFile f(file(name));
    // A missing or unreadable file reads as empty, just as an empty file does.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool TempDir::exists(const QString& name) const
{
    return QFileInfo::exists(file(name));
}

int openDescriptors()
{
    // The listing may count the descriptor it opens itself, so only the difference between two
    // counts taken the same way means anything.
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

void TempDir::letEveryoneIn() const
{
    if (::chmod(QFile::encodeName(path()).constData(), 0777) != 0)
        ADD_FAILURE() << "cannot open " << path().toStdString() << " to every user";
}

QString TempDir::mkdir(const QString& name) const
{
    QDir().mkpath(file(name));
    return file(name) + u'/';
}

qint64 FileWriterFailingFor::writeChunk(const QString& target, int fd, const char* data, qint64 size) const
{
    // Only an exact path match fails; errno is set to EIO so the caller sees the failure as one
    // from the system.
    if (m_failing.contains(target)) {
        errno = EIO;
        return -1;
    }
    return FileWriter::writeChunk(target, fd, data, size);
}

qint64 FailingFileWriter::writeChunk(const QString& target, int fd, const char* data, qint64 size) const
{
    // m_left is the byte budget still free. With a limit of 10 and a chunk of 16, 10 bytes are
    // written and m_left reaches 0; the next chunk gets -1 with ENOSPC.
    if (m_left <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const qint64 n = FileWriter::writeChunk(target, fd, data, std::min(size, m_left));
    m_left -= n;
    return n;
}

namespace {

// Counts held locks through its constructor and destructor, so the locker's held field shows how
// many are alive; every note is accepted.
class RecordedLock : public FolderLock {
public:
    explicit RecordedLock(const RecordingFolderLocker& locker)
        : m_locker(locker)
    {
        ++m_locker.held;
    }
    ~RecordedLock() override { --m_locker.held; }
    bool note(const QString& text) override
    {
        m_locker.notes.append(text);
        return true;
    }

private:
    const RecordingFolderLocker& m_locker;
};

} // namespace

std::unique_ptr<FolderLock> RecordingFolderLocker::lock(const QString& folder) const
{
    // Every attempt is recorded, including those refused while busy.
    locked.append(folder);
    if (busy)
        return nullptr;
    return std::make_unique<RecordedLock>(*this);
}

FullDisk::FullDisk(int kilobytes)
{
    const QByteArray where = QFile::encodeName(path());
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    // On failure the reason is kept for whyNot() and m_mounted stays false, so the destructor does
    // not unmount a file system that was never mounted.
    if (::mount("zubo-test", where.constData(), "tmpfs", 0, options.constData()) != 0) {
        m_whyNot = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

FullDisk::~FullDisk()
{
    // MNT_DETACH unmounts even while files are still open; TempDir's destructor runs after this
    // one and removes the folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

QStringList FullDisk::names() const
{
    return QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool FullDisk::fill() const
{
    // O_APPEND keeps every write at the end of the filler, whatever sizes came before.
    const int fd = ::open(QFile::encodeName(file(QStringLiteral("filler"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Large pieces first, then single bytes, until the very last one is taken.
    const QByteArray block(64 * 1024, 'f');
    bool full = false;
    // Each size is written until a write fails, so the 4096-byte and 1-byte passes take what is
    // left below the larger piece. full reflects only the last pass, so true means even a single
    // byte found no room.
    for (qsizetype size : {block.size(), qsizetype(4096), qsizetype(1)}) {
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(size));
            if (n < 0) {
                full = errno == ENOSPC;
                break;
            }
        }
    }
    ::close(fd);
    return full;
}

// Present only when the build counts coverage.
extern "C" void __gcov_dump() __attribute__((weak));

void endChild(int code)
{
    // The weak symbol is null unless the coverage runtime is linked in.
    if (__gcov_dump) {
        // The counts may need more room than a limit a test set.
        rlimit fsize{};
        if (::getrlimit(RLIMIT_FSIZE, &fsize) == 0) {
            // The soft file-size limit is raised to the hard one, because runUnderFileSizeLimit
            // may have lowered it below what the counts need.
            fsize.rlim_cur = fsize.rlim_max;
            ::setrlimit(RLIMIT_FSIZE, &fsize);
        }
        __gcov_dump();
    }
    ::_exit(code);
}

bool runUnderFileSizeLimit(qint64 limit, const std::function<bool()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit fsize{};
        ::getrlimit(RLIMIT_FSIZE, &fsize);
        // Only the soft limit is lowered; the hard limit is left as it was.
        fsize.rlim_cur = rlim_t(limit);
        if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0)
            ::_exit(2);
        endChild(body() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

constexpr uid_t kNobody = 65534;
// The child's exit code when it could not give up its rights, and what runInChild then says.
constexpr int kCannotDrop = 3;
// runInChild returns exactly this text so that runUnprivileged can tell it apart by comparison.
constexpr char kNoChildWithoutRights[] = "(the child could not give up its rights)";

// Whether this process holds a capability that passes over file permissions (a user other than root
// given them).
bool overridesPermissions()
{
    // The CapEff line holds the effective capability mask in hexadecimal; mid(7) skips "CapEff:".
    // A process without /proc or without that line counts as holding neither capability.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("CapEff:")) {
            // Bits 1 and 2 are the capabilities that override write and read permission checks, as
            // the constant names say.
            constexpr quint64 kDacOverride = 1u << 1;
            constexpr quint64 kDacReadSearch = 1u << 2;
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & (kDacOverride | kDacReadSearch)) != 0;
        }
    }
    return false;
}

bool dropToNobody()
{
    // The order matters: dropping supplementary groups and changing the group both need root,
    // which setuid gives up, so the user is changed last.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, and Clang answers through __has_feature.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

} // namespace

bool runWithWatchdog(int seconds, const std::function<bool()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (!kAddressSanitizer) {
            // The soft and hard address-space limits are both 4 GiB (4 << 30); address sanitizer
            // builds skip this because of their large shadow reservations.
            const rlimit memory{rlim_t(4) << 30, rlim_t(4) << 30};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        ::alarm(unsigned(seconds));
        // When the alarm fires first, SIGALRM's default action ends the child, and the parent
        // reports it as a timeout.
        endChild(body() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        ADD_FAILURE() << "the child was ended by signal " << WTERMSIG(status)
                      << (WTERMSIG(status) == SIGALRM ? " (it did not end in time)" : "");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void makeFifo(const QString& path)
{
    // ASSERT_ macros return from this void function when they fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);
}

void makeSymlink(const QString& target, const QString& path)
{
    ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
}

void makeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Growing the empty file with resize leaves a hole instead of written zeros.
    ASSERT_TRUE(file.resize(size));
}

std::optional<bool> runAsAnotherUser(const std::function<bool()>& body)
{
    // Only root can switch users, so any other user gets nothing and the test skips itself.
    if (::geteuid() != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (!dropToNobody())
            ::_exit(kCannotDrop);
        endChild(body() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // kCannotDrop lets a failed switch skip the test instead of failing it as a body returning
    // false would.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop)
        return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string runInChild(const std::function<std::string()>& body)
{
    int channel[2];
    // O_CLOEXEC keeps programs started from the child from inheriting the pipe.
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return "no pipe to a child";
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return "no child";
    }
    if (child == 0) {
        ::close(channel[0]);
        const std::string found = body();
        // The write loop handles short writes; a failed write ends the child with code 1, which
        // the parent reports.
        for (size_t done = 0; done < found.size();) {
            const ssize_t n = ::write(channel[1], found.data() + done, found.size() - done);
            if (n <= 0)
                endChild(1);
            done += size_t(n);
        }
        endChild(0);
    }
    ::close(channel[1]);
    std::string found;
    char chunk[4096];
    // The pipe is read to its end before waitpid, so a child whose findings overflow the pipe
    // buffer is not left blocked.
    for (;;) {
        const ssize_t n = ::read(channel[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        found.append(chunk, size_t(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop)
        return std::string(kNoChildWithoutRights);
    // The findings read so far are kept in front of the report: "x\n" and SIGKILL give "x\nthe
    // child was ended by signal 9".
    if (WIFSIGNALED(status))
        return found + "the child was ended by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return found + "the child ended with exit code " + std::to_string(WEXITSTATUS(status));
    return found;
}

std::optional<std::string> runUnprivileged(const std::function<std::string()>& body)
{
    const bool root = ::geteuid() == 0;
    // A non-root user holding a permission-overriding capability cannot be made to honour file
    // modes, so nothing is run.
    if (!root && overridesPermissions())
        return std::nullopt;
    const std::string found = runInChild([&] {
        // Only root switches users inside the child; other users run the body as themselves.
        if (root && !dropToNobody())
            ::_exit(kCannotDrop);
        return body();
    });
    if (found == kNoChildWithoutRights)
        return std::nullopt;
    return found;
}

bool FailingTextReader::fails(const QString& path, int* code) const
{
    if (!m_failing.contains(path))
        return false;
    // The failure code is QFileDevice::ReadError whenever the caller asks for a code.
    if (code)
        *code = QFileDevice::ReadError;
    return true;
}

std::optional<Lines> FailingTextReader::readLines(const QString& path, qsizetype limit, int* code) const
{
    if (fails(path, code))
        return std::nullopt;
    // Paths not listed fall through to the real reader, here and in the other overrides.
    return TextReader::readLines(path, limit, code);
}

std::optional<QByteArray> FailingTextReader::readFirstLine(const QString& path, qsizetype limit, int* code) const
{
    if (fails(path, code))
        return std::nullopt;
    return TextReader::readFirstLine(path, limit, code);
}

bool FailingTextReader::readInto(const QString& path, QByteArray& buffer, int* code) const
{
    if (fails(path, code))
        return false;
    return TextReader::readInto(path, buffer, code);
}

bool FailingTextReader::readIn(const FolderListing& folder, const QByteArray& name, const QString& path,
                               QByteArray& buffer, int* code) const
{
    if (fails(path, code))
        return false;
    return TextReader::readIn(folder, name, path, buffer, code);
}

RecordingSoundPlayer::RecordingSoundPlayer()
    : m_previous(&SoundPlayer::current())
{
    SoundPlayer::setCurrent(this);
}

RecordingSoundPlayer::~RecordingSoundPlayer()
{
    SoundPlayer::setCurrent(m_previous);
}

SoundPlayer::Outcome RecordingSoundPlayer::playAndWait(const QString& path)
{
    std::unique_lock lock(m_mutex);
    m_played.append(path);
    m_playing = true;
    // The wake-up lets waitForSounds see the new count.
    m_changed.notify_all();
    // Without a hold the predicate is already true, so the call returns at once. While held, it
    // waits for stop(), releaseSound() or holdSounds(false).
    m_changed.wait(lock, [this] { return !m_hold || !m_playing; });
    m_playing = false;
    return outcome;
}

void RecordingSoundPlayer::stop()
{
    {
        std::lock_guard lock(m_mutex);
        // Stops are counted even when nothing is playing.
        ++m_stops;
        m_playing = false;
    }
    m_changed.notify_all();
}

QStringList RecordingSoundPlayer::played() const
{
    std::lock_guard lock(m_mutex);
    return m_played;
}

int RecordingSoundPlayer::stops() const
{
    std::lock_guard lock(m_mutex);
    return m_stops;
}

void RecordingSoundPlayer::holdSounds(bool on)
{
    {
        std::lock_guard lock(m_mutex);
        m_hold = on;
    }
    // Turning the hold off wakes a held sound, because its predicate becomes true.
    m_changed.notify_all();
}

void RecordingSoundPlayer::releaseSound()
{
    {
        std::lock_guard lock(m_mutex);
        m_playing = false;
    }
    m_changed.notify_all();
}

bool RecordingSoundPlayer::waitForSounds(int count, int ms) const
{
    std::unique_lock lock(m_mutex);
    // The predicate guards against spurious wake-ups; at timeout the call returns the predicate's
    // value.
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_played.size() >= count; });
}

int SequenceRandom::below(int bound)
{
    // m_next keeps growing while the modulo wraps the index: numbers {7, 3} with bound 5 give 2,
    // 3, 2, 3, and so on.
    const int n = m_numbers[m_next % m_numbers.size()];
    ++m_next;
    return n % bound;
}

QByteArray cp(const char* utf8)
{
    return cp1250::fromUnicode(QString::fromUtf8(utf8)).value();
}

QByteArray crlf(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    for (const char* line : lines) {
        // CR LF follows every line, the last included: {"a", "b"} gives "a\r\nb\r\nb"'s pattern of
        // "a\r\nb\r\n", and an empty list gives no bytes.
        bytes += cp(line);
        bytes += "\r\n";
    }
    return bytes;
}

QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing QT_QPA_PLATFORM too stops an inherited setting from choosing a platform that needs
    // no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

ProgramRun runWithoutDisplay(const QString& program, const std::vector<std::pair<const char*, const char*>>& set,
                             int patience)
{
    QProcessEnvironment env = environmentWithoutDisplay();
    // The variables in set are added after the removal, so a test can put back one of those
    // removed.
    for (const auto& [name, value] : set)
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, {});
    ProgramRun run;
    if (!process.waitForFinished(patience)) {
        run.stillRunning = true;
        // After a kill the exit status reads as a crash, so stillRunning and crashed are then both
        // true.
        process.kill();
        process.waitForFinished();
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    // Only standard error is kept; standard output is not read.
    run.said = process.readAllStandardError();
    return run;
}
