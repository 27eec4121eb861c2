/*
 * Builds the cards, rows and grids of the accountant tools pages. Small local helpers make labels,
 * frames and buttons and tag them with dynamic properties such as "look", "hue" and "textSize";
 * the application's sheet turns those into colours and fonts, so apart from the shadow no colour
 * is set here. The public builders arrange these parts in layouts and look up every icon through
 * one shared glyph table. Each builder returns a new widget without a parent, which the caller
 * must put in a layout or delete; widgets handed in are taken over by the layout they join.
 */
#include "ui/audit/ca_tool_cards.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_icon.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

using CardHue = CATool::Hue;

// A label the sheet draws in `look` and the tool's hue.
QLabel *caHued(const QString &text, const char *look, CardHue hue, const QString &name = {})
{
    // The properties are set while the label is new, before Qt first applies the sheet to it. A
    // property changed on a widget already styled is not picked up until the widget is polished
    // again.
    auto *label = new GlyphLabel(text);
    label->setProperty("look", look);
    CAToolCards::setHue(label, hue);
    label->setObjectName(name);
    // Labels lie on top of the press targets built below. Letting the mouse through means a click
    // on the text or icon reaches the button underneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Text in a tone of the application's sheet; `weight` is "bold", "500", "600" or none.
QLabel *caText(const QString &text, const char *ink = "text", const char *weight = nullptr,
    const QString &name = {})
{
    auto *label = new GlyphLabel(text);
    // Only "bold" goes through TextLook; "500" and "600" travel as the "textWeight" property
    // below, and a null weight sets neither. The null test must come first in both conditions,
    // because qstrcmp also reports a difference for a null string.
    TextLook::set(label, ink, weight && qstrcmp(weight, "bold") == 0);
    if (weight && qstrcmp(weight, "bold") != 0)
        label->setProperty("textWeight", weight);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Builds on caText and adds a step of the type scale as "textSize". Callers use plain caText where
// the label should carry no size of its own.
QLabel *caSized(const QString &text, TypeScale::Size size, const char *ink = "text",
    const char *weight = nullptr, const QString &name = {})
{
    QLabel *label = caText(text, ink, weight, name);
    label->setProperty("textSize", TypeScale::name(size));
    return label;
}

// Tags an existing label and returns the same pointer, so it can wrap a caHued call inside an
// addWidget argument.
QLabel *caSize(QLabel *label, TypeScale::Size size)
{
    label->setProperty("textSize", TypeScale::name(size));
    return label;
}

// A frame that takes its look from the application's sheet.
QFrame *lookFrame(const QString &name, const char *look)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setProperty("look", look);
    return frame;
}

// The icon on a rounded tint of the hue; `soft` a fainter tint.
QLabel *iconBox(const QString &icon, CardHue hue, bool soft, TypeScale::Size size)
{
    // The name is turned into a glyph here, so callers pass icon names such as "analytics" and not
    // the character itself.
    QLabel *box = caSize(caHued(CAToolCards::glyph(icon), "caIcon", hue), size);
    box->setProperty("soft", soft);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// The shadow is black at alpha 30 of 255, about 12 percent, blurred by 12 pixels and dropped 2
// pixels down. The widget owns the effect and can hold only one, so setting another graphics
// effect on it later would delete this one.
void addShadow(QWidget *widget)
{
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 30));
    widget->setGraphicsEffect(shadow);
}

// A frame washed with a gradient of the hue: "strong" or "soft", edged in the hue or not.
template <typename Frame>
Frame *caWashed(
    Frame *frame, const QString &name, CardHue hue, const char *wash, int radius, bool edged)
{
    // The template keeps the caller's own type, so a QPushButton comes back as a QPushButton and
    // can still be connected. Radius and edge are handed to the sheet as properties, not drawn
    // here.
    frame->setObjectName(name);
    frame->setProperty("look", "caWash");
    frame->setProperty("caWash", wash);
    frame->setProperty("radius", radius);
    frame->setProperty("edged", edged);
    CAToolCards::setHue(frame, hue);
    return frame;
}

