/*
 * Supplies the column set of the account list and opens the sheets that go with it, all through
 * static functions that keep no account state. The columns work out their chips and colours from
 * each row when asked. The filter and delete sheets build their content, connect the buttons and
 * hand the content to BottomSheet; a click first finishes the sheet with its answer and then runs
 * the caller's callback. Nothing here changes an account: the caller picks the sheet and acts on
 * the answer.
 */
#include "ui/masters/window_account_management_list.h"

#include "services/masters/account_list_rules.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/masters/master_notice_sheet.h"
#include "ui/masters/master_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Anything other than "edit" and "delete" is taken as the status toggle, so a new action needs its
// own branch or the notices will speak of switching.
QString pastTense(const QString &action)
{
    if (action == QLatin1String("edit"))
        return QStringLiteral("edited");
    if (action == QLatin1String("delete"))
        return QStringLiteral("deleted");
    return QStringLiteral("switched on or off");
}

using AccountRole = AppTheme::Role;
// Theme roles and not fixed colours, so the chips follow the theme in force. Several columns share
// them.
constexpr AccountRole kAccountGreen = AccountRole::SuccessFill;
constexpr AccountRole kAccountRed = AccountRole::NegativeFill;
constexpr AccountRole kAccountOrange = AccountRole::WarningFill;
constexpr AccountRole kAccountBlue = AccountRole::Accent;

// Bank and transport accounts are kept on their own masters; this says where to go instead.
BottomSheet *showRedirect(QWidget *context, const QString &glyph, const char *tone,
    const QString &kind, const QString &screen, const QString &action)
{
    // The three texts go into one arg() call, which fills all places in a single pass; a percent
    // sign inside an inserted text is therefore not taken for another place.
    return MasterNoticeSheet::show(context, glyph, tone,
        QStringLiteral("%1 Account Detected!").arg(kind),
        QStringLiteral("%1 accounts can only be %2 from %3 Management screen for better "
                       "organization.")
            .arg(kind, pastTense(action), screen));
}

} // namespace

// Matches the type text exactly, capitals included, and gives the accent role to a type not
// listed. The list's chips and the filter's options both ask here, so a type has the same hue in
// both.
AppTheme::Role WindowAccountManagementList::typeRole(const QString &typeText)
{
    // Built on the first call and shared after that, since the lookup runs for each chip.
    static const QHash<QString, AccountRole> roles = {
        {"Bank", kAccountGreen},
        {"Debtors", AccountRole::AnalysisCyan},
        {"Creditors", AccountRole::AnalysisPink},
        {"Employee", AccountRole::AnalysisPurple},
        {"Transport", kAccountOrange},
        {"Bill Sundry", AccountRole::AnalysisTeal},
        {"Cash", AccountRole::WarningFill},
        {"Expense", kAccountRed},
        {"Tax", AccountRole::Indigo},
        {"Income", AccountRole::Positive},
        {"Asset", AccountRole::AnalysisBrown},
        {"Stock", AccountRole::AnalyticsAccent},
        {"System", kAccountOrange},
    };
    return roles.value(typeText, kAccountBlue);
}

QString WindowAccountManagementList::balanceText(double value)
{
    return LedgerStyle::balance(value);
}

QString WindowAccountManagementList::signedBalanceText(double value)
{
    return LedgerStyle::plain(value);
}

