#pragma once

#include "core/row.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace torvane {

class BottomSheet;

// The read-only sheets of one rental row, and the two sheets the rental form asks with.
class RentalDetailSheets
{
public:
    using Lines = QList<QPair<QString, QString>>;
    static BottomSheet *showDetails(QWidget *context, const Row &rental);
    static BottomSheet *showAdditional(QWidget *context, const Row &rental);
    static BottomSheet *showPricing(QWidget *context, const Row &rental);
    static BottomSheet *showProduct(QWidget *context, const Row &rental);
    static BottomSheet *showDeposit(QWidget *context, const Row &rental);
    static BottomSheet *showRestriction(QWidget *context);
    // Finishes with true only for "Continue".
    static BottomSheet *showInsufficientStock(
        QWidget *context, const QString &product, double available, double required);

    // The label and value lines each sheet shows.
    static Lines detailLines(const Row &rental);
    static Lines additionalLines(const Row &rental);
    static Lines pricingLines(const Row &rental);
    static Lines productLines(const Row &rental);
    static Lines depositLines(const Row &rental);

private:
    static BottomSheet *showLines(QWidget *context, const QString &name, const QString &title,
        const QString &subtitle, const Lines &lines, QWidget *top = nullptr);
};

} // namespace torvane
