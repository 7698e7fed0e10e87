/*
 * Gathers from the command line and the environment what decides whether a window can reach a
 * display, turns those facts into a reason or an empty string, and for a while turns a fatal Qt
 * message into exit code 1. The facts from probe feed whyNoDisplay before the application is made.
 * PlatformFailureExit then surrounds its making: it shares two file-scope variables with the
 * handler it installs, so only one such object should live at a time.
 */
#include "display.h"

#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

DisplayFacts DisplayFacts::probe(int argc, const char* const* argv)
{
    DisplayFacts facts;
    // Qt takes its options with one dash or two, each followed by its value.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Skipping one dash of "--platform" leaves "-platform", so both spellings meet the same
        // comparisons; an option given last, without its value, is ignored.
        if (std::strncmp(arg, "--", 2) == 0)
            ++arg;
        if (std::strcmp(arg, "-platform") == 0 && i + 1 < argc)
            facts.platformArgument = argv[++i];
        else if (std::strcmp(arg, "-display") == 0 && i + 1 < argc) {
            facts.displayArgument = true;
            // The X display's name is skipped, not kept: only the fact that one was given counts.
            ++i;
        }
    }
    facts.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    facts.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    facts.waylandSocket = !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");
    facts.runtimeDir = !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR");
    facts.x11Display = qgetenv("DISPLAY");
    return facts;
}

QString whyNoDisplay(const DisplayFacts& facts)
{
    const bool x11 = !facts.x11Display.isEmpty() || facts.displayArgument;
    const bool wayland = !facts.waylandDisplay.isEmpty() || facts.waylandSocket;
    // The command line wins over the environment: with "-platform offscreen" and
    // QT_QPA_PLATFORM=xcb, "offscreen" is examined.
    const QByteArray& chosen = facts.platformArgument.isEmpty() ? facts.qpaPlatform : facts.platformArgument;
    if (chosen.isEmpty()) {
        if (x11 || wayland)
            return {};
        return QStringLiteral("no display to show the window on: neither WAYLAND_DISPLAY nor DISPLAY is set");
    }

    bool needsX11 = false;
    bool needsWayland = false;
    for (const QByteArray& entry : chosen.split(';')) {
        // Options after ':' are dropped. For example, "wayland:x; xcb" gives the names "wayland"
        // and "xcb"; with no socket, no runtime folder and no DISPLAY, both needs are set and the
        // message reports that neither variable is set.
        const QByteArray name = entry.split(':').first().trimmed();
        if (name.startsWith("xcb")) {
            if (x11)
                return {};
            needsX11 = true;
        } else if (name.startsWith("wayland")) {
            // Without WAYLAND_DISPLAY the Wayland library connects to wayland-0 in XDG_RUNTIME_DIR.
            if (wayland || facts.runtimeDir)
                return {};
            needsWayland = true;
        } else if (!name.isEmpty()) {
            return {};
        }
    }
    const QString missing = needsX11 && needsWayland ? QStringLiteral("neither WAYLAND_DISPLAY nor DISPLAY is set")
                            : needsX11               ? QStringLiteral("DISPLAY is not set")
                                                     : QStringLiteral("WAYLAND_DISPLAY is not set");
    return QStringLiteral("no display to show the window on: %1 chooses \"%2\", and %3")
        .arg(facts.platformArgument.isEmpty() ? QStringLiteral("QT_QPA_PLATFORM") : QStringLiteral("-platform"),
             QString::fromLocal8Bit(chosen), missing);
}

namespace {

// These variables are set by the constructor and read by the handler, which has no other way to
// reach them.
const char* failingProgram = nullptr;
QtMessageHandler previousHandler = nullptr;

void exitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Any message other than a fatal one goes on to the handler that was there before, if one was.
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", failingProgram, qPrintable(message));
    std::fflush(stderr);
    // The application is only half made: the process ends without undoing any of it.
    std::_Exit(1);
}

} // namespace

PlatformFailureExit::PlatformFailureExit(const char* program)
{
    failingProgram = program;
    // The previous handler is kept both to forward non-fatal messages and to be put back by the
    // destructor.
    previousHandler = qInstallMessageHandler(exitOnFatal);
}

PlatformFailureExit::~PlatformFailureExit()
{
    qInstallMessageHandler(previousHandler);
}
