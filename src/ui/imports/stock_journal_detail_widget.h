#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

class BottomSheet;

// A read stock journal laid out as a manufacturing voucher: bill header, finished goods, raw
// material, accounting lines and the stored totals.
class StockJournalDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StockJournalDetailWidget(const Row &record, QWidget *parent = nullptr);

    // Opens the document in a centred dialog over the page of `context`; null without one.
    static BottomSheet *open(QWidget *context, const Row &record);
    // The unit all `lines` share (" Kgs" style, with its space), or empty when they differ or
    // name none.
    static QString sharedUnit(const QVariantList &lines);
};

} // namespace torvane
