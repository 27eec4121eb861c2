#pragma once

#include "core/row.h"
#include "ui/trade/trade_form_state.h"

#include <memory>
#include <optional>

namespace torvane {

// Everything the purchase entry form holds beyond the trade form: the edit mode, the broker,
// the purchase rows and the masters its own pickers offer. Its row rules are PurchaseRules.
struct PurchaseFormState : TradeFormState
{
    explicit PurchaseFormState(const QDateTime &now = QDateTime::currentDateTime());

    bool isEditMode = false;
    // The saved purchase being edited; none after it was deleted, so the form saves anew.
    std::optional<Row> editingPurchase;

    TextController brokerController;
    QList<std::shared_ptr<PurchaseItem>> purchaseItems;

    RowList partyAccounts; // {name, groupAccount, balance}
    QStringList materialCentres;
    QStringList gstNatures;

    // The first nature that speaks of "exempt", else the first; empty without natures.
    QString defaultNature() const;

    Items &items() override { return purchaseItems; }
    QStringList entries() const override;
    std::optional<QString> editingId() const override;
    std::optional<QString> ownNumber() const override;
    // A fresh voucher: empty fields, the default nature and first material centre, one blank
    // row of each kind, not editing.
    void resetForm(const QDateTime &now) override;
    // Fills the form from a listed purchase row for editing.
    void fillFromPurchase(const Row &purchase);
    // The id the update goes to: `purchase_id`, else `id`.
    static std::optional<QString> purchaseIdOf(const Row &purchase);

    // The first refusal of a submit, in the order the user meets them; none when it may save.
    std::optional<QString> submitRefusal() const;
    // What the purchase service takes: named rows only, trimmed.
    RowList itemMaps() const;
    RowList billSundryMaps() const;
    Row transportDetails() const;

    static std::shared_ptr<PurchaseItem> emptyItem(int sn);
    static std::shared_ptr<BillSundryItem> emptyBillSundry();

    void addItem() override;
    // Any row may go, the last one too; the others keep their numbers.
    bool removeItem(const TradeItem &row) override;
    void addBillSundry() override;
    void removeBillSundry(int index) override;
    void chooseBillSundry(int index, const QString &name) override;
    void applyProduct(TradeItem &row, const ProductModel &product, double averagePrice) override;
    QString stockMessage(
        const ProductModel &product, double stock, double averagePrice) const override;
    QString quantitySheetValue(const TradeItem &row) const override;
    void applyQuantitySheet(TradeItem &row, const QString &terms, const QString &value,
        const QString &description) override;
};

} // namespace torvane
