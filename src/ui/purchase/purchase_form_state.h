#pragma once

#include "core/row.h"
#include "ui/trade/trade_form_state.h"

#include <memory>
#include <optional>

namespace torvane {

// Everything the purchase entry form holds beyond the trade form: the edit mode, the broker,
// the purchase rows and the masters its own pickers offer. Its rows follow the trade form's
// rules; its GST rows are PurchaseRules'.
struct PurchaseFormState : TradeFormState
{
    explicit PurchaseFormState(const QDateTime &now = QDateTime::currentDateTime());

    bool isEditMode = false;
    // The saved purchase being edited; none after it was deleted, so the form saves anew.
    std::optional<Row> editingPurchase;

    TextController brokerController;
    Items &purchaseItems = itemRows; // the form's item rows, by the purchase's name

    RowList partyAccounts; // {name, groupAccount, balance}
    QStringList materialCentres;
    QStringList gstNatures;

    // The first nature that speaks of "exempt", else the first; empty without natures.
    QString defaultNature() const;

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
    Row transportDetails() const;
};

} // namespace torvane
