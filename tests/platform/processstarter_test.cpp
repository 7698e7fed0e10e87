/*
 * Checks the standard process starter against a real shell script. An argument full of spaces,
 * quotes and shell syntax must reach the script as one word. A program that is missing or cannot
 * be run must fail and report the system's error number.
 */
#include "processstarter.h"

#include "support.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ProcessStarter, PassesArgumentsUnchangedAndReportsAMissingProgram)
{
    TempDir dir;
    // The argument is one word to the started program, whatever it holds.
    const QString argument = dir.file("a b \"c\" $(d); e");
    const QString script = dir.write("echo-arg.sh", "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.out\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int error = 0;
    ASSERT_TRUE(ProcessStarter::standard().startDetached(script, {argument}, &error)) << error;
    // The script runs detached, so its output file is polled every 10 ms, for at most 200 tries
    // (about 2 seconds), until it holds the argument.
    for (int i = 0; i < 200 && dir.read("echo-arg.sh.out") != argument.toUtf8(); ++i)
        QThread::msleep(10);
    EXPECT_EQ(QString::fromUtf8(dir.read("echo-arg.sh.out")), argument);

    EXPECT_FALSE(ProcessStarter::standard().startDetached(dir.file("no-such-program"), {}, &error));
    EXPECT_EQ(error, ENOENT);
    // This script is not given the owner-execute permission that the first one got, so starting it
    // must fail with EACCES, not ENOENT.
    const QString notRunnable = dir.write("not-runnable.sh", "#!/bin/sh\n");
    EXPECT_FALSE(ProcessStarter::standard().startDetached(notRunnable, {}, &error));
    EXPECT_EQ(error, EACCES);
}

} // namespace
