/*
 * Shows an organization's GST return for a period in five tabs and runs the actions on it. load()
 * fetches a worksheet through runAsync into m_sheet, and refresh() derives the summary, the cards,
 * the breakdown and the details from that copy without fetching again. The return type, the type
 * filter and the search only narrow what is already loaded, while the period is an input of
 * load(). Generating, exporting and marking as filed need a chosen period, run through runAsync on
 * copies of the members, and end with a message and actionFinished. The summary page has to be
 * built before the first refresh(), because its widgets are written to unchecked.
 */
#include "ui/gst/window_gst_return_filing.h"

#include "services/gst/centralized_gst_service.h"
#include "services/gst/gst_return_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/gst/gst_return_views.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Views = GstReturnViews;

// A button dressed as a form field through the "look" property, which a style sheet can select on.
// It starts without text; refresh() fills it.
QPushButton *fieldBox(const QString &objectName)
{
    auto *box = new QPushButton;
    box->setObjectName(objectName);
    box->setProperty("look", "gstField");
    return box;
}

// Adding the field to the layout makes the returned box its parent, so the box deletes it.
QWidget *labelled(const QString &label, QWidget *field)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlyphLabel(label));
    column->addWidget(field);
    return box;
}

// The current text is set before the caller can connect anything, so filling the box triggers none
// of the caller's slots. A text that is not among the items changes nothing, and the first item
// stays selected.
QComboBox *choices(const QStringList &items, const QString &current, const QString &objectName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->addItems(items);
    combo->setCurrentText(current);
    return combo;
}

// The area takes ownership of the page. Without the resizable setting the page would keep its own
// size instead of following the area's.
QScrollArea *scrolling(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

} // namespace