// A press target washed with the hue whose content lies in its layout; without a handler it
// only shows the press.
QPushButton *pressable(const QString &name, CardHue hue, const char *wash, int radius, bool edged,
    std::function<void()> onPress)
{
    auto *button = caWashed(new QPushButton, name, hue, wash, radius, edged);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // An empty handler is skipped, since calling an empty std::function throws. The button is also
    // the connection's context, so the connection ends with it.
    if (onPress)
        QObject::connect(button, &QPushButton::clicked, button, std::move(onPress));
    return button;
}

// A QPushButton works out its size hint from its own text and icon and ignores a layout placed
// inside it, so without this minimum the content could be cut off. Call it last: the button must
// already have its layout, and anything added afterwards is not counted.
void fitToLayout(QPushButton *button)
{
    button->setMinimumHeight(button->layout()->sizeHint().height());
}

// A tinted row that only shows the press: the icon, the label and what ends it, if anything.
QPushButton *tintedRow(const QString &icon, const QString &label, CardHue hue, QWidget *end)
{
    // Built directly and not through pressable, because the row takes the "caRow" look with no
    // wash, radius or edge.
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("caActionRow"));
    button->setProperty("look", "caRow");
    CAToolCards::setHue(button, hue);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *line = new QHBoxLayout(button);
    line->setContentsMargins(12, 10, 12, 10);
    line->addWidget(caSize(caHued(CAToolCards::glyph(icon), "caInk", hue), TypeScale::Size::Title));
    // The label takes all spare width, which pushes the end widget to the right edge.
    line->addWidget(caSized(label, TypeScale::Size::Body, "text", "500"), 1);
    if (end)
        line->addWidget(end);
    fitToLayout(button);
    return button;
}

// Wraps a row in a box with 12 pixels below it. section sets its own spacing to 0, so this margin
// is the whole gap between two rows.
QWidget *spaced(QWidget *row)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 12);
    column->addWidget(row);
    return box;
}

// Lays a coloured dot beside a title and a muted second line. deadlineItem and
// complianceStatusItem both build on it.
QWidget *dotted(const QString &title, const QString &second, CardHue hue)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // The dot is a label with no text, so it needs the fixed 8 by 8 size to take up any room; the
    // sheet's "caDot" look gives it its appearance.
    QLabel *dot = caHued({}, "caDot", hue);
    dot->setFixedSize(8, 8);
    line->addWidget(dot, 0, Qt::AlignTop | Qt::AlignHCenter);
    auto *text = new QVBoxLayout;
    text->addWidget(caSized(title, TypeScale::Size::Body, "text", "500"));
    text->addWidget(caSized(second, TypeScale::Size::Small, "muted"));
    line->addLayout(text, 1);
    return row;
}

// The shared body of the insight, regulatory, compliance and document cards: icon and optional
// badge on top, then the given labels in list order. The labels must be new ones, as the card
// takes them over.
QWidget *summaryCard(const QString &icon, CardHue hue, const QString &badge,
    const QList<QLabel *> &lines, bool bordered)
{
    QFrame *card = caWashed(new QFrame, QStringLiteral("caSummaryCard"), hue, "soft", 16, bordered);
    addShadow(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(iconBox(icon, hue, false, TypeScale::Size::Headline));
    top->addStretch(1);
    // An empty badge adds no widget at all, so no blank chip is left in the corner.
    // documentStatCard relies on this by passing an empty string.
    if (!badge.isEmpty())
        top->addWidget(CAToolCards::badge(badge, hue));
    column->addLayout(top);
    for (QLabel *line : lines)
        column->addWidget(line);
    return card;
}

} // namespace

// Stores the hue by name, such as "teal", because sheet selectors match on property text. On a
// widget that has already been shown, the sheet must be reapplied for a new hue to appear.
void CAToolCards::setHue(QWidget *widget, Hue hue)
{
    widget->setProperty("hue", CATool::hueName(hue));
}

