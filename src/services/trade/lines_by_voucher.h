#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace torvane {

// Each voucher's lines, in the order read, under the text of their link, since a voucher's id
// and its lines' link match by text. While every link is a whole number (the embedded store's
// ids) the numbers are the keys: writing each as text costs more than the rest of the grouping.
class LinesByVoucher
{
public:
    void add(const QVariant &link, const QVariant &line);
    // The lines whose link reads as the same text as `id`.
    QVariantList of(const QVariant &id) const;

private:
    QHash<qint64, QVariantList> m_byNumber;
    QHash<QString, QVariantList> m_byText; // once a link is no whole number, every line
};

} // namespace torvane
