#pragma once

#include "core/row.h"

#include <QWidget>

namespace torvane {

class CentralizedExistingTab;
struct RentalReturnValues;

// The rental return screen: every agreement in one table; a row opens the return panel with
// its deposit voucher's details, and a confirmed return is posted as the rental's receipt.
class WindowRentalReceipt : public QWidget
{
    Q_OBJECT

public:
    explicit WindowRentalReceipt(const Row &organization, QWidget *parent = nullptr);
    static void registerDestination();

    CentralizedExistingTab *listTab() const { return m_list; }
    const RowList &rentals() const { return m_rentals; }
    void loadRentals();
    void openReturn(const Row &rental);
    void processReturn(const Row &rental, const RentalReturnValues &values);
    // "On Time", or the whole units of the period the rental is past its end.
    static QString overdueTimeText(const Row &rental, const QDateTime &now);

signals:
    void rentalsLoaded();
    void returnPanelOpened(QWidget *panel);
    void returnFinished(bool posted);

private:
    void refreshList();

    Row m_organization;
    RowList m_rentals;
    QString m_search;
    CentralizedExistingTab *m_list;
};

} // namespace torvane