// Looks an icon name up in a table built once, on the first call, and shared afterwards. Keys
// match exactly and with case: "balance" gives the scales, while "Balance" or an empty name falls
// back to the bullet. Several names share a glyph, so a glyph cannot be traced back to one name.
QString CAToolCards::glyph(const QString &icon)
{
    static const QHash<QString, QString> glyphs = {
        {"person_search", "🔎"},
        {"analytics", "📊"},
        {"gavel", "⚖"},
        {"folder", "📁"},
        {"policy", "🛡"},
        {"science", "🔬"},
        {"trending_up", "📈"},
        {"account_balance", "🏛"},
        {"monetization_on", "💰"},
        {"show_chart", "📉"},
        {"receipt_long", "🧾"},
        {"calculate", "🧮"},
        {"account_balance_wallet", "👛"},
        {"checklist", "☑"},
        {"timeline", "⏳"},
        {"calendar_today", "📅"},
        {"folder_starred", "🗂"},
        {"draw", "✍"},
        {"description", "📄"},
        {"schedule", "🕑"},
        {"share", "🔗"},
        {"request_page", "📨"},
        {"redodivu", "🏢"},
        {"language", "🌐"},
        {"psychology", "🧠"},
        {"warning", "⚠"},
        {"compare", "⚖"},
        {"security", "🔒"},
        {"person_off", "🚫"},
        {"check_circle", "✅"},
        {"info", "ℹ"},
        {"edit", "✏"},
        {"business", "🏢"},
        {"access_time", "🕑"},
        {"water_drop", "💧"},
        {"speed", "⏱"},
        {"balance", "⚖"},
        {"person", "👤"},
        {"work", "💼"},
        {"help_center", "❓"},
        {"message", "💬"},
        {"track_changes", "🎯"},
        {"payment", "💳"},
        {"flash_on", "⚡"},
        {"receipt", "🧾"},
        {"upload_file", "📤"},
        {"warning_amber", "⚠"},
        {"compare_arrows", "⇄"},
        {"auto_awesome", "✨"},
        {"assessment", "📋"},
        {"search", "🔍"},
        {"download", "📥"},
        {"pattern", "🔷"},
        {"scanner", "🖨"},
        {"folder_open", "📂"},
        {"verified", "✔"},
        {"history", "🕘"},
        {"picture_as_pdf", "📕"},
        {"table_chart", "📗"},
        {"storage", "💾"},
        {"create_new_folder", "📁"},
        {"shield", "🛡"},
        {"more_vert", "⋮"},
        {"arrow_forward_ios", "›"},
        {"arrow_forward", "→"},
    };
    return glyphs.value(icon, QStringLiteral("•"));
}

// Draws the same glyph as the labels do, but in the theme's muted text role and not in a tool's
// hue.
QIcon CAToolCards::glyphIcon(const QString &icon)
{
    return GlyphIcon::icon(glyph(icon), AppTheme::Role::MutedText);
}