// An invalid date stands for the current one. The default period is worked out from m_today, and
// members are initialized in the order the class declares them, so m_today must stay declared
// before m_period. The return type starts as the first in the service's list, which therefore must
// not be empty.
WindowGstReturnFiling::WindowGstReturnFiling(
    const Row &organization, const QDate &today, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_today(today.isValid() ? today : QDate::currentDate())
    , m_returnType(GstReturnService::returnTypes().first())
    , m_period(GstReturnService::defaultPeriod(organization, m_today))
{
    setObjectName("windowGstReturnFiling");
    // Each tab carries a function that builds its page. The details page may not exist yet when
    // refresh() runs, and once built it has to stay alive, because m_detailsTable goes on pointing
    // into it.
    m_tabs = new CentralizedTabBarView(
        {{QStringLiteral("Return Summary"), {}, [this] { return buildSummaryTab(); }},
            {QStringLiteral("Transaction Details"), {}, [this] { return buildDetailsTab(); }},
            {QStringLiteral("ITC Reconciliation"), {},
                [] { return Views::itcReconciliationTab(); }},
            {QStringLiteral("Validation Report"), {}, [] { return Views::validationReportTab(); }},
            {QStringLiteral("Filing History"), {}, [this] { return buildHistoryTab(); }}},
        CentralizedTabBarView::Pages::KeptOnceShown);
    // The summary's fields are filled from the first refresh on; the other tabs wait to be shown.
    m_tabs->keepBuilt(0, buildSummaryTab());
    m_frame = new WorkingScreenFrame(organization,
        {.headerTitle = kTitle,
            .shortTitle = QStringLiteral("GST Return Filing"),
            .narrowHeaderTitle = QString(),
            .narrowHeaderShowsOrganization = false},
        m_tabs, this);
    // Both header actions lead to the same slot, since each has the same answer to give.
    for (const auto &[glyph, tip, name] : {std::tuple {"⬇", "Download Return", "gstDownloadAction"},
             std::tuple {"⬆", "Upload Return", "gstUploadAction"}})
        connect(m_frame->addAppBarAction(glyph, tip, name), &QToolButton::clicked, this,
            &WindowGstReturnFiling::transferReturn);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    // Shows the still empty worksheet and the chosen settings at once; load() calls refresh()
    // again when its result arrives.
    refresh();
    load();
}

void WindowGstReturnFiling::registerDestination()
{
    // Only the organization is passed, so the date and the parent take their default values.
    DestinationRegistry::registerDestination("WindowGstReturnFiling",
        [](const DestinationArgs &args) { return new WindowGstReturnFiling(args.organization); });
}

// The list depends on m_today, so a date given to the constructor governs it too. refresh() and
// openConfiguration() take its first entry when no period is chosen, so it must not be empty then.
QStringList WindowGstReturnFiling::periods() const
{
    return GstReturnService::periods(m_organization, m_today);
}

// Stores the labels and tables that refresh() writes to, including those made by
// buildConfiguration(). A second call would point these members at a new page and leave the
// earlier one without updates.
QWidget *WindowGstReturnFiling::buildSummaryTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(Views::card(buildConfiguration()));

    auto *summary = new QWidget;
    auto *summaryColumn = new QVBoxLayout(summary);
    auto *strip = new QHBoxLayout;
    strip->addWidget(Views::title(QStringLiteral("Return Summary")));
    m_scope = new GlyphLabel;
    m_scope->setObjectName("gstScope");
    strip->addWidget(m_scope);
    strip->addStretch(1);
    m_filter = choices({"All", "Sale", "Purchase"}, m_typeFilter, "gstTypeFilter");
    // Connected only after the box has its text. A call to setTypeFilter() at this point would run
    // refresh() on labels and tables that are not created yet.
    connect(m_filter, &QComboBox::currentTextChanged, this, &WindowGstReturnFiling::setTypeFilter);
    strip->addWidget(m_filter);
    m_status = new GlyphLabel;
    m_status->setObjectName("gstStatusChip");
    strip->addWidget(m_status);
    summaryColumn->addLayout(strip);
    m_summaryTable = new CentralizedDataTable;
    m_summaryTable->setObjectName("gstSummaryTable");
    summaryColumn->addWidget(m_summaryTable);
    m_note = new GlyphLabel;
    m_note->setObjectName("gstSummaryNote");
    m_note->setProperty("look", "gstNote");
    summaryColumn->addWidget(m_note);
    column->addWidget(Views::card(summary));

    auto *cards = new QGridLayout;
    // The cards get the address of a label member, through which the label comes back for
    // refresh() to fill.
    cards->addWidget(
        Views::summaryCard("Total Invoices", "gstInvoices", "link", &m_invoices), 0, 0);
    cards->addWidget(
        Views::summaryCard("Taxable Value", "gstTaxable", "positive", &m_taxable), 0, 1);
    cards->addWidget(Views::summaryCard("Total Tax", "gstTotalTax", "warning", &m_totalTax), 0, 2);
    cards->addWidget(
        Views::summaryCard("Total Amount", "gstTotalAmount", "hub", &m_totalAmount), 0, 3);
    column->addLayout(cards);

    auto *breakdown = new QWidget;
    auto *rows = new QGridLayout(breakdown);
    rows->addWidget(Views::title(QStringLiteral("Tax Breakdown")), 0, 0, 1, 2);
    // Row 0 holds the title across both columns, so the tax lines start at 1.
    int r = 1;
    // The pairs hold pointers to the members, so assigning through target sets m_cgst and its
    // companions. Object names drop the spaces: "Total Tax" gives "gstBreakdownTotalTax".
    for (auto &[label, target] : {std::pair {"CGST", &m_cgst}, std::pair {"SGST", &m_sgst},
             std::pair {"IGST", &m_igst}, std::pair {"Total Tax", &m_breakdownTotal}}) {
        rows->addWidget(new GlyphLabel(QLatin1String(label)), r, 0);
        *target = new GlyphLabel;
        (*target)->setObjectName(QStringLiteral("gstBreakdown") + QString(label).remove(u' '));
        (*target)->setAlignment(Qt::AlignRight);
        // The row number moves on only here, after both cells of the line are placed.
        rows->addWidget(*target, r++, 1);
    }
    // Has to follow the loop, which is what creates this label.
    TextLook::set(m_breakdownTotal, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(Views::card(breakdown));
    column->addStretch(1);
    return scrolling(page);
}

QWidget *WindowGstReturnFiling::buildConfiguration()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addWidget(Views::title(QStringLiteral("Return Configuration")));
    m_returnTypeField = fieldBox("gstReturnTypeField");
    m_frequencyField = fieldBox("gstFrequencyField");
    m_periodField = fieldBox("gstPeriodField");
    auto *fields = new QHBoxLayout;
    fields->addWidget(labelled(QStringLiteral("Return Type"), m_returnTypeField), 1);
    fields->addWidget(labelled(QStringLiteral("Period"), m_frequencyField), 1);
    column->addLayout(fields);
    column->addWidget(labelled(QStringLiteral("GSTR Period"), m_periodField));
    // The three boxes hold no editor of their own; a click on one of them opens the sheet where
    // all three settings are changed.
    for (QPushButton *field : {m_returnTypeField, m_frequencyField, m_periodField})
        connect(field, &QPushButton::clicked, this, [this] { openConfiguration(); });
    column->addWidget(buildActions());
    return box;
}

