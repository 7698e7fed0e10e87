/*
 * Tests reading and storing the sender address in a settings file in a temporary folder. Each test
 * writes the file and then reads it through the fixture's ProfileFile.
 */
#include "senderaddress.h"

#include "support.h"

#include <gtest/gtest.h>

namespace {

class SenderAddressTest : public ::testing::Test {
protected:
    TempDir dir;
    // The ini member is built from dir, so dir must stay declared before it: members are
    // initialised in declaration order.
    ProfileFile ini{dir.file("opcje.ini")};
};

TEST_F(SenderAddressTest, ReadsNumberedLinesToTheFirstGapOrMissingMark)
{
    const struct {
        const char* what;
        QByteArray file;
        QList<QByteArray> lines;
    } cases[] = {
        {"no section", "", {}},
        {"three lines", "[adres_nadawcy]\r\nlinia1=Jan\r\nlinia2=\r\nlinia3=Wola\r\n", {"Jan", "", "Wola"}},
        {"a gap", "[adres_nadawcy]\r\nlinia1=Jan\r\nlinia3=Wola\r\n", {"Jan"}},
        {"a line of ???", "[adres_nadawcy]\r\nlinia1=Jan\r\nlinia2=???\r\nlinia3=Wola\r\n", {"Jan"}},
    };
    // The one ini object serves every case, so each read is expected to see the file as just
    // rewritten.
    for (const auto& c : cases) {
        dir.write("opcje.ini", c.file);
        EXPECT_EQ(readSenderAddress(ini), c.lines) << c.what;
    }
}

TEST_F(SenderAddressTest, StoringReplacesTheWholeAddressAndAnEmptyOneKeepsIt)
{
    dir.write("opcje.ini", "[adres_nadawcy]\r\nlinia1=a\r\nlinia2=b\r\nlinia3=c\r\nlinia4=d\r\n");
    FileFailure error;
    ASSERT_TRUE(storeSenderAddress(ini, {"Jan Kos", "", cp("Wólka 1")}, &error));
    EXPECT_EQ(readSenderAddress(ini), (QList<QByteArray>{"Jan Kos", "", cp("Wólka 1")}));
    EXPECT_EQ(ini.readString("adres_nadawcy", "linia4", "???"), "???");

    ASSERT_TRUE(storeSenderAddress(ini, {}, &error));
    EXPECT_EQ(readSenderAddress(ini).size(), 3);
}

TEST_F(SenderAddressTest, AFailedStoreKeepsTheOldAddress)
{
    dir.write("opcje.ini", "[adres_nadawcy]\r\nlinia1=a\r\nlinia2=b\r\n");
    FailingFileWriter full(5);
    ProfileFile failing(dir.file("opcje.ini"), full);
    FileFailure error;
    EXPECT_FALSE(storeSenderAddress(failing, {"nowy"}, &error));
    // The check reads through the plain ini, not the failing one, so it sees what is actually on
    // disk.
    EXPECT_EQ(readSenderAddress(ini), (QList<QByteArray>{"a", "b"}));
}

} // namespace
