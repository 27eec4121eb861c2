/*
 * Builds and runs one editable entry row, from its child widgets to the rule that only the amount
 * on its own side can be typed. m_side drives the row: a click on D or C goes through setSide(),
 * which empties the other amount, and applySide() then sets read-only states and colours to match.
 * Typed amounts pass through keepAmount() before amountEdited tells the owner. draft() and fill()
 * carry the content out and in as a VoucherRowDraft, and fill() emits none of the row's own
 * signals.
 */
#include "ui/vouchers/voucher_entry.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/masters/master_glyph_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace torvane {

namespace {

// The input hint only suggests a suitable on-screen keyboard and blocks nothing; keepAmount() is
// what limits the text.
QLineEdit *amountField(const QString &objectName)
{
    auto *field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(QStringLiteral("0.00"));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

QPushButton *sideHalf(const QString &letter, const QString &objectName)
{
    auto *button = new QPushButton(letter);
    button->setObjectName(objectName);
    button->setFixedSize(30, 30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

VoucherEntry::VoucherEntry(std::optional<DCOption> side, QWidget *parent)
    : QWidget(parent)
    , m_side(side)
{
    setObjectName("voucherEntry");
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "voucherEntry");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);

    m_number = new GlyphLabel;
    m_number->setObjectName("entryNumber");
    m_number->setFixedWidth(40);
    m_number->setAlignment(Qt::AlignCenter);
    row->addWidget(m_number);

    auto *sides = new QWidget;
    // Two halves of 30 with no margin or spacing fill the 60 exactly.
    sides->setFixedWidth(60);
    auto *sideRow = new QHBoxLayout(sides);
    sideRow->setContentsMargins(0, 0, 0, 0);
    sideRow->setSpacing(0);
    m_debitButton = sideHalf(QStringLiteral("D"), QStringLiteral("debitSideButton"));
    m_debitButton->setProperty("look", "sideHalf");
    m_debitButton->setProperty("edge", "left");
    m_debitButton->setProperty("tone", "positive");
    m_creditButton = sideHalf(QStringLiteral("C"), QStringLiteral("creditSideButton"));
    m_creditButton->setProperty("look", "sideHalf");
    m_creditButton->setProperty("edge", "right");
    m_creditButton->setProperty("tone", "negative");
    sideRow->addWidget(m_debitButton);
    sideRow->addWidget(m_creditButton);
    row->addWidget(sides);

    m_accountButton = new QPushButton;
    m_accountButton->setObjectName("entryAccountButton");
    m_accountButton->setCursor(Qt::PointingHandCursor);
    m_accountButton->setProperty("look", "entryAccount");
    row->addWidget(m_accountButton, 2);

    m_debit = amountField(QStringLiteral("entryDebitField"));
    m_credit = amountField(QStringLiteral("entryCreditField"));
    row->addWidget(m_debit, 1);
    row->addWidget(m_credit, 1);

    m_narration = new QLineEdit;
    m_narration->setObjectName("entryNarrationField");
    m_narration->setPlaceholderText(QStringLiteral("Narration..."));
    row->addWidget(m_narration, 2);

    m_remove = new QPushButton;
    m_remove->setObjectName("entryRemoveButton");
    m_remove->setIcon(masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::Negative));
    m_remove->setFixedSize(40, 32);
    m_remove->setFlat(true);
    m_remove->setToolTip(QStringLiteral("Remove entry"));
    row->addWidget(m_remove);

    connect(m_debitButton, &QPushButton::clicked, this, [this] { setSide(DCOption::Debit); });
    connect(m_creditButton, &QPushButton::clicked, this, [this] { setSide(DCOption::Credit); });
    connect(m_accountButton, &QPushButton::clicked, this, &VoucherEntry::accountTapped);
    connect(m_remove, &QPushButton::clicked, this, &VoucherEntry::removeTapped);
    // textEdited fires for typing but not for setText(), so fill() and the correction in
    // keepAmount() do not come back through here.
    for (QLineEdit *field : {m_debit, m_credit}) {
        connect(field, &QLineEdit::textEdited, this,
            [this, field](const QString &text) { keepAmount(field, text); });
        connect(field, &QLineEdit::returnPressed, m_narration, [this] { m_narration->setFocus(); });
    }
    connect(m_narration, &QLineEdit::returnPressed, this, &VoucherEntry::narrationEntered);
    // Both calls write to the widgets made above, so they come last.
    setAccount({}, {});
    applySide();
}

// Puts the text back only when the rules changed it, so an ordinary keystroke does not move the
// cursor.
void VoucherEntry::keepAmount(QLineEdit *field, const QString &text)
{
    const QString kept = VoucherFormRules::keepAmount(text);
    if (kept != text)
        field->setText(kept);
    emit amountEdited();
}

// Switching a row from debit with 500 typed to credit empties the debit field and opens the credit
// field. Choosing the side the row already has still clears the other field but emits nothing.
void VoucherEntry::setSide(DCOption side)
{
    // An empty optional differs from both sides, so the first choice on a row without a side
    // counts as a change.
    const bool changed = m_side != side;
    m_side = side;
    // The amount of the side left is dropped, not carried over.
    (side == DCOption::Debit ? m_credit : m_debit)->clear();
    applySide();
    if (changed)
        emit sideChanged();
}

// An empty name brings back the prompt. Nothing is emitted, so a caller that depends on the
// account must act on the change itself.
void VoucherEntry::setAccount(const QString &name, const QString &id)
{
    m_account = name;
    m_accountId = id;
    const bool none = name.isEmpty();
    m_accountButton->setText(
        none ? QStringLiteral("👤  Select Account") : QStringLiteral("👤  %1  ▾").arg(name));
    m_accountButton->setToolTip(name);
    m_accountButton->setProperty("placeholder", none);
}

void VoucherEntry::setPosition(int position)
{
    m_number->setText(QString::number(position + 1));
}

VoucherRowDraft VoucherEntry::draft() const
{
    return VoucherRowDraft {
        m_side, m_account, m_accountId, m_debit->text(), m_credit->text(), m_narration->text()};
}

// Assigns the side directly, because setSide() would clear an amount and could emit sideChanged.
// The caller has to refresh its totals after filling.
void VoucherEntry::fill(const VoucherRowDraft &draft)
{
    m_side = draft.side;
    setAccount(draft.account, draft.accountId);
    m_debit->setText(draft.debitText);
    m_credit->setText(draft.creditText);
    m_narration->setText(draft.narration);
    applySide();
}

QLineEdit *VoucherEntry::sideField() const
{
    if (!m_side)
        return nullptr;
    return *m_side == DCOption::Debit ? m_debit : m_credit;
}

// With no side both comparisons are false, so both amounts are read-only and muted and the stripe
// is empty. Has to run after m_side changes, or the fields keep the old side's state.
void VoucherEntry::applySide()
{
    const bool debit = m_side == DCOption::Debit;
    const bool credit = m_side == DCOption::Credit;
    AppStyleSheet::setState(m_debitButton, "chosen", debit);
    AppStyleSheet::setState(m_creditButton, "chosen", credit);
    m_debit->setReadOnly(!debit);
    m_credit->setReadOnly(!credit);
    AppStyleSheet::setState(m_debit, "ink", debit ? "positive" : "muted");
    AppStyleSheet::setState(m_credit, "ink", credit ? "negative" : "muted");
    AppStyleSheet::setState(this, "stripe", debit ? "positive" : credit ? "negative" : "");
}

} // namespace torvane
