#include "ui/masters/window_account_management_list.h"

#include "services/masters/account_list_rules.h"
#include "ui/foundation/bottom_sheet.h"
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

QString pastTense(const QString &action)
{
    if (action == QLatin1String("edit"))
        return QStringLiteral("edited");
    if (action == QLatin1String("delete"))
        return QStringLiteral("deleted");
    return QStringLiteral("switched on or off");
}

const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kOrange(0xFF, 0x98, 0x00);
const QColor kBlue(0x21, 0x96, 0xF3);

// Bank and transport accounts are kept on their own masters; this says where to go instead.
BottomSheet *showRedirect(QWidget *context, const QString &glyph, const QColor &color,
    const QString &kind, const QString &screen, const QString &action)
{
    return MasterNoticeSheet::show(context, glyph, color,
        QStringLiteral("%1 Account Detected!").arg(kind),
        QStringLiteral("%1 accounts can only be %2 from %3 Management screen for better "
                       "organization.")
            .arg(kind, pastTense(action), screen));
}

} // namespace

QColor WindowAccountManagementList::typeColor(const QString &typeText)
{
    static const QHash<QString, QColor> colors = {
        {"Bank", kGreen},
        {"Debtors", QColor(0x00, 0xBC, 0xD4)},
        {"Creditors", QColor(0xE9, 0x1E, 0x63)},
        {"Employee", QColor(0x9C, 0x27, 0xB0)},
        {"Transport", kOrange},
        {"Bill Sundry", QColor(0x00, 0x96, 0x88)},
        {"Cash", QColor(0xFF, 0xC1, 0x07)},
        {"Expense", kRed},
        {"Tax", QColor(0x3F, 0x51, 0xB5)},
        {"Income", QColor(0x38, 0x8E, 0x3C)},
        {"Asset", QColor(0x79, 0x55, 0x48)},
        {"Stock", QColor(0xFF, 0x57, 0x22)},
        {"System", kOrange},
    };
    return colors.value(typeText, kBlue);
}

QString WindowAccountManagementList::balanceText(double value)
{
    return LedgerStyle::balance(value);
}

QString WindowAccountManagementList::signedBalanceText(double value)
{
    return LedgerStyle::plain(value);
}

QList<TableColumnConfig> WindowAccountManagementList::columns()
{
    TableColumnConfig name
        = MasterWidgets::column(QStringLiteral("Account Name"), QStringLiteral("accountName"), 3);
    TableColumnConfig type
        = MasterWidgets::column(QStringLiteral("Type"), QStringLiteral("accountType"), 2);
    type.cellBuilder = [](const Row &row) {
        const QString text = AccountListRules::typeText(row);
        return MasterWidgets::outlinedChip(text, typeColor(text));
    };
    TableColumnConfig group
        = MasterWidgets::column(QStringLiteral("Group"), QStringLiteral("groupAccount"), 2);
    TableColumnConfig balance = MasterWidgets::column(
        QStringLiteral("Balance"), QStringLiteral("opening_balance"), 2, true);
    balance.formatter = [](const QVariant &v) { return balanceText(v.toDouble()); };
    balance.fontWeight = QFont::DemiBold;
    balance.cellBuilder = [](const Row &row) {
        const double value = row.value(QStringLiteral("opening_balance")).toDouble();
        auto *label = new QLabel(balanceText(value));
        label->setObjectName("balanceCell");
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color:%1;font-weight:600;padding-right:8px;")
                                 .arg((value >= 0 ? kGreen : kRed).name()));
        return label;
    };
    TableColumnConfig status
        = MasterWidgets::column(QStringLiteral("Status"), QStringLiteral("isEnabled"), 2);
    status.cellBuilder = [](const Row &row) {
        const bool on = row.value(QStringLiteral("isEnabled")).toBool();
        return MasterWidgets::outlinedChip(
            on ? QStringLiteral("Active") : QStringLiteral("Disabled"), on ? kGreen : kRed);
    };
    TableColumnConfig editable
        = MasterWidgets::column(QStringLiteral("Is Editable"), QStringLiteral("editable"), 2);
    editable.cellBuilder = [](const Row &row) {
        const bool yes = !AccountListRules::isProtected(row);
        return MasterWidgets::outlinedChip(
            yes ? QStringLiteral("True") : QStringLiteral("False"), yes ? kBlue : kOrange);
    };
    // The cells colour themselves.
    for (TableColumnConfig *c : {&type, &balance, &status, &editable})
        c->useTableTextColor = false;
    return {name, type, group, balance, status, editable};
}

