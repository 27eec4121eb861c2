#include "update_sections.h"

#include "services/updates/supabase_update_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

const char *const kHistoryDetail
    = "Detailed information about this feature will be displayed here. This includes technical "
      "specifications, implementation details, and user benefits.";

const QStringList &pairedWords()
{
    static const QStringList words {QStringLiteral("Added"), QStringLiteral("Improved"),
        QStringLiteral("Bugs"), QStringLiteral("Removed")};
    return words;
}

QWidget *noteItem(const QString &line, UpdateSections::Notes notes)
{
    QString title = line;
    QString description;
    if (notes == UpdateSections::Notes::History) {
        description = QString::fromLatin1(kHistoryDetail);
    } else {
        const QStringList parts = line.split(QStringLiteral(": "));
        if (parts.size() >= 2) {
            title = parts.first();
            description = parts.mid(1).join(QStringLiteral(": "));
        }
    }
    auto *item = new QWidget;
    item->setObjectName(QStringLiteral("updateItem"));
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 2, 0, 2);
    auto *head = new QToolButton(item);
    head->setObjectName(QStringLiteral("updateItemTitle"));
    head->setText(QStringLiteral("● ") + title);
    head->setToolButtonStyle(Qt::ToolButtonTextOnly);
    head->setAutoRaise(true);
    head->setStyleSheet(QStringLiteral("QToolButton { color: #1F2937; text-align: left; }"
                                       "QToolButton::menu-indicator { image: none; }"));
    column->addWidget(head);
    if (description.isEmpty())
        return item;
    head->setCheckable(true);
    head->setText(head->text() + QStringLiteral("  ▾"));
    auto *detail = new QLabel(description, item);
    detail->setObjectName(QStringLiteral("updateItemDescription"));
    detail->setWordWrap(true);
    detail->setStyleSheet(QStringLiteral("color: #4B5563; padding-left: 18px;"));
    detail->hide();
    column->addWidget(detail);
    QObject::connect(head, &QToolButton::toggled, detail, &QWidget::setVisible);
    return item;
}

QWidget *sectionCard(const QString &type, const QStringList &lines, UpdateSections::Notes notes)
{
    const QColor color = UpdateSections::colorOf(type);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("updateSection:") + type);
    card->setStyleSheet(
        QStringLiteral("QFrame#updateSection\\:%1 { background: white; border: 1px solid %2;"
                       " border-radius: 12px; }")
            .arg(type, color.name()));
    auto *column = new QVBoxLayout(card);
    auto *strip = new QHBoxLayout;
    auto *icon = new QLabel(UpdateSections::iconOf(type), card);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(32, 32);
    icon->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: 8px;").arg(color.name()));
    strip->addWidget(icon);
    auto *word = new QLabel(type, card);
    word->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold; font-size: 16px;").arg(color.name()));
    strip->addWidget(word, 1);
    auto *count = new QLabel(QString::number(lines.size()), card);
    count->setObjectName(QStringLiteral("updateSectionCount"));
    count->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: 9px; padding: 1px 8px;")
            .arg(color.name()));
    strip->addWidget(count);
    column->addLayout(strip);
    for (const QString &line : lines)
        column->addWidget(noteItem(line, notes));
    column->addStretch(1);
    return card;
}

} // namespace

QString UpdateSections::iconOf(const QString &type)
{
    if (type == QLatin1String("Added"))
        return QStringLiteral("⊕");
    if (type == QLatin1String("Improved"))
        return QStringLiteral("↗");
    if (type == QLatin1String("Bugs"))
        return QStringLiteral("🐞");
    if (type == QLatin1String("Removed"))
        return QStringLiteral("⊖");
    if (type == QLatin1String("Security"))
        return QStringLiteral("🛡");
    return QStringLiteral("ℹ");
}

QColor UpdateSections::colorOf(const QString &type)
{
    if (type == QLatin1String("Added"))
        return QColor(0x2E, 0x7D, 0x32);
    if (type == QLatin1String("Improved"))
        return QColor(0x15, 0x65, 0xC0);
    if (type == QLatin1String("Bugs"))
        return QColor(0xEF, 0x6C, 0x00);
    if (type == QLatin1String("Removed"))
        return QColor(0xC6, 0x28, 0x28);
    if (type == QLatin1String("Security"))
        return QColor(0x6A, 0x1B, 0x9A);
    return QColor(0x61, 0x61, 0x61);
}

QColor UpdateSections::levelColor(const QString &level)
{
    if (level == QLatin1String("Major"))
        return QColor(0xE5, 0x39, 0x35);
    if (level == QLatin1String("Base"))
        return QColor(0xFB, 0x8C, 0x00);
    if (level == QLatin1String("Minor"))
        return QColor(0x43, 0xA0, 0x47);
    return QColor(0x75, 0x75, 0x75);
}

QWidget *UpdateSections::build(const QVariantList &groups, Notes notes, bool othersToo)
{
    QStringList present;
    for (const QVariant &group : groups)
        present << group.toMap().value(QStringLiteral("type")).toString();
    auto *sections = new QWidget;
    sections->setObjectName(QStringLiteral("updateSections"));
    auto *column = new QVBoxLayout(sections);
    column->setContentsMargins(0, 0, 0, 0);
    const auto addRow = [&](const QStringList &words) {
        auto *row = new QWidget(sections);
        row->setObjectName(QStringLiteral("updateSectionRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        for (const QString &word : words)
            line->addWidget(
                sectionCard(word, SupabaseUpdateService::groupLines(groups, word), notes), 1);
        column->addWidget(row);
    };
    // A lone word of a pair gets its card too, across the width, rather than being lost.
    for (const auto &[first, second] : {std::pair {0, 1}, std::pair {2, 3}}) {
        const QString a = pairedWords()[first], b = pairedWords()[second];
        if (present.contains(a) && present.contains(b))
            addRow({a, b});
        else if (present.contains(a) || present.contains(b))
            addRow({present.contains(a) ? a : b});
    }
    if (othersToo)
        for (const QString &word : present)
            if (!pairedWords().contains(word))
                addRow({word});
    return sections;
}

QWidget *UpdateSections::infoField(const QString &icon, const QString &label, const QString &value,
    const QColor &color, const QString &objectName)
{
    auto *field = new QWidget;
    auto *column = new QVBoxLayout(field);
    column->setAlignment(Qt::AlignCenter);
    auto *glyph = new QLabel(icon, field);
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;").arg(color.name()));
    column->addWidget(glyph);
    auto *caption = new QLabel(label, field);
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 11px;"));
    column->addWidget(caption);
    auto *text = new QLabel(value, field);
    text->setObjectName(objectName);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
    column->addWidget(text);
    return field;
}

} // namespace torvane
