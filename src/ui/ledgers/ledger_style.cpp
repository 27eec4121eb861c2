/*
 * Formats ledger amounts and voucher types as text and builds the small labelled widgets the
 * ledger screens share. The widgets set no colours themselves: they carry `look` and `tone`
 * properties, and tone() turns a Role into the tone's name. heading() builds its tiles through
 * tile() and finds each figure label again by object name, so callers can fill the figures later
 * with setTile().
 */
#include "ui/ledgers/ledger_style.h"

#include "core/number_text.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

QString LedgerStyle::plain(double amount)
{
    return QStringLiteral("₹") + NumberText::indianTwoDecimals(amount);
}

QString LedgerStyle::balance(double amount)
{
    // The rounded text is compared, not the number, so an amount that prints as zero gets no side:
    // -0.001 gives "₹0.00", not "₹0.00 Cr".
    const QString size = plain(std::abs(amount));
    if (size == plain(0))
        return size;
    return size + (amount < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

QString LedgerStyle::grouped(double amount)
{
    return QStringLiteral("₹") + NumberText::indianUpToTwoDecimals(amount);
}

const char *LedgerStyle::tone(Role hue)
{
    // Scanned in order, so the first entry wins if two hues share a Role. The names are string
    // literals, so the returned pointer stays valid.
    const std::pair<Role, const char *> tones[] = {{green(), "positive"}, {red(), "negative"},
        {blue(), "link"}, {orange(), "warning"}, {purple(), "purple"}, {teal(), "teal"},
        {brown(), "brown"}, {Role::IndigoFill, "indigo"}};
    for (const auto &[known, name] : tones) {
        if (known == hue)
            return name;
    }
    return "muted";
}

QFrame *LedgerStyle::card(const QString &objectName)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setProperty("look", "card");
    return frame;
}

QWidget *LedgerStyle::tile(const QString &caption, const QString &objectName, Role color)
{
    auto *box = new QWidget;
    box->setObjectName(objectName + QStringLiteral("Tile"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "ledgerTile");
    box->setProperty("tone", tone(color));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(2);
    // The box and the caption get a suffix on their names, which leaves the bare `objectName` to
    // the figure label; heading() looks it up by that name.
    QLabel *title = label(caption, objectName + QStringLiteral("Caption"));
    title->setProperty("look", "ledgerTileCaption");
    title->setProperty("tone", tone(color));
    column->addWidget(title);
    auto *figure = label(QString(), objectName);
    figure->setProperty("look", "ledgerTileFigure");
    setTile(figure, QStringLiteral("₹0"), color);
    column->addWidget(figure);
    return box;
}

void LedgerStyle::setTile(QLabel *figure, const QString &text, Role color)
{
    figure->setText(text);
    // Qt does not restyle a polished widget when a plain property changes, so a later tone goes
    // through setState.
    AppStyleSheet::setState(figure, "tone", tone(color));
}

QPushButton *LedgerStyle::button(
    const QString &glyph, const QString &caption, const QString &objectName, Role color)
{
    auto *button = new QPushButton(glyph + QStringLiteral(" ") + caption);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "ledgerButton");
    button->setProperty("tone", tone(color));
    return button;
}

LedgerStyle::Heading LedgerStyle::heading(
    const QString &title, const QString &prefix, const QList<Figure> &figures)
{
    // The row has no parent yet: the caller must add it to a layout.
    Heading out {new QHBoxLayout, nullptr, {}};
    auto *names = new QVBoxLayout;
    names->addWidget(lookLabel(title, prefix + QStringLiteral("AccountName"), "title"));
    out.subtitle = lookLabel(QString(), prefix + QStringLiteral("Subtitle"), "muted");
    names->addWidget(out.subtitle);
    out.row->addLayout(names, 1);
    for (const Figure &figure : figures) {
        QWidget *box = tile(figure.caption, figure.objectName, figure.color);
        out.row->addWidget(box);
        // Kept in the order of `figures`, as callers pick them by position.
        out.figures.append(box->findChild<QLabel *>(figure.objectName));
    }
    return out;
}

QString LedgerStyle::voucherTypeText(const QString &type)
{
    // Types outside the table are simply upper-cased, so "sale" and "sales" both read "SALE" and
    // "contra" reads "CONTRA".
    static const QHash<QString, QString> known {{"sales", "SALE"}, {"purchase", "PURCHASE"},
        {"payment", "PAYMENT"}, {"receipt", "RECEIPT"}, {"journal", "JOURNAL"}};
    return known.value(type.toLower(), type.toUpper());
}

// Keyed by the stored type in lower case, hence "rental_deposit" with an underscore; an unknown
// type gets the muted text role.
AppTheme::Role LedgerStyle::voucherTypeColor(const QString &type)
{
    using Role = AppTheme::Role;
    // Text roles, each reading on a card of either look.
    static const QHash<QString, Role> roles {{"payment", Role::WarningOnSoft},
        {"receipt", Role::Positive}, {"journal", Role::Link}, {"cheque", Role::AnalysisBrown},
        {"sales", Role::AnalysisPurple}, {"sale", Role::AnalysisPurple},
        {"purchase", Role::AnalysisTeal}, {"loan", Role::Negative}, {"contra", Role::Series5},
        {"bank receipt", Role::Positive}, {"bank payment", Role::AnalyticsAccentInk},
        {"bank transaction", Role::Indigo}, {"rental", Role::Warning},
        {"rental_deposit", Role::PurpleAccent}};
    return roles.value(type.toLower(), Role::MutedText);
}

QString LedgerStyle::voucherTypeGlyph(const QString &label)
{
    // Keyed by the label a person sees, so "Rental Deposit" has a space here. Labels without an
    // entry, such as "All", get the plain page glyph.
    static const QHash<QString, QString> glyphs {{"payment", "💳"}, {"receipt", "🧾"},
        {"journal", "📖"}, {"cheque", "✔"}, {"sales", "🛒"}, {"purchase", "🛍"},
        {"rental", "🏘"}, {"rental deposit", "👛"}, {"loan", "🏦"}, {"contra", "🔄"},
        {"bank receipt", "🏦"}, {"bank payment", "👛"}, {"bank transaction", "⇄"}};
    return glyphs.value(label.toLower(), QStringLiteral("📄"));
}

} // namespace torvane
