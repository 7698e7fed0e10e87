#include "readahead.h"

#include "filelisting.h"
#include "support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A folder of `count` person files, each holding its own number (every seventh one empty), named in
// an order other than the order of their numbers; returns the names in that order.
std::vector<QByteArray> writeFiles(const TempDir& dir, int count)
{
    std::vector<QByteArray> names;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = QByteArray::number((i * 7919) % 100003) + "-" + QByteArray::number(i) + ".wps";
        dir.write(QString::fromLatin1(name), i % 7 == 3 ? QByteArray() : "<$@$>nazwisko</$@$>" + QByteArray::number(i));
        names.push_back(name);
    }
    return names;
}

// Reads like the real reader and counts the reads, from any thread.
class CountingReader : public TextReader {
public:
    bool readIn(const FolderListing& folder, const QByteArray& name, const QString& path, QByteArray& buffer,
                int* code = nullptr) const override
    {
        ++reads;
        return TextReader::readIn(folder, name, path, buffer, code);
    }
    mutable std::atomic<int> reads{0};
};

// Every file comes once, in the order given, with its path and its bytes, whether the folder fills
// no batch, one, or more than the threads read ahead; a file that cannot be read comes as unread
// with no bytes, also right after one that had some.
TEST(FilesReadAhead, HandsOutEveryFileInTheOrderGivenWithItsOwnBytes)
{
    for (const int count : {0, 1, 127, 128, 129, 2000}) {
        SCOPED_TRACE(count);
        TempDir dir;
        const std::vector<QByteArray> names = writeFiles(dir, count);
        QStringList failing;
        for (int i = 5; i < count; i += 300)
            failing << dir.file(QString::fromLatin1(names[size_t(i)]));
        const FailingTextReader reader(failing);
        const FolderListing listing(dir.path());
        FilesReadAhead files(listing, dir.path(), names, reader);
        for (int i = 0; i < count; ++i) {
            const FilesReadAhead::File file = files.next();
            const QString path = dir.file(QString::fromLatin1(names[size_t(i)]));
            ASSERT_EQ(file.path, path) << i;
            const bool fails = failing.contains(path);
            EXPECT_EQ(file.read, !fails) << i;
            EXPECT_EQ(file.bytes.toByteArray(), fails ? QByteArray() : dir.read(QString::fromLatin1(names[size_t(i)])))
                << i;
        }
    }
}

// The threads read only a few batches ahead of the files handed out, so a folder of many thousands
// of files is never held in memory whole; and a listing given up part-way stops its threads.
TEST(FilesReadAhead, ReadsOnlyAFewBatchesAheadAndStopsWhenGivenUp)
{
    TempDir dir;
    const std::vector<QByteArray> names = writeFiles(dir, 6000);
    const FolderListing listing(dir.path());
    const CountingReader reader;
    {
        FilesReadAhead files(listing, dir.path(), names, reader);
        EXPECT_EQ(files.next().path, dir.file(QString::fromLatin1(names[0])));
        // Until the reading ahead comes to rest.
        for (int before = -1; before != reader.reads;) {
            before = reader.reads;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_LT(reader.reads, 2000);
    }
    const int read = reader.reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(reader.reads, read);
}

} // namespace
