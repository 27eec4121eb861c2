/*
 * Creates financial years for an organization, lists them and switches the current one. A new year
 * passes from the two date fields through the readers in description() to refusal(), then to the
 * add callback, which tests for overlaps before creating it. Switching the current year bypasses
 * the form and runs in setCurrentYear(), with m_settingCurrent keeping the two operations apart.
 * When the current year has changed, the application state is updated after the following load,
 * because the complete row is only then in the list.
 */
#include "ui/masters/window_financial_year_management.h"

#include "services/base/financial_year_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace torvane {

namespace {

// Picked dates are written in the same YYYY-MM-DD form that users are asked to type, so both pass
// the same checks.
const QString kIsoDate = QStringLiteral("yyyy-MM-dd");

// The cards share one look property and are told apart by their object names.
QFrame *card(QWidget *parent, const QString &name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setProperty("look", "card");
    return frame;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new GlyphLabel(text, parent);
    TextLook::set(label, TypeScale::Size::Title, "text", true);
    return label;
}

} // namespace

WindowFinancialYearManagement::WindowFinancialYearManagement(
    const Row &organization, QWidget *parent)
    : MasterListFormScreen(organization, parent)
{
    // Connected before open(), so a load that finishes from then on is announced as yearsLoaded.
    connect(this, &MasterListFormScreen::loaded, this, &WindowFinancialYearManagement::yearsLoaded);
    open(description());
}

// Describes a screen whose form only creates: the rows cannot be edited, and the update and remove
// callbacks are left empty.
MasterScreenDescription WindowFinancialYearManagement::description()
{
    // Copied by value into the load and add callbacks, so neither has to touch the widget. With an
    // empty id the load gives an empty list without asking the service.
    const QString id = organizationId();
    // This is built before open() is called, hence before the date fields exist. The value readers
    // therefore capture the screen and look up m_start and m_end when they run. The entries must
    // stay in the order in which the structure declares its members.
    return {
        .objectName = "windowFinancialYearManagement",
        .layout = {.headerTitle = QStringLiteral("Dud - Financial Year Management"),
            .shortTitle = QStringLiteral("Financial Years")},
        .formTab = {QStringLiteral("Create New"),
            style()->standardIcon(QStyle::SP_FileDialogNewFolder), nullptr},
        .listTab = {QStringLiteral("Existing Financial Years"),
            style()->standardIcon(QStyle::SP_FileDialogListView), nullptr},
        // The list is the screen's own: its rows are only made current, never edited.
        .listObjectName = {},
        .listTitle = {},
        .listSubtitle = {},
        .searchHint = {},
        .columns = {},
        .nameKey = "start",
        .fields = {},
        .values = {{"start", [this] { return QVariant(m_start->text().trimmed()); },
                       [this](const std::optional<Row> &) { m_start->clear(); }},
            {"end", [this] { return QVariant(m_end->text().trimmed()); },
                [this](const std::optional<Row> &) { m_end->clear(); }},
            // The first year kept becomes the current one.
            {"isCurrent", [this] { return QVariant(years().isEmpty()); },
                [](const std::optional<Row> &) {}}},
        .submitObjectName = "createFinancialYearButton",
        .load
        = [id] { return id.isEmpty() ? RowList {} : FinancialYearService::getFinancialYears(id); },
        .add =
            [id](const Row &values) {
                // The dates are parsed here for the overlap test alone; the service receives the
                // texts themselves.
                const QString start = values.value("start").toString();
                const QString end = values.value("end").toString();
                const QDate from = FinancialYearService::parseIsoDate(start);
                const QDate to = FinancialYearService::parseIsoDate(end);
                // Tested before anything is created, and the answer names the year in the way with
                // its range. Passing the three texts to a single arg() call fills all places at
                // once, so a "%2" within a year's name is not taken for a placeholder.
                if (const auto clash = FinancialYearService::overlappingYear(id, from, to))
                    return MasterSaveAnswer {QStringLiteral("This year overlaps %1 (%2 to %3)")
                                                 .arg(clash->value("year_name").toString(),
                                                     clash->value("start_date").toString(),
                                                     clash->value("end_date").toString())};
                // The service reports failure by returning false, which becomes a refusal with the
                // same wording that saveFailed uses for errors.
                if (!FinancialYearService::createFinancialYear(id,
                        FinancialYearService::generateYearName(start), start, end,
                        values.value("isCurrent").toBool()))
                    return MasterSaveAnswer {QStringLiteral("Financial year was not created")};
                return MasterSaveAnswer {};
            },
        .update = {},
        .remove = {},
        .onSaved =
            [this](const Row &values) {
                // True only if the list was empty when the form was read. Later years are created
                // without becoming current, so there is nothing to publish for them.
                if (values.value("isCurrent").toBool())
                    publishCurrentYearAfterLoad();
            },
        .check = [this](const Row &values) { return refusal(values); },
        .phrases = {.submit = QStringLiteral("Create Financial Year"),
            .saved =
                [](const std::optional<Row> &, const QString &) {
                    return QStringLiteral("Financial Year Created Successfully");
                },
            .saveFailed
            = [](bool,
                  const QString &) { return QStringLiteral("Financial year was not created"); },
            .deleteTitle = {},
            .deleteQuestion = {},
            .deleted = {},
            .deleteFailed = {}},
        .editsRows = false,
        .listSearches = false,
    };
}

