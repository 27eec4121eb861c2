#pragma once

#include "core/row.h"

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace torvane {

// The header row of a request or connection card: a tinted organization tile, the partner's
// name, "<city>, <state> • <industry>", "GST: <gst> • Phone: <phone>", and room at its right
// end for the card's badge.
class LinkPartnerHeader : public QWidget
{
    Q_OBJECT

public:
    // `tone` is the tone the organization's tile is washed in ("positive", "link", ...).
    LinkPartnerHeader(const Row &partner, const char *tone, QWidget *parent = nullptr);

    static QString nameOf(const Row &partner); // "Unknown Company" when missing
    static QString placeLine(const Row &partner);
    static QString contactLine(const Row &partner);
    // Adds a line (the request's age) under the contact line.
    void addLine(const QString &text, const QString &objectName);
    void addTrailing(QWidget *widget);

private:
    QVBoxLayout *m_lines;
    QHBoxLayout *m_row;
};

} // namespace torvane