// Takes only member functions that return nothing and need no arguments. fileReturn() returns its
// sheet, which is why buildActions() sets up that button by hand with a lambda.
QPushButton *WindowGstReturnFiling::actionButton(const QString &text, const QString &objectName,
    const char *fill, void (WindowGstReturnFiling::*action)())
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setProperty("look", "gstAction");
    button->setProperty("fill", fill);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

QToolButton *WindowGstReturnFiling::helpButton(const QString &title, const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(QStringLiteral("?"));
    button->setToolTip(title);
    button->setAutoRaise(true);
    button->setAccessibleName(title);
    button->setProperty("look", "gstHelp");
    // The title is captured by copy, as the click comes long after this call has returned. It also
    // tells showHelp() which help to show, so changing a button's title here affects more than the
    // tooltip.
    connect(button, &QToolButton::clicked, this, [this, title] { Views::showHelp(this, title); });
    return button;
}

QWidget *WindowGstReturnFiling::buildActions()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 8, 0, 0);
    // The one action button kept in a member, because refresh() disables it and changes its text
    // while a return is being generated.
    m_generate = actionButton(
        "Generate Return", "gstGenerateButton", "positive", &WindowGstReturnFiling::generateReturn);
    row->addWidget(m_generate);
    row->addWidget(helpButton(QStringLiteral("Generate Return"), "gstGenerateHelp"));
    row->addWidget(actionButton(
        "Validate Return", "gstValidateButton", "warning", &WindowGstReturnFiling::validateReturn));
    row->addWidget(helpButton(QStringLiteral("Validate Return"), "gstValidateHelp"));
    row->addWidget(actionButton(
        "Export GSTR", "gstExportButton", "link", &WindowGstReturnFiling::exportReturn));
    row->addWidget(actionButton(
        "Mark Filed", "gstMarkFiledButton", "warning", &WindowGstReturnFiling::markFiled));
    auto *file = new QPushButton(QStringLiteral("File Return"));
    file->setObjectName("gstFileButton");
    file->setProperty("look", "gstAction");
    file->setProperty("fill", "hub");
    connect(file, &QPushButton::clicked, this, [this] { fileReturn(); });
    row->addWidget(file);
    row->addWidget(helpButton(QStringLiteral("File Return"), "gstFileHelp"));
    return box;
}

QWidget *WindowGstReturnFiling::buildDetailsTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    auto *head = new QHBoxLayout;
    head->addWidget(Views::title(QStringLiteral("Transaction Details")));
    head->addStretch(1);
    auto *search = new QLineEdit;
    search->setObjectName("gstDetailsSearch");
    search->setPlaceholderText(QStringLiteral("Search transactions..."));
    search->setFixedWidth(300);
    connect(search, &QLineEdit::textChanged, this, &WindowGstReturnFiling::setSearch);
    head->addWidget(search);
    column->addLayout(head);
    m_detailsTable = new CentralizedDataTable;
    m_detailsTable->setObjectName("gstDetailsTable");
    column->addWidget(m_detailsTable, 1);
    // Earlier refreshes skipped the missing table, so the page fills itself here with the lines
    // and the search as they stand now.
    showDetails();
    return page;
}

