#pragma once

#include "ui/masters/master_list_form_screen.h"

namespace torvane {

// The tax account master: the owner's "Duties & Taxes" accounts. The form adds one with its rate
// and description, or renames one no voucher names; the list searches, edits and deletes.
class TaxManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - Tax Management");

    explicit TaxManagement(const Row &organization, QWidget *parent = nullptr);
    static void registerDestination();

    CentralizedTextField *nameField() const { return field("account_name"); }
    CentralizedTextField *rateField() const { return field("tax_rate"); }
    CentralizedTextField *descriptionField() const { return field("description"); }
    const RowList &taxAccounts() const { return rows(); }
    RowList filteredTaxAccounts() const { return filteredRows(); }
    void editTax(const Row &row) { edit(row); }
    void deleteTax(const Row &row) { remove(row); }

signals:
    void taxAccountsLoaded();

protected:
    void arrangeForm(QVBoxLayout *column, QPushButton *submit) override;
};

} // namespace torvane
