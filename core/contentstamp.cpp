/*
 * Stamps file contents with a SHA-256 digest; an empty digest means no stamp.
 */
#include "contentstamp.h"

#include <QCryptographicHash>

ContentStamp ContentStamp::of(QByteArrayView bytes)
{
    ContentStamp stamp;
    stamp.m_digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return stamp;
}