// The entries are fixed samples, marked as such on the heading and on each card. Nothing here
// reads the worksheet, and markFiled() adds no entry.
QWidget *WindowGstReturnFiling::buildHistoryTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    auto *head = new QHBoxLayout;
    head->addWidget(Views::title(QStringLiteral("Filing History")));
    head->addWidget(Views::sampleBadge());
    head->addStretch(1);
    column->addLayout(head);
    const std::tuple<const char *, const char *, const char *, const char *> rows[]
        = {{"GSTR-1", "March 2024", "Filed", "ARN 1234567890 · 10/04/2024"},
            {"GSTR-3B", "March 2024", "Filed", "ARN 2345678901 · 20/04/2024"},
            {"GSTR-1", "April 2024", "Pending", ""}};
    for (const auto &[code, month, status, reference] : rows) {
        // A pending entry has an empty reference, so its second line shows only the sample mark.
        auto *text = new GlyphLabel(QStringLiteral("<b>%1 - Monthly (%2)</b> — %3<br>%4 "
                                                   "<i>(Sample)</i>")
                                        .arg(QLatin1String(code), QLatin1String(month),
                                            QLatin1String(status), QLatin1String(reference)));
        column->addWidget(Views::card(text));
    }
    column->addStretch(1);
    return page;
}

// Rewrites everything shown from the members, so a setter only has to store its value and call
// this. It fetches nothing: the lines are those of the last successful load().
void WindowGstReturnFiling::refresh()
{
    const QString shownPeriod = m_period.isEmpty() ? periods().first() : m_period;
    m_returnTypeField->setText(m_returnType);
    m_frequencyField->setText(m_frequency);
    m_periodField->setText(shownPeriod);
    m_generate->setEnabled(!m_isGenerating);
    m_generate->setText(
        m_isGenerating ? QStringLiteral("Generating...") : QStringLiteral("Generate Return"));
    // An empty period is a state of its own: it is reported as the whole financial year rather
    // than as an error.
    m_scope->setText(m_period.isEmpty() ? QStringLiteral("Whole financial year")
                                        : QStringLiteral("Period ") + m_period);

    // Two steps of narrowing: first to the lines of the return type, then by the type filter. The
    // table, the record count and the note use the second result.
    const GstWorksheet sheet = GstReturnService::linesOf(m_sheet, m_returnType);
    const QList<GstLine> filtered = sheet.filtered(m_typeFilter);
    m_status->setText(filtered.isEmpty() ? QStringLiteral("No Data Found")
                                         : QStringLiteral("%1 Records").arg(filtered.size()));
    AppStyleSheet::setState(m_status, "ink", filtered.isEmpty() ? "warning" : "positive");
    Views::fillSummaryTable(m_summaryTable, filtered);
    // Appears only when there are more lines than the limit; with exactly kSummaryRows lines it
    // stays hidden. The status text above counts all the filtered lines either way.
    m_note->setVisible(filtered.size() > Views::kSummaryRows);
    m_note->setText(QStringLiteral("Showing first %1 of %2 transactions")
                        .arg(Views::kSummaryRows)
                        .arg(filtered.size()));

    // Taken from the sheet before the type filter, so choosing "Sale" shortens the table and the
    // record count but leaves the cards and the breakdown as they were. The return type does
    // change them.
    const GstWorksheet::Summary s = sheet.summary();
    m_invoices->setText(QString::number(s.invoices));
    m_taxable->setText(Views::rupees(s.taxable, true));
    m_totalTax->setText(Views::rupees(s.totalTax(), true));
    m_totalAmount->setText(Views::rupees(s.totalAmount, true));
    m_cgst->setText(Views::rupees(s.cgst, true));
    m_sgst->setText(Views::rupees(s.sgst, true));
    m_igst->setText(Views::rupees(s.igst, true));
    m_breakdownTotal->setText(Views::rupees(s.totalTax(), true));
    showDetails();
}

// The lines matching the search, on the details tab once it is built.
void WindowGstReturnFiling::showDetails()
{
    // The table is missing until its tab has been built. Nothing is lost by leaving early, since
    // buildDetailsTab() calls this method itself.
    if (!m_detailsTable)
        return;
    QList<GstLine> matching;
    // Letter case and outer spaces do not count: " ABC " finds "xabc1". A search of spaces alone
    // becomes empty and keeps every line.
    const QString query = m_search.trimmed().toLower();
    // Narrowed by return type only; the Sale or Purchase filter of the summary tab does not apply
    // to this table. One matching field out of the three is enough.
    for (const GstLine &line : GstReturnService::linesOf(m_sheet, m_returnType).lines)
        if (query.isEmpty() || line.invoiceNo.toLower().contains(query)
            || line.partyName.toLower().contains(query)
            || line.voucherType.toLower().contains(query))
            matching.append(line);
    Views::fillDetailsTable(m_detailsTable, matching);
}

