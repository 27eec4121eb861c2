/*
 * Builds the body of a sheet that sets a required amount against what is left of an account's
 * budget. The constructor lays out the labels, bar and buttons once, and refresh() then writes the
 * budget figures and colours into them, first from the constructor and again at each change of the
 * account state. Whether the amount fits is decided in isWithinBudget(), which steers the icon,
 * the title and the wording of the right-hand button. That verdict does not block anything: both
 * buttons just finish the enclosing sheet with true or false, and the caller acts on the answer.
 */
#include "ui/vouchers/budget_checker_bottom_sheet.h"

#include "core/money.h"
#include "core/number_text.h"
#include "services/state/account_state.h"
#include "services/state/app_state.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/role_icon.h"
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

// The label is made without a parent; the grid it is added to gives it to the panel. The ink set
// here is only a starting colour, which refresh() replaces for the available and utilization
// values.
QLabel *valueLabel(const QString &objectName, const char *ink)
{
    auto *label = new GlyphLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setProperty("look", "strong");
    label->setProperty("ink", ink);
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
    m_icon = new GlyphLabel;
    m_icon->setFixedSize(44, 44);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setProperty("look", "budgetCheckIcon");
    auto *titles = new QVBoxLayout;
    m_title = new GlyphLabel;
    m_title->setObjectName("budgetTitle");
    m_title->setProperty("look", "budgetCheckTitle");
    auto *name = new GlyphLabel(accountName);
    name->setObjectName("budgetAccountName");
    name->setProperty("look", "muted");
    titles->addWidget(m_title);
    titles->addWidget(name);
    header->addWidget(m_icon);
    header->addLayout(titles, 1);
    column->addLayout(header);

    auto *panel = new QWidget;
    panel->setObjectName("budgetPanel");
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("look", "budgetCheckPanel");
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 14, 16, 14);
    // The required amount stays the same for the life of the sheet, so its label is filled here
    // and kept in a local. The other three are members because refresh() rewrites them.
    auto *required = valueLabel(QStringLiteral("budgetRequired"), "link");
    required->setText(amountText(requiredAmount));
    m_available = valueLabel(QStringLiteral("budgetAvailable"), "positive");
    m_total = valueLabel(QStringLiteral("budgetTotal"), "text");
    m_spent = valueLabel(QStringLiteral("budgetSpent"), "warning");
    // The array order is the order on screen. The counter runs on after the loop: the four pairs
    // take grid rows 0 to 3, the utilization goes to row 4 and the bar to row 5 across both
    // columns.
    const std::pair<const char *, QLabel *> rows[] = {{"Required Amount", required},
        {"Available Budget", m_available}, {"Total Budget", m_total}, {"Already Spent", m_spent}};
    int line = 0;
    for (const auto &[label, value] : rows) {
        grid->addWidget(new GlyphLabel(QString::fromUtf8(label)), line, 0);
        grid->addWidget(value, line++, 1);
    }
    grid->addWidget(new GlyphLabel(QStringLiteral("Budget Utilization")), line, 0);
    m_utilization = valueLabel(QStringLiteral("budgetUtilization"), "positive");
    m_utilization->setProperty("textSize", "subtitle");
    grid->addWidget(m_utilization, line++, 1);
    m_bar = new QProgressBar;
    m_bar->setObjectName("budgetBar");
    // A thousand steps let the bar move by tenths of a percent: a utilization of 62.5 becomes 625.
    // refresh() scales by the same 1000, so the two must be changed together.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    m_bar->setProperty("look", "budgetThickBar");
    grid->addWidget(m_bar, line, 0, 1, 2);
    column->addWidget(panel);

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("budgetCancel");
    cancel->setMinimumHeight(44);
    m_proceed = new QPushButton;
    m_proceed->setObjectName("budgetProceed");
    m_proceed->setMinimumHeight(44);
    m_proceed->setProperty("look", "primary");
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_proceed, 1);
    column->addLayout(buttons);
    // The sheet is looked up at the click, since this widget is built before it is handed to one.
    // Without an enclosing sheet the click does nothing.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(false);
    });
    connect(m_proceed, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(true);
    });
    // Passing this widget as the receiver ends the connection when it is destroyed, so a later
    // state change cannot reach deleted labels. The first refresh() has to stay last: it writes
    // through the label, bar and button pointers, which hold nothing usable until they are
    // assigned above.
    connect(AppState::account(), &AccountState::changed, this, &BudgetCheckerBottomSheet::refresh);
    refresh();
}

QString BudgetCheckerBottomSheet::amountText(double amount)
{
    return NumberText::rupees(amount);
}

// Both sides are turned into Money first, so the test does not rest on comparing raw doubles. An
// exact fit counts as within: 500 required with 500 remaining passes, while 100 required with -200
// remaining does not.
bool BudgetCheckerBottomSheet::isWithinBudget() const
{
    const double remaining = AppState::account()->getAccountRemainingBudget(m_accountId);
    return Money::fromDouble(m_required) <= Money::fromDouble(remaining);
}

// Reads the figures afresh each time and makes two separate judgements. The required amount
// against the remaining budget colours the icon, title, available amount and button; the
// utilization alone colours its own label and the bar. With 100 remaining, 250 required and a
// utilization of 90, the title warns while the bar stays positive.
void BudgetCheckerBottomSheet::refresh()
{
    const AccountState *state = AppState::account();
    const bool within = isWithinBudget();
    const char *tone = within ? "positive" : "negative";
    RoleIcon::show(m_icon,
        within ? LineIcon::icon(LineIcon::Kind::Check, AppTheme::Role::Positive)
               : LineIcon::icon(LineIcon::Kind::Warning, AppTheme::Role::Negative),
        26);
    AppStyleSheet::setState(m_icon, "wash", tone);
    m_title->setText(
        within ? QStringLiteral("Budget Available") : QStringLiteral("Budget Warning"));
    AppStyleSheet::setState(m_title, "ink", tone);
    // This is the same reading that isWithinBudget() compares with, so the figure shown and the
    // verdict agree.
    m_available->setText(amountText(state->getAccountRemainingBudget(m_accountId)));
    AppStyleSheet::setState(m_available, "ink", tone);
    m_total->setText(amountText(state->getAccountBudget(m_accountId)));
    m_spent->setText(amountText(state->getAccountSpent(m_accountId)));
    const double utilization = state->getBudgetUtilizationPercentage(m_accountId);
    // Exactly 100 percent is still positive; only a budget that is overspent turns negative.
    const char *usage = utilization > 100 ? "negative" : "positive";
    m_utilization->setText(QString::number(utilization, 'f', 1) + QLatin1Char('%'));
    AppStyleSheet::setState(m_utilization, "ink", usage);
    // QProgressBar ignores a value outside its range and would keep the old one, hence the clamp.
    // A utilization of 150 gives 1.5, is cut to 1.0 and fills the bar at 1000, while the label
    // above still reads 150.0%.
    m_bar->setValue(static_cast<int>(std::clamp(utilization / 100.0, 0.0, 1.0) * 1000));
    AppStyleSheet::setState(m_bar, "tone", usage);
    // The button stays enabled beyond the budget; only its words and tone change.
    m_proceed->setText(within ? QStringLiteral("Proceed") : QStringLiteral("Proceed Anyway"));
    AppStyleSheet::setState(m_proceed, "tone", tone);
}

} // namespace torvane
