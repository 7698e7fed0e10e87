#include "picturefile.h"

#include "filefailure.h"
#include "support.h"

#include <QFile>
#include <QImage>

#include <sys/stat.h>

#include <gtest/gtest.h>

// A picture file is taken by its content; one that cannot be read tells why, one that holds no
// picture does not, so the user gets the file error for the one and the picture message for the other.
TEST(PictureFile, TellsAFileThatCannotBeReadFromOneThatHoldsNoPicture)
{
    TempDir dir;
    dir.letEveryoneIn();
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString renamed = dir.file("jpeg.bmp");
    ASSERT_TRUE(red.save(renamed, "JPEG"));
    const QString closed = dir.file("closed.bmp");
    ASSERT_TRUE(red.save(closed, "BMP"));
    ASSERT_EQ(chmod(QFile::encodeName(closed).constData(), 0), 0);
    const QString noPicture = dir.write("no.bmp", "BM this is no picture");
    const auto found = runUnprivileged([&] {
        Findings findings;
        const std::optional<QImage> read = readPictureFile(renamed);
        findings.check(read && !read->isNull() && qRed(read->pixel(4, 4)) > 200 && qGreen(read->pixel(4, 4)) < 60,
                       "a JPEG named as a bitmap");
        const std::optional<QImage> none = readPictureFile(noPicture);
        findings.check(none && none->isNull(), "a file that holds no picture");
        for (const QString& path : {closed, dir.file("missing.bmp")}) {
            FileFailure failure;
            findings.check(!readPictureFile(path, &failure) && failure.problem == FileProblem::CannotOpen &&
                               failure.path == path,
                           "a file it cannot open: " + path.toStdString());
        }
        return findings.text();
    });
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
}
