/*
 * Plays back the outcome of an organization's creation as a table, one row at a time. entriesFor()
 * turns the draft and the creation result into rows whose success is already decided, and the
 * constructor draws them all before anything moves. start() then sets off a chain of clock
 * callbacks: step() marks a row as processing, later gives it its final status, and calls itself
 * for the next. After the last row finish() switches the headline and footer to the closing texts
 * and, after a pause, emits done(). Nothing here writes or checks a record. Row statuses,
 * m_progress and m_finished are the shared state that drawRow() and redraw() turn into what is
 * seen.
 */
#include "initialization_progress_view.h"

#include "cloud/client/supabase_service.h"
#include "core/clock.h"
#include "core/console.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// Only the first letter of each piece changes, so "tax_rates" gives "Tax Rates" while a label such
// as "PIN Code" comes back as it was. Doubled underscores leave an empty piece, which the test
// skips because it has no first letter.
QString titleCase(const QString &key)
{
    QStringList pieces = QString(key).replace('_', ' ').split(' ');
    for (QString &piece : pieces)
        if (!piece.isEmpty())
            piece[0] = piece[0].toUpper();
    return pieces.join(' ');
}

QString orNotProvided(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Not Provided") : text.trimmed();
}

// Names a default table for the Field Name column. These differ from the labels in
// categoryDisplayName(): "units" is "Units" here but "Units & Measures" there.
QString tableLabel(const QString &table)
{
    static const QMap<QString, QString> names {{"parent_group_accounts", "Parent Groups"},
        {"group_accounts", "Groups"}, {"accounts", "Ledger Accounts"}, {"units", "Units"},
        {"material_centers", "Material Centers"}, {"gst_rates", "GST Rates"}, {"roles", "Roles"}};
    return names.value(table, titleCase(table));
}

} // namespace

// Builds the rows in the order they are played. The table and field texts are already labels for
// display, not keys; they pass through the lookups in drawRow() unchanged. The date comes in as a
// parameter, so the result depends on the arguments alone.
QList<InitializationProgressView::Entry> InitializationProgressView::entriesFor(
    const OrganizationDraft &d, const OrganizationCreationService::Result &result,
    const QString &profileError, const QDate &today)
{
    QList<Entry> out;
    // Rows count as successful unless told otherwise; only the sign-in profile row passes its own
    // outcome.
    const auto add
        = [&out](const QString &table, const QString &field, const QString &value, bool ok = true) {
              out << Entry {table, field, value, ok};
          };
    const QString info = QStringLiteral("Organization Info");
    add(info, "Company Name", d.organizationName.trimmed());
    add(info, "Organization ID", result.kbzId);
    add(info, "Industry Type", d.industryType);
    add(info, "Phone Number", d.telNo.trimmed());
    add(info, "Email Address", d.email.trimmed());
    add(info, "Address", d.address.trimmed());
    add(info, "City", d.city.trimmed());
    add(info, "State", d.state);
    add(info, "PIN Code", d.pincode.trimmed());
    add(info, "Country", d.country);
    add(info, "Print Name", d.printName.trimmed());
    add(info, "Website", d.website.trimmed());
    add(info, "Establishment Date", d.establishmentDate.trimmed());
    add(info, "Created Date", today.toString(Qt::ISODate));
    add(info, "Status", "Active");

    const QString money = QStringLiteral("Financial Setup");
    add(money, "Financial Year Start", d.financialYearStartDate.trimmed());
    // Only the exact text "01-04" reads as April to March; any other value, an empty one included,
    // gives January to December.
    add(money, "Financial Year Type",
        d.financialYearMonth == QLatin1String("01-04") ? "April to March" : "January to December");
    add(money, "First Financial Year", result.yearName + QStringLiteral(" (current)"));
    add(money, "Currency Symbol", d.currencySymbol.trimmed());
    add(money, "Decimal Places", "2");
    add(money, "Date Format", "DD-MM-YYYY");
    add(money, "Number Format", "Indian (1,00,000.00)");

    const QString tax = QStringLiteral("Tax Configuration");
    add(tax, "GST Enabled", d.enableGst ? "Yes" : "No");
    add(tax, "GST Number", orNotProvided(d.gstinNumber));
    add(tax, "PAN Number", orNotProvided(d.panNumber));

    const QString owners = QStringLiteral("Owner Details");
    // Owners are numbered from one, so the owner at index 0 fills "Owner 1 Name", "Owner 1 Phone"
    // and "Owner 1 ID". Without owners the group holds just the capital accounts row.
    for (int i = 0; i < d.owners.size(); ++i) {
        add(owners, QStringLiteral("Owner %1 Name").arg(i + 1), d.owners[i].name.trimmed());
        add(owners, QStringLiteral("Owner %1 Phone").arg(i + 1), d.owners[i].phone.trimmed());
        add(owners, QStringLiteral("Owner %1 ID").arg(i + 1), d.owners[i].id);
    }
    add(owners, "Capital Accounts", QStringLiteral("%1 saved").arg(result.capitalAccounts));

    const QString defaults = QStringLiteral("Default Master Data");
    // One row for each default table in the result's order: "accounts" with a count of 12 becomes
    // "Ledger Accounts", "12 saved". A count of 0 still makes a row, and it counts as successful.
    for (const auto &[table, count] : result.defaults)
        add(defaults, tableLabel(table), QStringLiteral("%1 saved").arg(count));

    const QString setup = QStringLiteral("System Configuration");
    // The one row that can end as failed. With an error text its value reads "Not saved: " and the
    // error, and that single false flag later selects the warning headline in redraw(). The "Setup
    // Complete" row below changes its wording but stays successful, so such a run ends one short
    // of the full count.
    add(setup, "Sign-in Profile",
        profileError.isEmpty() ? QStringLiteral("Saved on this computer")
                               : QStringLiteral("Not saved: ") + profileError,
        profileError.isEmpty());
    add(setup, "Setup Complete", profileError.isEmpty() ? "Success" : "Completed with a warning");
    return out;
}

