// The real deleter on the real file system. The data-folder boundary relies on it: deleting a link
// removes the link and never what it leads to, and a deletion that failed is reported so.
#include "fileremover.h"

#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool linkOrFileIsThere(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool makeLink(const QString& target, const QString& at)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
}

TEST(FileRemover, DeletesAFileOrALinkItselfAndNeverWhatALinkLeadsTo)
{
    TempDir dir;
    const QByteArray person = "<$@$>nazwisko</$@$>Jan Kowalski\r\n";
    dir.write("elsewhere/1-2-3.wps", person);
    dir.write("elsewhere/folder/4-5-6.wps", person);
    const struct {
        const char* name;
        const char* leadsTo; // nullptr: a plain file
    } cases[] = {
        {"plain.wps", nullptr},
        {"to-a-file.wps", "../elsewhere/1-2-3.wps"},
        {"to-a-folder.wps", "../elsewhere/folder"},
        {"to-nothing.wps", "../elsewhere/missing.wps"},
        {"absolute.wps", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(QStringLiteral("baza/") + c.name);
        if (!c.leadsTo)
            dir.write(QStringLiteral("baza/") + c.name, person);
        else {
            dir.mkdir("baza");
            ASSERT_TRUE(makeLink(*c.leadsTo ? QString::fromLatin1(c.leadsTo) : dir.file("elsewhere/1-2-3.wps"), path));
        }
        EXPECT_TRUE(FileRemover::standard().remove(path));
        EXPECT_FALSE(linkOrFileIsThere(path));
        EXPECT_EQ(dir.read("elsewhere/1-2-3.wps"), person);
        EXPECT_EQ(dir.read("elsewhere/folder/4-5-6.wps"), person);
    }
    EXPECT_TRUE(QDir(dir.file("baza")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// Nothing is reported deleted that is still there: a missing file, a folder, and, for a user who may
// not change the folder, a file or a link in it.
TEST(FileRemover, ReportsADeletionThatFailedAndLeavesTheFile)
{
    TempDir dir;
    EXPECT_FALSE(FileRemover::standard().remove(dir.file("missing.wps")));
    dir.write("folder.wps/inside.wps", "x");
    EXPECT_FALSE(FileRemover::standard().remove(dir.file("folder.wps")));
    dir.mkdir("empty.wps");
    EXPECT_FALSE(FileRemover::standard().remove(dir.file("empty.wps")));
    EXPECT_EQ(dir.read("folder.wps/inside.wps"), "x");
    EXPECT_TRUE(QFileInfo(dir.file("empty.wps")).isDir());

    dir.letEveryoneIn();
    const QString file = dir.write("locked/1-2-3.wps", "kept");
    const QString link = dir.file("locked/link.wps");
    ASSERT_TRUE(makeLink(file, link));
    const auto found = runUnprivileged([&] {
        Findings findings;
        findings.check(!FileRemover::standard().remove(file), "a file of a folder it may not change was deleted");
        findings.check(!FileRemover::standard().remove(link), "a link of a folder it may not change was deleted");
        return findings.text();
    });
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
    EXPECT_EQ(dir.read("locked/1-2-3.wps"), "kept");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
