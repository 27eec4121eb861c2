/*
 * Shows the team members in a searchable table with counters above it, and lets one be switched on
 * or off or deleted. setMembers() stores the rows, and rebuild() makes the counters, filter,
 * columns and rows afresh from them on each new list and each edit of the search text. The two row
 * actions call the role service asynchronously and do not touch the stored rows: they report
 * through changed, and the table shows the outcome only once setMembers() is given a new list.
 */
#include "team_member_list.h"

#include "services/organization/role_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/organization/role_templates_page.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/tables/centralized_data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Switched on, whether or not its key has expired: what the switch turns.
bool isActiveMember(const Row &member)
{
    return member.value("is_active").toInt() == 1;
}

// Narrower than the switch: a member who is switched on but whose key has expired has another
// status and does not count as active in the counter or the colour.
bool isUsable(const Row &member)
{
    return member.value("status").toString() == QLatin1String("active");
}

} // namespace

TeamMemberList::TeamMemberList(QWidget *parent)
    : QWidget(parent)
    , m_search(new QLineEdit(this))
    , m_counters(new GlyphLabel(this))
    , m_table(new CentralizedDataTable(this))
{
    setObjectName(QStringLiteral("teamMemberList"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    title->addWidget(new GlyphLabel(QStringLiteral("<b>Search Team Members</b>"), this), 1);
    auto *refresh = new QPushButton(QStringLiteral("⟳"), this);
    refresh->setObjectName(QStringLiteral("refreshMembersButton"));
    refresh->setToolTip(QStringLiteral("Refresh team members list"));
    connect(refresh, &QPushButton::clicked, this, &TeamMemberList::refreshRequested);
    title->addWidget(refresh);
    layout->addLayout(title);
    m_search->setObjectName(QStringLiteral("memberSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search by name, or role..."));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &TeamMemberList::rebuild);
    layout->addWidget(m_search);
    m_counters->setObjectName(QStringLiteral("memberCounters"));
    layout->addWidget(m_counters);
    m_table->setObjectName(QStringLiteral("membersTable"));
    layout->addWidget(m_table, 1);
    // Gives an empty table with its "No team members yet" text and zero counts until setMembers()
    // is called.
    rebuild();
}

TableColumnConfig TeamMemberList::permissionsColumn()
{
    TableColumnConfig column;
    column.label = QStringLiteral("Permissions");
    column.key = QStringLiteral("firstPermission");
    column.flex = 2;
    column.cellBuilder = [this](const Row &row) -> QWidget * {
        const QStringList tags
            = RoleTemplatesPage::permissionTags(row.value("permissions").toString());
        auto *cell = new QWidget;
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(4, 0, 4, 0);
        // value(0) gives an empty text when there are no permissions, where an index would be out
        // of range. One tag shows alone; with three, the first shows and "…" opens the full list.
        auto *first = new GlyphLabel(tags.value(0), cell);
        first->setProperty("ink", "link");
        layout->addWidget(first);
        if (tags.size() > 1) {
            auto *all = new QPushButton(QStringLiteral("…"), cell);
            all->setObjectName(QStringLiteral("allPermissionsButton"));
            all->setToolTip(QStringLiteral("View all permissions"));
            all->setFixedWidth(28);
            // The tags are captured by value, because the row reference may be gone by the time of
            // the click.
            connect(all, &QPushButton::clicked, this, [this, tags] { showPermissions(tags); });
            layout->addWidget(all);
        }
        layout->addStretch(1);
        return cell;
    };
    return column;
}

void TeamMemberList::showPermissions(const QStringList &permissions)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("allPermissionsSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    column->addLayout(
        makeSheetHeader(content, QStringLiteral("All Permissions"), "allPermissionsClose"));
    for (const QString &permission : permissions)
        column->addWidget(new GlyphLabel(QStringLiteral("✓ ") + permission, content));
    BottomSheet::open(this, content);
}

void TeamMemberList::setMembers(const RowList &members)
{
    m_members = members;
    rebuild();
}

// Both sides are put in lower case, so "MAN" finds the role "Manager". A match in the name or the
// role is enough, the order is kept, and the text is not trimmed: a lone blank finds only entries
// with a blank in them.
RowList TeamMemberList::filteredMembers() const
{
    const QString text = m_search->text().toLower();
    if (text.isEmpty())
        return m_members;
    RowList found;
    for (const Row &member : m_members) {
        if (member.value("name").toString().toLower().contains(text)
            || member.value("role_type").toString().toLower().contains(text))
            found.append(member);
    }
    return found;
}

// Anything other than the two known words, an empty status included, reads as Inactive.
QString TeamMemberList::statusText(const QString &status)
{
    if (status == QLatin1String("active"))
        return QStringLiteral("Active");
    return status == QLatin1String("expired") ? QStringLiteral("Expired")
                                              : QStringLiteral("Inactive");
}

QString TeamMemberList::countersText() const
{
    return m_counters->text();
}