QString InitializationProgressView::fieldDisplayName(const QString &key)
{
    static const QMap<QString, QString> names {{"company_name", "Company Name"},
        {"kbz_id", "Organization ID"}, {"industry_type", "Industry Type"},
        {"phone", "Phone Number"}, {"email", "Email Address"}, {"address", "Address"},
        {"city", "City"}, {"state", "State"}, {"pincode", "PIN Code"},
        {"financial_year_start", "Financial Year Start"}, {"currency", "Currency Symbol"},
        {"gst_enabled", "GST Enabled"}, {"gst_number", "GST Number"}, {"pan_number", "PAN Number"},
        {"cash_account", "Cash Account"}, {"bank_account", "Bank Account"},
        {"sales_account", "Sales Account"}, {"purchase_account", "Purchase Account"},
        {"default_units", "Default Units"}, {"main_godown", "Main Godown"},
        {"tax_rates", "Tax Rates"}};
    if (names.contains(key))
        return names.value(key);
    // Handles numbered owner keys: "owner_2_phone" splits into "owner", "2" and "phone" and gives
    // "Owner 2 Phone". The size test protects parts[2]; a shorter key such as "owner_2", or an
    // unknown third part, falls through to titleCase(). The middle part is used as it stands,
    // without a check that it is a number.
    const QStringList parts = key.split('_');
    if (key.startsWith(QLatin1String("owner_")) && parts.size() > 2) {
        if (parts[2] == QLatin1String("name"))
            return QStringLiteral("Owner %1 Name").arg(parts[1]);
        if (parts[2] == QLatin1String("phone"))
            return QStringLiteral("Owner %1 Phone").arg(parts[1]);
        if (parts[2] == QLatin1String("id"))
            return QStringLiteral("Owner %1 ID").arg(parts[1]);
    }
    return titleCase(key);
}

// Keys without an entry go through titleCase(), which is also the way the ready-made group labels
// from entriesFor() take, such as "Financial Setup".
QString InitializationProgressView::categoryDisplayName(const QString &key)
{
    static const QMap<QString, QString> names {{"Zamko_Organizations", "Organization Info"},
        {"owner_profiles", "Owner Details"}, {"system_accounts", "System Accounts"},
        {"units", "Units & Measures"}, {"material_centers", "Storage Centers"},
        {"gst_rates", "Tax Configuration"}, {"account_groups", "Account Groups"},
        {"default_ledgers", "Default Ledgers"}, {"voucher_types", "Voucher Types"},
        {"cost_centers", "Cost Centers"}, {"currencies", "Currency Setup"},
        {"states", "State Data"}, {"cities", "City Data"}, {"banks", "Bank Data"},
        {"product_categories", "Product Categories"}, {"service_categories", "Service Categories"}};
    return names.contains(key) ? names.value(key) : titleCase(key);
}

