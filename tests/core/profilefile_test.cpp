/*
 * Exercises ProfileFile, which reads and writes sectioned key=value settings files. Reads fall
 * back to the given default when the file, section or key is missing, and section and key names
 * match regardless of case. Writes go through a FileWriter, so keys that are not touched keep
 * their bytes. An injected FailingFileWriter shows that a failed write reports a FileFailure and
 * leaves the file as it was. Each fixture test gets a fresh TempDir, fills opcje.ini through
 * dir.write after the ProfileFile is built, calls it, and compares the bytes read back.
 */
#include "profilefile.h"

#include "support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    // Declared first because path and ini are built from it, and members are initialised in
    // declaration order.
    TempDir dir;
    QString path = dir.file("opcje.ini");
    // Bound to the path before any file exists; the tests create or fill the file afterwards, so
    // the file's content is taken at each call and not at construction.
    ProfileFile ini{path};
};

TEST_F(ProfileFileTest, MissingFileReadsDefaults)
{
    // No file was written, so each read returns its default.
    EXPECT_EQ(ini.readString("opcje", "baza_1", "jest"), "jest");
    EXPECT_EQ(ini.readInteger("opcje", "dni_do_urodzin", 7), 7);
}

TEST_F(ProfileFileTest, ReadsValuesByCaseInsensitiveNamesTrimmedAndCapped)
{
    // Holds junk before the first section, a comment, padding around key and value, an empty value
    // and an over-long value, followed by a second section with the same key that must not be
    // found.
    dir.write("opcje.ini", "junk before sections\r\n"
                           "[Opcje]\r\n"
                           "; a comment\r\n"
                           "  Baza_2  =  /home/ala/dane  \r\n"
                           "pusty=\r\n"
                           "dlugi=" +
                               QByteArray(3000, 'x') +
                               "\r\n"
                               "[inne]\r\n"
                               "baza_2=nie ta\r\n");
    // The section is asked for in capitals and the key is given in a different case from the
    // stored Baza_2; both sides of the = are trimmed.
    EXPECT_EQ(ini.readString("OPCJE", "baza_2", "brak"), "/home/ala/dane");
    EXPECT_EQ(ini.readString("opcje", "pusty", "brak"), "");
    // The 3000-byte value comes back cut to 2047 characters.
    EXPECT_EQ(ini.readString("opcje", "dlugi", "").size(), 2047);
    EXPECT_EQ(ini.readString("opcje", "brakujacy", "def"), "def");
    EXPECT_EQ(ini.readString("nieznana", "baza_2", "def"), "def");
}

TEST_F(ProfileFileTest, ReadsIntegersOrTheDefault)
{
    // $A reads as hex 10 and 0x0B as 11. A word, an empty value, a number followed by text and a
    // missing key all give the default 7, while a leading minus is accepted.
    dir.write("opcje.ini", "[opcje]\r\na=12\r\nb=$A\r\nc=0x0B\r\nd=siedem\r\ne=\r\nf=-2\r\ng=3 dni\r\n");
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"a", 12}, {"b", 10}, {"c", 11}, {"d", 7}, {"e", 7}, {"f", -2}, {"g", 7}, {"missing", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(ini.readInteger("opcje", c.key, 7), c.expected) << c.key;
}

TEST_F(ProfileFileTest, WritesInPlaceAppendsToSectionOrCreatesItAtTheEnd)
{
    // The leading comment, the blank line that ends [opcje] and the stored spelling of the key
    // must all survive the writes.
    dir.write("opcje.ini", "; notes kept as they are\r\n"
                           "[opcje]\r\n"
                           "Baza_1=jest\r\n"
                           "\r\n"
                           "[jezyk]\r\n"
                           "nazwa=Polski\r\n");
    FileFailure error;
    ASSERT_TRUE(ini.writeString("opcje", "baza_1", "brak", &error));
    ASSERT_TRUE(ini.writeString("OPCJE", "baza_2", "brak", &error));
    ASSERT_TRUE(ini.writeInteger("kolory", "tlo_tlo", 123, &error));
    // The existing key keeps its spelling and only its value changes. The new key lands after the
    // section's last key, before the blank line. The unknown section is added at the end of the
    // file.
    EXPECT_EQ(dir.read("opcje.ini"), "; notes kept as they are\r\n"
                                     "[opcje]\r\n"
                                     "Baza_1=brak\r\n"
                                     "baza_2=brak\r\n"
                                     "\r\n"
                                     "[jezyk]\r\n"
                                     "nazwa=Polski\r\n"
                                     "[kolory]\r\n"
                                     "tlo_tlo=123\r\n");
}

TEST_F(ProfileFileTest, FirstWriteCreatesTheFile)
{
    FileFailure error;
    ASSERT_TRUE(ini.writeString("jezyk", "nazwa", "Polski", &error));
    // With no file present, the write makes one that holds just the new section, with CR LF line
    // ends.
    EXPECT_EQ(dir.read("opcje.ini"), "[jezyk]\r\nnazwa=Polski\r\n");
}

