#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What a file held when it was read, kept small (a digest of its bytes): a change made on what was
// read (an edit, a deletion the user confirmed) checks, inside its transaction, that the file still
// holds it, since another program may have changed the file in between.
class ContentStamp {
public:
    // No stamp: nothing was read.
    ContentStamp() = default;
    static ContentStamp of(QByteArrayView bytes);

    bool isNull() const { return m_digest.isEmpty(); }
    bool operator==(const ContentStamp&) const = default;

private:
    QByteArray m_digest;
};
