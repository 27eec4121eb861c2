#pragma once

#include "core/row.h"

#include <QObject>
#include <QStringList>

namespace torvane {

class WindowSalesManagement;

// The pickers and controller sheets that fill a sale's header: GST nature, material centre,
// transport, broker, and billing and shipping.
class SalesHeaderSheets : public QObject
{
    Q_OBJECT
public:
    explicit SalesHeaderSheets(WindowSalesManagement *screen);

    // The natures offered from sale-side rate rows: "<name> (<rate>%)" unless the name
    // already carries a "%".
    static QStringList gstNatureChoices(const RowList &rates);
    static QStringList fallbackGstNatures();
    // "manager • location • 🟢 Active" for each named centre, by name.
    static QList<std::pair<QString, QString>> materialCentres(const RowList &rows);
    // Transport accounts' names in the service's order, each with its GSTIN.
    static QList<std::pair<QString, QString>> transporters(const RowList &accounts);

    void selectGstNature();
    void selectMaterialCenter();
    void openTransportController();
    void openBrokerController();
    void openBillingShippingController();

private:
    void selectShippingParty();
    void dropFocus();

    WindowSalesManagement *m_screen;
};

} // namespace torvane