// Needs no new load, because refresh() picks the lines of the new type out of the worksheet
// already held.
void WindowGstReturnFiling::setReturnType(const QString &type)
{
    m_returnType = type;
    refresh();
}

void WindowGstReturnFiling::setFrequency(const QString &frequency)
{
    m_frequency = frequency;
    refresh();
}

// Changes the period shown and the one the actions use, but the lines remain those of the last
// load. A caller that wants the new period's lines must call load() afterwards, as the Apply
// button does.
void WindowGstReturnFiling::setPeriod(const QString &period)
{
    m_period = period;
    refresh();
}

void WindowGstReturnFiling::setTypeFilter(const QString &filter)
{
    m_typeFilter = filter;
    // Serves both the box and callers in code. If the box shows "All" and "Sale" is set from code,
    // changing the box calls this method again; the texts are then equal, so the nesting stops
    // after one step. Storing m_typeFilter first means both passes refresh with the same filter.
    if (m_filter->currentText() != filter)
        m_filter->setCurrentText(filter);
    refresh();
}

// Goes through the full refresh(), whose last step applies the search to the details table.
void WindowGstReturnFiling::setSearch(const QString &text)
{
    m_search = text;
    refresh();
}

// The boxes call the setters as soon as they change, so the page behind follows at once. The
// buttons decide only whether a load() comes after. Returns null when no sheet was opened.
BottomSheet *WindowGstReturnFiling::openConfiguration()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    column->addWidget(Views::title(QStringLiteral("Return Configuration")));
    auto *type = choices(GstReturnService::returnTypes(), m_returnType, "configReturnType");
    auto *frequency = choices({"Monthly", "Quarterly", "Annually"}, m_frequency, "configFrequency");
    auto *period
        = choices(periods(), m_period.isEmpty() ? periods().first() : m_period, "configPeriod");
    connect(type, &QComboBox::currentTextChanged, this, &WindowGstReturnFiling::setReturnType);
    connect(frequency, &QComboBox::currentTextChanged, this, &WindowGstReturnFiling::setFrequency);
    // textActivated also fires when the user picks the entry already shown. With no period chosen,
    // the box shows the first one, and picking it must still reach setPeriod(); currentTextChanged
    // would stay silent.
    connect(period, &QComboBox::textActivated, this, &WindowGstReturnFiling::setPeriod);
    column->addWidget(labelled(QStringLiteral("Return Type"), type));
    column->addWidget(labelled(QStringLiteral("Period"), frequency));
    column->addWidget(labelled(QStringLiteral("GSTR Period"), period));
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("configCancel");
    auto *apply = new QPushButton(QStringLiteral("Apply Configuration"));
    apply->setObjectName("configApply");
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    column->addLayout(buttons);
    BottomSheet *sheet = BottomSheet::open(this, content);
    // The button handlers below use the sheet, so they are connected only once there is one.
    if (!sheet)
        return nullptr;
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    connect(apply, &QPushButton::clicked, this, [this, sheet] {
        sheet->finish(true);
        load();
    });
    return sheet;
}

// Asks for the worksheet of the current period; unlike the actions, it also accepts an empty one.
void WindowGstReturnFiling::load()
{
    // The work captures these copies. Naming a member inside its lambda would capture this instead
    // and read values that may change while the work runs.
    const Row organization = m_organization;
    const QString period = m_period;
    const QDate today = m_today;
    runAsync(
        this, [=] { return GstReturnService::worksheet(organization, period, today); },
        [this](const AsyncResult<GstWorksheet> &result) {
            // After an error the previous worksheet stays in place and is shown again.
            // worksheetLoaded is sent in both cases, so it marks the end of a load, not its
            // success.
            if (result.ok())
                m_sheet = result.value();
            else
                MessageComponent::error(
                    this, QStringLiteral("Error loading GST data: ") + result.error());
            refresh();
            emit worksheetLoaded();
        });
}