// The margins are 0 so the content reaches the card's edges; any padding has to come from the
// content itself, as the 20 pixels in headerPanel do.
QWidget *CAToolCards::card(QWidget *content)
{
    QFrame *card = lookFrame(QStringLiteral("caCard"), "caCard");
    addShadow(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    return card;
}

// Puts the icon, the text block and an optional trailing widget in one line. The text block has
// the only stretch, so it takes the spare width and the trailing widget stays at the top right; a
// null trailing widget is left out.
QWidget *CAToolCards::headerPanel(const QString &icon, Hue hue, const QString &title,
    const QString &subtitle, const QList<QWidget *> &pills, QWidget *trailing)
{
    QFrame *panel = caWashed(new QFrame, QStringLiteral("caHeaderPanel"), hue, "strong", 16, true);
    auto *line = new QHBoxLayout(panel);
    line->setContentsMargins(20, 20, 20, 20);
    line->setSpacing(16);
    QLabel *square = caSize(caHued(glyph(icon), "caSquare", hue), TypeScale::Size::Display);
    line->addWidget(square, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->addWidget(caSized(title, TypeScale::Size::Headline, "text", "bold", "caPageTitle"));
    text->addWidget(caText(subtitle, "muted", nullptr, "caPageSubtitle"));
    auto *pillLine = new QHBoxLayout;
    for (QWidget *pill : pills)
        pillLine->addWidget(pill);
    // Keeps the pills at their natural width on the left; without it they would spread across the
    // line.
    pillLine->addStretch(1);
    text->addLayout(pillLine);
    line->addLayout(text, 1);
    if (trailing)
        line->addWidget(trailing, 0, Qt::AlignTop);
    // The washed panel has no shadow of its own; the card around it supplies that.
    return card(panel);
}

// The object name goes to the text label only, so looking a pill up by `name` finds its words and
// not the frame, which is always "caPill".
QWidget *CAToolCards::pill(const QString &icon, const QString &text, Hue hue, const QString &name)
{
    QFrame *pill = lookFrame(QStringLiteral("caPill"), "caPill");
    setHue(pill, hue);
    auto *line = new QHBoxLayout(pill);
    line->setContentsMargins(10, 4, 10, 4);
    line->addWidget(caHued(glyph(icon), "caInk", hue));
    QLabel *words = caHued(text, "caInk", hue, name);
    // caHued takes no weight, so it is added here as the property caText uses for "600".
    words->setProperty("textWeight", "600");
    line->addWidget(words);
    return pill;
}

// Takes no hue: the glyph and the client's name both use the fixed "positive" tone.
QWidget *CAToolCards::clientPill(const QString &client)
{
    QFrame *pill = lookFrame(QStringLiteral("caClientPill"), "caClientPill");
    auto *line = new QHBoxLayout(pill);
    line->setContentsMargins(10, 4, 10, 4);
    line->addWidget(caText(glyph("redodivu"), "positive"));
    line->addWidget(caText(client, "positive", "600", "caClientName"));
    return pill;
}

// The hued chip used by the summary cards and by the status, anomaly and category rows, which
// keeps their badges alike.
QWidget *CAToolCards::badge(const QString &text, Hue hue)
{
    return caSize(caHued(text, "caBadge", hue, "caBadge"), TypeScale::Size::Caption);
}

// The full card: icon, title, description and an "Open Tool" chip, all inside one button. The
// handler holds copies of `open` and `tool`, so a later click does not depend on the caller's list
// still existing.
QWidget *CAToolCards::toolCard(const CATool &tool, const OpenTool &open)
{
    QPushButton *button = pressable(
        QStringLiteral("caToolCard"), tool.hue, "strong", 12, false, [open, tool] { open(tool); });
    // Records the title on the button, because the tool cards of all three kinds share one object
    // name.
    button->setProperty("tool", tool.title);
    addShadow(button);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(
        iconBox(tool.icon, tool.hue, false, TypeScale::Size::Display), 0, Qt::AlignHCenter);
    QLabel *title = caSized(tool.title, TypeScale::Size::Subtitle, "text", "bold");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel *description = caSized(tool.description, TypeScale::Size::Small, "muted");
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    // Limits the wrapped description to three lines plus 2 pixels of slack; with a line spacing of
    // 16 that is 50 pixels. Longer text is cut, which stops one long description from stretching
    // its grid row.
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 3 + 2);
    column->addWidget(description);
    // Only a label drawn as a chip. It lets the mouse through, so pressing it presses the whole
    // card.
    QLabel *pill = caHued(QStringLiteral("Open Tool"), "caBadge", tool.hue, "caOpenTool");
    pill->setProperty("textWeight", "600");
    column->addWidget(pill, 0, Qt::AlignHCenter);
    fitToLayout(button);
    return button;
}

// The small variant: a soft, edged wash, no shadow and no description. Only the title tells the
// tools apart, so it may wrap.
QWidget *CAToolCards::compactToolCard(const CATool &tool, const OpenTool &open)
{
    QPushButton *button = pressable(
        QStringLiteral("caToolCard"), tool.hue, "soft", 12, true, [open, tool] { open(tool); });
    button->setProperty("tool", tool.title);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(8, 10, 8, 10);
    column->addWidget(
        iconBox(tool.icon, tool.hue, false, TypeScale::Size::Headline), 0, Qt::AlignHCenter);
    QLabel *title = caSized(tool.title, TypeScale::Size::Small, "text", "bold");
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    // Two lines at most: a line spacing of 15 gives 32 pixels.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(title);
    fitToLayout(button);
    return button;
}

// Sits between the other two: shadowed like the full card, but softly washed and without the chip.
// The title wraps with no height limit, while the description stops at two lines.
QWidget *CAToolCards::enhancedToolCard(const CATool &tool, const OpenTool &open)
{
    QPushButton *button = pressable(
        QStringLiteral("caToolCard"), tool.hue, "soft", 16, false, [open, tool] { open(tool); });
    button->setProperty("tool", tool.title);
    addShadow(button);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(12, 14, 12, 14);
    column->addWidget(
        iconBox(tool.icon, tool.hue, false, TypeScale::Size::Display), 0, Qt::AlignHCenter);
    QLabel *title = caText(tool.title, "text", "bold");
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    QLabel *description = caSized(tool.description, TypeScale::Size::Caption, "muted");
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(description);
    fitToLayout(button);
    return button;
}

// Fills the grid row by row in list order, with `gap` pixels between cells both ways. `columns`
// must be at least 1, because it divides the index. An empty list gives an empty grid widget.
QWidget *CAToolCards::toolGrid(
    const QList<CATool> &tools, ToolCard kind, int columns, int gap, const OpenTool &open)
{
    auto *grid = new QWidget;
    grid->setObjectName("caToolGrid");
    auto *cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(gap);
    for (int i = 0; i < tools.size(); ++i) {
        // Any kind other than Full or Compact gets the enhanced card.
        QWidget *cell = kind == ToolCard::Full ? toolCard(tools[i], open)
            : kind == ToolCard::Compact        ? compactToolCard(tools[i], open)
                                               : enhancedToolCard(tools[i], open);
        // With 3 columns, index 5 lands in row 1, column 2, and index 6 starts row 2 at column 0.
        cells->addWidget(cell, i / columns, i % columns);
    }
    // Equal stretch shares the width evenly between columns. It is set for every column, even
    // unfilled ones, so two tools in a grid of three do not widen to fill the line.
    for (int c = 0; c < columns; ++c)
        cells->setColumnStretch(c, 1);
    return grid;
}

// A summary card with three lines: muted title, large value and small note. An empty `badge`
// leaves the corner blank.
QWidget *CAToolCards::insightCard(const QString &title, const QString &value, const QString &icon,
    Hue hue, const QString &badge, const QString &note)
{
    return summaryCard(icon, hue, badge,
        {caText(title, "muted", "500"),
            caSized(value, TypeScale::Size::Headline, "text", "bold", "caCardValue"),
            caSized(note, TypeScale::Size::Caption, "muted")},
        false);
}

// The status is not a line of text here; it becomes the badge beside the icon.
QWidget *CAToolCards::regulatoryStatusCard(
    const QString &title, const QString &status, const QString &icon, Hue hue, const QString &note)
{
    return summaryCard(icon, hue, status,
        {caText(title, "text", "bold", "caCardTitle"),
            caSized(note, TypeScale::Size::Caption, "muted")},
        false);
}

// Same content as regulatoryStatusCard; only the last argument differs, which gives the wash an
// edge in the hue.
QWidget *CAToolCards::complianceStatusCard(
    const QString &title, const QString &status, const QString &icon, Hue hue, const QString &note)
{
    return summaryCard(icon, hue, status,
        {caText(title, "text", "bold", "caCardTitle"),
            caSized(note, TypeScale::Size::Caption, "muted")},
        true);
}

// Shows no badge, and sets its title and note one step apart from insightCard by giving both an
// explicit size.
QWidget *CAToolCards::documentStatCard(
    const QString &title, const QString &value, const QString &icon, Hue hue, const QString &note)
{
    return summaryCard(icon, hue, {},
        {caSized(title, TypeScale::Size::Body, "muted"),
            caSized(value, TypeScale::Size::Headline, "text", "bold", "caCardValue"),
            caSized(note, TypeScale::Size::Small, "muted")},
        false);
}

// Builds its own frame and not a summaryCard, because the chip in the corner depends on the
// direction of the change and not on the hue.
QWidget *CAToolCards::kpiCard(const QString &title, const QString &value, const QString &change,
    const QString &icon, Hue hue, const QString &subtitle)
{
    QFrame *card = caWashed(new QFrame, QStringLiteral("caKpiCard"), hue, "soft", 16, false);
    card->setProperty("bordered", true);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(iconBox(icon, hue, true, TypeScale::Size::Headline));
    top->addStretch(1);
    // Only a leading plus sign counts as a rise: "+12.5%" sets it, while "-3%", "12.5%" and an
    // empty string do not. The number itself is not read.
    const bool rise = change.startsWith(u'+');
    QLabel *chip = caSize(new GlyphLabel(change), TypeScale::Size::Small);
    chip->setObjectName("caKpiChange");
    chip->setProperty("look", "caKpiChange");
    chip->setProperty("rise", rise);
    top->addWidget(chip);
    column->addLayout(top);
    column->addWidget(caSized(title, TypeScale::Size::Body, "muted"));
    column->addWidget(caSized(value, TypeScale::Size::Headline, "text", "bold", "caCardValue"));
    column->addWidget(caSized(subtitle, TypeScale::Size::Small, "muted"));
    return card;
}

// A titled card: a hued strip across the top, then the rows in list order. The rows must be new
// widgets, as each is moved into a spacing box.
QWidget *CAToolCards::section(
    const QString &title, const QString &icon, Hue hue, const QList<QWidget *> &rows)
{
    QFrame *card = lookFrame(QStringLiteral("caSection"), "caSection");
    card->setProperty("section", title);
    addShadow(card);
    auto *column = new QVBoxLayout(card);
    // No side margins here, so the strip runs from edge to edge; the body adds its own 16 pixels.
    // The 8 below joins the last row's 12 to leave 20 pixels at the bottom.
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    QFrame *strip = lookFrame(QStringLiteral("caSectionHeader"), "caStrip");
    setHue(strip, hue);
    auto *head = new QHBoxLayout(strip);
    head->setContentsMargins(16, 12, 16, 12);
    head->addWidget(caSize(caHued(glyph(icon), "caInk", hue), TypeScale::Size::Headline));
    head->addWidget(caSized(title, TypeScale::Size::Title, "text", "bold"), 1);
    column->addWidget(strip);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 0);
    body->setSpacing(0);
    for (QWidget *row : rows)
        body->addWidget(spaced(row));
    column->addLayout(body);
    return card;
}

