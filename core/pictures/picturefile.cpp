/*
 * Reads a picture file whole, within the picture size limit, and decodes it by what its bytes hold
 * rather than its name: JPEG goes to the program's own decoder, a bitmap must be complete, and
 * anything else goes to the platform reader.
 */
#include "picturefile.h"

#include "jpegdecoder.h"
#include "photocrop.h"
#include "textlines.h"

#include <QBuffer>
#include <QImageReader>

QImage readPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is guessed from the bytes, so a misnamed file is still decoded correctly.
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format == "jpeg")
        return decodeJpeg(bytes).image;
    if (format == "bmp" && !isCompleteBitmap(bytes))
        return QImage();
    return reader.read();
}

std::optional<QImage> readPictureFile(const QString& path, FileFailure* failure)
{
    const std::optional<QByteArray> bytes = readBytes(path, filelimit::kPicture, failure);
    if (!bytes)
        return std::nullopt;
    return readPicture(*bytes);
}
