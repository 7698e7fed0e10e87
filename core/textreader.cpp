/*
 * Adapts the free file-reading functions to TextReader's virtual interface. readLines and
 * readFirstLine hand a local FileFailure down and, through withCode, copy its number to the caller
 * only when the read gave nothing. readInto and readIn turn a ReadResult into true or false the
 * same way, always with the person-file limit.
 */
#include "textreader.h"

#include "filelisting.h"
#include "filereading.h"

namespace {

// The QFileDevice::FileError number of a failure, when asked for.
template <typename T> std::optional<T> withCode(std::optional<T> read, const FileFailure& failure, int* code)
{
    if (!read && code)
        *code = failure.code();
    return read;
}

} // namespace

std::optional<Lines> TextReader::readLines(const QString& path, qsizetype limit, int* code) const
{
    FileFailure failure;
    return withCode(::readLines(path, limit, &failure), failure, code);
}

std::optional<QByteArray> TextReader::readFirstLine(const QString& path, qsizetype limit, int* code) const
{
    FileFailure failure;
    return withCode(::readFirstLine(path, limit, &failure), failure, code);
}

namespace {

bool succeeded(ReadResult result, int* code)
{
    // Only the result's problem goes into the code; a successful read leaves `code` untouched.
    if (result != ReadResult::Read && code)
        *code = FileFailure{problemOf(result), QString()}.code();
    return result == ReadResult::Read;
}

} // namespace

bool TextReader::readInto(const QString& path, QByteArray& buffer, int* code) const
{
    return succeeded(readWholeFile(path, buffer, filelimit::kPerson), code);
}

bool TextReader::readIn(const FolderListing& folder, const QByteArray& name, const QString&, QByteArray& buffer,
                        int* code) const
{
    return succeeded(readWholeFileIn(folder.handle(), name.constData(), buffer, filelimit::kPerson), code);
}

const TextReader& TextReader::standard()
{
    static const TextReader reader;
    return reader;
}
