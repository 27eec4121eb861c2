#include "ui/vouchers/budget_checker_bottom_sheet.h"

#include "core/money.h"
#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/sheet_header.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kRed(0xC6, 0x28, 0x28);

QLabel *valueLabel(const QString &objectName, const QString &color)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("font-weight: 600; color: %1;").arg(color));
    return label;
}

} // namespace

BottomSheet *BudgetCheckerBottomSheet::show(
    QWidget *context, const QString &accountId, const QString &accountName, double requiredAmount)
{
    return BottomSheet::open(context,
        new BudgetCheckerBottomSheet(accountId, accountName, requiredAmount), {.maxWidth = 720});
}

BudgetCheckerBottomSheet::BudgetCheckerBottomSheet(
    const QString &accountId, const QString &accountName, double requiredAmount, QWidget *parent)
    : QWidget(parent)
    , m_accountId(accountId)
    , m_required(requiredAmount)
{
    setObjectName("budgetCheckerSheet");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(14);
    addSheetHandle(column);

    auto *header = new QHBoxLayout;
    m_icon = new QLabel;
    m_icon->setFixedSize(44, 44);
    m_icon->setAlignment(Qt::AlignCenter);
    auto *titles = new QVBoxLayout;
    m_title = new QLabel;
    m_title->setObjectName("budgetTitle");
    auto *name = new QLabel(accountName);
    name->setObjectName("budgetAccountName");
    name->setStyleSheet(QStringLiteral("color: #757575;"));
    titles->addWidget(m_title);
    titles->addWidget(name);
    header->addWidget(m_icon);
    header->addLayout(titles, 1);
    column->addLayout(header);

    auto *panel = new QWidget;
    panel->setObjectName("budgetPanel");
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#budgetPanel { background: #F5F5F5; border: 1px solid "
                                        "#E0E0E0; border-radius: 12px; }"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 14, 16, 14);
    auto *required = valueLabel(QStringLiteral("budgetRequired"), QStringLiteral("#1565C0"));
    required->setText(amountText(requiredAmount));
    m_available = valueLabel(QStringLiteral("budgetAvailable"), QString());
    m_total = valueLabel(QStringLiteral("budgetTotal"), QStringLiteral("#424242"));
    m_spent = valueLabel(QStringLiteral("budgetSpent"), QStringLiteral("#EF6C00"));
    const std::pair<const char *, QLabel *> rows[] = {{"Required Amount", required},
        {"Available Budget", m_available}, {"Total Budget", m_total}, {"Already Spent", m_spent}};
    int line = 0;
    for (const auto &[label, value] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(label)), line, 0);
        grid->addWidget(value, line++, 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Budget Utilization")), line, 0);
    m_utilization = valueLabel(QStringLiteral("budgetUtilization"), QString());
    grid->addWidget(m_utilization, line++, 1);
    m_bar = new QProgressBar;
    m_bar->setObjectName("budgetBar");
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    grid->addWidget(m_bar, line, 0, 1, 2);
    column->addWidget(panel);

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("budgetCancel");
    cancel->setMinimumHeight(44);
    m_proceed = new QPushButton;
    m_proceed->setObjectName("budgetProceed");
    m_proceed->setMinimumHeight(44);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_proceed, 1);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(false);
    });
    connect(m_proceed, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(true);
    });
    connect(AppState::account(), &AccountState::changed, this, &BudgetCheckerBottomSheet::refresh);
    refresh();
}

QString BudgetCheckerBottomSheet::amountText(double amount)
{
    return QStringLiteral("₹") + Money::fromDouble(amount).toString();
}

bool BudgetCheckerBottomSheet::isWithinBudget() const
{
    const double remaining = AppState::account()->getAccountRemainingBudget(m_accountId);
    return Money::fromDouble(m_required) <= Money::fromDouble(remaining);
}

void BudgetCheckerBottomSheet::refresh()
{
    const AccountState *state = AppState::account();
    const bool within = isWithinBudget();
    const QColor accent = within ? kGreen : kRed;
    m_icon->setPixmap(
        LineIcon::icon(within ? LineIcon::Kind::Check : LineIcon::Kind::Warning, accent, 26)
            .pixmap(26, 26));
    m_icon->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 30); border-radius: 10px;")
                              .arg(accent.red())
                              .arg(accent.green())
                              .arg(accent.blue()));
    m_title->setText(
        within ? QStringLiteral("Budget Available") : QStringLiteral("Budget Warning"));
    m_title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: %1;")
                               .arg(accent.darker(130).name()));
    m_available->setText(amountText(state->getAccountRemainingBudget(m_accountId)));
    m_available->setStyleSheet(QStringLiteral("font-weight: 600; color: %1;").arg(accent.name()));
    m_total->setText(amountText(state->getAccountBudget(m_accountId)));
    m_spent->setText(amountText(state->getAccountSpent(m_accountId)));
    const double utilization = state->getBudgetUtilizationPercentage(m_accountId);
    const QColor usage = utilization > 100 ? kRed : kGreen;
    m_utilization->setText(QString::number(utilization, 'f', 1) + QLatin1Char('%'));
    m_utilization->setStyleSheet(
        QStringLiteral("font-size: 16px; font-weight: 700; color: %1;").arg(usage.name()));
    m_bar->setValue(static_cast<int>(std::clamp(utilization / 100.0, 0.0, 1.0) * 1000));
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { background: #E0E0E0; border: none; "
                                        "border-radius: 4px; } QProgressBar::chunk { "
                                        "background: %1; border-radius: 4px; }")
                             .arg(usage.name()));
    m_proceed->setText(within ? QStringLiteral("Proceed") : QStringLiteral("Proceed Anyway"));
    m_proceed->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; "
                                            "border: none; border-radius: 10px; "
                                            "font-weight: 600; }")
                                 .arg(accent.name()));
}

} // namespace torvane
