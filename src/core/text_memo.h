#pragma once

#include <QHash>
#include <QString>

namespace torvane {

// What a text reads as, each distinct text read once: long lists repeat a few dates and the like,
// and reading one can cost far more than finding it again.
//
//   TextMemo<QDate> days;
//   const QDate &day = days.of(text, [](const QString &t) { return QDate::fromString(t); });
template <typename Value> class TextMemo
{
public:
    template <typename Read> const Value &of(const QString &text, const Read &read)
    {
        auto known = m_read.constFind(text);
        if (known == m_read.cend())
            known = m_read.insert(text, read(text));
        return *known;
    }

private:
    QHash<QString, Value> m_read;
};

} // namespace torvane