// Joins the two details with a bullet into the second line of a dotted row.
QWidget *CAToolCards::deadlineItem(
    const QString &title, const QString &first, const QString &second, Hue hue)
{
    return dotted(title, first + QStringLiteral(" • ") + second, hue);
}

QWidget *CAToolCards::predictionItem(const QString &title, const QString &value,
    const QString &horizon, Hue hue, const QString &confidence)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(iconBox("auto_awesome", hue, true, TypeScale::Size::Subtitle));
    auto *text = new QVBoxLayout;
    text->addWidget(caText(title, "text", "600"));
    // The order is value, horizon, confidence. An empty part still keeps its separators, so
    // callers should fill all three.
    text->addWidget(caSized(QStringList {value, horizon, confidence}.join(QStringLiteral(" • ")),
        TypeScale::Size::Small, "muted", nullptr, "caRowDetail"));
    line->addLayout(text, 1);
    return row;
}

QWidget *CAToolCards::complianceStatusItem(
    const QString &title, const QString &status, const QString &detail, Hue hue)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // The status appears twice, first in the second line before the detail and again as the badge
    // at the end.
    line->addWidget(dotted(title, status + QStringLiteral(" • ") + detail, hue), 1);
    line->addWidget(badge(status, hue));
    return row;
}

// Shows both figures as given. Nothing here compares them, and the closing glyph is the same for
// each metric.
QWidget *CAToolCards::benchmarkItem(
    const QString &metric, const QString &company, const QString &industry)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *text = new QVBoxLayout;
    text->addWidget(caText(metric, "text", "600"));
    auto *values = new QHBoxLayout;
    values->addWidget(
        caSized(QStringLiteral("Company: ") + company, TypeScale::Size::Small, "positive"));
    values->addWidget(
        caSized(QStringLiteral("Industry: ") + industry, TypeScale::Size::Small, "muted"));
    values->addStretch(1);
    text->addLayout(values);
    line->addLayout(text, 1);
    line->addWidget(caText(glyph("trending_up"), "positive", nullptr, "caBenchmarkTrend"));
    return row;
}

