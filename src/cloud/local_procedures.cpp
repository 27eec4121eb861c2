/*
 * Answers three procedures through the backend's definer reads and writes, so the drafts built
 * here decide which rows and columns a caller gets. Two return the same short set of organization
 * columns, by id or for all accounts open to search, and need a session. The third needs a token
 * instead: it finds a pending row, marks it processed and returns what it had read before.
 */
#include "local_procedures.h"

#include "cloud_error.h"
#include "local_backend.h"

namespace torvane::cloud {

namespace {

// Both organization procedures select through this list, so a column added here is shown to
// signed-in users of other accounts too.
QueryDraft publicColumns()
{
    QueryDraft draft;
    draft.table = QStringLiteral("organizations_metadata");
    for (const char *column :
        {"kbz_id", "user_id", "company_name", "city", "state", "industry_type", "gst_number"}) {
        SelectItem item;
        item.name = QString::fromLatin1(column);
        draft.select.push_back(item);
    }
    return draft;
}

// get_organization_public_profile(p_kbz_id): the public columns of any account's organization.
QVariant publicProfile(LocalBackend &backend, const QVariantMap &params)
{
    // The session is only required, not used as a filter: the row found may belong to any account.
    if (!backend.currentSession())
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function "
                           "get_organization_public_profile"),
            {}, {}, 401);
    QueryDraft draft = publicColumns();
    draft.filters.push_back(FilterNode::leaf(QStringLiteral("kbz_id"), FilterOp::Eq,
        params.value(QStringLiteral("p_kbz_id")).toString()));
    QVariantList rows;
    for (const Row &row : backend.readAsDefiner(draft))
        rows.append(row);
    return rows;
}

// get_searchable_organizations(current_user_id): the public columns of the organizations of
// every other account whose search setting is on; the caller is the session's user.
QVariant searchableOrganizations(LocalBackend &backend, const QVariantMap &)
{
    // The parameters are ignored, so a caller cannot pose as another user by sending a different
    // id.
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function get_searchable_organizations"), {}, {},
            401);
    QueryDraft settings;
    settings.table = QStringLiteral("global_settings");
    SelectItem owner;
    owner.name = QStringLiteral("user_id");
    settings.select.push_back(owner);
    settings.filters.push_back(
        FilterNode::leaf(QStringLiteral("is_searchable"), FilterOp::Is, true));
    settings.filters.push_back(
        FilterNode::leaf(QStringLiteral("user_id"), FilterOp::Neq, session->user.id));
    // Two reads are needed because the search setting and the profile are in different tables; the
    // user ids from the first become the In filter of the second.
    QVariantList owners;
    for (const Row &row : backend.readAsDefiner(settings))
        owners.append(row.value(QStringLiteral("user_id")));
    QueryDraft draft = publicColumns();
    draft.filters.push_back(FilterNode::leaf(QStringLiteral("user_id"), FilterOp::In, owners));
    draft.order.push_back({QStringLiteral("company_name"), Order::Asc});
    // The second key fixes the order of organizations that share a name.
    draft.order.push_back({QStringLiteral("kbz_id"), Order::Asc});
    QVariantList rows;
    for (const Row &row : backend.readAsDefiner(draft))
        rows.append(row);
    return rows;
}

// take_auth_callback(p_handover_token): the newest pending hand-over row made for this token,
// marked processed with its temporary password cleared, so it can be taken only once.
QVariant takeAuthCallback(LocalBackend &backend, const QVariantMap &params)
{
    const QString token = params.value(QStringLiteral("p_handover_token")).toString();
    // A token under 32 characters is turned away before any read, with the same empty list an
    // unknown one gets, so the answer does not tell the two apart.
    if (token.size() < 32)
        return QVariantList {};
    QueryDraft find;
    find.table = QStringLiteral("auth_callbacks");
    for (const char *column : {"id", "email", "temp_password"}) {
        SelectItem item;
        item.name = QString::fromLatin1(column);
        find.select.push_back(item);
    }
    find.filters.push_back(
        FilterNode::leaf(QStringLiteral("status"), FilterOp::Eq, QStringLiteral("pending")));
    find.filters.push_back(FilterNode::leaf(QStringLiteral("handover_token"), FilterOp::Eq, token));
    // Newest first with a limit of one: if several pending rows carry the token, the latest is
    // taken.
    find.order.push_back({QStringLiteral("created_at"), Order::Desc});
    find.limit = 1;
    const RowList rows = backend.readAsDefiner(find);
    if (rows.isEmpty())
        return QVariantList {};
    QueryDraft mark;
    mark.table = QStringLiteral("auth_callbacks");
    mark.action = QueryDraft::Action::Update;
    mark.values = Row {{QStringLiteral("status"), QStringLiteral("processed")},
        {QStringLiteral("temp_password"), QVariant()}};
    // The update is tied to the id just read, so other rows with the same token keep their state.
    mark.filters.push_back(FilterNode::leaf(
        QStringLiteral("id"), FilterOp::Eq, rows.first().value(QStringLiteral("id"))));
    backend.writeAsDefiner(mark);
    // The answer comes from the copy read before the update, which is why it still holds the
    // temporary password. The id served only to address the row and is not handed out.
    Row taken = rows.first();
    taken.remove(QStringLiteral("id"));
    return QVariantList {taken};
}

} // namespace

// Each callable keeps a reference to the backend, which must outlive the registrations.
void LocalProcedures::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("get_organization_public_profile"),
        [&backend](const QVariantMap &params) { return publicProfile(backend, params); });
    backend.registerProcedure(QStringLiteral("get_searchable_organizations"),
        [&backend](const QVariantMap &params) { return searchableOrganizations(backend, params); });
    backend.registerProcedure(QStringLiteral("take_auth_callback"),
        [&backend](const QVariantMap &params) { return takeAuthCallback(backend, params); });
}

} // namespace torvane::cloud
