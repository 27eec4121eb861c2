#pragma once

#include "ui/audit/ca_tool.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace torvane {

// The cards and rows the accountant tools pages are made of. They hold no state; only the tool
// cards do something when pressed, the rows marked as pressable show the press and no more.
class CAToolCards
{
public:
    using OpenTool = std::function<void(const CATool &)>;

    using Hue = CATool::Hue;
    // Material palette shades the pages name.
    static Hue green() { return Hue::Green; }
    static Hue blue() { return Hue::Blue; }
    static Hue orange() { return Hue::Orange; }
    static Hue red() { return Hue::Red; }
    static Hue purple() { return Hue::Purple; }
    static Hue deepPurple() { return Hue::DeepPurple; }
    static Hue indigo() { return Hue::Indigo; }
    static Hue teal() { return Hue::Teal; }
    static Hue cyan() { return Hue::Cyan; }
    static Hue deepOrange() { return Hue::DeepOrange; }
    static Hue grey() { return Hue::Grey; }
    static Hue accent() { return Hue::Accent; } // the screen's purple

    // A glyph standing for a Material icon name, and the same drawn as a grey icon.
    static QString glyph(const QString &icon);
    static QIcon glyphIcon(const QString &icon);
    // Gives `widget` the hue the sheet paints its look in.
    static void setHue(QWidget *widget, Hue hue);

    // A white card with rounded corners and a soft shadow around `content`.
    static QWidget *card(QWidget *content);
    // A header panel: the icon on a white square, the title, the subtitle and a line of pills.
    static QWidget *headerPanel(const QString &icon, Hue hue, const QString &title,
        const QString &subtitle, const QList<QWidget *> &pills, QWidget *trailing = nullptr);
    // A pill with an icon and a text on a tint of the hue; `name` lets a caller find it.
    static QWidget *pill(
        const QString &icon, const QString &text, Hue hue, const QString &name = {});
    // The white pill with a green border naming the chosen client.
    static QWidget *clientPill(const QString &client);
    static QWidget *badge(const QString &text, Hue hue);

    static QWidget *toolCard(const CATool &tool, const OpenTool &open);
    static QWidget *compactToolCard(const CATool &tool, const OpenTool &open);
    static QWidget *enhancedToolCard(const CATool &tool, const OpenTool &open);
    enum class ToolCard { Full, Compact, Enhanced };
    // The tools in rows of `columns`, in list order.
    static QWidget *toolGrid(
        const QList<CATool> &tools, ToolCard kind, int columns, int gap, const OpenTool &open);

    // The summary cards: a top line of the icon and an optional badge, then the lines given.
    static QWidget *insightCard(const QString &title, const QString &value, const QString &icon,
        Hue hue, const QString &badge, const QString &note);
    static QWidget *regulatoryStatusCard(const QString &title, const QString &status,
        const QString &icon, Hue hue, const QString &note);
    static QWidget *complianceStatusCard(const QString &title, const QString &status,
        const QString &icon, Hue hue, const QString &note);
    static QWidget *documentStatCard(const QString &title, const QString &value,
        const QString &icon, Hue hue, const QString &note);
    // A change chip green when the text begins with "+", red otherwise.
    static QWidget *kpiCard(const QString &title, const QString &value, const QString &change,
        const QString &icon, Hue hue, const QString &subtitle);

    // A card with a header strip of the icon and the title over the rows.
    static QWidget *section(
        const QString &title, const QString &icon, Hue hue, const QList<QWidget *> &rows);

    static QWidget *deadlineItem(
        const QString &title, const QString &first, const QString &second, Hue hue);
    static QWidget *predictionItem(const QString &title, const QString &value,
        const QString &horizon, Hue hue, const QString &confidence);
    static QWidget *complianceStatusItem(
        const QString &title, const QString &status, const QString &detail, Hue hue);
    static QWidget *benchmarkItem(
        const QString &metric, const QString &company, const QString &industry);
    static QWidget *anomalyItem(const QString &title, const QString &status, Hue hue);
    // Tinted, pressable rows that change nothing: how each ends differs.
    enum class RowEnd { Arrow, Sparkle, None };
    static QWidget *actionItem(const QString &label, const QString &icon, Hue hue, RowEnd end);
    static QWidget *categoryItem(
        const QString &name, const QString &count, const QString &icon, Hue hue);
    static QWidget *documentItem(
        const QString &file, const QString &size, const QString &age, const QString &icon, Hue hue);
    static QWidget *billingItem(const QString &label, const QString &value, Hue hue);
    static QWidget *clientDetailItem(const QString &label, const QString &value);
    // The bar is filled to the number in `percentage` with "%" removed, over 100.
    static QWidget *progressItem(const QString &label, const QString &percentage, Hue hue);
    static QWidget *metricRow(
        const QString &name, const QString &value, const QString &rating, Hue hue);
};

} // namespace torvane
