/*
 * Turns a fixed catalogue of accounting settings into cards of live controls whose changes are
 * announced and not stored. The constructor puts a header above a grid; buildGrid() takes the
 * sections from settingsData(), buildSection() makes one card for each, and buildControl() picks
 * the editor from the item's type string. On a change, the control passes the attempted value to
 * notSavedMessage() and hands the resulting sentence to the page. The page pointer is the one
 * piece of state the tab keeps, and it is needed both while building, for the column count, and
 * later, for the messages.
 */
#include "ui/housekeeping/software_info_settings_tab.h"

#include "ui/foundation/navigator.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

using InfoStyle = SoftwareInfoStyle;

namespace {

// Starts with the colon because it is joined straight onto the end of a finished phrase, with no
// separator added in between.
const char kSuffix[] = ": this sample setting is not saved";

} // namespace

// Builds everything once, so a different page width or catalogue needs a new tab object. The page
// is kept as a plain pointer and is not passed on as the Qt parent: whoever creates the tab has to
// place it in a layout or delete it, and the page has to outlive it.
SoftwareInfoSettingsTab::SoftwareInfoSettingsTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoSettings"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame *card = InfoStyle::card(QStringLiteral("settingsCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->addWidget(buildHeader());
    column->addSpacing(32);
    column->addWidget(buildGrid());
    outer->addWidget(card);
}

// Builds the whole catalogue afresh on each call and returns it by value, so a caller may keep or
// change its copy freely. The type strings have to match those tested in buildControl(), or the
// row gets an empty widget. Titles also become part of the controls' object names, so they should
// stay unique across all sections, not just within one.
QList<SoftwareInfoSettingsTab::Section> SoftwareInfoSettingsTab::settingsData()
{
    const auto toggle = [](const char *title, const char *description, bool on) {
        return Item {title, description, "toggle", on, {}};
    };
    // The value has to be spelled exactly like one of the options. The combo box is not editable,
    // so setCurrentText() ignores a text it cannot find and the first option would stay selected.
    const auto dropdown = [](const char *title, const char *description, const char *value,
                              const QStringList &options) {
        return Item {title, description, "dropdown", QString::fromUtf8(value), options};
    };
    // Takes a QVariant so that whole and fractional numbers both keep their natural text: 10000 is
    // shown as "10000" and 8.25 as "8.25".
    const auto number = [](const char *title, const char *description, const QVariant &value) {
        return Item {title, description, "number", value, {}};
    };
    // What the application does not do is shown off: no encryption at rest, no second factor,
    // no cloud backup.
    return {
        {"General Settings", "🏢",
            {{"Company Name", "Primary company name for reports", "text", "ABC Corp Ltd.", {}},
                dropdown("Fiscal Year Start", "Beginning of fiscal year", "April",
                    {"January", "April", "July", "October"}),
                dropdown("Default Currency", "Primary currency for transactions", "USD ($)",
                    {"USD ($)", "EUR (€)", "GBP (£)", "INR (₹)"}),
                toggle("Auto-Save", "Automatically save changes", true)}},
        {"Financial Settings", "💰",
            {toggle("Auto-Save Transactions", "Automatically save entries", true),
                number("Approval Limit", "Amount requiring approval", 10000),
                dropdown("Currency Exchange", "Rate provider", "Bank Rates",
                    {"Bank Rates", "Online Rates", "Manual"}),
                toggle("Budget Controls", "Enforce budget limits", true)}},
        {"Tax Settings", "🏛️",
            {dropdown("Tax Jurisdiction", "Primary tax location", "United States",
                 {"United States", "Canada", "UK", "India"}),
                number("Default Tax Rate", "Standard tax rate (%)", 8.25),
                toggle("Enable GST/VAT", "Goods and Services Tax", true),
                toggle("Auto-Calculate Tax", "Automatic tax computation", true)}},
        {"User Management", "👥",
            {toggle("Multi-User Access", "Multiple user support", true),
                number("Max Users", "User session limit", 25),
                number("Session Timeout", "Auto-logout time (min)", 30),
                toggle("2FA Authentication", "Enhanced security", false)}},
        {"Backup & Security", "🔒",
            {dropdown("Auto-Backup", "Backup schedule", "Daily", {"Daily", "Weekly", "Monthly"}),
                number("Retention Period", "Days to keep backups", 90),
                toggle("Cloud Backup", "Cloud storage backup", false),
                toggle("Database Encryption", "Encrypt database at rest", false)}},
        {"Reporting Settings", "📈",
            {dropdown(
                 "Report Format", "Standard output format", "PDF", {"PDF", "Excel", "CSV", "HTML"}),
                toggle("Auto-Generate Reports", "Automatic monthly reporting", true),
                toggle("Include Logo", "Add company logo", true),
                toggle("Show Zero Balances", "Include zero accounts", false)}},
    };
}

