/*
 * Runs test code in forked children to check concurrency and crash behaviour, and audits a data
 * folder afterwards. runTogether forks one child per body and holds them all on a shared pipe
 * until the forking is done. It then collects each child's output through the child's own pipe.
 * runAndKill, childRunTime and killPartWay use a child that writes a mark on a pipe when its body
 * starts and another when it ends. DyingFileOperations kills its own process at a chosen file
 * step, and auditFolder reports the entries, photos and leftovers found in a folder.
 */
#include "processes.h"

#include "support.h"

#include "personfile.h"
#include "textlines.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Splits microseconds into seconds and nanoseconds; 1500000 us gives 1 s and 500000000 ns. On
// EINTR, nanosleep leaves the remaining time in pause, so the loop resumes the sleep instead of
// restarting it.
void sleepUs(int us)
{
    if (us <= 0)
        return;
    timespec pause{us / 1000000, long(us % 1000000) * 1000};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

// Reads until end of file, which comes only after every write end is closed; EINTR retries and any
// other error fails.
bool readAll(int fd, QByteArray& out)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, n);
    }
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Reaps the child and is true only for exit status 0; death by a signal or a nonzero exit counts
// as failure.
bool endedNormally(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::vector<std::optional<QByteArray>> runTogether(const std::vector<std::function<QByteArray()>>& bodies,
                                                   const std::vector<int>& delaysUs)
{
    // If the start pipe cannot be made, no child is forked and every result is empty.
    int start[2];
    if (::pipe(start) != 0)
        return std::vector<std::optional<QByteArray>>(bodies.size());
    struct Child {
        pid_t pid = -1;
        int report = -1;
    };
    std::vector<Child> children;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        int report[2];
        // A failed pipe stops the forking; bodies from this one on get no child, and their results
        // stay empty.
        if (::pipe(report) != 0)
            break;
        // If fork fails, pid is -1; the entry is still kept so its pipe gets closed, but its
        // result stays empty.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(start[1]);
            ::close(report[0]);
            char go;
            // No byte is ever written to the start pipe; the read returns end of file once the
            // parent closes the last write end, so all the bodies begin together.
            while (::read(start[0], &go, 1) < 0 && errno == EINTR) {
            }
            // Delays that are not given count as zero; a delay staggers a body after the common
            // start.
            sleepUs(i < delaysUs.size() ? delaysUs[i] : 0);
            const QByteArray result = bodies[i]();
            // Exit status 1 marks a report that could not be written in full, and the parent then
            // treats it as no result.
            endChild(writeAll(report[1], result) ? 0 : 1);
        }
        ::close(report[1]);
        children.push_back({pid, report[0]});
    }
    // Closing the write end releases every child at once: their reads return.
    ::close(start[0]);
    ::close(start[1]);
    std::vector<std::optional<QByteArray>> results(bodies.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        QByteArray report;
        // The output is read to the end before waiting for the child, so a child blocked on a full
        // pipe can finish. A result counts only if the read succeeded and the child exited with 0.
        const bool read = children[i].pid > 0 && readAll(children[i].report, report);
        ::close(children[i].report);
        if (children[i].pid > 0 && endedNormally(children[i].pid) && read)
            results[i] = report;
    }
    return results;
}

namespace {

// A child running `body`, which says on a pipe when it starts the body and when it is done.
class SignallingChild {
public:
    // If the pipe cannot be made, m_pid stays -1 and end() returns false.
    explicit SignallingChild(const std::function<void()>& body)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ends[0]);
            // The child writes 's' before its body and 'd' after it, on the same pipe the parent
            // reads.
            char mark = 's';
            (void)!::write(ends[1], &mark, 1);
            body();
            mark = 'd';
            (void)!::write(ends[1], &mark, 1);
            endChild(0);
        }
        ::close(ends[1]);
        m_signals = ends[0];
    }
    ~SignallingChild()
    {
        if (m_signals >= 0)
            ::close(m_signals);
    }

    // Waits for the next signal; false when the child ended without giving it.
    bool waitFor(char expected)
    {
        char mark = 0;
        ssize_t n;
        while ((n = ::read(m_signals, &mark, 1)) < 0 && errno == EINTR) {
        }
        // Returns false on end of file, which comes when the child died before writing the mark.
        return n == 1 && mark == expected;
    }
    // Kills the child, when `kill`, and collects it; true when it had run its body to the end.
    bool end(bool kill)
    {
        if (m_pid <= 0)
            return false;
        if (kill)
            ::kill(m_pid, SIGKILL);
        // After SIGKILL, a body that already finished has left 'd' in the pipe; otherwise the read
        // meets end of file and the result is false.
        const bool done = waitFor('d');
        int status = 0;
        // Reaps the child so it does not stay a zombie.
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        return done;
    }

private:
    pid_t m_pid = -1;
    int m_signals = -1;
};

} // namespace

// Kills the child afterUs microseconds after its body starts; true means the body finished before
// the kill. If the start mark never comes, the child is only collected, not killed.
bool runAndKill(const std::function<void()>& body, int afterUs)
{
    SignallingChild child(body);
    if (!child.waitFor('s'))
        return child.end(false);
    sleepUs(afterUs);
    return child.end(true);
}

