#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

class BottomSheet;

// A read credit note laid out as a printed document: the open organization, the party, number
// and date, the account lines marked DR or CR, the tax boxes, the total and the terms.
class VoucherDetailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VoucherDetailWidget(const Row &record, QWidget *parent = nullptr);

    // Opens the document in a centred dialog over the page of `context`; null without one.
    static BottomSheet *open(QWidget *context, const Row &record);
    // "1500.00" for "1500", "0.00" for text that is no number.
    static QString formatAmount(const QVariant &value);
};

} // namespace torvane
