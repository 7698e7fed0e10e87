#include "collation.h"

#include <QLocale>

#include <algorithm>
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
