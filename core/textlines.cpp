/*
 * Cuts stored bytes into lines and joins lines back, reads whole files or only their first line
 * under a size limit, and maps the reader's results to failures. LineCursor is the one line
 * splitter: splitLines, splitRawLines, readFirstLine, LineRewrite's constructor and addMatching
 * all walk the bytes with it. LineRewrite builds its output in m_out. It records whether the last
 * line written still lacks its end, so the next line appended supplies that end first.
 */
#include "textlines.h"

#include "filewriter.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

constexpr char kEndOfFile = 0x1A;

// Where `c` first stands in `bytes`, or -1: asked for each line of files read by the thousand, so it
// goes straight to memchr.
qsizetype indexOfByte(QByteArrayView bytes, char c)
{
    // An empty view returns -1 before memchr is called.
    if (bytes.isEmpty())
        return -1;
    const void* found = std::memchr(bytes.data(), c, std::size_t(bytes.size()));
    return found ? static_cast<const char*>(found) - bytes.data() : -1;
}

// Each view is copied into its own QByteArray, so the lines outlive the bytes they were cut from.
Lines collectLines(LineCursor cursor)
{
    Lines lines;
    for (QByteArrayView line; cursor.next(line);)
        lines.append(line.toByteArray());
    return lines;
}

} // namespace

LineCursor::LineCursor(QByteArrayView bytes)
    : m_rest(bytes)
{
    // Everything from the first Ctrl-Z on is dropped before any line is cut: "a" CR LF "b" Ctrl-Z
    // "c" gives the lines "a" and "b".
    const qsizetype end = indexOfByte(bytes, kEndOfFile);
    if (end >= 0)
        m_rest.truncate(end);
}

LineCursor LineCursor::withoutEndOfFile(QByteArrayView bytes)
{
    // The cursor is built from an empty view so that the constructor's Ctrl-Z cut finds nothing,
    // and is then given all the bytes.
    LineCursor cursor(QByteArrayView{});
    cursor.m_rest = bytes;
    return cursor;
}

bool LineCursor::next(QByteArrayView& line)
{
    // Bytes ending in LF give no empty last line: "a\n" gives the one line "a".
    if (m_rest.isEmpty())
        return false;
    const qsizetype lf = indexOfByte(m_rest, '\n');
    if (lf < 0) {
        line = m_rest;
        m_end = QByteArrayView();
        m_rest = QByteArrayView();
        return true;
    }
    qsizetype stop = lf;
    // Only a CR right before the LF is dropped: "a\r\r\n" gives the line "a\r" with the end
    // "\r\n".
    if (stop > 0 && m_rest[stop - 1] == '\r')
        --stop;
    line = m_rest.first(stop);
    m_end = m_rest.sliced(stop, lf + 1 - stop);
    m_rest = m_rest.sliced(lf + 1);
    return true;
}

Lines splitLines(const QByteArray& bytes)
{
    return collectLines(LineCursor(bytes));
}

Lines splitRawLines(const QByteArray& bytes)
{
    return collectLines(LineCursor::withoutEndOfFile(bytes));
}

