#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>

// A tagged line is "<$@$>" + key + "</$@$>" + value, the value running to the end of the line.
inline constexpr char kOpenMarker[] = "<$@$>";
inline constexpr char kCloseMarker[] = "</$@$>";

// With an empty key: the key of the line. With a key: the line with the opening marker, the first
// occurrence of the key text and the first closing marker removed, which for a well-formed line of
// that key is its value. "0" when a marker or the asked key text is missing. The reader removes
// text instead of parsing, and callers rely on what that gives for lines of other keys: the key-first
// pattern (ask the key, compare it, then ask the value) is the only safe way to tell keys apart.
QByteArray ExtractField(const QByteArray& line, const QByteArray& key);

// A line taken apart by the key-first pattern without copying it: key() is what ExtractField gives
// without a key, value() what it gives with that key. A line that starts with its opening marker and
// has a closing one, as every line the programs write, is read in place, and both are views into
// it; any other line is taken apart by ExtractField itself, and the results are held here.
class TaggedFields {
public:
    explicit TaggedFields(QByteArrayView line);
    TaggedFields(const TaggedFields&) = delete;
    TaggedFields& operator=(const TaggedFields&) = delete;

    QByteArrayView key() const { return m_key; }
    QByteArrayView value() const { return m_value; }

private:
    QByteArray m_heldKey;
    QByteArray m_heldValue;
    QByteArrayView m_key;
    QByteArrayView m_value;
};

// Whether a line starts with the opening marker, as every line the programs write does.
inline bool startsWithOpenMarker(QByteArrayView line)
{
    constexpr std::size_t open = sizeof kOpenMarker - 1;
    return std::size_t(line.size()) >= open && std::memcmp(line.data(), kOpenMarker, open) == 0;
}

// Of a line that starts with the opening marker: its value when its key is `key`, which holds no
// "<", and a null view when its key is another, told from its first bytes alone. The key a tagged
// line gives runs from that marker to the first closing marker, so the line has the key exactly when
// the key and the closing marker follow the opening marker, and the value is the rest, as
// TaggedFields gives them. Readers of files by the thousand pass over the lines of other keys so.
inline QByteArrayView valueOfKeyAfterOpenMarker(QByteArrayView line, QByteArrayView key)
{
    constexpr qsizetype open = sizeof kOpenMarker - 1;
    constexpr qsizetype close = sizeof kCloseMarker - 1;
    const qsizetype valueAt = open + key.size() + close;
    if (key.isEmpty() || line.size() < valueAt || line[open] != key[0] ||
        std::memcmp(line.data() + open, key.data(), std::size_t(key.size())) != 0 ||
        std::memcmp(line.data() + open + key.size(), kCloseMarker, close) != 0)
        return {};
    return line.sliced(valueAt);
}

// The line for one value. The value is made single-line (see oneLine) so it cannot break the file.
QByteArray taggedLine(const QByteArray& key, const QByteArray& value);
