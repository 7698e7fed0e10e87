#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

struct FileFailure;

// A picture by its content, whatever its name says. The platform's readers make up what a cut
// bitmap or JPEG lacks, so a JPEG goes through the same decoder as a JPEG name, and a bitmap must
// hold every row its header promises. A null image when the bytes hold no usable picture.
QImage readPicture(const QByteArray& bytes);

// The picture file at `path`, a regular file of at most filelimit::kPicture bytes, read whole and
// taken by its content as readPicture takes it. Nothing when the file cannot be read, with `failure`
// set; a null image when it holds no usable picture.
std::optional<QImage> readPictureFile(const QString& path, FileFailure* failure = nullptr);
