/*
 * Tests locating language files by the name on their first line, reading that name under a length
 * cap, and reading the numbered texts of a file. findLanguageFiles lists every usable file, and
 * findLanguageFile picks one path by exact name. readLanguageTexts returns no value for a missing
 * file.
 */
#include "languagefile.h"

#include "support.h"
#include "textlines.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageFiles, AreFoundByTheirFirstLine)
{
    TempDir dir;
    // The notes file starts with another key, the empty file has no first line, and en.txt lacks
    // the .lng extension, so none of the three is listed.
    dir.write("lng/en.lng", crlf({"<$@$>jezyk</$@$>English", "<$@$>25</$@$>Close"}));
    dir.write("lng/de.lng", crlf({"<$@$>jezyk</$@$>Deutsch"}));
    dir.write("lng/zz.lng", crlf({"<$@$>jezyk</$@$>English", "<$@$>25</$@$>Shut"}));
    dir.write("lng/notes.lng", crlf({"<$@$>uwagi</$@$>English"}));
    dir.write("lng/empty.lng", "");
    dir.write("lng/en.txt", crlf({"<$@$>jezyk</$@$>Text"}));
    // The folder is passed with a trailing slash, the form both functions take here.
    const QString lng = dir.file("lng/");

    QList<QByteArray> names;
    for (const LanguageFileInfo& f : findLanguageFiles(lng))
        names.append(f.name);
    EXPECT_EQ(names, QList<QByteArray>({"Deutsch", "English", "English"}));

    // The last file listed wins; names are compared exactly.
    EXPECT_EQ(findLanguageFile(lng, "English"), dir.file("lng/zz.lng"));
    EXPECT_EQ(findLanguageFile(lng, "english"), QString());
    // A missing folder yields an empty path, just as an unknown name does.
    EXPECT_EQ(findLanguageFile(dir.file("none/"), "English"), QString());
}

// A foreign file whose first line is 20 MB once held the start, which lists the languages, for
// 20 s: only the first kFirstLineLimit bytes of a long line are read, and a file larger than any
// language file is no language file at all.
TEST(LanguageFiles, AHugeFirstLineIsReadOnlyUpToTheLimit)
{
    const QByteArray marker = "<$@$>jezyk</$@$>";
    // The first length makes the whole file (the 16-byte marker, the x's and CRLF) exactly
    // filelimit::kLanguage bytes, so it is still read; the 20 MB file exceeds the limit and is not
    // listed.
    for (const qsizetype length : {filelimit::kLanguage - marker.size() - 2, qsizetype(20 * 1024 * 1024)}) {
        TempDir dir;
        dir.write("lng/huge.lng", marker + QByteArray(length, 'x') + "\r\n");
        const QList<LanguageFileInfo> found = findLanguageFiles(dir.file("lng/"));
        if (length > filelimit::kLanguage) {
            EXPECT_TRUE(found.isEmpty());
            continue;
        }
        ASSERT_EQ(found.size(), 1);
        // The name is cut to kFirstLineLimit minus the marker's length, so the limit counts the
        // marker as part of the line.
        EXPECT_EQ(found[0].name, QByteArray(kFirstLineLimit - marker.size(), 'x'));
    }
}

TEST(LanguageTexts, KeepTheLinesWhoseKeyIsAWholeInteger)
{
    TempDir dir;
    // "07" reads as 7; word keys, empty keys, blank lines and "-3" are dropped. A value containing
    // "25" stays whole, and 200 is kept because filtering ids is left to the caller.
    const QString path = dir.write("pl.lng", crlf({
                                                 "<$@$>jezyk</$@$>Test",
                                                 "<$@$>07</$@$>siedem",
                                                 "<$@$>25</$@$>A",
                                                 "<$@$>slowo</$@$>x",
                                                 "<$@$></$@$>empty key",
                                                 "",
                                                 "<$@$>25</$@$>B with 25 inside",
                                                 "<$@$>200</$@$>unknown id kept for the caller",
                                                 "<$@$>-3</$@$>negative",
                                             }));
    const auto texts = readLanguageTexts(path);
    ASSERT_TRUE(texts);
    QList<std::pair<int, QByteArray>> got;
    for (const LanguageText& t : *texts)
        got.append({t.id, t.text});
    EXPECT_EQ(got, (QList<std::pair<int, QByteArray>>{
                       {7, "siedem"}, {25, "A"}, {25, "B with 25 inside"}, {200, "unknown id kept for the caller"}}));
    // A missing file gives an empty optional, not an empty list, so callers can tell it from a
    // file without texts.
    EXPECT_FALSE(readLanguageTexts(dir.file("none.lng")));
}

} // namespace
