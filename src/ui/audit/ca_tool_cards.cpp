#include "ui/audit/ca_tool_cards.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/text_look.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// Text whose colour comes from the tool it shows: a sheet of that hue.
QLabel *caLabel(const QString &text, const QString &style, const QString &name = {})
{
    auto *label = new QLabel(text);
    label->setStyleSheet(style);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Text in a tone of the application's sheet; `weight` is "bold", "500", "600" or none.
QLabel *caText(const QString &text, const char *ink = "text", const char *weight = nullptr,
    const QString &name = {})
{
    auto *label = new QLabel(text);
    TextLook::set(label, ink, weight && qstrcmp(weight, "bold") == 0);
    if (weight && qstrcmp(weight, "bold") != 0)
        label->setProperty("textWeight", weight);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLabel *caSized(const QString &text, TypeScale::Size size, const char *ink = "text",
    const char *weight = nullptr, const QString &name = {})
{
    QLabel *label = caText(text, ink, weight, name);
    label->setProperty("textSize", TypeScale::name(size));
    return label;
}

QString caPixels(TypeScale::Size size)
{
    return QString::number(TypeScale::pixels(size));
}

QString caRole(AppTheme::Role role)
{
    return AppTheme::color(role).name();
}

// A frame that takes its look from the application's sheet.
QFrame *lookFrame(const QString &name, const char *look)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setProperty("look", look);
    return frame;
}

QLabel *iconBox(const QString &icon, const QColor &colour, double alpha, int size)
{
    QLabel *box = caLabel(CAToolCards::glyph(icon),
        QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 6px; "
                       "font-size: %3px;")
            .arg(colour.name(), CAToolCards::rgba(colour, alpha))
            .arg(size));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

void addShadow(QWidget *widget)
{
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 30));
    widget->setGraphicsEffect(shadow);
}

// A frame styled by its own object name, so the style reaches none of its children.
QFrame *styledFrame(const QString &name, const QString &style)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(name, style));
    return frame;
}

QString wash(const QColor &colour, double from, double to)
{
    return QStringLiteral("background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 %1, "
                          "stop: 1 %2);")
        .arg(CAToolCards::rgba(colour, from), CAToolCards::rgba(colour, to));
}

// A press target whose content lies in `layout`; without a handler it only shows the press.
QPushButton *pressable(const QString &name, const QString &style, std::function<void()> onPress)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("#%1 { %2 text-align: left; } #%1:pressed { "
                                         "background: rgba(0, 0, 0, 0.06); }")
                              .arg(name, style));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (onPress)
        QObject::connect(button, &QPushButton::clicked, button, std::move(onPress));
    return button;
}

void fitToLayout(QPushButton *button)
{
    button->setMinimumHeight(button->layout()->sizeHint().height());
}

// A tinted row that only shows the press: the icon, the label and what ends it, if anything.
QPushButton *tintedRow(
    const QString &icon, const QString &label, const QColor &colour, QWidget *end)
{
    QPushButton *button = pressable(QStringLiteral("caActionRow"),
        QStringLiteral("background: %1; border: 1px solid %2; border-radius: 12px;")
            .arg(CAToolCards::rgba(colour, 0.05), CAToolCards::rgba(colour, 0.1)),
        {});
    auto *line = new QHBoxLayout(button);
    line->setContentsMargins(12, 10, 12, 10);
    line->addWidget(caLabel(CAToolCards::glyph(icon),
        QStringLiteral("color: %1; font-size: %2px;")
            .arg(colour.name(), caPixels(TypeScale::Size::Title))));
    line->addWidget(caSized(label, TypeScale::Size::Body, "text", "500"), 1);
    if (end)
        line->addWidget(end);
    fitToLayout(button);
    return button;
}

QWidget *spaced(QWidget *row)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 12);
    column->addWidget(row);
    return box;
}

QWidget *dotted(const QString &title, const QString &second, const QColor &colour)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel *dot
        = caLabel({}, QStringLiteral("background: %1; border-radius: 4px;").arg(colour.name()));
    dot->setFixedSize(8, 8);
    line->addWidget(dot, 0, Qt::AlignTop | Qt::AlignHCenter);
    auto *text = new QVBoxLayout;
    text->addWidget(caSized(title, TypeScale::Size::Body, "text", "500"));
    text->addWidget(caSized(second, TypeScale::Size::Small, "muted"));
    line->addLayout(text, 1);
    return row;
}