void TeamMemberList::rebuild()
{
    int active = 0;
    QSet<QString> roles;
    // The counters cover all members, not just those the search finds. Three members, two of them
    // sharing a role, one expired and the rest active, give 3, 2 and 2.
    for (const Row &member : std::as_const(m_members)) {
        active += isUsable(member) ? 1 : 0;
        roles.insert(member.value("role_type").toString());
    }
    m_counters->setText(QStringLiteral("Total Members: %1   Active: %2   Roles: %3")
                            .arg(m_members.size())
                            .arg(active)
                            .arg(roles.size()));
    CentralizedDataTable::Config config;
    config.showIndexColumn = false;
    // The keys name values of a row; keyMask, firstPermission and statusText are put in by the
    // loop below, so a key changed here must be changed there too.
    const auto column = [](const char *label, const char *key, int flex) {
        TableColumnConfig c;
        c.label = QString::fromLatin1(label);
        c.key = QString::fromLatin1(key);
        c.flex = flex;
        return c;
    };
    TableColumnConfig role = column("Role", "role_type", 2);
    role.chip = true;
    role.cellRole = [](const Row &row) {
        return std::optional(RoleTemplatesPage::roleTone(row.value("role_type").toString()));
    };
    TableColumnConfig status = column("Status", "statusText", 2);
    status.cellRole = [](const Row &row) {
        return std::optional(isUsable(row) ? AppTheme::Role::Positive : AppTheme::Role::Negative);
    };
    config.columns = {column("Name", "name", 3), column("Access Key", "keyMask", 2), role,
        permissionsColumn(), status};
    // Each member is copied, so the added texts stay out of m_members, while the actions still
    // find the id, name and is_active in the table's rows.
    for (Row member : filteredMembers()) {
        // The mask is the same for every member, so it gives away neither the key nor its length.
        member.insert("keyMask", QStringLiteral("••••••••"));
        member.insert("firstPermission",
            RoleTemplatesPage::permissionTags(member.value("permissions").toString()).value(0));
        member.insert("statusText", statusText(member.value("status").toString()));
        config.rows.append(member);
    }
    config.actions = {
        {masterGlyphIcon(QStringLiteral("⏻"), AppTheme::Role::OnFill),
            AppTheme::Role::WarningFill, [this](const Row &row) { toggle(row); },
            QStringLiteral("Switch active")},
        {masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::OnFill),
            AppTheme::Role::NegativeFill, [this](const Row &row) { confirmDelete(row); },
            QStringLiteral("Delete")},
    };
    // With an empty search, no rows means no members at all; with a text, it means that none
    // matched.
    auto *empty = new GlyphLabel(m_search->text().isEmpty()
            ? QStringLiteral("No team members yet\nAdd your first team member to get started")
            : QStringLiteral("No team members found\nTry adjusting your search terms"));
    empty->setObjectName(QStringLiteral("noTeamMembers"));
    empty->setAlignment(Qt::AlignCenter);
    config.emptyWidget = empty;
    m_table->setConfig(config);
}

void TeamMemberList::toggle(const Row &member)
{
    const qint64 id = member.value("id").toLongLong();
    // Decided by is_active and not by the status: an expired member who is switched on is switched
    // off here, not on.
    const bool activate = !isActiveMember(member);
    const QString name = member.value("name").toString();
    runAsync(
        this, [id, activate] { return RoleService::setMemberActive(id, activate); },
        [this, name](const AsyncResult<bool> &result) {
            // An error and a plain false are treated alike. changed is emitted in both cases, with
            // the outcome.
            const bool ok = result.valueOr(false);
            if (!ok)
                MessageComponent::error(
                    this, QStringLiteral("Could not change %1: nothing was changed").arg(name));
            emit changed(ok);
        });
}

void TeamMemberList::confirmDelete(const Row &member)
{
    confirmDeletion(this, member, [this](bool ok) { emit changed(ok); });
}

// Uses nothing of the list itself, only the context widget it is given, which carries the sheet,
// the work and the messages. done gets the outcome, failed or not, after the message is shown.
void TeamMemberList::confirmDeletion(
    QWidget *context, const Row &member, std::function<void(bool)> done)
{
    // Copied out of the row, as the lambdas can run after this call has returned.
    const qint64 id = member.value("id").toLongLong();
    const QString name = member.value("name").toString();
    ConfirmationSheet::showDelete(context, QStringLiteral("Delete Team Member"),
        QStringLiteral("Delete %1? Their access key stops working.").arg(name),
        [context, id, name, done] {
            runAsync(
                context, [id] { return RoleService::deleteMember(id); },
                [context, name, done](const AsyncResult<bool> &result) {
                    const bool ok = result.valueOr(false);
                    if (ok)
                        MessageComponent::success(context, QStringLiteral("%1 deleted").arg(name));
                    else
                        MessageComponent::error(context,
                            QStringLiteral("Could not delete %1: nothing was deleted").arg(name));
                    done(ok);
                });
        });
}

} // namespace torvane