// Times the span, in microseconds, from the parent reading the start mark to reading the done
// mark. Pipe latency is part of the time. The result is 0 when the child never started.
int childRunTime(const std::function<void()>& body)
{
    SignallingChild child(body);
    if (!child.waitFor('s'))
        return 0;
    const auto start = std::chrono::steady_clock::now();
    child.waitFor('d');
    const auto took = std::chrono::steady_clock::now() - start;
    child.end(false);
    return int(std::chrono::duration_cast<std::chrono::microseconds>(took).count());
}

// Runs rounds until `kills` of them ended in a kill or 4*kills rounds have run, and returns the
// number of kills. Each round in which the body finished first shrinks the span by a tenth, with 1
// us as the floor, so later kills land earlier.
int killPartWay(int kills, int spanUs, const std::function<bool(int afterUs)>& round)
{
    int span = std::max(spanUs, 1);
    int killed = 0;
    for (int r = 0; killed < kills && r < 4 * kills; ++r) {
        // Spread over the span in an order that visits its start, middle and end alike.
        if (round(span * (r * 37 % 101) / 100))
            span = std::max(1, span * 9 / 10);
        else
            ++killed;
    }
    return killed;
}

DyingFileOperations::DyingFileOperations(int dieAt)
    : m_dieAt(dieAt)
{}

// Counts the file operations of all three wrappers together; the m_dieAt-th one kills this process
// before that operation runs. Example: with dieAt 3, two operations complete and the third never
// happens.
void DyingFileOperations::step() const
{
    if (++m_steps == m_dieAt)
        ::kill(::getpid(), SIGKILL);
}

bool DyingFileOperations::Writer::createExclusive(const QString& path, FileFailure* failure) const
{
    m_owner.step();
    return FileWriter::createExclusive(path, failure);
}

qint64 DyingFileOperations::Writer::writeChunk(const QString& target, int fd, const char* data, qint64 size) const
{
    m_owner.step();
    return FileWriter::writeChunk(target, fd, data, size);
}

bool DyingFileOperations::Remover::remove(const QString& path) const
{
    m_owner.step();
    return FileRemover::remove(path);
}

FolderAudit auditFolder(const QString& folder)
{
    FolderAudit audit;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const auto hasEntryOfBase = [&](const QString& base) {
        return std::any_of(names.begin(), names.end(), [&](const QString& name) {
            return isEntryFileName(name) && baseNameOf(name).compare(base, Qt::CaseInsensitive) == 0;
        });
    };
    for (const QString& name : names) {
        if (name.startsWith(QLatin1String(".zubo-"))) {
            audit.leftovers.append(name);
            continue;
        }
        if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
            if (name.compare(QLatin1String("bufor.bmp"), Qt::CaseInsensitive) != 0 && !hasEntryOfBase(baseNameOf(name)))
                audit.orphanPhotos.append(name);
            continue;
        }
        if (!isEntryFileName(name))
            continue;
        const PersonRecord record =
            PersonRecord::parse(readLines(dir.filePath(name), filelimit::kPerson).value_or(Lines()));
        audit.entriesByName[record.nazwisko].append(name);
        if (record.zdjecie.isEmpty())
            continue;
        const QString photo = QString::fromLatin1(record.zdjecie);
        // Photo faults are listed as "entry -> photo".
        if (fileNamedIn(folder, photo).isEmpty())
            audit.missingPhotos.append(name + QStringLiteral(" -> ") + photo);
        else if (baseNameOf(photo).compare(baseNameOf(name), Qt::CaseInsensitive) != 0)
            audit.foreignPhotos.append(name + QStringLiteral(" -> ") + photo);
    }
    return audit;
}

// A name counts as duplicated when more than one entry file carries it; it is listed as the name,
// then its files joined by commas.
QStringList FolderAudit::duplicates() const
{
    QStringList found;
    for (auto it = entriesByName.begin(); it != entriesByName.end(); ++it) {
        if (it->size() > 1)
            found.append(QString::fromLatin1(it.key()) + QStringLiteral(": ") + it->join(QStringLiteral(", ")));
    }
    return found;
}

QStringList FolderAudit::missing(const QList<QByteArray>& expected) const
{
    QStringList found;
    for (const QByteArray& name : expected) {
        if (!entriesByName.contains(name))
            found.append(QString::fromLatin1(name));
    }
    return found;
}

// Puts each non-empty category on its own line, in a fixed order; an empty result means no fault
// was found.
QString FolderAudit::faults(const QList<QByteArray>& expected) const
{
    QStringList found;
    const auto add = [&](const char* what, const QStringList& items) {
        if (!items.isEmpty())
            found.append(QLatin1String(what) + QStringLiteral(": ") + items.join(QStringLiteral("; ")));
    };
    add("duplicated", duplicates());
    add("missing", missing(expected));
    add("photo missing", missingPhotos);
    add("photo of another base", foreignPhotos);
    add("orphan photo", orphanPhotos);
    add("left over", leftovers);
    return found.join(u'\n');
}
