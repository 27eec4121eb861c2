#pragma once

#include "core/row.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace torvane {

class CentralizedTextField;

// The "Add New Contractor" tab: the contractor, contact, rate, business, bank and agreement
// cards and the button row. It holds what is typed and chosen; the screen saves it.
class ContractorForm : public QWidget
{
    Q_OBJECT

public:
    static inline const QStringList kPaymentTerms {"Net 7 Days", "Net 15 Days", "Net 30 Days",
        "Weekly", "Bi-Weekly", "Monthly", "Quarterly", "On Completion", "Advance Payment",
        "50% Advance, 50% On Completion", "Cash on Delivery", "Custom Terms"};
    static inline const QString kVoucherNo = QStringLiteral("CNTRCT-01");

    explicit ContractorForm(const Row &organization, QWidget *parent = nullptr);

    // The contractor input map: texts trimmed, amounts that are no number as 0, today's date.
    Row input() const;
    // The field texts as typed, untrimmed, under the input map's keys.
    Row typed() const;
    // The name is checked whether or not its card shows.
    bool validate();
    // Empties every field and choice; the card switches and the products stay.
    void clear();
    void setSaving(bool saving);
    void setProducts(const RowList &products);

    CentralizedTextField *field(const QString &key) const { return m_fields.value(key); }
    QString rateType() const { return m_rateType; }
    std::optional<QString> product() const { return m_product; }
    QString reflection() const { return m_reflection; }
    std::optional<QString> paymentTerms() const { return m_paymentTerms; }
    std::optional<QString> group() const { return m_group; }
    QString englishExample() const;
    QString hindiExample() const;

    void chooseRateType(const QString &type);
    void chooseProduct(const QString &name);
    void chooseReflection(const QString &reflection);
    void choosePaymentTerms(const QString &terms);
    void chooseGroup(const QString &group);
    void setSection(const QString &section, bool on);
    bool sectionShown(const QString &section) const;

    // "<name> (<category>) - <unit>", "No Category" and "No Unit" standing in for blanks.
    static QString productLabel(const Row &product);
    // A product row as the picker reads it: name (else `name`), category and unit.
    static Row productEntry(const Row &row);

signals:
    void saveRequested();
    void previewRequested();
    void cancelRequested();
    void productsRefreshRequested();

private:
    QWidget *contractorCard();
    QWidget *contactCard();
    QWidget *rateCard();
    QWidget *businessCard();
    QWidget *bankCard();
    QWidget *agreementCard();
    QWidget *buttonRow();
    QWidget *sectionCard(const QString &title, const QList<QWidget *> &children,
        const QString &switchedSection = {});
    CentralizedTextField *text(const QString &key, const QString &label, const QString &hint,
        int lines = 1, Qt::InputMethodHints hints = Qt::ImhNone);
    CentralizedTextField *picker(
        const QString &key, const QString &label, const QString &hint, std::function<void()> onTap);
    CentralizedTextField *dateSelector(
        const QString &key, const QString &label, const QString &hint);
    void openChoice(const QString &label, const QStringList &items,
        std::function<void(const QString &)> onChosen);
    void openProductPicker();
    void refresh();

    Row m_organization;
    QHash<QString, CentralizedTextField *> m_fields;
    QHash<QString, QCheckBox *> m_switches;
    QHash<QString, QWidget *> m_sectionBodies;
    QString m_rateType = QStringLiteral("Rate Per Day");
    std::optional<QString> m_product;
    QString m_reflection = QStringLiteral("Both");
    std::optional<QString> m_paymentTerms;
    std::optional<QString> m_group;
    RowList m_products;
    QWidget *m_productRow = nullptr;
    QWidget *m_noProducts = nullptr;
    QLabel *m_english = nullptr;
    QLabel *m_hindi = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace torvane
