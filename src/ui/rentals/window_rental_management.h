#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

namespace torvane {

class CentralizedExistingTab;
class CentralizedTabBarView;
class RentalAgreementForm;
class WorkingScreenFrame;

// The rental screen: tab 0 enters or edits an agreement, tab 1 lists the saved ones with their
// sheets, edit and delete.
class WindowRentalManagement : public QWidget
{
    Q_OBJECT

public:
    explicit WindowRentalManagement(const Row &organization, QWidget *parent = nullptr);
    static void registerDestination();

    RentalAgreementForm *form() const { return m_form; }
    CentralizedExistingTab *listTab() const { return m_list; }
    CentralizedTabBarView *tabs() const { return m_tabs; }
    const RowList &rentals() const { return m_rentals; }
    bool isSaving() const { return m_saving; }

    void loadRentals();
    void proposeVoucherNumber();
    void save();
    void editRental(const Row &rental);
    void deleteRental(const Row &rental);
    void performDelete(const Row &rental);
    // The accounts the form offers as parties: one per name, without cash, bank, tax, capital,
    // income, expense and similar groups.
    static RowList partyEntries(const RowList &accounts);

signals:
    void rentalsLoaded();
    void lookupsLoaded();
    void voucherNumberProposed();
    void saveFinished(bool saved);
    void deleteFinished(bool deleted);

private:
    void loadLookups();
    void pickCreditAccount();
    void create();
    void update();
    void postCreate();
    void finishSave(const QString &message);
    void refreshList();
    void setSaving(bool saving);

    Row m_organization;
    RowList m_rentals;
    QString m_search;
    std::optional<QString> m_deletingId;
    bool m_saving = false;
    RentalAgreementForm *m_form;
    CentralizedExistingTab *m_list = nullptr;
    CentralizedTabBarView *m_tabs;
    WorkingScreenFrame *m_frame;
};

} // namespace torvane