QByteArray joinLines(const Lines& lines)
{
    qsizetype size = 0;
    // Two bytes of CR LF per line, so the output is allocated once.
    for (const QByteArray& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QByteArray& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

FileProblem problemOf(ReadResult result)
{
    switch (result) {
    case ReadResult::Read:
    case ReadResult::OpenFailed:
        return FileProblem::CannotOpen;
    case ReadResult::NotAFile:
        return FileProblem::NotAFile;
    case ReadResult::TooLarge:
        return FileProblem::TooLarge;
    case ReadResult::ReadFailed:
        return FileProblem::CannotRead;
    }
    // Covers a value outside the listed enumerators.
    return FileProblem::CannotRead;
}

namespace {

// The system's cause of a failed open or read; the other failures are the reader's own verdict.
int systemErrorOf(ReadResult result)
{
    // errno must still hold the cause, so this has to run right after the failed read, before any
    // other call can change errno.
    return result == ReadResult::OpenFailed || result == ReadResult::ReadFailed ? errno : 0;
}

} // namespace

std::optional<QByteArray> readBytes(const QString& path, qsizetype limit, FileFailure* failure)
{
    QByteArray bytes;
    const ReadResult result = readWholeFile(path, bytes, limit);
    if (result != ReadResult::Read) {
        failWith(failure, problemOf(result), path, systemErrorOf(result));
        return std::nullopt;
    }
    return bytes;
}

std::optional<Lines> readLines(const QString& path, qsizetype limit, FileFailure* failure)
{
    const std::optional<QByteArray> bytes = readBytes(path, limit, failure);
    if (!bytes)
        return std::nullopt;
    return splitLines(*bytes);
}

std::optional<QByteArray> readFirstLine(const QString& path, qsizetype limit, FileFailure* failure)
{
    // No more than the limit (and room for its line end) is ever read.
    QByteArray head;
    // The head is at most kFirstLineLimit + 2 bytes, so a CR LF right after a first line of the
    // full limit is still seen as its end.
    const ReadResult result = readFileStart(path, head, kFirstLineLimit + 2, limit);
    if (result != ReadResult::Read) {
        failWith(failure, problemOf(result), path, systemErrorOf(result));
        return std::nullopt;
    }
    LineCursor lines(head);
    QByteArrayView first;
    // A head with no line at all (an empty file, or a Ctrl-Z as its first byte) gives an empty
    // line.
    return lines.next(first) ? first.first(std::min(first.size(), kFirstLineLimit)).toByteArray() : QByteArray();
}

bool writeLines(const QString& path, const Lines& lines, const FileWriter& writer, FileFailure* failure)
{
    return writer.writeAtomically(path, joinLines(lines), failure);
}

QByteArrayView afterEndOfFile(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf(kEndOfFile);
    return end < 0 ? QByteArrayView() : bytes.sliced(end);
}

LineRewrite::LineRewrite(QByteArrayView stored)
    : m_stored(stored)
    , m_newEnd("\r\n")
{
    LineCursor lines(stored);
    QByteArrayView first;
    // A file whose only line has no LF leaves new lines with CR LF.
    if (lines.next(first) && !lines.end().isEmpty())
        m_newEnd = lines.end();
    m_out.reserve(stored.size() + 64);
}

void LineRewrite::endOpenLine()
{
    if (!m_open)
        return;
    m_out.append(m_out.endsWith('\r') ? QByteArrayView("\r\n") : m_newEnd);
    m_open = false;
}

void LineRewrite::keep(QByteArrayView line, QByteArrayView end)
{
    endOpenLine();
    m_out.append(line);
    m_out.append(end);
    // A line kept with an empty end stays open, and the next keep or add gives it the file's end
    // first; bytes() never ends it.
    m_open = end.isEmpty();
}

void LineRewrite::add(QByteArrayView line)
{
    endOpenLine();
    m_out.append(line);
    m_open = true;
    // An added line is ended at once, so it carries an end even when it is the last line.
    endOpenLine();
}

void LineRewrite::addMatching(const Lines& lines)
{
    // The ends of each distinct stored line are held in file order, and takeFirst hands each one
    // out once. A line stored twice but asked for three times gets its two stored ends, and the
    // third copy is added with the new end.
    QHash<QByteArrayView, QList<QByteArrayView>> ends;
    LineCursor cursor(m_stored);
    for (QByteArrayView line; cursor.next(line);)
        ends[line].append(cursor.end());
    for (const QByteArray& line : lines) {
        const auto found = ends.find(line);
        if (found == ends.end() || found->isEmpty()) {
            add(line);
            continue;
        }
        keep(line, found->takeFirst());
    }
}

QByteArray LineRewrite::bytes() const
{
    QByteArray bytes = m_out;
    // The tail from the Ctrl-Z on follows the last line directly, even when that line is still
    // open.
    return bytes.append(afterEndOfFile(m_stored));
}

QByteArray oneLine(QByteArray value)
{
    for (char& c : value) {
        // Each byte is replaced by a blank, so the value keeps its length.
        if (c == '\r' || c == '\n' || c == kEndOfFile)
            c = ' ';
    }
    return value;
}

int notAFileError(const QString& path)
{
    struct stat status;
    // A failed stat reports its own cause, such as ENOENT for a file that is gone.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno;
    // Anything that exists but is not a regular file reports EISDIR, not only a folder.
    return S_ISREG(status.st_mode) ? 0 : EISDIR;
}