// Creates m_start and m_end, which the value readers in description() and the date picker use
// without testing for null.
QWidget *WindowFinancialYearManagement::buildForm()
{
    auto *page = new QWidget;
    page->setObjectName("financialYearFormTab");
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 16, 0, 16);
    QFrame *form = card(page, "createYearCard");
    pageColumn->addWidget(form);
    pageColumn->addStretch(1);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(heading(QStringLiteral("Create New Financial Year"), form));

    // Appends a label and a field to the column, so the order of the calls below is the order on
    // the screen. The forStart flag is copied into the click handler, which later tells the picker
    // which field to fill.
    const auto dateField = [this, form, column](
                               const QString &label, const char *name, bool forStart) {
        column->addWidget(new GlyphLabel(label, form));
        auto *field = new QLineEdit(form);
        field->setObjectName(name);
        field->setPlaceholderText(label);
        QAction *pick = field->addAction(
            style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
        pick->setObjectName(QString(name) + "Picker");
        pick->setToolTip(QStringLiteral("Pick a date"));
        connect(pick, &QAction::triggered, this, [this, forStart] { openDatePicker(forStart); });
        column->addWidget(field);
        return field;
    };
    m_start = dateField(QStringLiteral("Start Date (YYYY-MM-DD)"), "startDateField", true);
    m_end = dateField(QStringLiteral("End Date (YYYY-MM-DD)"), "endDateField", false);

    auto *create = new QPushButton(QStringLiteral("Create Financial Year"), form);
    create->setObjectName("createFinancialYearButton");
    create->setFixedHeight(45);
    create->setProperty("look", "ledgerSubmit");
    // Registers the button with the base as the submit button; createFinancialYear() calls
    // submit() without the button.
    useSubmitButton(create);
    column->addWidget(create);
    return page;
}

// Builds two pages that fillList() selects by number: the loading page has to be added first (0)
// and the card with the years second (1).
MasterListFormScreen::ListPage WindowFinancialYearManagement::buildList()
{
    auto *listPage = new QWidget;
    listPage->setObjectName("financialYearListTab");
    m_body = new QStackedLayout(listPage);
    auto *loadingPage = new QWidget(listPage);
    auto *loadingColumn = new QVBoxLayout(loadingPage);
    auto *ring = new QProgressBar(loadingPage);
    ring->setObjectName("loadingIndicator");
    // An empty range makes the bar a busy indicator without a percentage.
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setFixedWidth(160);
    loadingColumn->addWidget(ring, 0, Qt::AlignCenter);
    m_body->addWidget(loadingPage);

    QFrame *listCard = card(listPage, "existingYearsCard");
    auto *listColumn = new QVBoxLayout(listCard);
    listColumn->setContentsMargins(16, 16, 16, 16);
    listColumn->addWidget(heading(QStringLiteral("Existing Financial Years"), listCard));
    auto *scroll = new QScrollArea(listCard);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *listHost = new QWidget(scroll);
    m_list = new QVBoxLayout(listHost);
    m_list->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the rows to the top and must stay the last item, since fillList() keeps
    // exactly one item when it clears the list.
    m_list->addStretch(1);
    scroll->setWidget(listHost);
    listColumn->addWidget(scroll, 1);
    m_body->addWidget(listCard);
    // There is no table and no search field to hand over: the years are plain row widgets.
    return {listPage, [] { return nullptr; }, nullptr};
}

