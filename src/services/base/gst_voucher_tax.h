#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// The GST of one sale or purchase, by kind.
struct GstTaxes
{
    Money cgst;
    Money sgst;
    Money igst;

    Money total() const { return cgst + sgst + igst; }
    // Adds to the kind `nature` names ("CGST", "SGST", "IGST"); any other nature adds nothing.
    void add(const QString &nature, Money amount);
};

// The one reading of a voucher's GST, for the returns and the analytics alike: the voucher's
// `cgst_amount`, `sgst_amount` and `igst_amount` when any is set; else its bill sundries, each
// by its account's GST nature, else by the tax its label names.
class GstVoucherTax
{
public:
    // Account id to GST nature, of the signed-in owner's accounts that carry one.
    using Natures = QHash<qint64, QString>;

    static bool hasTaxColumns(const Row &voucher);
    // The taxes the voucher's columns hold; none when no column is set.
    static std::optional<GstTaxes> ofTaxColumns(
        const QVariant &cgst, const QVariant &sgst, const QVariant &igst);
    static GstTaxes ofVoucher(
        const Row &voucher, const QVariantList &sundries, const Natures &natures);
    // "CGST", "SGST", "IGST" or empty. A sundry is a row (`label`, `account_id`, `amount`) or
    // a text such as "{label: CGST, amount: 12.5}", which names its tax in lower case.
    static QString natureOf(const QVariant &sundry, const Natures &natures);
    // A sundry row's nature from its account, else its label.
    static QString natureOf(
        const QVariant &accountId, const QString &label, const Natures &natures);
    static Money amountOf(const QVariant &sundry);
    // Spreads the taxes over lines of these weights (paise), so each line's share is its weight
    // over the sum; rounded on the running sum, the shares add up to the whole exactly. Lines
    // of no positive weight get nothing, and so does every line when no weight is positive.
    static QList<GstTaxes> spread(const GstTaxes &taxes, const QList<qint64> &weights);

    static Natures natures(const QString &owner);
};

} // namespace torvane
