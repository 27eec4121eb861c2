/*
 * Builds a header card once and swaps what lies under it as setConfig() is called. The constructor
 * makes the widgets and connects them to lambdas that look up their callback in m_config when a
 * signal comes, so a new configuration takes effect without reconnecting. setConfig() stores the
 * configuration, refreshes the header, then fills m_body with either the screen's empty view or
 * the data table; the one is deleted before the other is made, and the QPointer that held it turns
 * null. A table already there is reconfigured in place, which keeps its state.
 */
#include "ui/tables/centralized_existing_tab.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/role_icon.h"

#include "ui/foundation/widget_visibility.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

CentralizedExistingTab::CentralizedExistingTab(const Config &config, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("centralizedExistingTab");
    auto *column = new QVBoxLayout(this);
    auto *card = new QWidget;
    card->setObjectName("existingHeaderCard");
    auto *cardColumn = new QVBoxLayout(card);
    auto *titleRow = new QHBoxLayout;
    m_icon = new GlyphLabel;
    m_title = new GlyphLabel;
    m_title->setObjectName("existingTitle");
    m_title->setProperty("look", "title");
    m_subtitle = new GlyphLabel;
    m_subtitle->setObjectName("existingSubtitle");
    m_subtitle->setProperty("look", "muted");
    auto *titles = new QVBoxLayout;
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    titleRow->addWidget(m_icon);
    titleRow->addLayout(titles, 1);
    cardColumn->addLayout(titleRow);

    auto *buttons = new QHBoxLayout;
    m_search = new QLineEdit;
    m_search->setObjectName("existingSearch");
    buttons->addWidget(m_search, 1);
    cardColumn->addLayout(buttons);
    m_filter = addButton("existingFilter", "Filter");
    m_share = addButton("existingShare", "Share");
    m_export = addButton("existingExport", "Export");
    m_refresh = addButton("existingRefresh", "Refresh");
    for (QPushButton *b : {m_filter, m_share, m_export, m_refresh})
        buttons->addWidget(b);
    column->addWidget(card);
    m_body = new QVBoxLayout;
    column->addLayout(m_body, 1);

    // setConfig() writes the placeholder but not the text, so a redraw neither clears what was
    // typed nor sends another search.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_config.onSearch)
            m_config.onSearch(text);
    });
    connect(m_filter, &QPushButton::clicked, this, [this] {
        if (m_config.onFilter)
            m_config.onFilter();
    });
    for (QPushButton *b : {m_share, m_export})
        connect(b, &QPushButton::clicked, this, [this] {
            if (m_config.onExport)
                m_config.onExport();
        });
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        if (m_config.onRefresh)
            m_config.onRefresh();
    });
    // Comes last because setConfig() writes to the labels, buttons and m_body made above, whose
    // pointers have no value until then.
    setConfig(config);
}

QPushButton *CentralizedExistingTab::addButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    return button;
}

// Takes its icon from m_config, so setConfig() has to store the configuration before asking for
// this view. The result has no parent yet and is the caller's to place.
QWidget *CentralizedExistingTab::defaultEmptyView() const
{
    auto *view = new QWidget;
    view->setObjectName("existingDefaultEmpty");
    auto *column = new QVBoxLayout(view);
    auto *icon = new GlyphLabel;
    RoleIcon::show(icon, m_config.icon, 48);
    auto *heading = new GlyphLabel(QStringLiteral("No Records Found"));
    heading->setProperty("look", "sheetTitle");
    auto *line = new GlyphLabel(QStringLiteral("Create your first record to see it here"));
    column->addStretch();
    for (QLabel *l : {icon, heading, line})
        column->addWidget(l, 0, Qt::AlignHCenter);
    column->addStretch();
    return view;
}

void CentralizedExistingTab::setConfig(const Config &config)
{
    m_config = config;
    m_title->setText(config.title);
    m_subtitle->setText(config.subtitle);
    RoleIcon::show(m_icon, config.icon, 28);
    m_search->setPlaceholderText(config.searchHint);
    // A button without a callback is hidden; Share and Export come and go together since both run
    // onExport. Refresh has no such check and stays in view.
    WidgetVisibility::set(m_filter, bool(config.onFilter));
    WidgetVisibility::set(m_share, bool(config.onExport));
    WidgetVisibility::set(m_export, bool(config.onExport));

    // A set rowTable decides alone: an empty one counts as no rows even if `rows` holds some.
    const bool noRows = config.rowTable ? config.rowTable->isEmpty() : config.rows.isEmpty();
    // While loading, the table stays up to draw its placeholder rows, even with no row so far.
    const bool screenEmpty = noRows && config.emptyWidget && !config.isLoading;
    if (screenEmpty) {
        // The table leaves the screen, so its sort, focus and hidden rows start afresh later.
        delete m_table;
        // An empty view already on screen is kept, so a run of empty configurations calls
        // emptyWidget() once, until rows or loading bring the table back.
        if (!m_screenEmpty) {
            m_screenEmpty = config.emptyWidget();
            m_body->addWidget(m_screenEmpty);
        }
        return;
    }
    // Does nothing when no empty view was up; otherwise the QPointer turns null, so the next empty
    // configuration makes a fresh one.
    delete m_screenEmpty;
    CentralizedDataTable::Config table;
    table.columns = config.columns;
    table.rows = config.rows;
    table.rowTable = config.rowTable;
    table.onRowTap = config.onRowTap;
    table.actions = config.actions;
    table.showTotalRow = config.showTotalRow;
    table.totalRowData = config.totalRowData;
    table.loadingRowId = config.loadingRowId;
    table.isLoading = config.isLoading;
    table.onSort = config.onSort;
    table.onLoadMore = config.onLoadMore;
    table.onFetchMore = config.onFetchMore;
    table.rowsAppended = config.rowsAppended;
    table.sortable = true;
    table.shimmerRowCount = kShimmerRows;
    // The empty view is made only for a table that will show it: loaded, with nothing more to
    // read and no row.
    if (noRows && !config.isLoading && !config.onLoadMore)
        table.emptyWidget = config.emptyWidget ? config.emptyWidget() : defaultEmptyView();
    if (!m_table) {
        m_table = new CentralizedDataTable(table);
        AppStyleSheet::polishApart(m_table);
        m_body->addWidget(m_table);
    } else {
        m_table->setConfig(table);
    }
}

} // namespace torvane