QWidget *summaryCard(const QString &icon, const QColor &colour, const QString &badge,
    const QList<QLabel *> &lines, bool bordered)
{
    QFrame *card = styledFrame(QStringLiteral("caSummaryCard"),
        QStringLiteral("background: %3; border-radius: 16px; %1 %2")
            .arg(wash(colour, 0.05, 0.02),
                bordered
                    ? QStringLiteral("border: 1px solid %1;").arg(CAToolCards::rgba(colour, 0.1))
                    : QString(),
                caRole(AppTheme::Role::Card)));
    addShadow(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(iconBox(icon, colour, 0.15, 22));
    top->addStretch(1);
    if (!badge.isEmpty())
        top->addWidget(CAToolCards::badge(badge, colour));
    column->addLayout(top);
    for (QLabel *line : lines)
        column->addWidget(line);
    return card;
}

} // namespace

QColor CAToolCards::green()
{
    return AppTheme::color(AppTheme::Role::SuccessFill);
}
QColor CAToolCards::blue()
{
    return AppTheme::color(AppTheme::Role::Accent);
}
QColor CAToolCards::orange()
{
    return AppTheme::color(AppTheme::Role::WarningFill);
}
QColor CAToolCards::red()
{
    return AppTheme::color(AppTheme::Role::NegativeFill);
}
QColor CAToolCards::purple()
{
    return AppTheme::color(AppTheme::Role::AnalysisPurple);
}
QColor CAToolCards::deepPurple()
{
    return AppTheme::color(AppTheme::Role::BrandText);
}
QColor CAToolCards::indigo()
{
    return AppTheme::color(AppTheme::Role::Indigo);
}
QColor CAToolCards::teal()
{
    return AppTheme::color(AppTheme::Role::AnalysisTeal);
}
QColor CAToolCards::cyan()
{
    return AppTheme::color(AppTheme::Role::AnalysisCyan);
}
QColor CAToolCards::deepOrange()
{
    return AppTheme::color(AppTheme::Role::AnalyticsAccent);
}
QColor CAToolCards::grey()
{
    return AppTheme::color(AppTheme::Role::MutedText);
}
QColor CAToolCards::accent()
{
    return AppTheme::color(AppTheme::Role::HubAccent);
}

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

QIcon CAToolCards::glyphIcon(const QString &icon, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph(icon));
    return QIcon(pixmap);
}