QWidget *CAToolCards::anomalyItem(const QString &title, const QString &status, Hue hue)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(caHued(glyph("search"), "caInk", hue));
    line->addWidget(caText(title, "text", "600"), 1);
    line->addWidget(badge(status, hue));
    return row;
}

// The end mark stays null for any value other than Arrow or Sparkle, and tintedRow then adds
// nothing after the label.
QWidget *CAToolCards::actionItem(const QString &label, const QString &icon, Hue hue, RowEnd end)
{
    QWidget *mark = nullptr;
    if (end == RowEnd::Arrow)
        mark = caText(glyph("arrow_forward_ios"), "muted");
    else if (end == RowEnd::Sparkle)
        mark = caText(glyph("auto_awesome"), "brand");
    return tintedRow(icon, label, hue, mark);
}

// An action row that ends in a badge with the count, which is shown as text and not parsed.
QWidget *CAToolCards::categoryItem(
    const QString &name, const QString &count, const QString &icon, Hue hue)
{
    return tintedRow(icon, name, hue, badge(count, hue));
}

// Laid out like tintedRow, but the button itself gets no hue; only the file's icon is coloured. No
// handler is connected, so a caller that wants a reaction must connect to the button.
QWidget *CAToolCards::documentItem(
    const QString &file, const QString &size, const QString &age, const QString &icon, Hue hue)
{
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("caDocumentRow"));
    button->setProperty("look", "caDocumentRow");
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *line = new QHBoxLayout(button);
    line->setContentsMargins(12, 10, 12, 10);
    line->addWidget(caSize(caHued(glyph(icon), "caInk", hue), TypeScale::Size::Title));
    auto *text = new QVBoxLayout;
    text->addWidget(caText(file, "text", "500"));
    text->addWidget(caSized(size + QStringLiteral(" • ") + age, TypeScale::Size::Small, "muted"));
    line->addLayout(text, 1);
    line->addWidget(caText(glyph("more_vert"), "muted"));
    fitToLayout(button);
    return button;
}