// Joins title, change and suffix into one sentence, where the value is what the user tried to set
// and not what the catalogue holds. Switching off "Auto-Save" gives "Auto-Save was not turned off:
// this sample setting is not saved". Numbers and dropdowns share the last branch, so 30 for "Max
// Users" reads "Max Users was not set to 30" before the suffix. A text item leaves the typed text
// out.
QString SoftwareInfoSettingsTab::notSavedMessage(const Item &item, const QVariant &value)
{
    QString change;
    if (item.type == QLatin1String("toggle"))
        change = value.toBool() ? QStringLiteral(" was not turned on")
                                : QStringLiteral(" was not turned off");
    else if (item.type == QLatin1String("text"))
        change = QStringLiteral(" was not updated");
    else
        change = QStringLiteral(" was not set to ") + value.toString();
    return item.title + change + QString::fromUtf8(kSuffix);
}

QWidget *SoftwareInfoSettingsTab::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(InfoStyle::tile(QStringLiteral("⚙"), AppTheme::Role::Link, 56));
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        InfoStyle::heading(QStringLiteral("Settings (Sample)"), TypeScale::Size::Display));
    titles->addWidget(
        InfoStyle::label(QStringLiteral("A sample of accounting settings: nothing here is"
                                        " saved. The settings the application keeps are"
                                        " under System Settings."),
            TypeScale::Size::Body, 400, AppTheme::Role::MutedText,
            QStringLiteral("settingsSampleNote")));
    row->addLayout(titles, 1);
    return header;
}

// Fills the grid row by row in catalogue order. With three columns, section 4 (counting from 0)
// lands in row 1, column 1; with two columns it lands in row 2, column 0.
QWidget *SoftwareInfoSettingsTab::buildGrid()
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("settingsGrid"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    // The width comes from the navigator because this tab has not been laid out yet while its
    // constructor runs, so its own width would mean nothing. The count is used as a divisor below
    // and must be at least 1, which is the smallest gridColumns() gives.
    const int columns = SoftwareInfoScreen::gridColumns(Navigator::openingWidth(m_page));
    const QList<Section> sections = settingsData();
    for (int i = 0; i < sections.size(); ++i)
        layout->addWidget(buildSection(sections[i]), i / columns, i % columns);
    // Equal stretch makes the columns share the width evenly instead of following the longest text
    // in each.
    for (int c = 0; c < columns; ++c)
        layout->setColumnStretch(c, 1);
    return grid;
}

