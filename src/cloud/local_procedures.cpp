#include "local_procedures.h"

#include "cloud_error.h"
#include "local_backend.h"

namespace torvane::cloud {

namespace {

// get_organization_public_profile(p_kbz_id): the public columns of any account's organization.
QVariant publicProfile(LocalBackend &backend, const QVariantMap &params)
{
    if (!backend.currentSession())
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function "
                           "get_organization_public_profile"),
            {}, {}, 401);
    QuerySpec spec;
    spec.table = QStringLiteral("organizations_metadata");
    for (const char *column :
        {"kbz_id", "user_id", "company_name", "city", "state", "industry_type", "gst_number"}) {
        SelectItem item;
        item.name = QString::fromLatin1(column);
        spec.select.push_back(item);
    }
    spec.filters.push_back(FilterNode::leaf(QStringLiteral("kbz_id"), FilterOp::Eq,
        params.value(QStringLiteral("p_kbz_id")).toString()));
    QVariantList rows;
    for (const Row &row : backend.readAsDefiner(spec))
        rows.append(row);
    return rows;
}

} // namespace

void LocalProcedures::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("get_organization_public_profile"),
        [&backend](const QVariantMap &params) { return publicProfile(backend, params); });
}

} // namespace torvane::cloud
