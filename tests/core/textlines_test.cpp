/*
 * Tests the byte-level line handling. splitLines ends lines at LF, dropping a CR just before it,
 * and ends the file at Ctrl-Z. joinLines writes CR LF after every line. The read functions report
 * size and open failures, and the first-line read is capped. A failing writer leaves the old file
 * in place. LineRewrite reorders lines while each one keeps the end it had in the stored bytes.
 * Inputs are built in memory or in a TempDir, and the case tables state the expected results.
 */
#include "textlines.h"

#include "support.h"

#include <QFileDevice>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Raw stored bytes paired with the lines splitLines must return for them.
struct Case {
    QByteArray bytes;
    Lines lines;
};

TEST(SplitLines, EndsLinesAtLfAndFilesAtCtrlZ)
{
    // Empty input gives no lines rather than one empty line, and a final line end adds no empty
    // line, so "abc" and "abc\r\n" both give {"abc"}.
    const Case cases[] = {
        {"", {}},
        {"abc", {"abc"}},
        {"abc\r\n", {"abc"}},
        {"abc\n", {"abc"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        // A CR not followed by LF stays in the line.
        {"a\rb\r\n", {"a\rb"}},
        {"a\r", {"a\r"}},
        {"a\r\r\n", {"a\r"}},
        // Ctrl-Z ends the file wherever it stands.
        {QByteArray("a\r\nb\x1A"
                    "c\r\nd\r\n"),
         {"a", "b"}},
        {QByteArray("\x1A"
                    "abc"),
         {}},
        {QByteArray("a\r\n\x1A"), {"a"}},
    };
    // The input bytes go into the failure message so a failing case shows which input broke.
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(JoinLines, WritesCrLfAfterEveryLineAndRoundTrips)
{
    EXPECT_EQ(joinLines({}), "");
    // The last line also gets CR LF, so three lines give three ends, and an empty list gives empty
    // bytes.
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    // Bytes above ASCII and an empty line must pass through split and join unchanged.
    const QByteArray stored = "x\r\n\r\ny\xB9\xEA\r\n";
    EXPECT_EQ(joinLines(splitLines(stored)), stored);
}

TEST(ReadLines, ReadsFilesAndReportsMissingOnes)
{
    TempDir dir;
    dir.write("a.txt", "one\r\ntwo");
    // The final "two" has no line end and still counts as a line.
    EXPECT_EQ(readLines(dir.file("a.txt"), filelimit::kPerson), Lines({"one", "two"}));
    EXPECT_EQ(readFirstLine(dir.file("a.txt"), filelimit::kPerson), QByteArray("one"));
    dir.write("empty.txt", "");
    // An empty file gives a first line that compares equal to an empty QByteArray.
    EXPECT_EQ(readFirstLine(dir.file("empty.txt"), filelimit::kPerson), QByteArray());

    // Each failed read names the file, what failed and the system's cause.
    const FileFailure missing{FileProblem::CannotOpen, dir.file("none.txt"), ENOENT};
    FileFailure failure;
    // The failure out-parameter is optional; when given, it receives the problem, the path and the
    // errno.
    EXPECT_FALSE(readLines(dir.file("none.txt"), filelimit::kPerson, &failure));
    EXPECT_EQ(failure, missing);
    // Reset between the calls so the second comparison proves readFirstLine fills it in itself.
    failure = {};
    EXPECT_FALSE(readFirstLine(dir.file("none.txt"), filelimit::kPerson, &failure));
    EXPECT_EQ(failure, missing);
    // A directory named like a text file is reported as NotAFile, built here without an errno.
    const QString folder = dir.mkdir("folder.txt");
    EXPECT_FALSE(readBytes(folder, filelimit::kPerson, &failure));
    EXPECT_EQ(failure, (FileFailure{FileProblem::NotAFile, folder}));
    // A limit of 5 bytes against the 8 bytes of "one\r\ntwo" gives TooLarge.
    EXPECT_FALSE(readBytes(dir.file("a.txt"), 5, &failure));
    EXPECT_EQ(failure, (FileFailure{FileProblem::TooLarge, dir.file("a.txt")}));
}

TEST(NotAFileError, NamesWhyAPathIsNoFileToRead)
{
    TempDir dir;
    dir.write("a.wps", "x");
    dir.mkdir("b.wps");
    // 0 means a readable file; otherwise the errno says why the path cannot be read: missing, a
    // directory, or a path that runs through a file as if it were a folder.
    EXPECT_EQ(notAFileError(dir.file("a.wps")), 0);
    EXPECT_EQ(notAFileError(dir.file("gone.wps")), ENOENT);
    EXPECT_EQ(notAFileError(dir.file("b.wps")), EISDIR);
    EXPECT_EQ(notAFileError(dir.file("a.wps/c.wps")), ENOTDIR);
}

// The first line is read in pieces: it ends wherever its LF or Ctrl-Z falls, also at the edge of a
// piece, and one longer than the limit is cut there, however long it is (one of 20 MB once held the
// program's start for seconds).
TEST(ReadFirstLine, TakesTheFirstLineWhereverItEndsAndCutsItAtTheLimit)
{
    struct Case {
        qsizetype length;   // of the first line
        QByteArray end;     // what follows it
        qsizetype expected; // bytes of it that are read
    };
    // The lengths near 4096 put the LF, CR LF or Ctrl-Z just before, at and just after that size.
    // The lengths near kFirstLineLimit check that the cut keeps exactly kFirstLineLimit bytes. The
    // 20 MB line has no end at all.
    const Case cases[] = {
        {0, "\r\nsecond\r\n", 0},
        {5000, "\r\nsecond\r\n", 5000},
        {4095, "\nsecond", 4095},
        {4096, "\nsecond", 4096},
        {4095, "\r\nsecond", 4095},
        {4097, "\x1Asecond\n", 4097},
        {kFirstLineLimit - 1, "\r\nsecond\r\n", kFirstLineLimit - 1},
        {kFirstLineLimit, "\r\nsecond\r\n", kFirstLineLimit},
        {kFirstLineLimit + 1, "\r\nsecond\r\n", kFirstLineLimit},
        {20 * 1024 * 1024, "", kFirstLineLimit},
    };
    TempDir dir;
    for (const Case& c : cases) {
        QByteArray line(c.length, 'x');
        // A letter every 997 bytes makes the content vary, so a piece dropped or joined in the
        // wrong place shows up as a mismatch with line.left(expected).
        for (qsizetype i = 0; i < line.size(); i += 997)
            line[i] = char('a' + i % 26);
        dir.write("long.txt", line + c.end);
        // The file limit of 32 MB (32 << 20) is above the 20 MB line, so only kFirstLineLimit
        // bounds what is returned.
        EXPECT_EQ(readFirstLine(dir.file("long.txt"), qsizetype(32) << 20), line.left(c.expected))
            << c.length << " " << c.end.toStdString();
    }
}

TEST(WriteLines, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    dir.write("p.wps", "old\r\n");
    FileFailure failure;
    // The writer fails, so writeLines must return false, leave the stored bytes as they were and
    // report CannotWrite with the path.
    EXPECT_FALSE(writeLines(dir.file("p.wps"), {"new content", "more"}, FailingFileWriter(4), &failure));
    EXPECT_EQ(dir.read("p.wps"), "old\r\n");
    EXPECT_EQ(failure.problem, FileProblem::CannotWrite);
    EXPECT_EQ(failure.path, dir.file("p.wps"));
    // With the standard writer the file is replaced, and the single line gets CR LF.
    EXPECT_TRUE(writeLines(dir.file("p.wps"), {"new"}, FileWriter::standard(), &failure));
    EXPECT_EQ(dir.read("p.wps"), "new\r\n");
}

TEST(LineRewrite, GivesEachLineTheFileHoldsItsOwnEndAndNewLinesTheFilesEnd)
{
    struct Rewrite {
        const char* what;
        QByteArray stored;
        Lines lines;
        QByteArray expected;
    };
    // For example, stored "b\r\na\n" rewritten to {"a", "b", "c"}: a keeps its LF, b keeps its CR
    // LF, and the new c takes the first stored line's CR LF, giving "a\nb\r\nc\r\n". In the
    // lone-CR case, a line ending in CR gets CR LF rather than the file's bare LF, because CR
    // followed by LF would read back as a line end.
    const Rewrite cases[] = {
        {"lines moved keep their ends, a new one gets the first line's", "b\r\na\n", {"a", "b", "c"}, "a\nb\r\nc\r\n"},
        {"a line held twice gives its ends in file order", "x\ny\r\nx\r\n", {"x", "x", "x"}, "x\nx\r\nx\n"},
        {"a last line without an end stays so while it is last", "a\nb", {"a", "b"}, "a\nb"},
        {"and gets the file's end when a line follows it", "a\nb", {"b", "a"}, "b\na\n"},
        {"a lone CR ending a line is never followed by a bare LF", "a\nb\r", {"b\r", "a", "c\r"}, "b\r\r\na\nc\r\r\n"},
        {"a first line without an end means CR LF", "a", {"a", "c"}, "a\r\nc\r\n"},
        {"so does an empty file", "", {"c"}, "c\r\n"},
        {"what follows a Ctrl-Z stays after the lines",
         QByteArray("a\nb\x1a"
                    "rest\n"),
         {"b", "a"},
         QByteArray("b\na\n\x1a"
                    "rest\n")},
        {"a Ctrl-Z ending the first line leaves it no end",
         QByteArray("a\x1a\n"),
         {"a", "c"},
         QByteArray("a\r\nc\r\n\x1a\n")},
        {"lines dropped take their ends with them", "a\nb\r\nc\n", {"c"}, "c\n"},
    };
    for (const Rewrite& c : cases) {
        // All target lines go to a single addMatching call before bytes() builds the output.
        LineRewrite rewrite(c.stored);
        rewrite.addMatching(c.lines);
        EXPECT_EQ(rewrite.bytes(), c.expected) << c.what;
    }
}

} // namespace