// Takes the first of the two keys that holds a non-empty value, so "organizationId" wins if both
// are set. With neither set the result is empty, which stops loading, creating and switching
// years.
QString WindowFinancialYearManagement::organizationId() const
{
    for (const char *key : {"organizationId", "kbz_id"}) {
        const QString id = organization().value(key).toString();
        if (!id.isEmpty())
            return id;
    }
    return {};
}

void WindowFinancialYearManagement::fillList()
{
    // During a load the old rows stay in place behind the loading page and are replaced once it is
    // over.
    if (isLoading()) {
        m_body->setCurrentIndex(0);
        return;
    }
    // Stops at the stretch: with three years the layout holds four items, and three are taken.
    // takeAt() only detaches an item, so the widget and the item are both deleted here, the widget
    // first because it is reached through the item.
    while (m_list->count() > 1) {
        QLayoutItem *item = m_list->takeAt(0);
        delete item->widget();
        delete item;
    }
    // Inserting at index i keeps the loaded order and leaves the stretch behind the rows.
    for (int i = 0; i < years().size(); ++i)
        m_list->insertWidget(i, buildYearRow(years()[i]));
    m_body->setCurrentIndex(1);
}

// The row is made without a parent; the layout in fillList() gives it one on insertion. A current
// year gets a chip and the others a button, so the year already in force cannot be chosen again
// from its row.
QWidget *WindowFinancialYearManagement::buildYearRow(const Row &year)
{
    // The id becomes part of the object names, for example "yearRow_7" and "setCurrentButton_7",
    // which keeps the rows distinguishable.
    const qint64 id = year.value("id").toLongLong();
    const bool current = year.value("is_current").toBool();
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("yearRow_%1").arg(id));
    row->setProperty("look", "yearRow");
    row->setProperty("current", current);
    auto *line = new QHBoxLayout(row);
    auto *texts = new QVBoxLayout;
    auto *title = new GlyphLabel(year.value("year_name").toString(), row);
    title->setObjectName("yearName");
    title->setProperty("textWeight", "600");
    auto *range = new GlyphLabel(
        QStringLiteral("%1 to %2")
            .arg(year.value("start_date").toString(), year.value("end_date").toString()),
        row);
    range->setObjectName("yearRange");
    texts->addWidget(title);
    texts->addWidget(range);
    line->addLayout(texts, 1);
    if (current) {
        auto *chip = new GlyphLabel(QStringLiteral("Current"), row);
        chip->setObjectName("currentChip");
        chip->setProperty("look", "currentChip");
        line->addWidget(chip);
    } else {
        auto *button = new QPushButton(QStringLiteral("Set Current"), row);
        button->setObjectName(QStringLiteral("setCurrentButton_%1").arg(id));
        // Captures the id by value, so the click does not depend on the list of years staying
        // unchanged.
        connect(button, &QPushButton::clicked, this, [this, id] { setCurrentYear(id); });
        line->addWidget(button);
    }
    return row;
}

// Also fills in the end date, replacing whatever stood there; a different end has to be picked or
// typed afterwards. Typing a start date by hand leaves the end date alone. An invalid date changes
// neither field.
void WindowFinancialYearManagement::pickStartDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_start->setText(date.toString(kIsoDate));
    m_end->setText(FinancialYearService::yearEnd(date).toString(kIsoDate));
}

// Leaves the start date as it is. Whether the two dates fit together is tested on submitting, in
// refusal().
void WindowFinancialYearManagement::pickEndDate(const QDate &date)
{
    if (date.isValid())
        m_end->setText(date.toString(kIsoDate));
}