InitializationProgressView::InitializationProgressView(QList<Entry> entries,
    const QString &organizationId, const QString &organizationName, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_entries(std::move(entries))
    , m_organizationId(organizationId)
    , m_organizationName(organizationName)
    , m_clock(Clock::orSystem(clock))
{
    setObjectName(QStringLiteral("initializationProgressView"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    m_title = new GlyphLabel(this);
    m_title->setObjectName(QStringLiteral("initTitle"));
    TextLook::set(m_title, TypeScale::Size::Headline, "text", true);
    m_line = new GlyphLabel(this);
    m_line->setObjectName(QStringLiteral("initLine"));
    m_line->setProperty("look", "muted");
    column->addWidget(m_title);
    column->addWidget(m_line);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("initProgress"));
    // A thousand steps let the bar move by tenths of a percent: the first of 40 rows sets it to
    // 25, while the text beside it says 2%.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    m_bar->setProperty("look", "onboardingBar");
    column->addWidget(m_bar);
    auto *figures = new QHBoxLayout;
    m_percent = new GlyphLabel(this);
    m_percent->setObjectName(QStringLiteral("initPercent"));
    TextLook::set(m_percent, "deepPurple", true);
    m_count = new GlyphLabel(this);
    m_count->setObjectName(QStringLiteral("initCount"));
    TextLook::set(m_count, "positive", true);
    figures->addWidget(m_percent);
    figures->addStretch();
    figures->addWidget(m_count);
    column->addLayout(figures);
    // The row count is fixed here from the entries, so a row's index is the same in m_entries and
    // in the table from now on.
    m_table = new QTableWidget(int(m_entries.size()), 4, this);
    m_table->setObjectName(QStringLiteral("initTable"));
    m_table->setHorizontalHeaderLabels({"Category", "Field Name", "Value", "Status"});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setColumnWidth(0, 170);
    m_table->setColumnWidth(1, 170);
    m_table->setColumnWidth(3, 110);
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->setProperty("look", "onboardingTable");
    // Needs the table to exist already. It also creates the cells that step() later scrolls to.
    for (int i = 0; i < m_entries.size(); ++i)
        drawRow(i);
    column->addWidget(m_table, 1);
    m_footer = new GlyphLabel(this);
    m_footer->setObjectName(QStringLiteral("initFooter"));
    m_footer->setWordWrap(true);
    m_footer->setProperty("look", "onboardingDone");
    m_footer->hide();
    column->addWidget(m_footer);
    // Must come last, since redraw() writes to the title, line, bar, both figures and the footer.
    redraw();
}

// Call it once for a view: each call begins a chain of its own over the same rows.
void InitializationProgressView::start()
{
    Console::print(QStringLiteral("📊 Total initialization entries: %1").arg(m_entries.size()));
    step(0);
}

// Counts finished successes only. Rows still processing or failed are left out, so the figure can
// end below the number of rows.
int InitializationProgressView::completedCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
        [](const Entry &e) { return e.status == QLatin1String("completed"); }));
}

// One link of the chain: show the row as processing, wait kRowShownMs, settle it, wait kRowGapMs,
// go on to index + 1. The test at the top ends the chain and also covers an empty list, where
// step(0) goes straight to the closing pause and the division below is never reached.
void InitializationProgressView::step(int index)
{
    if (index >= m_entries.size()) {
        m_clock->after(500, this, [this] { finish(); });
        return;
    }
    // Progress counts the row being shown, so it runs ahead of the saved count: with four rows the
    // first shows 25% beside 0/4, and the bar is full while the last row is still processing.
    m_progress = double(index + 1) / double(m_entries.size());
    m_entries[index].status = QStringLiteral("processing");
    drawRow(index);
    redraw();
    m_table->scrollToItem(m_table->item(index, 0));
    m_clock->after(kRowShownMs, this, [this, index] {
        // The outcome was fixed when the entry was built; the wait before this is for display
        // only.
        m_entries[index].status
            = m_entries[index].ok ? QStringLiteral("completed") : QStringLiteral("failed");
        drawRow(index);
        redraw();
        m_clock->after(kRowGapMs, this, [this, index] { step(index + 1); });
    });
}

void InitializationProgressView::finish()
{
    // Set before redraw(), which reads it to choose the closing texts and to show the footer.
    m_finished = true;
    redraw();
    m_clock->after(2000, this, [this] { emit done(); });
}

