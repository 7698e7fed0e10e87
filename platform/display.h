#pragma once

#include <QByteArray>
#include <QString>

// Whether a program's window can reach a display, decided before the application is made: Qt ends
// the process with an abort when no platform plugin loads, and a program started without any
// display (a logon script, a remote shell) is to end with a reason and exit code 1 instead.
struct DisplayFacts {
    QByteArray platformArgument;  // the value of -platform (or --platform) on the command line
    bool displayArgument = false; // a -display argument, which names the X display instead of DISPLAY
    QByteArray qpaPlatform;       // QT_QPA_PLATFORM
    QByteArray waylandDisplay;    // WAYLAND_DISPLAY
    bool waylandSocket = false;   // WAYLAND_SOCKET: a connection handed over by the compositor
    bool runtimeDir = false;      // XDG_RUNTIME_DIR, where the Wayland library looks for wayland-0
    QByteArray x11Display;        // DISPLAY

    // The facts of this process: its arguments, as Qt reads them, and its environment.
    static DisplayFacts probe(int argc, const char* const* argv);
};

// Empty when a window can be shown; otherwise why not, as one sentence for standard error. A
// platform chosen by -platform or QT_QPA_PLATFORM (a list separated by ';', each name possibly with
// ':' options) is reachable when one of its names is: "xcb" with an X display named, a "wayland"
// plugin with a compositor's socket to connect to, and any other (offscreen, vnc...) always. With
// none chosen Qt takes the Wayland compositor of WAYLAND_DISPLAY, else the X display of DISPLAY.
QString whyNoDisplay(const DisplayFacts& facts);

// For its lifetime, a fatal message of Qt (no platform plugin could be loaded, although the
// variables named a display) ends the process with exit code 1 and that message on standard error,
// not with an abort. It is meant to surround the making of the application alone.
class PlatformFailureExit {
public:
    explicit PlatformFailureExit(const char* program);
    ~PlatformFailureExit();
    PlatformFailureExit(const PlatformFailureExit&) = delete;
    PlatformFailureExit& operator=(const PlatformFailureExit&) = delete;
};
