/*
 * Lays out a partner's public details as a row: a tile, a column of text lines, and widgets added
 * at the right end. The static functions turn the partner map into text and fill gaps with fixed
 * words, so an empty map still gives a complete header. Cards add their own lines and badges after
 * construction.
 */
#include "ui/organization/link_partner_header.h"

#include "core/row_values.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

LinkPartnerHeader::LinkPartnerHeader(const Row &partner, const char *tone, QWidget *parent)
    : QWidget(parent)
    , m_lines(new QVBoxLayout)
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    auto *tile = new GlyphLabel(QStringLiteral("🏢"));
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setProperty("look", "partnerTile");
    tile->setProperty("wash", tone);
    m_row->addWidget(tile, 0, Qt::AlignTop);
    // Everything shown of the partner is as that organization typed it: text, never markup.
    auto *name = new GlyphLabel(nameOf(partner));
    name->setObjectName(QStringLiteral("partnerName"));
    name->setTextFormat(Qt::PlainText);
    TextLook::set(name, TypeScale::Size::Subtitle, "text", true);
    m_lines->addWidget(name);
    addLine(placeLine(partner), QStringLiteral("partnerPlace"));
    addLine(contactLine(partner), QStringLiteral("partnerContact"));
    // The stretch factor gives the text column all spare width, which pushes the widgets from
    // addTrailing() to the right edge.
    m_row->addLayout(m_lines, 1);
}

QString LinkPartnerHeader::nameOf(const Row &partner)
{
    return RowValues::filledText(partner, "company_name", QStringLiteral("Unknown Company"));
}

// Each part has its own fallback, so the separators always have text on both sides: city "Pune"
// with no state and no industry gives "Pune, Unknown • Duroriro".
QString LinkPartnerHeader::placeLine(const Row &partner)
{
    return RowValues::filledText(partner, "city", QStringLiteral("Unknown")) + QStringLiteral(", ")
        + RowValues::filledText(partner, "state", QStringLiteral("Unknown")) + QStringLiteral(" • ")
        + RowValues::filledText(partner, "industry_type", QStringLiteral("Duroriro"));
}

QString LinkPartnerHeader::contactLine(const Row &partner)
{
    return QStringLiteral("GST: ")
        + RowValues::filledText(partner, "gst_number", QStringLiteral("N/A"))
        + QStringLiteral(" • Phone: ")
        + RowValues::filledText(partner, "phone", QStringLiteral("N/A"));
}

// Lines stack in call order, so one added by a card comes below the place and contact lines set in
// the constructor.
void LinkPartnerHeader::addLine(const QString &text, const QString &objectName)
{
    auto *line = new GlyphLabel(text);
    line->setObjectName(objectName);
    line->setTextFormat(Qt::PlainText);
    TextLook::set(line, TypeScale::Size::Small, "muted");
    m_lines->addWidget(line);
}

// Widgets line up from left to right in call order; a badge added before a button stands to its
// left.
void LinkPartnerHeader::addTrailing(QWidget *widget)
{
    m_row->addWidget(widget, 0, Qt::AlignTop);
}

} // namespace torvane
