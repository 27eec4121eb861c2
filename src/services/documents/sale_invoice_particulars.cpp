/*
 * Completes a sale for printing by reading what the sale and its lines lack from the signed-in
 * user's accounts and products. Both methods work on a copy and use the same two helpers to test
 * and fill a key. Without a signed-in user neither queries anything, though the place of supply is
 * still taken from the billing state.
 */
#include "services/documents/sale_invoice_particulars.h"

#include "cloud/client/supabase_service.h"
#include "services/base/account_resolver.h"
#include "services/base/signed_in_owner.h"
#include "services/documents/document_parts.h"

#include <QHash>

#include <optional>

namespace torvane {

namespace {

// White space alone counts as empty, so a key holding only blanks is treated as missing and can be
// filled.
bool holds(const Row &row, const char *key)
{
    return !DocumentParts::textOf(row, {QString::fromLatin1(key)}).trimmed().isEmpty();
}

// A held value stays, an empty find adds no key, and what is inserted is trimmed.
void fill(Row &row, const char *key, const QString &value)
{
    if (!holds(row, key) && !value.trimmed().isEmpty())
        row.insert(QString::fromLatin1(key), value.trimmed());
}

// The name is the fallback both when the sale has no usable id and when no account of this owner
// has that id. A sale with no name either ends the search without a query.
std::optional<Row> partyAccount(const QString &owner, const Row &sale)
{
    const QString columns = QStringLiteral("address_line1, city, state, zip_code, gstin");
    const QVariant id = AccountResolver::idOrNull(sale.value(QStringLiteral("account_id")));
    if (!id.isNull()) {
        if (auto account = SignedInOwner::from(QStringLiteral("accounts"), owner)
                               .select(columns)
                               .eq(QStringLiteral("id"), id)
                               .maybeSingle())
            return account;
    }
    const QString name = DocumentParts::textOf(sale, {"account"}).trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return SignedInOwner::from(QStringLiteral("accounts"), owner)
        .select(columns)
        .eq(QStringLiteral("account_name"), name)
        .maybeSingle();
}

} // namespace

Row SaleInvoiceParticulars::withParty(const Row &sale)
{
    Row out = sale;
    const auto owner = SupabaseService::getCurrentUserId();
    // The account is read only when one of these is missing. A sale with address, GSTIN and
    // place_of_supply skips the query even if billing_state is empty; without the GSTIN the
    // account is read, and billing_state is then filled as well.
    if (owner && !owner->isEmpty()
        && !(holds(sale, "billing_address1") && holds(sale, "billing_gst_no")
            && (holds(sale, "billing_state") || holds(sale, "place_of_supply")))) {
        if (const std::optional<Row> account = partyAccount(*owner, sale)) {
            fill(out, "billing_address1",
                DocumentParts::joined({DocumentParts::textOf(*account, {"address_line1"}),
                                          DocumentParts::textOf(*account, {"city"}),
                                          DocumentParts::textOf(*account, {"zip_code"})},
                    QStringLiteral(", ")));
            fill(out, "billing_gst_no", DocumentParts::textOf(*account, {"gstin"}));
            fill(out, "billing_state", DocumentParts::textOf(*account, {"state"}));
        }
    }
    // Runs after the account is read and looks at out, not sale, so a state just taken from the
    // account also becomes the place of supply.
    fill(out, "place_of_supply", DocumentParts::textOf(out, {"billing_state"}));
    return out;
}

RowList SaleInvoiceParticulars::withHsnCodes(const RowList &items)
{
    const auto owner = SupabaseService::getCurrentUserId();
    if (!owner || owner->isEmpty())
        return items;
    // Lines without a code are gathered first, so a whole list costs at most two queries, one by
    // id and one by name. A line with an id is not looked up by name.
    QVariantList ids;
    QVariantList names;
    for (const Row &item : items) {
        if (holds(item, "hsn_code"))
            continue;
        const QVariant id = AccountResolver::idOrNull(item.value(QStringLiteral("product_id")));
        if (!id.isNull())
            ids.append(id);
        else if (holds(item, "product_name"))
            names.append(DocumentParts::textOf(item, {"product_name"}).trimmed());
    }
    QHash<qint64, QString> byId;
    QHash<QString, QString> byName;
    const auto read = [&](const QString &column, const QVariantList &values) {
        if (values.isEmpty())
            return;
        for (const Row &product : SignedInOwner::from(QStringLiteral("products"), *owner)
                                      .select(QStringLiteral("id, product_name, hsn_code"))
                                      .in(column, values)
                                      .execute()) {
            const QString code = DocumentParts::textOf(product, {"hsn_code"}).trimmed();
            if (code.isEmpty())
                continue;
            byId.insert(product.value(QStringLiteral("id")).toLongLong(), code);
            byName.insert(DocumentParts::textOf(product, {"product_name"}).trimmed(), code);
        }
    };
    read(QStringLiteral("id"), ids);
    read(QStringLiteral("product_name"), names);
    // A product with a code enters byId even when it was found by name, so an empty byId means
    // that there is nothing to fill.
    if (byId.isEmpty())
        return items;
    RowList out = items;
    for (Row &item : out) {
        const QVariant id = AccountResolver::idOrNull(item.value(QStringLiteral("product_id")));
        // value() gives an empty string for a product that was not found, which fill ignores, and
        // a line that came with a code keeps it.
        fill(item, "hsn_code",
            id.isNull() ? byName.value(DocumentParts::textOf(item, {"product_name"}).trimmed())
                        : byId.value(id.toLongLong()));
    }
    return out;
}

} // namespace torvane
