#pragma once

#include "core/row.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace torvane {

class WorkingScreenFrame;

// The print-and-share template gallery: eight sample document layouts to search, filter by
// category and tint with an accent colour, and an editor for the one selected with a larger
// preview and its format, size, font size and colour. It reads and writes nothing; its print,
// share, export and import say that they do nothing yet, except the sales invoice, whose
// dialog points to the sales screen.
class WindowPrintAndShare : public QWidget
{
    Q_OBJECT

public:
    explicit WindowPrintAndShare(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();

    // The sale the invoice picture fills in: the firm's name and, once the gallery holds a
    // first sale, that sale's number, date, customer and total.
    Row sampleSaleData() const;

    int selectedTemplateIndex() const { return m_selected; }
    QColor selectedColor() const { return m_color; }
    bool isPreviewMode() const { return m_previewMode; }
    int gridColumns() const { return m_previewMode ? 3 : 4; }
    // The titles the grid shows, in its order.
    QStringList shownTitles() const;

private:
    QWidget *buildPageHeader();
    QWidget *buildQuickStats();
    QWidget *buildSearchAndFilters();
    QWidget *buildSwatches(const char *name, bool large);
    QWidget *buildCard(int index);
    QWidget *buildEditor();
    QWidget *buildCustomization();
    void refresh();
    void refreshGrid();
    void selectTemplate(int index);
    void setColor(const QColor &color);
    void setPreviewMode(bool preview);
    void handlePrint();
    void handleExport();

    Row m_organization;
    std::optional<Row> m_firstSale;
    int m_selected = -1;
    QColor m_color;
    double m_fontSize = 14.0;
    QString m_category = QStringLiteral("All");
    QString m_search;
    bool m_previewMode = false;
    QString m_format = QStringLiteral("PDF");
    QString m_size = QStringLiteral("A4");

    WorkingScreenFrame *m_frame;
    QWidget *m_pageHeader = nullptr;
    QVBoxLayout *m_swatchSlot = nullptr;
    QLabel *m_gridTitle = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_gridBox = nullptr;
    QVBoxLayout *m_editorSlot = nullptr;
    QLabel *m_fontSizeValue = nullptr;
};

} // namespace torvane
