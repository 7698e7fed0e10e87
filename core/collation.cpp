#include "collation.h"

#include "codec1250.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <optional>
#include <thread>

namespace {

QCollator newPolishCollator()
{
    QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    // A collator sets itself up at its first comparison; done here, so that a shared const collator
    // is never changed later.
    c.compare(QStringLiteral("a"), QStringLiteral("b"));
    return c;
}

// Fewer keys than this are not worth a thread of their own.
constexpr qsizetype kLeastKeysPerThread = 2000;
constexpr unsigned kMostThreads = 4;

// The places of the characters the collator weighs as one letter each in its order, by their byte in
// code page 1250; 0 for every other byte. Equal places for characters it weighs as equal (a and A).
class LetterPlaces {
public:
    LetterPlaces()
    {
        std::vector<uchar> letters;
        for (int c = 0x20; c < 0x7F; ++c)
            letters.push_back(uchar(c));
        // ą Ą ć Ć ę Ę ł Ł ń Ń ó Ó ś Ś ź Ź ż Ż
        for (const uchar c : {0xB9, 0xA5, 0xE6, 0xC6, 0xEA, 0xCA, 0xB3, 0xA3, 0xF1, 0xD1, 0xF3, 0xD3, 0x9C, 0x8C, 0x9F,
                              0x8F, 0xBF, 0xAF})
            letters.push_back(c);
        const auto textOf = [](uchar c) { return cp1250::toUnicode(QByteArray(1, char(c))); };
        const QCollator& collator = polishCollator();
        std::stable_sort(letters.begin(), letters.end(),
                         [&](uchar a, uchar b) { return collator.compare(textOf(a), textOf(b)) < 0; });
        uchar place = 0;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (i == 0 || collator.compare(textOf(letters[i - 1]), textOf(letters[i])) != 0)
                ++place;
            m_place[letters[i]] = place;
        }
        // The letters' order stands for the texts' only when case is no difference at all.
        for (int c = 'a'; c <= 'z'; ++c)
            m_usable = m_usable && m_place[uchar(c)] == m_place[uchar(c - 'a' + 'A')];
    }

    // The places of the characters of `text`, or nothing when it holds another character.
    std::optional<QByteArray> placesOf(QByteArrayView text) const
    {
        if (!m_usable)
            return std::nullopt;
        QByteArray places(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const uchar place = m_place[uchar(text[i])];
            if (place == 0)
                return std::nullopt;
            places[i] = char(place);
        }
        return places;
    }

private:
    std::array<uchar, 256> m_place{};
    bool m_usable = true;
};

const LetterPlaces& letterPlaces()
{
    static const LetterPlaces places;
    return places;
}

bool precedesByPlaces(const QByteArray& a, const QByteArray& b)
{
    const int common = std::memcmp(a.constData(), b.constData(), std::size_t(std::min(a.size(), b.size())));
    return common < 0 || (common == 0 && a.size() < b.size());
}

} // namespace

const QCollator& polishCollator()
{
    static const QCollator collator = newPolishCollator();
    return collator;
}

std::vector<QCollatorSortKey> polishSortKeys(qsizetype count, const std::function<QString(qsizetype)>& textOf)
{
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    const auto parts = std::clamp<qsizetype>(count / kLeastKeysPerThread, 1, std::min(cores, kMostThreads));
    std::vector<std::vector<QCollatorSortKey>> keysOfPart(static_cast<std::size_t>(parts));
    const auto makePart = [&](qsizetype part, const QCollator& collator) {
        const qsizetype first = count * part / parts;
        const qsizetype last = count * (part + 1) / parts;
        std::vector<QCollatorSortKey>& keys = keysOfPart[std::size_t(part)];
        keys.reserve(std::size_t(last - first));
        for (qsizetype i = first; i < last; ++i)
            keys.push_back(collator.sortKey(textOf(i)));
    };
    std::vector<std::thread> threads;
    for (qsizetype part = 1; part < parts; ++part)
        threads.emplace_back([&, part] { makePart(part, newPolishCollator()); });
    makePart(0, polishCollator());
    for (std::thread& thread : threads)
        thread.join();

    std::vector<QCollatorSortKey> keys = std::move(keysOfPart[0]);
    keys.reserve(std::size_t(count));
    for (std::size_t part = 1; part < keysOfPart.size(); ++part)
        keys.insert(keys.end(), keysOfPart[part].begin(), keysOfPart[part].end());
    return keys;
}

std::vector<qsizetype> polishOrder(qsizetype count, const std::function<QByteArrayView(qsizetype)>& textOf)
{
    std::vector<qsizetype> order(std::size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    std::vector<QByteArray> places;
    places.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        std::optional<QByteArray> p = letterPlaces().placesOf(textOf(i));
        if (!p)
            break;
        places.push_back(std::move(*p));
    }
    if (qsizetype(places.size()) == count) {
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return precedesByPlaces(places[a], places[b]); });
        return order;
    }
    const std::vector<QCollatorSortKey> keys =
        polishSortKeys(count, [&](qsizetype i) { return cp1250::toUnicode(textOf(i).toByteArray()); });
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}