// The order of the returned list is the order of the columns. A rowChip is given the whole row and
// can combine several values, while a formatter sees only the value of its own cell.
QList<TableColumnConfig> WindowAccountManagementList::columns()
{
    TableColumnConfig name
        = MasterWidgets::column(QStringLiteral("Account Name"), QStringLiteral("accountName"), 3);
    TableColumnConfig type
        = MasterWidgets::column(QStringLiteral("Type"), QStringLiteral("accountType"), 2);
    // The text comes from AccountListRules and not straight from the column's key; label and hue
    // are then derived from that one text and cannot disagree.
    type.rowChip = [](const Row &row) {
        const QString text = AccountListRules::typeText(row);
        return MasterWidgets::outlinedChip(text, typeRole(text));
    };
    TableColumnConfig group
        = MasterWidgets::column(QStringLiteral("Group"), QStringLiteral("groupAccount"), 2);
    TableColumnConfig balance = MasterWidgets::column(
        QStringLiteral("Balance"), QStringLiteral("opening_balance"), 2, true);
    // A missing balance converts to 0. Zero counts as the positive side in the cell role below, so
    // such a row is painted like a debit balance.
    balance.formatter = [](const QVariant &v) { return balanceText(v.toDouble()); };
    balance.fontWeight = QFont::DemiBold;
    // Painted by the table in the balance's side: the list shows many rows.
    balance.cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        return row.value(QStringLiteral("opening_balance")).toDouble() >= 0 ? AccountRole::Positive
                                                                            : AccountRole::Negative;
    };
    TableColumnConfig status
        = MasterWidgets::column(QStringLiteral("Status"), QStringLiteral("isEnabled"), 2);
    // A row without isEnabled reads as false and shows "Disabled".
    status.rowChip = [](const Row &row) {
        const bool on = row.value(QStringLiteral("isEnabled")).toBool();
        return MasterWidgets::outlinedChip(
            on ? QStringLiteral("Active") : QStringLiteral("Disabled"),
            on ? kAccountGreen : kAccountRed);
    };
    TableColumnConfig editable
        = MasterWidgets::column(QStringLiteral("Is Editable"), QStringLiteral("editable"), 2);
    // Worked out from the protection rule, turned round: a protected row shows "False". The value
    // under the column's own key is not consulted for the chip.
    editable.rowChip = [](const Row &row) {
        const bool yes = !AccountListRules::isProtected(row);
        return MasterWidgets::outlinedChip(yes ? QStringLiteral("True") : QStringLiteral("False"),
            yes ? kAccountBlue : kAccountOrange);
    };
    return {name, type, group, balance, status, editable};
}

// `onChosen` runs only when an option is clicked, the current one included; leaving the sheet in
// another way reports nothing. `current` just marks the matching option.
BottomSheet *WindowAccountManagementList::showTypeFilter(
    QWidget *context, const QString &current, std::function<void(const QString &)> onChosen)
{
    auto *content = new QWidget;
    content->setObjectName("accountTypeFilterSheet");
    content->setMinimumHeight(420);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 12);
    auto *title = new GlyphLabel(QStringLiteral("Filter Account Type"), content);
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    column->addWidget(title);
    auto *scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    for (const QString &option : AccountListRules::filterOptions()) {
        const bool selected = option == current;
        // The option fills two places and the tick goes before the first: for a selected "Bank"
        // the button reads "✓ Bank" with "Filter by Bank accounts" on the line below.
        auto *button = new QPushButton(
            QStringLiteral("%1%2\nFilter by %3 accounts").arg(selected ? "✓ " : "", option, option),
            list);
        button->setObjectName(QStringLiteral("accountTypeOption_") + option);
        // Each option in its type's hue, which the sheet paints in the look in force.
        button->setProperty("look", "typeOption");
        button->setProperty("bold", selected);
        // "All" is no account type and would get the fallback accent; it borrows the hue of
        // "Employee" instead.
        button->setProperty("hue", AppTheme::name(typeRole(option == "All" ? "Employee" : option)));
        // Captures by value, because the click comes after this function has returned. The sheet
        // is looked up at the click since it does not exist yet: open() is called only at the end.
        QObject::connect(button, &QPushButton::clicked, content, [content, option, onChosen] {
            if (BottomSheet *sheet = BottomSheet::of(content))
                sheet->finish(option);
            onChosen(option);
        });
        rows->addWidget(button);
    }
    // Takes up the spare height, so a short list of options stays at the top.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    return BottomSheet::open(context, content);
}

// For the status toggle the sentence ends "cannot be switched on or off."
BottomSheet *WindowAccountManagementList::showNotAllowed(QWidget *context, const QString &action)
{
    return MasterNoticeSheet::show(context, QStringLiteral("⛔"), "negative",
        QStringLiteral("Action Not Allowed"),
        QStringLiteral("This is a system account and cannot be %1.").arg(pastTense(action)));
}