QString CAToolCards::rgba(const QColor &colour, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

QWidget *CAToolCards::card(QWidget *content)
{
    QFrame *card = lookFrame(QStringLiteral("caCard"), "caCard");
    addShadow(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    return card;
}

QWidget *CAToolCards::headerPanel(const QString &icon, const QColor &colour, const QString &title,
    const QString &subtitle, const QList<QWidget *> &pills, QWidget *trailing)
{
    QFrame *panel = styledFrame(QStringLiteral("caHeaderPanel"),
        QStringLiteral("%1 border: 1.5px solid %2; border-radius: 16px;")
            .arg(wash(colour, 0.1, 0.03), rgba(colour, 0.2)));
    auto *line = new QHBoxLayout(panel);
    line->setContentsMargins(20, 20, 20, 20);
    line->setSpacing(16);
    QLabel *square = caLabel(glyph(icon),
        QStringLiteral("color: %1; background: %2; border-radius: 12px; padding: 10px; "
                       "font-size: %3px;")
            .arg(colour.darker(130).name(), caRole(AppTheme::Role::Card),
                caPixels(TypeScale::Size::Display)));
    line->addWidget(square, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->addWidget(caSized(title, TypeScale::Size::Headline, "text", "bold", "caPageTitle"));
    text->addWidget(caText(subtitle, "muted", nullptr, "caPageSubtitle"));
    auto *pillLine = new QHBoxLayout;
    for (QWidget *pill : pills)
        pillLine->addWidget(pill);
    pillLine->addStretch(1);
    text->addLayout(pillLine);
    line->addLayout(text, 1);
    if (trailing)
        line->addWidget(trailing, 0, Qt::AlignTop);
    return card(panel);
}

QWidget *CAToolCards::pill(const QString &icon, const QString &text, const QColor &colour,
    const QColor &fill, const QString &name)
{
    QFrame *pill = styledFrame(QStringLiteral("caPill"),
        QStringLiteral("background: %1; border: 1px solid %2; border-radius: 14px;")
            .arg(fill.name(QColor::HexArgb), rgba(colour, 0.3)));
    auto *line = new QHBoxLayout(pill);
    line->setContentsMargins(10, 4, 10, 4);
    line->addWidget(caLabel(glyph(icon), QStringLiteral("color: %1;").arg(colour.name())));
    line->addWidget(caLabel(
        text, QStringLiteral("color: %1; font-weight: 600;").arg(colour.darker(130).name()), name));
    return pill;
}

QWidget *CAToolCards::clientPill(const QString &client)
{
    QFrame *pill = lookFrame(QStringLiteral("caClientPill"), "caClientPill");
    auto *line = new QHBoxLayout(pill);
    line->setContentsMargins(10, 4, 10, 4);
    line->addWidget(caText(glyph("redodivu"), "positive"));
    line->addWidget(caText(client, "positive", "600", "caClientName"));
    return pill;
}

QWidget *CAToolCards::badge(const QString &text, const QColor &colour)
{
    return caLabel(text,
        QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 2px 8px; "
                       "font-size: %3px; font-weight: 600;")
            .arg(colour.name(), rgba(colour, 0.1), caPixels(TypeScale::Size::Caption)),
        "caBadge");
}

QWidget *CAToolCards::toolCard(const CATool &tool, const OpenTool &open)
{
    QPushButton *button = pressable(QStringLiteral("caToolCard"),
        QStringLiteral("border-radius: 12px; %1").arg(wash(tool.color, 0.1, 0.02)),
        [open, tool] { open(tool); });
    button->setProperty("tool", tool.title);
    addShadow(button);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(iconBox(tool.icon, tool.color, 0.15, 36), 0, Qt::AlignHCenter);
    QLabel *title = caSized(tool.title, TypeScale::Size::Subtitle, "text", "bold");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel *description = caSized(tool.description, TypeScale::Size::Small, "muted");
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    description->setMaximumHeight(description->fontMetrics().lineSpacing() * 3 + 2);
    column->addWidget(description);
    column->addWidget(caLabel(QStringLiteral("Open Tool"),
                          QStringLiteral("color: %2; background: %1; border-radius: 10px; "
                                         "padding: 4px 12px;")
                              .arg(tool.color.name(), caRole(AppTheme::Role::OnFill))),
        0, Qt::AlignHCenter);
    fitToLayout(button);
    return button;
}

QWidget *CAToolCards::compactToolCard(const CATool &tool, const OpenTool &open)
{
    QPushButton *button = pressable(QStringLiteral("caToolCard"),
        QStringLiteral("background: %3; border: 1px solid %1; border-radius: 12px; %2")
            .arg(
                rgba(tool.color, 0.15), wash(tool.color, 0.06, 0.01), caRole(AppTheme::Role::Card)),
        [open, tool] { open(tool); });
    button->setProperty("tool", tool.title);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(8, 10, 8, 10);
    column->addWidget(iconBox(tool.icon, tool.color, 0.15, 24), 0, Qt::AlignHCenter);
    QLabel *title = caSized(tool.title, TypeScale::Size::Small, "text", "bold");
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(title);
    fitToLayout(button);
    return button;
}

QWidget *CAToolCards::enhancedToolCard(const CATool &tool, const OpenTool &open)
{
    QPushButton *button = pressable(QStringLiteral("caToolCard"),
        QStringLiteral("background: %2; border-radius: 16px; %1")
            .arg(wash(tool.color, 0.08, 0.02), caRole(AppTheme::Role::Card)),
        [open, tool] { open(tool); });
    button->setProperty("tool", tool.title);
    addShadow(button);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(12, 14, 12, 14);
    column->addWidget(iconBox(tool.icon, tool.color, 0.15, 28), 0, Qt::AlignHCenter);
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

QWidget *CAToolCards::toolGrid(
    const QList<CATool> &tools, ToolCard kind, int columns, int gap, const OpenTool &open)
{
    auto *grid = new QWidget;
    grid->setObjectName("caToolGrid");
    auto *cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(gap);
    for (int i = 0; i < tools.size(); ++i) {
        QWidget *cell = kind == ToolCard::Full ? toolCard(tools[i], open)
            : kind == ToolCard::Compact        ? compactToolCard(tools[i], open)
                                               : enhancedToolCard(tools[i], open);
        cells->addWidget(cell, i / columns, i % columns);
    }
    for (int c = 0; c < columns; ++c)
        cells->setColumnStretch(c, 1);
    return grid;
}

QWidget *CAToolCards::insightCard(const QString &title, const QString &value, const QString &icon,
    const QColor &colour, const QString &badge, const QString &note)
{
    return summaryCard(icon, colour, badge,
        {caText(title, "muted", "500"),
            caSized(value, TypeScale::Size::Headline, "text", "bold", "caCardValue"),
            caSized(note, TypeScale::Size::Caption, "muted")},
        false);
}

QWidget *CAToolCards::regulatoryStatusCard(const QString &title, const QString &status,
    const QString &icon, const QColor &colour, const QString &note)
{
    return summaryCard(icon, colour, status,
        {caText(title, "text", "bold", "caCardTitle"),
            caSized(note, TypeScale::Size::Caption, "muted")},
        false);
}

QWidget *CAToolCards::complianceStatusCard(const QString &title, const QString &status,
    const QString &icon, const QColor &colour, const QString &note)
{
    return summaryCard(icon, colour, status,
        {caText(title, "text", "bold", "caCardTitle"),
            caSized(note, TypeScale::Size::Caption, "muted")},
        true);
}

QWidget *CAToolCards::documentStatCard(const QString &title, const QString &value,
    const QString &icon, const QColor &colour, const QString &note)
{
    return summaryCard(icon, colour, {},
        {caSized(title, TypeScale::Size::Body, "muted"),
            caSized(value, TypeScale::Size::Headline, "text", "bold", "caCardValue"),
            caSized(note, TypeScale::Size::Small, "muted")},
        false);
}

QWidget *CAToolCards::kpiCard(const QString &title, const QString &value, const QString &change,
    const QString &icon, const QColor &colour, const QString &subtitle)
{
    QFrame *card = styledFrame(QStringLiteral("caKpiCard"),
        QStringLiteral("background: %2; border: 1px solid %3; border-radius: 16px; %1")
            .arg(wash(colour, 0.05, 0.01), caRole(AppTheme::Role::Card),
                caRole(AppTheme::Role::Border)));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    top->addWidget(iconBox(icon, colour, 0.1, 24));
    top->addStretch(1);
    const bool rise = change.startsWith(u'+');
    const QColor text = AppTheme::color(rise ? AppTheme::Role::Positive : AppTheme::Role::Negative);
    QLabel *chip = caLabel(change,
        QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px; "
                       "font-size: %3px; font-weight: 600;")
            .arg(text.name(), rgba(rise ? green() : red(), 0.15), caPixels(TypeScale::Size::Small)),
        "caKpiChange");
    chip->setProperty("rise", rise);
    top->addWidget(chip);
    column->addLayout(top);
    column->addWidget(caSized(title, TypeScale::Size::Body, "muted"));
    column->addWidget(caSized(value, TypeScale::Size::Headline, "text", "bold", "caCardValue"));
    column->addWidget(caSized(subtitle, TypeScale::Size::Small, "muted"));
    return card;
}

QWidget *CAToolCards::section(
    const QString &title, const QString &icon, const QColor &colour, const QList<QWidget *> &rows)
{
    QFrame *card = lookFrame(QStringLiteral("caSection"), "caSection");
    card->setProperty("section", title);
    addShadow(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    QFrame *strip = styledFrame(QStringLiteral("caSectionHeader"),
        QStringLiteral("border-top-left-radius: 16px; border-top-right-radius: 16px; "
                       "background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 %1, "
                       "stop: 1 %2);")
            .arg(rgba(colour, 0.12), rgba(colour, 0.03)));
    auto *head = new QHBoxLayout(strip);
    head->setContentsMargins(16, 12, 16, 12);
    head->addWidget(caLabel(glyph(icon),
        QStringLiteral("color: %1; font-size: %2px;")
            .arg(colour.name(), caPixels(TypeScale::Size::Headline))));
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

QWidget *CAToolCards::deadlineItem(
    const QString &title, const QString &first, const QString &second, const QColor &colour)
{
    return dotted(title, first + QStringLiteral(" • ") + second, colour);
}

QWidget *CAToolCards::predictionItem(const QString &title, const QString &value,
    const QString &horizon, const QColor &colour, const QString &confidence)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(iconBox("auto_awesome", colour, 0.1, 16));
    auto *text = new QVBoxLayout;
    text->addWidget(caText(title, "text", "600"));
    text->addWidget(caSized(QStringList {value, horizon, confidence}.join(QStringLiteral(" • ")),
        TypeScale::Size::Small, "muted", nullptr, "caRowDetail"));
    line->addLayout(text, 1);
    return row;
}

QWidget *CAToolCards::complianceStatusItem(
    const QString &title, const QString &status, const QString &detail, const QColor &colour)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(dotted(title, status + QStringLiteral(" • ") + detail, colour), 1);
    line->addWidget(badge(status, colour));
    return row;
}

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

QWidget *CAToolCards::anomalyItem(const QString &title, const QString &status, const QColor &colour)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(caLabel(glyph("search"), QStringLiteral("color: %1;").arg(colour.name())));
    line->addWidget(caText(title, "text", "600"), 1);
    line->addWidget(badge(status, colour));
    return row;
}

QWidget *CAToolCards::actionItem(
    const QString &label, const QString &icon, const QColor &colour, RowEnd end)
{
    QWidget *mark = nullptr;
    if (end == RowEnd::Arrow)
        mark = caText(glyph("arrow_forward_ios"), "muted");
    else if (end == RowEnd::Sparkle)
        mark = caText(glyph("auto_awesome"), "brand");
    return tintedRow(icon, label, colour, mark);
}

QWidget *CAToolCards::categoryItem(
    const QString &name, const QString &count, const QString &icon, const QColor &colour)
{
    return tintedRow(icon, name, colour, badge(count, colour));
}

QWidget *CAToolCards::documentItem(const QString &file, const QString &size, const QString &age,
    const QString &icon, const QColor &colour)
{
    QPushButton *button = pressable(QStringLiteral("caDocumentRow"),
        QStringLiteral("background: rgba(158, 158, 158, 0.02); border: 1px solid "
                       "rgba(158, 158, 158, 0.1); border-radius: 12px;"),
        {});
    auto *line = new QHBoxLayout(button);
    line->setContentsMargins(12, 10, 12, 10);
    line->addWidget(caLabel(glyph(icon),
        QStringLiteral("color: %1; font-size: %2px;")
            .arg(colour.name(), caPixels(TypeScale::Size::Title))));
    auto *text = new QVBoxLayout;
    text->addWidget(caText(file, "text", "500"));
    text->addWidget(caSized(size + QStringLiteral(" • ") + age, TypeScale::Size::Small, "muted"));
    line->addLayout(text, 1);
    line->addWidget(caText(glyph("more_vert"), "muted"));
    fitToLayout(button);
    return button;
}

QWidget *CAToolCards::billingItem(const QString &label, const QString &value, const QColor &colour)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(caSized(label, TypeScale::Size::Body, "text", "500"), 1);
    line->addWidget(caLabel(value,
        QStringLiteral("font-size: %2px; font-weight: 600; color: %1;")
            .arg(colour.name(), caPixels(TypeScale::Size::Body))));
    return row;
}

