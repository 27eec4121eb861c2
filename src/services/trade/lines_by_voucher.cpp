/*
 * Groups lines by link, keyed by number until the first link that is not a whole number moves all
 * groups to text keys, so one of the two hashes is always empty.
 */
#include "lines_by_voucher.h"

namespace torvane {

namespace {

bool isWholeNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

} // namespace

void LinesByVoucher::add(const QVariant &link, const QVariant &line)
{
    if (m_byText.isEmpty() && isWholeNumber(link)) {
        m_byNumber[link.toLongLong()].append(line);
        return;
    }
    for (auto it = m_byNumber.cbegin(); it != m_byNumber.cend(); ++it)
        m_byText.insert(QString::number(it.key()), it.value());
    m_byNumber.clear();
    m_byText[link.toString()].append(line);
}

QVariantList LinesByVoucher::of(const QVariant &id) const
{
    if (!m_byText.isEmpty())
        return m_byText.value(id.toString());
    if (isWholeNumber(id))
        return m_byNumber.value(id.toLongLong());
    const QString text = id.toString();
    bool whole = false;
    const qint64 number = text.toLongLong(&whole);
    // "007" parses as 7 but is written back as "7", so it finds nothing, just as it would among
    // text keys.
    return whole && QString::number(number) == text ? m_byNumber.value(number) : QVariantList();
}

} // namespace torvane
