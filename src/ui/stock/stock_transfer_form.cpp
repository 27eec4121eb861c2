/*
 * Lays out a card of four text fields and two buttons, and turns the typed text into values. The
 * required and numeric checks sit in one static function that the checked fields call with their
 * own label, so the wording of a label decides which rules apply to it. Presses leave as signals;
 * nothing is submitted or cleared here on its own. quantity() and rate() read unusable text as 0,
 * so validate() has to come first to tell a bad entry from a real zero.
 */
#include "ui/stock/stock_transfer_form.h"

#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace torvane {

namespace {

double parsed(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// The validator keeps its own copy of the label, because it runs long after this function has
// returned.
CentralizedTextField *checkedField(
    const QString &label, const QString &hint, const QString &objectName, bool decimal)
{
    auto *field = new CentralizedTextField({.label = label,
        .hint = hint,
        .validator
        = [label](const QString &text) { return StockTransferForm::fieldMessage(label, text); },
        .inputHints = decimal ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone,
        .objectName = objectName});
    if (decimal) {
        // Digits with at most one point: a letter or a second point is not taken.
        static const QRegularExpression kDecimal(QStringLiteral("\\d*\\.?\\d*"));
        // A line edit does not own its validator, so the field is made its parent and frees it.
        // The pattern lets an empty text and a lone "." through; fieldMessage() turns those down
        // when the field is validated.
        field->lineEdit()->setValidator(new QRegularExpressionValidator(kDecimal, field));
    }
    return field;
}

} // namespace

StockTransferForm::StockTransferForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("transferForm"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "dashboardCard");
    auto *column = new QVBoxLayout(this);
    auto *title = new GlyphLabel(QStringLiteral("Transfer Details"));
    TextLook::set(title, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(title);
    m_number = checkedField(QStringLiteral("Transfer Number *"),
        QStringLiteral("Enter transfer reference number"), QStringLiteral("transferNumber"), false);
    column->addWidget(m_number);
    m_quantity = checkedField(QStringLiteral("Quantity *"), QStringLiteral("Enter quantity"),
        QStringLiteral("transferQuantity"), true);
    m_rate = checkedField(QStringLiteral("Rate (₹) *"), QStringLiteral("Enter rate per unit"),
        QStringLiteral("transferRate"), true);
    auto *pair = new QHBoxLayout;
    pair->addWidget(m_quantity, 1);
    pair->addWidget(m_rate, 1);
    column->addLayout(pair);
    m_notes = new CentralizedTextField({.label = QStringLiteral("Notes"),
        .hint = QStringLiteral("Enter transfer notes (optional)"),
        .maxLines = 3,
        .objectName = QStringLiteral("transferNotes")});
    column->addWidget(m_notes);
    auto *buttons = new QHBoxLayout;
    m_clear = new QPushButton(QStringLiteral("Clear"));
    m_clear->setObjectName(QStringLiteral("transferClear"));
    m_complete = new QPushButton;
    m_complete->setObjectName(QStringLiteral("transferComplete"));
    m_complete->setProperty("look", "stockButton");
    buttons->addWidget(m_clear, 1);
    // Stretch 2 against 1 gives this button twice the share of the row that "Clear" has.
    buttons->addWidget(m_complete, 2);
    column->addLayout(buttons);
    column->addStretch(1);
    connect(m_clear, &QPushButton::clicked, this, &StockTransferForm::clearRequested);
    connect(m_complete, &QPushButton::clicked, this, &StockTransferForm::completeRequested);
    // This also gives the complete button its first text, as it was made without one.
    setBusy(false);
}

// The star is tested first, so "Quantity *" with no text asks for a value, with "." asks for a
// valid number, and with "12.5" gives the empty string, which means no message. "Transfer Number
// *" may hold letters, since its label has neither "Quantity" nor "Rate". Rewording a label can
// therefore switch a check off.
QString StockTransferForm::fieldMessage(const QString &label, const QString &text)
{
    if (label.contains(u'*') && text.isEmpty())
        return QStringLiteral("This field is required");
    const bool numeric
        = label.contains(QStringLiteral("Quantity")) || label.contains(QStringLiteral("Rate"));
    // Empty text is let by here, so a numeric field without a star could stay blank.
    if (numeric && !text.isEmpty()) {
        bool ok = false;
        text.toDouble(&ok);
        if (!ok)
            return QStringLiteral("Please enter a valid number");
    }
    return {};
}

QString StockTransferForm::decimalText(double value)
{
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written "0.3". Large values
    // come out with an exponent, such as "1e+15", and must not get ".0" after it, as the result
    // would no longer be a number.
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u"inf")
        && !text.contains(u"nan"))
        text += QStringLiteral(".0");
    return text;
}

bool StockTransferForm::validate()
{
    bool valid = true;
    // validate() stands left of && so that it runs for each field. With `valid` first, the first
    // failure would skip the rest and their messages would not appear.
    for (CentralizedTextField *field : {m_number, m_quantity, m_rate})
        valid = field->validate() && valid;
    return valid;
}

QString StockTransferForm::transferNumber() const
{
    return m_number->text();
}

double StockTransferForm::quantity() const
{
    return parsed(m_quantity->text());
}

double StockTransferForm::rate() const
{
    return parsed(m_rate->text());
}

QString StockTransferForm::notes() const
{
    return m_notes->text();
}

void StockTransferForm::setRate(double rate)
{
    m_rate->setText(decimalText(rate));
}

void StockTransferForm::clear()
{
    for (CentralizedTextField *field : {m_number, m_quantity, m_rate, m_notes})
        field->setText(QString());
}

// Both buttons go off together, so a click can neither complete twice nor clear the form during
// the work. The fields themselves are not locked.
void StockTransferForm::setBusy(bool busy)
{
    m_clear->setEnabled(!busy);
    m_complete->setEnabled(!busy);
    m_complete->setText(
        busy ? QStringLiteral("⏳ Processing...") : QStringLiteral("✔ Complete Transfer"));
}

// Searches the child widgets by object name and returns null when none matches.
CentralizedTextField *StockTransferForm::field(const QString &objectName) const
{
    return findChild<CentralizedTextField *>(objectName);
}

} // namespace torvane