// The title stays fixed at the top of the card while the items sit in a scroll area below it, so a
// long section scrolls inside its card rather than stretching the whole grid row.
QWidget *SoftwareInfoSettingsTab::buildSection(const Section &section)
{
    QFrame *card = InfoStyle::card(QStringLiteral("settingsSection"), 16, "panel");
    card->setMinimumHeight(360);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(InfoStyle::label(
        section.icon + QStringLiteral("  ") + section.title, TypeScale::Size::Headline, 700));
    column->addSpacing(20);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < section.items.size(); ++i) {
        const Item &item = section.items[i];
        auto *row = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->addWidget(InfoStyle::label(item.title, TypeScale::Size::Body, 600));
        texts->addWidget(InfoStyle::label(
            item.description, TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
        row->addLayout(texts, 1);
        row->addSpacing(12);
        row->addWidget(buildControl(item));
        rows->addLayout(row);
        rows->addSpacing(16);
        // A rule goes between items and not after the last one, so four items get three rules.
        if (i + 1 < section.items.size()) {
            auto *divider = new QFrame;
            divider->setObjectName(QStringLiteral("settingsDivider"));
            divider->setFrameShape(QFrame::HLine);
            divider->setProperty("look", "rule");
            rows->addWidget(divider);
        }
    }
    // Takes up the spare height when the list is shorter than the card, which keeps the rows
    // together at the top.
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    // Lets the list follow the width of the viewport; otherwise it would keep its own size and the
    // controls would not line up with the card's right edge.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("look", "clearScroll");
    list->setObjectName(QStringLiteral("settingsSectionList"));
    scroll->viewport()->setAutoFillBackground(false);
    // The scroll area becomes the owner of the list here. The list must already have its layout at
    // this point, because Qt does not show a widget whose layout is added after this call.
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    return card;
}

QWidget *SoftwareInfoSettingsTab::buildControl(const Item &item)
{
    const QString name = QStringLiteral("settingControl:") + item.title;
    // Copies the item and the page pointer, since the catalogue is a local of buildGrid() and is
    // gone by the time a signal arrives. notSavedMessage() is static, so the tab itself need not
    // be captured.
    const auto report = [page = m_page, item](const QVariant &value) {
        page->showMessage(notSavedMessage(item, value));
    };
    if (item.type == QLatin1String("toggle")) {
        auto *box = new QCheckBox;
        box->setObjectName(name);
        // Set before the signal is connected, so that showing the initial value does not report a
        // change.
        box->setChecked(item.value.toBool());
        connect(box, &QCheckBox::toggled, box, [box, item, report](bool on) {
            report(on);
            // toggled also fires for changes made in code. Without the blocker, putting
            // "Auto-Save" back on after the user switched it off would run this handler again and
            // add a second message saying it was not turned on.
            const QSignalBlocker block(box);
            box->setChecked(item.value.toBool());
        });
        return box;
    }
    if (item.type == QLatin1String("dropdown")) {
        auto *combo = new QComboBox;
        combo->setObjectName(name);
        combo->setFixedSize(120, 35);
        combo->setProperty("look", "infoBox");
        combo->addItems(item.options);
        combo->setCurrentText(item.value.toString());
        // activated fires for the user's choice and not for setCurrentText(), so the old value can
        // be put back here without a signal blocker.
        connect(combo, &QComboBox::activated, combo, [combo, item, report](int index) {
            report(combo->itemText(index));
            combo->setCurrentText(item.value.toString());
        });
        return combo;
    }
    if (item.type == QLatin1String("number") || item.type == QLatin1String("text")) {
        auto *field = new QLineEdit(item.value.toString());
        field->setObjectName(name);
        const bool number = item.type == QLatin1String("number");
        field->setFixedSize(number ? 80 : 120, 35);
        field->setProperty("look", "infoBox");
        if (number) {
            field->setAlignment(Qt::AlignCenter);
            field->setValidator(new QDoubleValidator(field));
        }
        // textEdited reports typing but not text set in code, and it fires on each edit rather
        // than when the field is left. The new text converts to the QVariant that report takes:
        // adding a 0 to 25 in "Max Users" reports 250.
        connect(field, &QLineEdit::textEdited, field, report);
        return field;
    }
    // An unknown type still yields a widget, so buildSection() can add the result to its row
    // without testing for null.
    return new QWidget;
}

} // namespace torvane
