#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole file with one open, as many reads as its size needs and one close: the reads go
// into `buffer`, whose memory is kept from file to file, so reading many small files allocates
// nothing per file. `buffer` holds the file's bytes afterwards, or nothing on failure.
//
// Only a regular file of at most `limit` bytes is read. The open never waits (a pipe opens at once),
// and whatever else stands at the name, also behind a link (a pipe, a device such as /dev/zero, a
// folder), is NotAFile, so that a settings file or a list put there by mistake or on purpose can
// neither hold a program up nor fill its memory; a file larger than `limit`, or one that grows past
// it while read, is TooLarge.
enum class ReadResult {
    Read,
    OpenFailed, // no such file (any more), or not allowed; errno tells why
    ReadFailed, // opened, but a read failed part-way; errno tells why
    NotAFile,   // a folder, a pipe, a device: nothing a program of the system stores
    TooLarge,   // more than the limit given
};

ReadResult readWholeFile(const QString& path, QByteArray& buffer, qsizetype limit);
// The file `name` (as stored) of a folder held open, see FolderListing, which lists regular files
// only: their type is known, so no status call is made for a file that reads as one. A read that
// returns less than the room it was given is taken as the end of the file, as it is for a regular
// file, so a file that fits takes one read. A file swapped for something else since the listing is
// still never waited for and never read past `limit`: a read that finds nothing or fails is checked
// (NotAFile for a pipe or a device), and a device that never ends is TooLarge. A pipe that has bytes
// waiting may give them; a caller that acts on them reads again first.
ReadResult readWholeFileIn(int folder, const char* name, QByteArray& buffer, qsizetype limit);
// At most the first `count` bytes of a regular file of at most `limit` bytes.
ReadResult readFileStart(const QString& path, QByteArray& buffer, qsizetype count, qsizetype limit);