TEST_F(ProfileFileTest, WritingTheSameValueLeavesTheBytesAlone)
{
    // Uses LF line ends and spaces around the =. The value already matches, so nothing is
    // rewritten in another form.
    const QByteArray stored = "[jezyk]\nnazwa = Polski\n";
    dir.write("opcje.ini", stored);
    FileFailure error;
    ASSERT_TRUE(ini.writeString("jezyk", "nazwa", "Polski", &error));
    EXPECT_EQ(dir.read("opcje.ini"), stored);
}

TEST_F(ProfileFileTest, ValueCannotBreakTheFile)
{
    FileFailure error;
    // The CR LF turns into two spaces and the 0x1A byte into one, so the value stays on its line.
    // The [opcje] inside it never opens a section, as the second read shows.
    ASSERT_TRUE(ini.writeString("adres_nadawcy", "linia1",
                                "a\r\n[opcje]\x1A"
                                "b",
                                &error));
    EXPECT_EQ(ini.readString("adres_nadawcy", "linia1", "???"), "a  [opcje] b");
    EXPECT_EQ(ini.readString("opcje", "linia1", "none"), "none");
}

TEST_F(ProfileFileTest, EraseSectionRemovesHeaderAndKeysOnly)
{
    dir.write("opcje.ini", "[adres_nadawcy]\r\nlinia1=a\r\nlinia2=b\r\n[opcje]\r\nbaza_1=jest\r\n");
    FileFailure error;
    // The section name is matched regardless of case, and only its header and keys go. Erasing a
    // section that is not there succeeds and changes nothing.
    ASSERT_TRUE(ini.eraseSection("Adres_Nadawcy", &error));
    EXPECT_EQ(dir.read("opcje.ini"), "[opcje]\r\nbaza_1=jest\r\n");
    ASSERT_TRUE(ini.eraseSection("none", &error));
    EXPECT_EQ(dir.read("opcje.ini"), "[opcje]\r\nbaza_1=jest\r\n");
}

TEST_F(ProfileFileTest, FailedWriteReportsAndKeepsTheFile)
{
    const QByteArray stored = "[opcje]\r\nbaza_1=jest\r\n";
    dir.write("opcje.ini", stored);
    // The writer fails the write, so writeString must report CannotWrite with the file's path and
    // leave the stored bytes unchanged.
    FailingFileWriter full(5);
    ProfileFile failing(path, full);
    FileFailure error;
    EXPECT_FALSE(failing.writeString("opcje", "baza_1", "brak", &error));
    EXPECT_EQ(error.problem, FileProblem::CannotWrite);
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(dir.read("opcje.ini"), stored);
}

TEST_F(ProfileFileTest, UnreadableFileIsNeverReplaced)
{
    // A folder where the file should be: it cannot be read, so nothing may be written over it.
    dir.mkdir("opcje.ini");
    FileFailure error;
    EXPECT_FALSE(ini.writeString("opcje", "baza_1", "brak", &error));
    // A folder where the file should be is reported as NotAFile with the file's path, and the
    // write is refused.
    EXPECT_EQ(error, (FileFailure{FileProblem::NotAFile, dir.file("opcje.ini")}));
}

TEST(ProfileFile, AFileThatCannotBeReadIsNeverReplacedByTheNewKeyAlone)
{
    // A file that only its owner may read, written to by another user in a folder open to all: the
    // new file could be renamed over it, but the old one was never read.
    TempDir dir;
    const QByteArray stored = "[opcje]\r\nbaza_1=/home/ala/dane/\r\n";
    const QString path = dir.write("opcje.ini", stored);
    // Any user may create and rename entries in the folder, and the file has no permission bits at
    // all. Another user therefore cannot read it, yet could replace it by a rename.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    // runAsAnotherUser gives an empty result when no other user can be taken on. Otherwise it
    // returns the lambda's answer: true when the write was refused with CannotOpen and EACCES.
    const auto refused = runAsAnotherUser([&] {
        ProfileFile other(path);
        FileFailure error;
        return !other.writeString("opcje", "dni_do_urodzin", "5", &error) &&
               error == FileFailure{FileProblem::CannotOpen, path, EACCES};
    });
    if (!refused)
        GTEST_SKIP() << "the tests do not run as root, so no other user can be taken on";
    EXPECT_TRUE(*refused);
    // The owner's file keeps its bytes.
    EXPECT_EQ(dir.read("opcje.ini"), stored);
}

} // namespace