void WindowGstReturnFiling::generateReturn()
{
    if (!hasPeriod())
        return;
    // Set and shown before the work starts, so the disabled button cannot start a second run.
    m_isGenerating = true;
    refresh();
    const Row organization = m_organization;
    const QString period = m_period;
    runAsync(
        this,
        [organization, period] {
            CentralizedGSTService::generateGSTREntries(
                GstReturnService::organizationId(organization), period);
        },
        [this](const AsyncResult<void> &result) {
            // Cleared before the outcome is looked at; otherwise a failed run would leave the
            // button disabled and reading "Generating...".
            m_isGenerating = false;
            refresh();
            if (result.ok())
                MessageComponent::success(
                    this, QStringLiteral("GST Return generated successfully!"), 4000);
            else
                MessageComponent::error(
                    this, QStringLiteral("Error generating return: ") + result.error());
            emit actionFinished();
        });
}

// More than a question: it also shows an error when no period is chosen. Call it once at the start
// of an action, before any work begins.
bool WindowGstReturnFiling::hasPeriod()
{
    if (m_period.isEmpty())
        MessageComponent::error(this, QStringLiteral("Please select a period first"));
    return !m_period.isEmpty();
}

void WindowGstReturnFiling::markFiled()
{
    if (!hasPeriod())
        return;
    const Row organization = m_organization;
    // The callback uses this copy too, so the message names the return that was marked even if
    // another type has been chosen in the meantime.
    const QString type = m_returnType;
    const QString period = m_period;
    runAsync(
        this, [=] { GstReturnService::markFiled(organization, type, period); },
        [this, type](const AsyncResult<void> &result) {
            if (result.ok())
                MessageComponent::success(
                    this, GstReturnService::returnCode(type) + QStringLiteral(" marked as filed"));
            else
                MessageComponent::error(
                    this, QStringLiteral("Error marking GSTR as filed: ") + result.error());
            // Sent after success and failure alike; a listener learns only that the action is
            // over.
            emit actionFinished();
        });
}

void WindowGstReturnFiling::exportReturn()
{
    if (!hasPeriod())
        return;
    // Copied for the same reason as in load(): the export keeps to the type and period chosen at
    // the click.
    const Row organization = m_organization;
    const QString type = m_returnType;
    const QString period = m_period;
    runAsync(
        this, [=] { return GstReturnService::exportCsv(organization, type, period); },
        [this, type](const AsyncResult<QString> &result) {
            // The result's text is put into the message as the destination. Both places are filled
            // in one arg() call, so a percent sign followed by a digit in that text is not taken
            // for a placeholder.
            if (result.ok())
                MessageComponent::success(this,
                    QStringLiteral("%1 exported to %2")
                        .arg(GstReturnService::returnCode(type), result.value()),
                    4000);
            else
                MessageComponent::error(
                    this, QStringLiteral("Error exporting GSTR: ") + result.error());
            emit actionFinished();
        });
}

// Only tells the user that no check was made. It needs no period, changes no member and does not
// send actionFinished.
void WindowGstReturnFiling::validateReturn()
{
    MessageComponent::warning(
        this, QStringLiteral("Return validation is not available here; nothing was checked"), 4000);
}

// Explains that nothing is sent and points to "Mark Filed"; it records nothing itself. The sheet
// is returned to the caller, or null if none was opened.
BottomSheet *WindowGstReturnFiling::fileReturn()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(Views::title(QStringLiteral("File GST Return")));
    auto *text = new GlyphLabel(QStringLiteral(
        "Filing with the GST portal is not available here: nothing will be sent. After filing "
        "on the portal, use \"Mark Filed\" to record it."));
    text->setWordWrap(true);
    column->addWidget(text);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName("fileReturnClose");
    column->addWidget(close, 0, Qt::AlignRight);
    BottomSheet *sheet = BottomSheet::open(
        this, content, {.placement = BottomSheet::Placement::Center, .maxWidth = 440});
    // Without a sheet there is nothing for the button to close, and the handler would call
    // finish() through a null pointer.
    if (sheet)
        connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    return sheet;
}

// Answers both the download and the upload action, so the wording covers the two. No file is
// opened and no member changes.
void WindowGstReturnFiling::transferReturn()
{
    MessageComponent::info(this,
        QStringLiteral("Uploading and downloading GST returns is not available here; nothing "
                       "was transferred"));
}

} // namespace torvane
