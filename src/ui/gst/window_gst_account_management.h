#pragma once

#include "ui/masters/master_list_form_screen.h"

#include <optional>

namespace torvane {

// The GST rate master: "Add GST" holds the form (name, rate from 0 to 100, GST type), "GST List"
// the owner's rates with search, edit and delete.
class WindowGstAccountManagement : public MasterListFormScreen
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Dud - GST Management");
    static inline const QStringList kGstTypes {"CGST", "SGST", "IGST", "UTGST", "Cess"};

    explicit WindowGstAccountManagement(const Row &organization, QWidget *parent = nullptr);
    static void registerDestination();

    CentralizedTextField *nameField() const { return field("name"); }
    CentralizedTextField *rateField() const { return field("rate"); }
    const RowList &rates() const { return rows(); }
    RowList filteredRates() const { return filteredRows(); }

    void setGstType(const std::optional<QString> &type);
    void editRate(const Row &row) { edit(row); }
    void deleteRate(const Row &row) { remove(row); }

signals:
    void ratesLoaded();

protected:
    void arrangeForm(QVBoxLayout *column, QPushButton *submit) override;

private:
    MasterScreenDescription description();
};

} // namespace torvane