BottomSheet *WindowAccountManagementList::showTypeFilter(
    QWidget *context, const QString &current, std::function<void(const QString &)> onChosen)
{
    auto *content = new QWidget;
    content->setObjectName("accountTypeFilterSheet");
    content->setMinimumHeight(420);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 12);
    auto *title = new QLabel(QStringLiteral("Filter Account Type"), content);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    column->addWidget(title);
    auto *scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    for (const QString &option : AccountListRules::filterOptions()) {
        const bool selected = option == current;
        auto *button = new QPushButton(
            QStringLiteral("%1%2\nFilter by %3 accounts").arg(selected ? "✓ " : "", option, option),
            list);
        button->setObjectName(QStringLiteral("accountTypeOption_") + option);
        button->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:8px;border:none;"
                                             "border-bottom:1px solid #EEEEEE;color:%1;%2}")
                                  .arg(typeColor(option == "All" ? "Employee" : option).name(),
                                      selected ? "font-weight:700;" : ""));
        QObject::connect(button, &QPushButton::clicked, content, [content, option, onChosen] {
            if (BottomSheet *sheet = BottomSheet::of(content))
                sheet->finish(option);
            onChosen(option);
        });
        rows->addWidget(button);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    return BottomSheet::open(context, content);
}

BottomSheet *WindowAccountManagementList::showNotAllowed(QWidget *context, const QString &action)
{
    return MasterNoticeSheet::show(context, QStringLiteral("⛔"), kRed,
        QStringLiteral("Action Not Allowed"),
        QStringLiteral("This is a system account and cannot be %1.").arg(pastTense(action)));
}

BottomSheet *WindowAccountManagementList::showBankRedirect(QWidget *context, const QString &action)
{
    return showRedirect(context, QStringLiteral("🏦"), kGreen, QStringLiteral("Bank"),
        QStringLiteral("Banking"), action);
}

BottomSheet *WindowAccountManagementList::showTransportRedirect(
    QWidget *context, const QString &action)
{
    return showRedirect(context, QStringLiteral("🚚"), kOrange, QStringLiteral("Transport"),
        QStringLiteral("Transport"), action);
}

BottomSheet *WindowAccountManagementList::showDeleteDialog(
    QWidget *context, const Row &display, bool inUse, std::function<void()> onConfirm)
{
    const bool system = AccountListRules::isSystem(display);
    const QString kind = system ? QStringLiteral("System") : QStringLiteral("User");
    auto *content = new QWidget;
    content->setObjectName("accountDeleteDialog");
    content->setMinimumWidth(420);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    auto *title = new QLabel(QStringLiteral("⚠️ Delete %1 Account").arg(kind), content);
    title->setObjectName("accountDeleteTitle");
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;color:#F44336;"));
    column->addWidget(title);
    column->addWidget(new QLabel(
        QStringLiteral("Are you sure you want to delete this %1 account?").arg(kind.toLower()),
        content));
    if (system) {
        auto *note = new QLabel(QStringLiteral("This is a system account"), content);
        note->setStyleSheet(QStringLiteral("color:#FF9800;"));
        column->addWidget(note);
    }
    QStringList details {
        QStringLiteral("Account: ") + display.value(QStringLiteral("accountName")).toString()};
    const QString group = display.value(QStringLiteral("groupAccount")).toString();
    if (!group.isEmpty())
        details << QStringLiteral("Group: ") + group;
    details << QStringLiteral("Balance: ")
            + signedBalanceText(display.value(QStringLiteral("opening_balance")).toDouble());
    details << QStringLiteral("Type: ") + kind;
    auto *box = new QLabel(details.join(QLatin1Char('\n')), content);
    box->setObjectName("accountDeleteDetails");
    box->setStyleSheet(QStringLiteral("background:#FFEBEE;border-radius:8px;padding:10px;"));
    column->addWidget(box);
    auto *last = new QLabel(inUse ? QStringLiteral("⚠️ Cannot delete account that is in use.")
                                  : QStringLiteral("⚠️ This action cannot be undone."),
        content);
    last->setObjectName("accountDeleteWarning");
    last->setStyleSheet(QStringLiteral("color:%1;").arg(inUse ? "#FF9800" : "#F44336"));
    column->addWidget(last);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), content);
    cancel->setObjectName("accountDeleteCancel");
    auto *confirm = new QPushButton(
        inUse ? QStringLiteral("Account In Use") : QStringLiteral("Delete %1 Account").arg(kind),
        content);
    confirm->setObjectName("accountDeleteConfirm");
    confirm->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                          "border-radius:8px;padding:8px 16px;}")
                               .arg(inUse ? "#9E9E9E" : "#F44336"));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(false);
    });
    QObject::connect(confirm, &QPushButton::clicked, content, [content, inUse, onConfirm] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(!inUse);
        if (!inUse)
            onConfirm();
    });
    return BottomSheet::open(
        context, content, {.dismissible = true, .placement = BottomSheet::Placement::Center});
}

} // namespace torvane