QWidget *CAToolCards::clientDetailItem(const QString &label, const QString &value)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(caSized(label, TypeScale::Size::Body, "text", "500"), 2);
    line->addWidget(caSized(value, TypeScale::Size::Body, "text", "600"), 3);
    return row;
}

QWidget *CAToolCards::progressItem(
    const QString &label, const QString &percentage, const QColor &colour)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(caText(label, "text", "500"), 1);
    top->addWidget(
        caLabel(percentage, QStringLiteral("font-weight: 600; color: %1;").arg(colour.name())));
    column->addLayout(top);
    auto *bar = new QProgressBar;
    bar->setObjectName("caProgress");
    bar->setProperty("label", label);
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %2; border: none; "
                                      "border-radius: 3px; } QProgressBar::chunk { "
                                      "background: %1; border-radius: 3px; }")
                           .arg(colour.name(), caRole(AppTheme::Role::Neutral)));
    QString number = percentage;
    const double share = number.remove(u'%').trimmed().toDouble() / 100.0;
    bar->setValue(int(std::lround(std::clamp(share, 0.0, 1.0) * 1000)));
    column->addWidget(bar);
    return row;
}

QWidget *CAToolCards::metricRow(
    const QString &name, const QString &value, const QString &rating, const QColor &colour)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(caSized(name, TypeScale::Size::Body, "text", "500"), 2);
    QLabel *shown = caSized(value, TypeScale::Size::Body, "text", "bold");
    shown->setAlignment(Qt::AlignCenter);
    line->addWidget(shown, 1);
    QLabel *chip = caLabel(rating,
        QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 6px; "
                       "font-size: %3px; font-weight: 600;")
            .arg(colour.name(), rgba(colour, 0.1), caPixels(TypeScale::Size::Small)));
    chip->setAlignment(Qt::AlignCenter);
    line->addWidget(chip, 1);
    return row;
}

} // namespace torvane
