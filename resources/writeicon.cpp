// Writes the programs' icon as PNG files for the desktop: writeicon <size> <file> [<size> <file>...],
// each drawn at its size.
#include "bitmaps.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3 || argc % 2 == 0)
        return 2;
    for (int i = 1; i < argc; i += 2) {
        bool number = false;
        const int size = QByteArray(argv[i]).toInt(&number);
        if (!number || size <= 0)
            return 2;
        if (!programIcon(size).save(QString::fromLocal8Bit(argv[i + 1]), "PNG"))
            return 1;
    }
    return 0;
}