// Kind and screen differ here. For "delete" the notice reads "Bank accounts can only be deleted
// from Banking Management screen for better organization."
BottomSheet *WindowAccountManagementList::showBankRedirect(QWidget *context, const QString &action)
{
    return showRedirect(context, QStringLiteral("🏦"), "positive", QStringLiteral("Bank"),
        QStringLiteral("Banking"), action);
}

BottomSheet *WindowAccountManagementList::showTransportRedirect(
    QWidget *context, const QString &action)
{
    return showRedirect(context, QStringLiteral("🚚"), "warning", QStringLiteral("Transport"),
        QStringLiteral("Transport"), action);
}

// `inUse` alone decides whether the deletion can be confirmed. A system account only changes the
// wording here, so a caller that must refuse one has to do so before opening this dialog, for
// instance with showNotAllowed().
BottomSheet *WindowAccountManagementList::showDeleteDialog(
    QWidget *context, const Row &display, bool inUse, std::function<void()> onConfirm)
{
    const bool system = AccountListRules::isSystem(display);
    // One word for the title, the question, the details and the button, so the four agree; the
    // question uses it in lower case.
    const QString kind = system ? QStringLiteral("System") : QStringLiteral("User");
    auto *content = new QWidget;
    content->setObjectName("accountDeleteDialog");
    content->setMinimumWidth(420);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    auto *title = new GlyphLabel(QStringLiteral("⚠️ Delete %1 Account").arg(kind), content);
    title->setObjectName("accountDeleteTitle");
    TextLook::set(title, TypeScale::Size::Title, "negative", true);
    column->addWidget(title);
    column->addWidget(new GlyphLabel(
        QStringLiteral("Are you sure you want to delete this %1 account?").arg(kind.toLower()),
        content));
    if (system) {
        auto *note = new GlyphLabel(QStringLiteral("This is a system account"), content);
        note->setProperty("ink", "warning");
        column->addWidget(note);
    }
    QStringList details {
        QStringLiteral("Account: ") + display.value(QStringLiteral("accountName")).toString()};
    const QString group = display.value(QStringLiteral("groupAccount")).toString();
    // An account without a group gets no group line at all, rather than a label with nothing after
    // it.
    if (!group.isEmpty())
        details << QStringLiteral("Group: ") + group;
    // The signed form keeps the minus visible, where the list writes the side of the balance
    // instead.
    details << QStringLiteral("Balance: ")
            + signedBalanceText(display.value(QStringLiteral("opening_balance")).toDouble());
    details << QStringLiteral("Type: ") + kind;
    auto *box = new GlyphLabel(details.join(QLatin1Char('\n')), content);
    box->setObjectName("accountDeleteDetails");
    box->setProperty("look", "dangerNote");
    column->addWidget(box);
    auto *last
        = new GlyphLabel(inUse ? QStringLiteral("⚠️ Cannot delete account that is in use.")
                               : QStringLiteral("⚠️ This action cannot be undone."),
            content);
    last->setObjectName("accountDeleteWarning");
    last->setProperty("ink", inUse ? "warning" : "negative");
    column->addWidget(last);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), content);
    cancel->setObjectName("accountDeleteCancel");
    // Stays clickable for an account in use, but then with another text and a muted fill; the
    // click merely closes the dialog.
    auto *confirm = new QPushButton(
        inUse ? QStringLiteral("Account In Use") : QStringLiteral("Delete %1 Account").arg(kind),
        content);
    confirm->setObjectName("accountDeleteConfirm");
    confirm->setProperty("look", "dialogButton");
    confirm->setProperty("fill", inUse ? "muted" : "negative");
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(false);
    });
    // The sheet's result is true only for a real deletion, so an account in use ends with false,
    // just as Cancel does. The sheet is finished before `onConfirm` runs, which lets the callback
    // open a notice of its own without this dialog still waiting for an answer.
    QObject::connect(confirm, &QPushButton::clicked, content, [content, inUse, onConfirm] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(!inUse);
        if (!inUse)
            onConfirm();
    });
    // Dismissing the dialog without a button does not reach `onConfirm`, so it deletes nothing.
    return BottomSheet::open(
        context, content, {.dismissible = true, .placement = BottomSheet::Placement::Center});
}

} // namespace torvane
