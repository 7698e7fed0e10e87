#include "textreader.h"

#include "filelisting.h"
#include "filereading.h"

std::optional<Lines> TextReader::readLines(const QString& path, qsizetype limit, int* code) const
{
    return ::readLines(path, limit, code);
}

std::optional<QByteArray> TextReader::readFirstLine(const QString& path, qsizetype limit, int* code) const
{
    return ::readFirstLine(path, limit, code);
}

namespace {

bool succeeded(ReadResult result, int* code)
{
    if (result != ReadResult::Read && code)
        *code = readErrorCode(result);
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
