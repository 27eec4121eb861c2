#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QDate>
#include <QString>

namespace torvane {

// The tax account master's reads and writes: the owner's "Duties & Taxes" accounts, and the GST
// they hold over a financial year.
class TaxAccountService
{
public:
    static inline const QString kGroup = QStringLiteral("Duties & Taxes");

    struct GstPosition
    {
        Money collected; // output tax
        Money inputCredit;
        Money payable() const { return collected - inputCredit; }
    };

    // The owner's tax accounts, Z to A; empty when signed out.
    static RowList load();
    // The map the account service stores for a new tax account.
    static QVariantMap addMap(const QString &name, const QString &rate, const QString &description);
    // Throws "An account named <name> already exists" when the name is taken in any group.
    static void add(const QString &name, const QString &rate, const QString &description);
    // Renames the account and stores its rate and description; a rename of an account that
    // vouchers, sales or purchases name is refused, as is an empty name.
    static void update(
        const Row &account, const QString &name, const QString &rate, const QString &description);
    // Refused for an account in use.
    static void remove(const QString &name);

    // Output tax collected and input credit taken over the year: credit less debit on Output
    // accounts, debit less credit on Input accounts (gst_type, else the name).
    static GstPosition gstPosition(const QDate &from, const QDate &to);
};

} // namespace torvane
