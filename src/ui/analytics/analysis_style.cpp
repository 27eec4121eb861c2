#include "ui/analytics/analysis_style.h"

#include "core/indian_number_format.h"
#include "ui/foundation/message_component.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace torvane {

QColor AnalysisStyle::toneColor(AccountAnalysisFigures::Tone tone)
{
    using Tone = AccountAnalysisFigures::Tone;
    switch (tone) {
    case Tone::Best:
        return kGreen;
    case Tone::Good:
        return kBlue;
    case Tone::Warning:
        return kOrange;
    case Tone::Bad:
        return kRed;
    case Tone::Neutral:
        break;
    }
    return kGrey;
}

QColor AnalysisStyle::voucherColor(const QString &type)
{
    const QString kind = type.toLower();
    if (kind == QLatin1String("payment"))
        return kOrange;
    if (kind == QLatin1String("receipt"))
        return kGreen;
    if (kind == QLatin1String("journal"))
        return kBlue;
    if (kind == QLatin1String("sales"))
        return kPurple;
    if (kind == QLatin1String("purchase"))
        return kTeal;
    return kGrey;
}

QString AnalysisStyle::voucherGlyph(const QString &type)
{
    const QString kind = type.toLower();
    if (kind == QLatin1String("payment"))
        return QStringLiteral("💳");
    if (kind == QLatin1String("receipt"))
        return QStringLiteral("🧾");
    if (kind == QLatin1String("journal"))
        return QStringLiteral("📖");
    if (kind == QLatin1String("sales"))
        return QStringLiteral("🛒");
    if (kind == QLatin1String("purchase"))
        return QStringLiteral("🛍");
    return QStringLiteral("📃");
}

QString AnalysisStyle::money(double amount)
{
    return IndianNumberFormat::formatWithCurrency(amount);
}

QString AnalysisStyle::count(double value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qint64(std::round(value)));
}

QLabel *AnalysisStyle::label(const QString &text, const QString &objectName, const QString &style)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setStyleSheet(style);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *AnalysisStyle::markup(const QString &html, const QString &objectName, const QString &style)
{
    QLabel *out = label(html, objectName, style);
    out->setTextFormat(Qt::RichText);
    return out;
}

QString AnalysisStyle::rgba(const QColor &color, double opacity)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(int(std::round(opacity * 255)));
}

QString AnalysisStyle::shortOption(const QString &text)
{
    return text.size() > 15 ? text.left(15) + QStringLiteral("...") : text;
}

QComboBox *AnalysisStyle::dropdown(QVBoxLayout *column, const QString &labelText,
    const QString &objectName, const QStringList &options, const QString &current)
{
    column->addWidget(label(labelText, {}, "color: #6B7280; font-size: 12px;"));
    auto *box = new QComboBox;
    box->setObjectName(objectName);
    for (const QString &option : options)
        box->addItem(shortOption(option), option);
    box->setCurrentIndex(std::max<int>(0, int(options.indexOf(current))));
    column->addWidget(box);
    return box;
}

QWidget *AnalysisStyle::placeholderView(
    QWidget *owner, const QString &title, const QString &note, const QString &buttonStyle)
{
    auto *card = new QFrame;
    card->setObjectName("placeholderView");
    card->setStyleSheet("#placeholderView { background: white; border-radius: 16px; }");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 40, 24, 40);
    column->addWidget(
        label(title, "placeholderTitle", "font-size: 24px; font-weight: 800; color: #1F2937;"), 0,
        Qt::AlignHCenter);
    column->addWidget(label(note, "placeholderNote", "color: #6B7280;"), 0, Qt::AlignHCenter);
    auto *soon = new QPushButton(QStringLiteral("Coming Soon"));
    soon->setObjectName("placeholderComingSoon");
    soon->setStyleSheet(buttonStyle);
    QObject::connect(soon, &QPushButton::clicked, owner,
        [owner, title] { MessageComponent::nothingDone(owner, title.section(' ', 1)); });
    column->addWidget(soon, 0, Qt::AlignHCenter);
    return card;
}

} // namespace torvane