void WindowFinancialYearManagement::openDatePicker(bool forStart)
{
    auto *calendar = new QCalendarWidget;
    calendar->setObjectName("financialYearCalendar");
    calendar->setDateRange(kFirstPickable, kLastPickable);
    // Today may lie outside the fixed range; the picker then opens at the nearer end.
    calendar->setSelectedDate(std::clamp(QDate::currentDate(), kFirstPickable, kLastPickable));
    calendar->setMinimumSize(360, 280);
    BottomSheet *sheet
        = BottomSheet::open(this, calendar, {.placement = BottomSheet::Placement::Center});
    if (!sheet)
        return;
    // The calendar emits activated for the Enter key and clicked for the mouse; both are connected
    // so that a date can be chosen either way.
    connect(calendar, &QCalendarWidget::activated, sheet,
        [sheet](const QDate &date) { sheet->finish(date); });
    connect(calendar, &QCalendarWidget::clicked, sheet,
        [sheet](const QDate &date) { sheet->finish(date); });
    // Closing the sheet without a date gives an invalid answer, which leaves the fields as they
    // were.
    connect(sheet, &BottomSheet::finished, this, [this, forStart](const QVariant &answer) {
        if (!answer.isValid())
            return;
        if (forStart)
            pickStartDate(answer.toDate());
        else
            pickEndDate(answer.toDate());
    });
}

void WindowFinancialYearManagement::createFinancialYear()
{
    submit();
}

// Gives nullopt when the year may be created and a text when it may not. An empty text still
// refuses but has no message of its own. The tests run from the cheapest to those that need parsed
// dates.
MasterRefusal WindowFinancialYearManagement::refusal(const Row &values)
{
    // During a load the list may be incomplete, and the first year is made current on the strength
    // of an empty list, so the attempt is turned down until the load is over.
    if (m_settingCurrent || isLoading())
        return QString();
    const QString start = values.value("start").toString();
    const QString end = values.value("end").toString();
    if (organizationId().isEmpty())
        return QStringLiteral("No organization is open");
    if (start.isEmpty() || end.isEmpty()) {
        // The message is shown here as a warning, so the refusal that follows is left empty.
        MessageComponent::warning(this, QStringLiteral("Enter the start and end dates"));
        return QString();
    }
    // Called for its exception alone; the name is discarded. The add callback calls the same
    // function later, so a start date it rejects is caught here and explained to the user.
    try {
        FinancialYearService::generateYearName(start);
    } catch (const std::invalid_argument &) {
        return QStringLiteral("Enter the start date as YYYY-MM-DD");
    }
    // Both texts are non-empty by now and the start date has passed the test above, which leaves
    // the end date to be checked for validity before the two are compared.
    const QDate from = FinancialYearService::parseIsoDate(start);
    const QDate to = FinancialYearService::parseIsoDate(end);
    if (!to.isValid())
        return QStringLiteral("Enter the end date as YYYY-MM-DD");
    if (to < from)
        return QStringLiteral("The end date must come after the start date");
    return std::nullopt;
}

// Does nothing without an organization, while another switch is running or while a year is being
// saved.
void WindowFinancialYearManagement::setCurrentYear(qint64 yearId)
{
    const QString id = organizationId();
    if (id.isEmpty() || m_settingCurrent || isSaving())
        return;
    // Set before the work starts, so a second click is ignored and refusal() turns down new years
    // in the meantime.
    m_settingCurrent = true;
    // The work captures just the two ids, and the widget is touched only in the function that
    // receives the result.
    runAsync(
        this, [id, yearId] { return FinancialYearService::setCurrentFinancialYear(id, yearId); },
        [this](const AsyncResult<bool> &result) {
            // Cleared before the result is looked at, so a failure does not leave the screen
            // blocked.
            m_settingCurrent = false;
            // A result without a value counts as false, so an error and a plain refusal by the
            // service end in the same message.
            if (!result.valueOr(false)) {
                MessageComponent::error(
                    this, QStringLiteral("Current financial year was not changed"));
                return;
            }
            // Registered before load() is called, so that the load started here is the one it
            // waits for.
            publishCurrentYearAfterLoad();
            load();
            MessageComponent::success(this, QStringLiteral("Current Financial Year Updated"));
        });
}

// Hands the stored row of the current year to the application state. It waits for a load because
// the rows held now still carry the old is_current marks.
void WindowFinancialYearManagement::publishCurrentYearAfterLoad()
{
    afterNextLoad([this] {
        // Looked up when the load has finished, as another organization may have been opened by
        // then; its current year must not be replaced by one from this screen.
        OrganizationState *state = AppState::organization();
        if (state->currentOrganizationId().value_or(QString()) != organizationId())
            return;
        // The first row marked as current is used. If none is marked, the state keeps the year it
        // has.
        for (const Row &year : years()) {
            if (year.value("is_current").toBool()) {
                state->setCurrentFinancialYear(year);
                return;
            }
        }
    });
}

} // namespace torvane
