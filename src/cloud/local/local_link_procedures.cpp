/*
 * Registers one procedure on the embedded backend and carries it out. A call must pass two checks
 * before the requester's accounts are touched: the pending request is addressed to the caller, and
 * the accepting organization is the caller's own. Then the account bearing the organization's name
 * is looked up, and inserted when there is none; either way its id is the answer. The requester
 * may be another user, so reads and writes go through the backend's definer calls, and these
 * checks decide what the caller may reach.
 */
#include "cloud/local/local_link_procedures.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"

namespace torvane::cloud {

namespace {

// The insert below starts from this draft too; there the columns name what is returned from the
// new row.
QueryDraft readOf(const QString &table, const QStringList &columns, std::vector<FilterNode> filters)
{
    QueryDraft draft;
    draft.table = table;
    for (const QString &column : columns) {
        SelectItem item;
        item.name = column;
        draft.select.push_back(item);
    }
    draft.filters = std::move(filters);
    return draft;
}

FilterNode equals(const char *column, const QVariant &value)
{
    return FilterNode::leaf(QString::fromLatin1(column), FilterOp::Eq, value);
}

// auto_create_account_for_requester(request_id, accepting_org_id): while the request is pending
// and addressed to an organization of the caller, the account standing for that organization in
// the requester's books; an account of that name there is reused.
QVariant autoCreateAccountForRequester(LocalBackend &backend, const QVariantMap &params)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function auto_create_account_for_requester"), {},
            {}, 401);
    const QString userId = session->user.id;
    const QVariant acceptingId = params.value(QStringLiteral("accepting_org_id"));
    // All four conditions sit in one read, so an unknown request, one already settled and one
    // addressed elsewhere end in the same error.
    const RowList requests = backend.readAsDefiner(
        readOf(QStringLiteral("connection_requests"), {QStringLiteral("user_id")},
            {equals("id", params.value(QStringLiteral("request_id"))),
                equals("receiver_user_id", userId), equals("status", QStringLiteral("pending")),
                equals("to_organization_id", acceptingId)}));
    if (requests.size() != 1)
        throw CloudError(QStringLiteral("P0002"),
            QStringLiteral("No pending request addressed to this organization"));
    // The request naming this organization is not enough: its metadata row must also carry the
    // caller's user id.
    const RowList accepting = backend.readAsDefiner(readOf(QStringLiteral("organizations_metadata"),
        {QStringLiteral("company_name"), QStringLiteral("city"), QStringLiteral("state"),
            QStringLiteral("gst_number")},
        {equals("kbz_id", acceptingId), equals("user_id", userId)}));
    if (accepting.size() != 1)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("The accepting organization is not one of this account's"));
    const QVariant requester = requests.first().value(QStringLiteral("user_id"));
    const Row organization = accepting.first();
    const QVariant name = organization.value(QStringLiteral("company_name"));
    // Looking before inserting lets a repeated call, while the request is still pending, find the
    // account made earlier. The name must be equal as stored, and if several accounts bear it the
    // first row read is taken.
    const RowList existing = backend.readAsDefiner(readOf(QStringLiteral("accounts"),
        {QStringLiteral("id")}, {equals("user_id", requester), equals("account_name", name)}));
    if (!existing.isEmpty())
        return existing.first().value(QStringLiteral("id"));
    QueryDraft insert = readOf(QStringLiteral("accounts"), {QStringLiteral("id")}, {});
    insert.action = QueryDraft::Action::Insert;
    insert.returning = true;
    // The owner is the requester, not the caller, so the account lands in the books of the one who
    // asked; the name and place details come from the accepting organization.
    insert.rows
        = {Row {{QStringLiteral("user_id"), requester}, {QStringLiteral("account_name"), name},
            {QStringLiteral("group_account"), QStringLiteral("Sundry Debtors")},
            {QStringLiteral("city"), organization.value(QStringLiteral("city"))},
            {QStringLiteral("state"), organization.value(QStringLiteral("state"))},
            {QStringLiteral("gstin"), organization.value(QStringLiteral("gst_number"))},
            {QStringLiteral("account_type"), QStringLiteral("ZOCC")},
            {QStringLiteral("created_by"), QStringLiteral("connection_request")}}};
    return backend.writeAsDefiner(insert).rows.value(0).value(QStringLiteral("id"));
}

} // namespace

void LocalLinkProcedures::install(LocalBackend &backend)
{
    // The lambda holds the backend by reference, so the backend must outlive every call of the
    // procedure.
    backend.registerProcedure(
        QStringLiteral("auto_create_account_for_requester"), [&backend](const QVariantMap &params) {
            return autoCreateAccountForRequester(backend, params);
        });
}

} // namespace torvane::cloud