namespace {

TEST_F(ProfileFileTest, SeveralKeysGoInOneWriteOrNotAtAll)
{
    dir.write("opcje.ini", "[opcje]\r\nbaza_1=jest\r\n");
    // FailingFileWriter(0) fails, and neither key reaches the file; with the standard writer both
    // keys land in one rewrite, the new one after the existing one.
    FailingFileWriter full(0);
    ProfileFile failing(path, full);
    FileFailure error;
    EXPECT_FALSE(failing.writeStrings("opcje", {{"baza_1", "brak"}, {"baza_2", "/dane/"}}, &error));
    EXPECT_EQ(error.problem, FileProblem::CannotWrite);
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(dir.read("opcje.ini"), "[opcje]\r\nbaza_1=jest\r\n");

    EXPECT_TRUE(ini.writeStrings("opcje", {{"baza_1", "brak"}, {"baza_2", "/dane/"}}, &error));
    EXPECT_EQ(dir.read("opcje.ini"), "[opcje]\r\nbaza_1=brak\r\nbaza_2=/dane/\r\n");
}

TEST_F(ProfileFileTest, ReplacingASectionDropsItsOldKeysAndKeepsItsPlace)
{
    dir.write("opcje.ini", "[adres_nadawcy]\r\nlinia1=a\r\nlinia2=b\r\nlinia3=c\r\n[jezyk]\r\nnazwa=Polski\r\n");
    FileFailure error;
    // linia3 is dropped, the section stays ahead of [jezyk], and the CR LF in a value becomes two
    // spaces.
    EXPECT_TRUE(ini.replaceSection("adres_nadawcy", {{"linia1", "x"}, {"linia2", "y\r\nz"}}, &error));
    EXPECT_EQ(dir.read("opcje.ini"), "[adres_nadawcy]\r\nlinia1=x\r\nlinia2=y  z\r\n[jezyk]\r\nnazwa=Polski\r\n");

    FailingFileWriter full(0);
    ProfileFile failing(path, full);
    // The failed replace keeps the earlier section, as the read through the working ProfileFile
    // shows.
    EXPECT_FALSE(failing.replaceSection("adres_nadawcy", {{"linia1", "nowa"}}, &error));
    EXPECT_EQ(ini.readString("adres_nadawcy", "linia2", "???"), "y  z");
}

// Settings files have no end-of-file byte: a Ctrl-Z pasted into a value hides nothing after it,
// and a lone CR is part of its line; both survive the rewrite of another key byte for byte.
TEST_F(ProfileFileTest, CtrlZAndALoneCrAreValueBytesThatAWriteKeeps)
{
    // The 0x1A byte in one value and the lone CR in another are read back as part of their values.
    // Adding a new section later leaves every stored byte as it was and appends after them.
    const QByteArray stored = "[adres_nadawcy]\r\n"
                              "linia1=Firma\x1A"
                              "Kowalski\r\n"
                              "linia2=ul. Polna\r5\r\n"
                              "[jezyk]\r\n"
                              "nazwa=English\r\n";
    dir.write("opcje.ini", stored);
    EXPECT_EQ(ini.readString("adres_nadawcy", "linia1", "???"), "Firma\x1A"
                                                                "Kowalski");
    EXPECT_EQ(ini.readString("adres_nadawcy", "linia2", "???"), "ul. Polna\r5");
    EXPECT_EQ(ini.readString("jezyk", "nazwa", "Polski"), "English");

    FileFailure error;
    ASSERT_TRUE(ini.writeString("opcje", "baza_1", "jest", &error));
    EXPECT_EQ(dir.read("opcje.ini"), stored + "[opcje]\r\nbaza_1=jest\r\n");
}

// One pair of quotes around a value is not part of it; a value that would lose its own quotes that
// way is written inside one more pair, so it reads back as it was written.
TEST_F(ProfileFileTest, OnePairOfQuotesAroundAValueIsDroppedAndWritingKeepsQuotedValues)
{
    struct Case {
        const char* stored;
        const char* read;
    };
    // One matching pair of quotes, single or double, is stripped after trimming, and only one
    // pair: a value in two pairs keeps the inner one. Mismatched quotes, a lone quote and quotes
    // that do not enclose the whole value all stay.
    const Case cases[] = {
        {"\"Polski\"", "Polski"}, {"'Polski'", "Polski"}, {"  \"a b\"  ", "a b"},     {"\"\"", ""},
        {"\"\"x\"\"", "\"x\""},   {"\"a\"b\"", "a\"b"},   {"\"Polski'", "\"Polski'"}, {"\"", "\""},
        {"\"x\" y", "\"x\" y"},   {"x \"y\"", "x \"y\""},
    };
    for (const Case& c : cases) {
        dir.write("opcje.ini", QByteArray("[jezyk]\r\nnazwa=") + c.stored + "\r\n");
        EXPECT_EQ(ini.readString("jezyk", "nazwa", "none"), c.read) << c.stored;
    }
    dir.write("opcje.ini", "[opcje]\r\ndni_do_urodzin=\"5\"\r\n");
    // The quotes are dropped before the number is read.
    EXPECT_EQ(ini.readInteger("opcje", "dni_do_urodzin", 7), 5);

    FileFailure error;
    // Each value, including those that start and end with a quote, reads back exactly as written.
    // Writing must therefore add an extra pair wherever the read would strip one.
    for (const char* value : {"\"Firma\"", "'x'", "\"", "\"\"", "a\"b\"", "\"a'", "zwykla"}) {
        ASSERT_TRUE(ini.writeString("adres_nadawcy", "linia1", value, &error));
        EXPECT_EQ(ini.readString("adres_nadawcy", "linia1", "???"), value) << value;
    }
}

} // namespace
