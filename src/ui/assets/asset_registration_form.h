#pragma once

#include "core/models/asset_model.h"
#include "services/masters/asset_service.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace torvane {

class CentralizedTextField;

// The "Add Assets" tab: acquisition type, basic, invoice, depreciation and location cards and the
// Register (or Update) and Clear buttons. It holds what the user typed; saving is the screen's.
class AssetRegistrationForm : public QWidget
{
    Q_OBJECT

public:
    static const QStringList &categories();
    static const QStringList &methods();

    explicit AssetRegistrationForm(QWidget *parent = nullptr);

    AssetForm form() const;
    // True while the form holds entries made since it was last cleared or filled; leaving the
    // screen then asks first.
    bool holdsUnsavedWork() const { return form() != m_saved; }
    // Marks each required field on show that is empty; true when there is none.
    bool validate();
    void setSupplierNames(const QStringList &names);
    QStringList supplierNames() const { return m_suppliers; }
    void setEditing(bool editing);
    // Fills the form with a stored asset for editing; the valuation type goes back to
    // "Complete Purchase".
    void fill(const AssetModel &asset);
    void clear();

    void chooseValuationType(const QString &type);
    void chooseMethod(const QString &method);
    void chooseCategory(const QString &category);
    void chooseSupplier(const QString &supplier);
    void setPurchaseDate(const QDateTime &date);
    void setInvoiceDate(const std::optional<QDateTime> &date);
    // "AST-" and the category's first three letters in capitals, "-" and the clock's last five
    // digits of milliseconds; nothing without a category.
    void generateCode();

signals:
    void saveRequested();
    void refreshSuppliersRequested();

private:
    QWidget *buildTypeCard();
    QWidget *buildBasicCard();
    QWidget *buildInvoiceCard();
    QWidget *buildFinancingBox();
    QWidget *buildDepreciationCard();
    QWidget *buildLocationCard();
    QList<CentralizedTextField *> texts() const;
    void refresh();
    void pickDate(bool invoice);

    QString m_valuationType = QStringLiteral("Complete Purchase");
    QString m_method = QStringLiteral("SLM");
    QString m_category;
    QString m_supplier;
    QDateTime m_purchaseDate;
    std::optional<QDateTime> m_invoiceDate;
    QStringList m_suppliers;
    AssetForm m_saved;

    QComboBox *m_valuation = nullptr;
    QLabel *m_valuationNote = nullptr;
    CentralizedTextField *m_code = nullptr;
    CentralizedTextField *m_name = nullptr;
    QComboBox *m_categoryChoice = nullptr;
    CentralizedTextField *m_subCategory = nullptr;
    CentralizedTextField *m_group = nullptr;
    CentralizedTextField *m_description = nullptr;
    CentralizedTextField *m_purchaseDateField = nullptr;
    CentralizedTextField *m_purchaseValue = nullptr;
    QComboBox *m_supplierChoice = nullptr;
    CentralizedTextField *m_invoiceNumber = nullptr;
    CentralizedTextField *m_invoiceDateField = nullptr;
    CentralizedTextField *m_serial = nullptr;
    CentralizedTextField *m_warranty = nullptr;
    QWidget *m_loanBox = nullptr;
    QWidget *m_rentBox = nullptr;
    QWidget *m_leaseBox = nullptr;
    QList<CentralizedTextField *> m_financing;
    QComboBox *m_methodChoice = nullptr;
    CentralizedTextField *m_rate = nullptr;
    CentralizedTextField *m_life = nullptr;
    CentralizedTextField *m_totalUnits = nullptr;
    CentralizedTextField *m_unitsPerYear = nullptr;
    CentralizedTextField *m_salvage = nullptr;
    QLabel *m_formula = nullptr;
    CentralizedTextField *m_location = nullptr;
    CentralizedTextField *m_materialCenter = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace torvane
