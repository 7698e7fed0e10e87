// The floor of a program's start on the screen: a Qt Widgets program that only shows an empty
// window. start_bench starts it as a process, as it starts the contact book. Built a second time
// with BARE_WINDOW_TEXT, the window also shows a line of text in the default font, as any window
// with a caption does: that start also loads the fonts and draws the letters.
#include <QApplication>
#include <QWidget>

#ifdef BARE_WINDOW_TEXT
#include <QLabel>
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
#ifdef BARE_WINDOW_TEXT
    // Across the middle row of pixels, which start_bench watches.
    auto* label = new QLabel(QStringLiteral("Nazwisko i imię(-ona)"), &window);
    label->move(24, 232);
#endif
    window.show();
    return app.exec();
}