// Only the amount takes the hue; the label keeps the normal text tone and the spare width.
QWidget *CAToolCards::billingItem(const QString &label, const QString &value, Hue hue)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(caSized(label, TypeScale::Size::Body, "text", "500"), 1);
    QLabel *amount = caSize(caHued(value, "caInk", hue), TypeScale::Size::Body);
    amount->setProperty("textWeight", "600");
    line->addWidget(amount);
    return row;
}

QWidget *CAToolCards::clientDetailItem(const QString &label, const QString &value)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // The stretches 2 and 3 split the line at about 40 and 60 percent, which lines the values up
    // from row to row.
    line->addWidget(caSized(label, TypeScale::Size::Body, "text", "500"), 2);
    line->addWidget(caSized(value, TypeScale::Size::Body, "text", "600"), 3);
    return row;
}

// Shows the percentage text as given and also parses it to fill the bar, so one string drives
// both.
QWidget *CAToolCards::progressItem(const QString &label, const QString &percentage, Hue hue)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(caText(label, "text", "500"), 1);
    QLabel *share = caHued(percentage, "caInk", hue);
    share->setProperty("textWeight", "600");
    top->addWidget(share);
    column->addLayout(top);
    auto *bar = new QProgressBar;
    bar->setObjectName("caProgress");
    bar->setProperty("label", label);
    bar->setProperty("look", "caBar");
    setHue(bar, hue);
    // A thousand steps let the bar show tenths of a percent.
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    // A copy, because remove changes the string in place and `percentage` is const.
    QString number = percentage;
    const double fraction = number.remove(u'%').trimmed().toDouble() / 100.0;
    // "72.5%" becomes 0.725 and then 725. The clamp holds "140%" at 1000 and a negative share at
    // 0; text that is not a number parses as 0 and leaves the bar empty.
    bar->setValue(int(std::lround(std::clamp(fraction, 0.0, 1.0) * 1000)));
    column->addWidget(bar);
    return row;
}

// The stretches 2, 1 and 1 give the name half the width and the value and rating a quarter each,
// so stacked rows read as columns. The rating is shown as given; the caller picks the hue that
// goes with it.
QWidget *CAToolCards::metricRow(
    const QString &name, const QString &value, const QString &rating, Hue hue)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(caSized(name, TypeScale::Size::Body, "text", "500"), 2);
    QLabel *shown = caSized(value, TypeScale::Size::Body, "text", "bold");
    shown->setAlignment(Qt::AlignCenter);
    line->addWidget(shown, 1);
    QLabel *chip = caSize(caHued(rating, "caBadge", hue), TypeScale::Size::Small);
    chip->setAlignment(Qt::AlignCenter);
    line->addWidget(chip, 1);
    return row;
}

} // namespace torvane
