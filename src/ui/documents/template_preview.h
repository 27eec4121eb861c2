#pragma once

#include "core/row.h"

#include <QColor>
#include <QWidget>

namespace torvane {

// A small picture of one finished document for the template gallery, drawn in the gallery's
// accent colour. Every text and figure in it is a fixed sample, except the sale fields the
// invoice picture takes from the sample sale it is given.
class TemplatePreview : public QWidget
{
    Q_OBJECT

public:
    enum class Kind {
        professionalInvoice,
        executiveReport,
        minimalistStatement,
        creativeProposal,
        premiumPortfolio,
        corporateLetter,
        productShowcase,
        financialSummary,
    };

    TemplatePreview(
        Kind kind, const QColor &accent, const Row &sampleSale = {}, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QColor accent() const { return m_accent; }

    // The invoice picture's tax halves: the sample's `gst` halved, in whole rupees.
    static int taxHalf(const Row &sampleSale);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Canvas;
    void paintInvoice(Canvas &canvas) const;
    void paintExecutiveReport(Canvas &canvas) const;
    void paintMinimalistStatement(Canvas &canvas) const;
    void paintCreativeProposal(Canvas &canvas) const;
    void paintPremiumPortfolio(Canvas &canvas) const;
    void paintCorporateLetter(Canvas &canvas) const;
    void paintProductShowcase(Canvas &canvas) const;
    void paintFinancialSummary(Canvas &canvas) const;

    Kind m_kind;
    QColor m_accent;
    Row m_sample;
};

} // namespace torvane
