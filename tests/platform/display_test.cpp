/*
 * Checks two pieces of the display code against tables of cases. whyNoDisplay takes a DisplayFacts
 * and returns an empty text when a window can reach a display. Otherwise it returns a message that
 * names what chose the platform and which variable is unset. DisplayFacts::probe fills the
 * platformArgument and displayArgument fields from a program's arguments. Each row carries a label
 * or its arguments into the failure message, so a failing row is named.
 */
#include "display.h"

#include "support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Display, WhetherAWindowCanReachADisplay)
{
    struct Case {
        const char* what;
        DisplayFacts facts;
        const char* why; // empty when a display is reached
    };
    // Expected whenever nothing chooses a platform and neither variable is set, including when
    // only a runtime folder exists.
    const char* neither = "no display to show the window on: neither WAYLAND_DISPLAY nor DISPLAY is set";
    // The rows pin the rules. A -platform argument outranks QT_QPA_PLATFORM. In a list split by
    // ";", one reachable entry is enough. "offscreen" needs no display, even with options after
    // ":". "wayland-egl" with a runtime folder counts as reachable.
    const std::vector<Case> cases = {
        {"nothing at all", {}, neither},
        {"a Wayland compositor", {.waylandDisplay = "wayland-0"}, ""},
        {"an X display", {.x11Display = ":0"}, ""},
        {"a connection handed over by the compositor", {.waylandSocket = true}, ""},
        {"an X display as an argument", {.displayArgument = true}, ""},
        // Qt's own choice never goes looking for wayland-0 without WAYLAND_DISPLAY.
        {"a runtime folder alone", {.runtimeDir = true}, neither},
        {"drawn off the screen", {.qpaPlatform = "offscreen"}, ""},
        {"off the screen, with options", {.qpaPlatform = "offscreen:fontengine=freetype"}, ""},
        {"X chosen, no X display",
         {.qpaPlatform = "xcb", .waylandDisplay = "wayland-0"},
         "no display to show the window on: QT_QPA_PLATFORM chooses \"xcb\", and DISPLAY is not set"},
        {"Wayland chosen, no compositor",
         {.qpaPlatform = "wayland", .x11Display = ":0"},
         "no display to show the window on: QT_QPA_PLATFORM chooses \"wayland\", and WAYLAND_DISPLAY is not set"},
        {"Wayland chosen, the library's default socket", {.qpaPlatform = "wayland-egl", .runtimeDir = true}, ""},
        {"a list, its second reachable", {.qpaPlatform = "wayland;xcb", .x11Display = ":0"}, ""},
        {"a list, none reachable",
         {.qpaPlatform = "wayland;xcb"},
         "no display to show the window on: QT_QPA_PLATFORM chooses \"wayland;xcb\", and neither WAYLAND_DISPLAY "
         "nor DISPLAY is set"},
        {"a list ending in a platform that needs none", {.qpaPlatform = "xcb;offscreen"}, ""},
        {"the argument over the variable", {.platformArgument = "offscreen", .qpaPlatform = "xcb"}, ""},
        {"the argument over the variable, none reachable",
         {.platformArgument = "xcb", .qpaPlatform = "offscreen"},
         "no display to show the window on: -platform chooses \"xcb\", and DISPLAY is not set"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(whyNoDisplay(c.facts), QString::fromUtf8(c.why)) << c.what;
}

TEST(Display, ReadsQtsOwnArguments)
{
    struct Case {
        std::vector<const char*> argv;
        QByteArray platform;
        bool display;
    };
    // Both "-platform" and "--platform" are read. A name that only starts with "-platform" is not.
    // In the "-display", "-platform" row, "-platform" is taken as the display's value, so
    // displayArgument is true and platformArgument stays empty.
    const std::vector<Case> cases = {
        {{"Zubo_37"}, "", false},
        {{"Zubo_37", "-platform", "offscreen"}, "offscreen", false},
        {{"Zubo_37", "--platform", "offscreen", "a.wps"}, "offscreen", false},
        {{"Zubo_37", "a.wps", "-display", ":1"}, "", true},
        // An option without its value is no option; a value is never read as one.
        {{"Zubo_37", "-platform"}, "", false},
        {{"Zubo_37", "-display"}, "", false},
        {{"Zubo_37", "-display", "-platform"}, "", true},
        {{"Zubo_37", "-platformx", "offscreen"}, "", false},
    };
    for (const Case& c : cases) {
        const DisplayFacts facts = DisplayFacts::probe(int(c.argv.size()), c.argv.data());
        // The failure names a row by its argument count and last argument.
        EXPECT_EQ(facts.platformArgument, c.platform) << c.argv.size() << " " << c.argv.back();
        EXPECT_EQ(facts.displayArgument, c.display) << c.argv.size() << " " << c.argv.back();
    }
}

} // namespace
