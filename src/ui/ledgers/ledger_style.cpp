#include "ui/ledgers/ledger_style.h"

#include "core/number_text.h"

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
    return NumberText::indianRupeesTwoDecimals(amount);
}

QString LedgerStyle::balance(double amount)
{
    const QString size = plain(std::abs(amount));
    if (size == plain(0))
        return size;
    return size + (amount < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

QString LedgerStyle::grouped(double amount)
{
    return QStringLiteral("₹") + NumberText::indianUpToTwoDecimals(amount);
}

QFrame *LedgerStyle::card(const QString &objectName)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #E5E7EB;"
                                        " border-radius: 12px; }")
                             .arg(objectName));
    return frame;
}

QWidget *LedgerStyle::tile(const QString &caption, const QString &objectName, const QColor &color)
{
    auto *box = new QWidget;
    box->setObjectName(objectName + QStringLiteral("Tile"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
                           .arg(box->objectName(), rgba(color, 0.1)));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(2);
    column->addWidget(label(caption, objectName + QStringLiteral("Caption"),
        QStringLiteral("color: %1; font-size: 11px;").arg(color.name())));
    auto *figure = label(QString(), objectName);
    setTile(figure, QStringLiteral("₹0"), color);
    column->addWidget(figure);
    return box;
}

void LedgerStyle::setTile(QLabel *figure, const QString &text, const QColor &color)
{
    figure->setText(text);
    figure->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px; font-weight: bold;").arg(color.name()));
}

QPushButton *LedgerStyle::button(
    const QString &glyph, const QString &caption, const QString &objectName, const QColor &color)
{
    auto *button = new QPushButton(glyph + QStringLiteral(" ") + caption);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid"
                       " %3; border-radius: 8px; padding: 6px 10px; }")
            .arg(color.name(), rgba(color, 0.08), rgba(color, 0.4)));
    return button;
}

LedgerStyle::Heading LedgerStyle::heading(
    const QString &title, const QString &prefix, const QList<Figure> &figures)
{
    Heading out {new QHBoxLayout, nullptr, {}};
    auto *names = new QVBoxLayout;
    names->addWidget(label(title, prefix + QStringLiteral("AccountName"),
        QStringLiteral("font-size: 18px; font-weight: bold;")));
    out.subtitle
        = label(QString(), prefix + QStringLiteral("Subtitle"), QStringLiteral("color: #6B7280;"));
    names->addWidget(out.subtitle);
    out.row->addLayout(names, 1);
    for (const Figure &figure : figures) {
        QWidget *box = tile(figure.caption, figure.objectName, figure.color);
        out.row->addWidget(box);
        out.figures.append(box->findChild<QLabel *>(figure.objectName));
    }
    return out;
}

QString LedgerStyle::voucherTypeText(const QString &type)
{
    static const QHash<QString, QString> known {{"sales", "SALE"}, {"purchase", "PURCHASE"},
        {"payment", "PAYMENT"}, {"receipt", "RECEIPT"}, {"journal", "JOURNAL"}};
    return known.value(type.toLower(), type.toUpper());
}

QColor LedgerStyle::voucherTypeColor(const QString &type)
{
    static const QHash<QString, QColor> colours {{"payment", QColor(0xFF9800)},
        {"receipt", QColor(0x4CAF50)}, {"journal", QColor(0x2196F3)}, {"cheque", QColor(0x795548)},
        {"sales", QColor(0x9C27B0)}, {"sale", QColor(0x9C27B0)}, {"purchase", QColor(0x00796B)},
        {"loan", QColor(0xF44336)}, {"contra", QColor(0x00BCD4)},
        {"bank receipt", QColor(0x8BC34A)}, {"bank payment", QColor(0xFF5722)},
        {"bank transaction", QColor(0x3F51B5)}, {"rental", QColor(0xFF6F00)},
        {"rental_deposit", QColor(0x6A1B9A)}};
    return colours.value(type.toLower(), kGrey);
}

QString LedgerStyle::voucherTypeGlyph(const QString &label)
{
    static const QHash<QString, QString> glyphs {{"payment", "💳"}, {"receipt", "🧾"},
        {"journal", "📖"}, {"cheque", "✔"}, {"sales", "🛒"}, {"purchase", "🛍"},
        {"rental", "🏘"}, {"rental deposit", "👛"}, {"loan", "🏦"}, {"contra", "🔄"},
        {"bank receipt", "🏦"}, {"bank payment", "👛"}, {"bank transaction", "⇄"}};
    return glyphs.value(label.toLower(), QStringLiteral("📄"));
}

} // namespace torvane
