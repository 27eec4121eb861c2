#pragma once

#include "core/models/product_model.h"
#include "core/row.h"
#include "ui/pickers/account_selection_bottom_sheet.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace torvane {

// What the rental form holds; the screen reads it to save and sets it for an edit.
struct RentalFormValues
{
    QString voucherNo;
    QDate voucherDate = QDate::currentDate();
    QString party;
    QString rent = QStringLiteral("1000");
    QString period = QStringLiteral("Per Month");
    int periods = 1; // periods the last pricing (or the edited rental) bought
    QString pricingStart;
    QString pricingEnd;
    std::optional<ProductModel> product;
    QString quantity;
    QString finalAmount; // "₹" and whole rupees
    bool deposit = false;
    QString debitAmount;
    QString creditAmount;
    QString creditAccount;
    QVariant securityDeposit;
    QString description;
    bool editMode = false;
    QString editedVoucherNo;
};

// The "Add Rental" tab: invoice, deposit and product cards over the save bar. The pickers it
// opens hand their choices back here; saving is the screen's.
class RentalAgreementForm : public QWidget
{
    Q_OBJECT

public:
    explicit RentalAgreementForm(QWidget *parent = nullptr);

    const RentalFormValues &values() const { return m_values; }
    void setValues(const RentalFormValues &values);
    void setVoucherNumber(const QString &number);
    void setParties(const RowList &parties) { m_parties = parties; }
    void setProducts(const QList<ProductModel> &products) { m_products = products; }
    const QList<ProductModel> &products() const { return m_products; }
    void setSaving(bool saving);
    void reset();

    // The pricing sheet's answer and a typed quantity, with the final amount they give.
    void applyPricing(const QString &period, const QString &rent, const QString &total,
        const QString &start, const QString &end);
    void applyQuantity(const QString &quantity);
    void chooseParty(const QString &name);
    void chooseProduct(const ProductModel &product);
    void setCreditAccount(const QString &name)
    {
        m_values.creditAccount = name;
        refresh();
    }

    // Figures read from the texts: 0 (or 1 for the quantity) where a text is no number.
    double rentValue() const;
    double quantityValue() const;
    double finalAmountValue() const;
    // The UTC text stored as the expected return.
    QString expectedReturnTime() const;
    // The pricing end a period gives from `today` for `periods`, "dd/MM/yyyy".
    static QString pricingEndFor(const QString &period, const QDate &today, int periods);
    // The names, groups and balances an account picker shows for `accounts`.
    static AccountPickerOptions pickerOptions(
        const RowList &accounts, const QString &selected, QStringList *names);
    // The field check of the quantity; empty when it passes.
    QString quantityError() const;
    // The row a save hands to the rental service, and the part of it an update rewrites.
    Row rentalRow() const;
    Row updateRow() const;
    // The first deposit check that fails, or empty.
    QString depositError() const;
    // Runs the field checks, showing their messages under the fields.
    bool validate();

    QLineEdit *debitField() const { return m_debit; }
    QLineEdit *creditField() const { return m_credit; }
    QCheckBox *depositSwitch() const { return m_depositSwitch; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *finalAmountLabel() const { return m_final; }

signals:
    void saveRequested();
    void creditAccountRequested();
    void cleared(); // a reset, after which the screen proposes a number again

private:
    QWidget *invoiceCard();
    QWidget *depositCard();
    QWidget *productCard();
    QWidget *actionBar();
    void pickVoucherDate();
    void pickParty();
    void pickProduct();
    void pickQuantity();
    void pickPricing();
    void refresh();

    RentalFormValues m_values;
    RowList m_parties;
    QList<ProductModel> m_products;
    bool m_saving = false;
    QLineEdit *m_voucherNo;
    QPushButton *m_voucherDate;
    QPushButton *m_party;
    QCheckBox *m_depositSwitch;
    QWidget *m_depositRows;
    QLabel *m_debitFrom;
    QLineEdit *m_debit;
    QLineEdit *m_credit;
    QPushButton *m_creditAccount;
    QPushButton *m_product;
    QPushButton *m_quantity;
    QLabel *m_quantityError;
    QPushButton *m_pricing;
    QLabel *m_final;
    QPushButton *m_cancelEdit;
    QPushButton *m_save;
};

} // namespace torvane