namespace {

// Where the books were written: the hosted database, or the one on this computer.
QString storeName()
{
    return SupabaseService::usesEmbeddedStore() ? QStringLiteral("the database on this computer")
                                                : QStringLiteral("the cloud database");
}

} // namespace

void InitializationProgressView::redraw()
{
    // Looks at the outcome flags, not the statuses, so a failure is known from the start; it is
    // only used once the run has finished. An empty list counts as all successful.
    const bool allOk
        = std::all_of(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.ok; });
    if (!m_finished) {
        m_title->setText(QStringLiteral("Organization Data Saved"));
        // Nothing is waited for: the records are written; this only lists them.
        m_line->setText(QStringLiteral("Your organization is saved. Listing what was written; "
                                       "the data preview opens next."));
        AppStyleSheet::setState(m_title, "ink", "text");
    } else if (allOk) {
        m_title->setText(QStringLiteral("Organization Setup Complete! 🎉"));
        m_line->setText(QStringLiteral("All data has been successfully saved to ") + storeName());
        AppStyleSheet::setState(m_title, "ink", "positive");
    } else {
        m_title->setText(QStringLiteral("Organization Created"));
        m_line->setText(QStringLiteral("The organization is saved to %1; the rows marked Failed "
                                       "need attention")
                            .arg(storeName()));
        AppStyleSheet::setState(m_title, "ink", "warning");
    }
    // The bar rounds to the nearest step while the percentage rounds down, so two of three rows
    // give 667 and 66%.
    m_bar->setValue(int(std::lround(m_progress * 1000)));
    // The small addition offsets floating-point error: 0.29 * 100 comes out just under 29 and
    // would otherwise show as 28%.
    m_percent->setText(
        QStringLiteral("%1% Complete").arg(int(std::floor(m_progress * 100 + 1e-9))));
    m_count->setText(
        QStringLiteral("%1/%2 Records Saved").arg(completedCount()).arg(m_entries.size()));
    m_footer->setVisible(m_finished);
    // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
    // inside the organization's name is left alone.
    m_footer->setText(
        QStringLiteral("✅ Organization \"%1\" has been successfully created with ID: %2")
            .arg(m_organizationName, m_organizationId));
}

// Draws one row from its entry's current status, so it can be repeated at any moment of the run
// without changing the state.
void InitializationProgressView::drawRow(int index)
{
    const Entry &e = m_entries[index];
    using Role = AppTheme::Role;
    struct Look
    {
        const char *status;
        Role background, text;
    };
    // A status that matches none of the three gets the pending look. Only that look is striped:
    // rows 0 and 2 take the card colour, row 1 the raised one.
    const Look look = e.status == QLatin1String("processing")
        ? Look {"⟳ Checking...", Role::DeepPurpleSoft, Role::DeepPurple}
        : e.status == QLatin1String("completed")
        ? Look {"✓ Saved", Role::PositiveSoft, Role::Positive}
        : e.status == QLatin1String("failed")
        ? Look {"✗ Failed", Role::NegativeSoft, Role::Negative}
        : Look {"○ Pending", index % 2 ? Role::Raised : Role::Card, Role::Text};
    const QStringList cells {categoryDisplayName(e.table), fieldDisplayName(e.field), e.value,
        QString::fromUtf8(look.status)};
    for (int c = 0; c < 4; ++c) {
        auto *item = m_table->item(index, c);
        // Cells are created on the first drawing and reused afterwards; setItem() hands them to
        // the table, which then owns them.
        if (!item) {
            item = new QTableWidgetItem;
            m_table->setItem(index, c, item);
        }
        item->setText(cells[c]);
        // The item keeps a fixed colour, not a link to the theme, which is why changeEvent() has
        // to draw the rows again.
        item->setBackground(AppTheme::color(look.background, this));
        item->setForeground(AppTheme::color(
            c == 3 && e.status == QLatin1String("pending") ? Role::MutedText : look.text, this));
    }
}

// Each row is redrawn from its own status, so a switch in the middle of a run keeps the progress
// made. The table is tested because drawRow() cannot work without it.
void InitializationProgressView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The rows' colours are the look's: a switch between light and dark draws them again.
    if (event->type() == QEvent::PaletteChange && m_table)
        for (int i = 0; i < m_entries.size(); ++i)
            drawRow(i);
}

} // namespace torvane
