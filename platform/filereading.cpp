#include "filereading.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Room for any ordinary person file, so a listing's buffer grows at most for an odd big file.
constexpr qsizetype kFirstCapacity = 64 * 1024;

// Non-blocking, so that a pipe or a device never holds the reader up; a regular file reads the same
// either way.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

enum class Typed {
    Checked, // the type was looked at right after the open
    Listed,  // a listing found a regular file of this name: look only when a read is odd
};

bool isRegular(int fd)
{
    struct stat status;
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Reads the whole file, or with `most` its first `most` bytes. With Typed::Listed, a read that fills
// less than the room given ends the file, as it does for a regular file; otherwise only a read of
// nothing does.
ReadResult readOpened(int fd, QByteArray& buffer, std::optional<qsizetype> most, qsizetype limit, Typed typed)
{
    buffer.resize(0);
    if (fd < 0)
        return ReadResult::OpenFailed;
    // errno stays that of what failed, for the caller to name the cause.
    const auto fail = [&](ReadResult result) {
        const int cause = errno;
        ::close(fd);
        buffer.resize(0);
        errno = cause;
        return result;
    };
    // A whole read takes one byte more than the limit, to see a file that grew past it.
    const qsizetype ceiling = most ? std::min(*most, limit) : limit + 1;
    qsizetype room = kFirstCapacity;
    if (typed == Typed::Checked) {
        struct stat status;
        if (::fstat(fd, &status) != 0)
            return fail(ReadResult::ReadFailed);
        if (!S_ISREG(status.st_mode))
            return fail(ReadResult::NotAFile);
        if (status.st_size > limit)
            return fail(ReadResult::TooLarge);
        // Room for the whole file and the read that finds its end.
        room = std::max(room, qsizetype(status.st_size) + 1);
    }
    buffer.reserve(std::min(room, ceiling));
    qsizetype size = 0;
    for (;;) {
        if (size == buffer.capacity())
            buffer.reserve(std::min(2 * size, ceiling));
        // Grows to the room already there without filling it.
        buffer.resize(std::min(buffer.capacity(), ceiling));
        const ssize_t n = ::read(fd, buffer.data() + size, std::size_t(buffer.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n == 0 && size == 0 && typed == Typed::Listed)) {
            // What is no regular file fails to read (a folder) or has nothing yet (a pipe).
            if (!isRegular(fd))
                return fail(ReadResult::NotAFile);
            if (n < 0)
                return fail(ReadResult::ReadFailed);
            break;
        }
        if (n == 0)
            break;
        const bool filled = size + n == buffer.size();
        size += n;
        if (size > limit)
            return fail(ReadResult::TooLarge);
        if (size == ceiling || (typed == Typed::Listed && !filled))
            break;
    }
    ::close(fd);
    buffer.resize(size);
    return ReadResult::Read;
}

int openPath(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), kOpenFlags);
}

} // namespace

ReadResult readWholeFile(const QString& path, QByteArray& buffer, qsizetype limit)
{
    return readOpened(openPath(path), buffer, std::nullopt, limit, Typed::Checked);
}

ReadResult readWholeFileIn(int folder, const char* name, QByteArray& buffer, qsizetype limit)
{
    return readOpened(::openat(folder, name, kOpenFlags), buffer, std::nullopt, limit, Typed::Listed);
}

ReadResult readFileStart(const QString& path, QByteArray& buffer, qsizetype count, qsizetype limit)
{
    return readOpened(openPath(path), buffer, count, limit, Typed::Checked);
}
