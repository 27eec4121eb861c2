/*
 * Turns the groups of an update map into rows of coloured cards, one card for each type of change,
 * and supplies the icons and tones that go with types and levels. build collects the types
 * present, decides which cards share a row and has sectionCard make each one; sectionCard in turn
 * calls noteItem for each line. The code keeps no state between calls, and the finished widgets
 * are returned without a parent, so the caller has to place them in a layout or own them.
 */
#include "update_sections.h"

#include "services/updates/supabase_update_service.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Every line shown in History mode unfolds to this same text.
const char *const kHistoryDetail
    = "Detailed information about this feature will be displayed here. This includes technical "
      "specifications, implementation details, and user benefits.";

// The order matters: build pairs the words by index, 0 with 1 and 2 with 3, so Added sits beside
// Improved and Bugs beside Removed.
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
        // Splits at colon plus space, so "Login: faster: twice" gives the title "Login" and the
        // description "faster: twice", while "Fix 10:30 display" stays whole as a title.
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
    head->setProperty("look", "noteHead");
    column->addWidget(head);
    // Without a description the title stays a plain button: no arrow, and not checkable, so a
    // click unfolds nothing.
    if (description.isEmpty())
        return item;
    head->setCheckable(true);
    head->setText(head->text() + QStringLiteral("  ▾"));
    auto *detail = new GlyphLabel(description, item);
    detail->setObjectName(QStringLiteral("updateItemDescription"));
    detail->setWordWrap(true);
    detail->setProperty("look", "noteDetail");
    // Hidden explicitly, because a child that is not would appear along with its parent. The
    // unchecked title and the hidden detail start in step, and each toggle then keeps them so.
    detail->hide();
    column->addWidget(detail);
    QObject::connect(head, &QToolButton::toggled, detail, &QWidget::setVisible);
    return item;
}

QWidget *sectionCard(const QString &type, const QStringList &lines, UpdateSections::Notes notes)
{
    // One tone colours the border property, the icon, the word and the count, so a card's look
    // follows from its type alone.
    const char *tone = UpdateSections::toneOf(type);
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("updateSection:") + type);
    card->setProperty("look", "toneCard");
    card->setProperty("ink", tone);
    auto *column = new QVBoxLayout(card);
    auto *strip = new QHBoxLayout;
    auto *icon = new GlyphLabel(UpdateSections::iconOf(type), card);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(32, 32);
    icon->setProperty("look", "iconTile");
    icon->setProperty("fill", tone);
    strip->addWidget(icon);
    auto *word = new GlyphLabel(type, card);
    TextLook::set(word, TypeScale::Size::Subtitle, tone, true);
    strip->addWidget(word, 1);
    auto *count = new GlyphLabel(QString::number(lines.size()), card);
    count->setObjectName(QStringLiteral("updateSectionCount"));
    count->setProperty("look", "pill");
    count->setProperty("fill", tone);
    strip->addWidget(count);
    column->addLayout(strip);
    for (const QString &line : lines)
        column->addWidget(noteItem(line, notes));
    // Cards in one row share its height; the stretch takes up the spare space below the shorter
    // list.
    column->addStretch(1);
    return card;
}

} // namespace

// The match is exact and case-sensitive: "Added" gets its own icon, "added" the general one at the
// end. toneOf follows the same rule, so a new type needs an entry in both.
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

const char *UpdateSections::toneOf(const QString &type)
{
    if (type == QLatin1String("Added"))
        return "positive";
    if (type == QLatin1String("Improved"))
        return "link";
    if (type == QLatin1String("Bugs"))
        return "warning";
    if (type == QLatin1String("Removed"))
        return "negative";
    if (type == QLatin1String("Security"))
        return "brand";
    return "muted";
}

// Levels have their own scale, separate from the types in toneOf. The result is a string literal,
// so callers may keep the pointer and must not free it.
const char *UpdateSections::levelTone(const QString &level)
{
    if (level == QLatin1String("Major"))
        return "negative";
    if (level == QLatin1String("Base"))
        return "warning";
    if (level == QLatin1String("Minor"))
        return "positive";
    return "muted";
}

QWidget *UpdateSections::build(const QVariantList &groups, Notes notes, bool othersToo)
{
    // Keeps the order of the groups, which is also the order of the extra rows at the end.
    QStringList present;
    for (const QVariant &group : groups)
        present << group.toMap().value(QStringLiteral("type")).toString();
    auto *sections = new QWidget;
    sections->setObjectName(QStringLiteral("updateSections"));
    auto *column = new QVBoxLayout(sections);
    column->setContentsMargins(0, 0, 0, 0);
    // Each card gets stretch 1, so two cards split the width evenly and a single one fills it.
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
        // Groups of Added, Bugs and Removed give two rows: Added alone, then Bugs beside Removed.
        // A pair with neither word present adds no row, and a paired type listed twice still gets
        // one card.
        const QString a = pairedWords()[first], b = pairedWords()[second];
        if (present.contains(a) && present.contains(b))
            addRow({a, b});
        else if (present.contains(a) || present.contains(b))
            addRow({present.contains(a) ? a : b});
    }
    // Types outside the pairs, such as Security, each take a full row below them, and only when
    // the caller asks for them.
    if (othersToo)
        for (const QString &word : present)
            if (!pairedWords().contains(word))
                addRow({word});
    return sections;
}

// The tone goes to the icon and the value, while the caption keeps its own look. objectName lands
// on the value label, so a lookup by that name finds the text and not the surrounding field.
QWidget *UpdateSections::infoField(const QString &icon, const QString &label, const QString &value,
    const char *tone, const QString &objectName)
{
    auto *field = new QWidget;
    auto *column = new QVBoxLayout(field);
    column->setAlignment(Qt::AlignCenter);
    auto *glyph = new GlyphLabel(icon, field);
    glyph->setAlignment(Qt::AlignCenter);
    TextLook::set(glyph, TypeScale::Size::Title, tone);
    column->addWidget(glyph);
    auto *caption = new GlyphLabel(label, field);
    caption->setAlignment(Qt::AlignCenter);
    caption->setProperty("look", "caption");
    column->addWidget(caption);
    auto *text = new GlyphLabel(value, field);
    text->setObjectName(objectName);
    text->setAlignment(Qt::AlignCenter);
    TextLook::set(text, TypeScale::Size::Body, tone, true);
    column->addWidget(text);
    return field;
}

} // namespace torvane
