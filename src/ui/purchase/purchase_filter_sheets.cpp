/*
 * Shows a sheet of filter tiles and the dialogs that collect ticked choices, an amount range or a
 * date range. No list is filtered here: results leave through the caller's callbacks or, for
 * ticks, through the caller's own list. Each dialog is framed by dialogFrame(), filled with its
 * inputs, given its buttons by addDialogButtons() and shown by openDialog(). Tiles and Apply both
 * go through closeThen(), which ties the next action to the closing of the current sheet. Ticks
 * and dates are stored as they are made, while amounts are read on Apply.
 */
#include "ui/purchase/purchase_filter_sheets.h"

#include "core/number_text.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"
#include "ui/masters/master_widgets.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace torvane {

namespace {

// A two-line button: glyph and title above, the indented subtitle below. An empty subtitle, as on
// the full screen tile, leaves the second line blank.
QPushButton *tile(
    const QString &glyph, const QString &title, const QString &subtitle, const QString &objectName)
{
    // The three texts go into one arg() call, which replaces the markers in a single pass, so a
    // percent sign followed by a digit inside a title is not taken for a marker.
    auto *button = new QPushButton(QStringLiteral("%1   %2\n      %3").arg(glyph, title, subtitle));
    button->setObjectName(objectName);
    button->setProperty("tileTitle", title);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "tradeFilterTile");
    return button;
}

// Closes the sheet `inside` lies in, then runs `then` once the sheet is gone.
void closeThen(QWidget *inside, std::function<void()> then)
{
    // Content that lies in no sheet has nothing to wait for, so the action runs at once.
    BottomSheet *sheet = BottomSheet::of(inside);
    if (!sheet) {
        if (then)
            then();
        return;
    }
    // Connected before finish() is called, because a signal emitted during that call would
    // otherwise be missed. An empty action is allowed and just closes the sheet.
    QObject::connect(sheet, &BottomSheet::finished, sheet, [then](const QVariant &) {
        if (then)
            then();
    });
    sheet->finish(QVariant());
}

// Returns the content widget and hands its column out through `body`, so the caller can append
// inputs below the heading. The widget has no parent until it is passed on to be opened.
QWidget *dialogFrame(const QString &title, const QString &objectName, QVBoxLayout **body)
{
    auto *content = new QWidget;
    content->setObjectName(objectName);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto *heading = new GlyphLabel(title);
    heading->setObjectName(QStringLiteral("filterDialogTitle"));
    heading->setProperty("look", "sheetTitle");
    column->addWidget(heading);
    *body = column;
    return content;
}

// "Cancel" closes; "Apply" reads the dialog (`read` gives what to run), closes, then runs it.
void addDialogButtons(
    QWidget *content, QVBoxLayout *column, std::function<std::function<void()>()> read)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("filterCancel"));
    auto *ok = MasterWidgets::submitButton(QStringLiteral("filterApply"));
    ok->setText(QStringLiteral("Apply"));
    // Finishes with false and never calls `read`, so typed amounts are dropped. Ticks and dates
    // were stored earlier and are not undone.
    QObject::connect(cancel, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(false);
    });
    // read() is evaluated as an argument, before closeThen() starts closing the sheet, so the
    // input widgets still exist when their text is taken. What it returns must therefore hold
    // values, not widgets.
    QObject::connect(
        ok, &QPushButton::clicked, content, [content, read] { closeThen(content, read()); });
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addLayout(row);
}

BottomSheet *openDialog(QWidget *context, QWidget *content)
{
    return BottomSheet::open(context, content,
        {.dismissible = true, .placement = BottomSheet::Placement::Center, .maxWidth = 460});
}

} // namespace

BottomSheet *PurchaseFilterSheets::showOptions(QWidget *context, const Options &o)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("purchaseFilterOptions"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 24);
    column->setSpacing(10);
    column->addLayout(makeSheetHeader(
        content, QStringLiteral("Filter Options"), QStringLiteral("closeFilterOptions")));
    // The outer lambda may capture by reference because it is used only within this call. The
    // click handler outlives the call, so it copies `content` and `action`.
    const auto add = [&](const QString &glyph, const QString &title, const QString &subtitle,
                         const QString &name, std::function<void()> action) {
        QPushButton *button = tile(glyph, title, subtitle, name);
        QObject::connect(button, &QPushButton::clicked, content,
            [content, action] { closeThen(content, action); });
        column->addWidget(button);
    };
    add(QStringLiteral("📅"), QStringLiteral("Filter by Date Range"),
        QStringLiteral("Select start and end dates"), QStringLiteral("filterDateRange"),
        o.dateRange);
    add(QStringLiteral("₹"), QStringLiteral("Filter by Amount Range"),
        QStringLiteral("Set minimum and maximum amounts"), QStringLiteral("filterAmountRange"),
        o.amountRange);
    add(QStringLiteral("👤"), QStringLiteral("Filter by Party"),
        QStringLiteral("Select specific parties"), QStringLiteral("filterParty"), o.party);
    add(QStringLiteral("🧾"), QStringLiteral("Filter by GST Nature"),
        QStringLiteral("Filter by tax categories"), QStringLiteral("filterGstNature"), o.gstNature);
    add(QStringLiteral("🏢"), QStringLiteral("Filter by Material Centre"),
        QStringLiteral("Select material centres"), QStringLiteral("filterMaterialCentre"),
        o.materialCentre);

    // The box is ticked before its signal is connected; the other way round, an initial true would
    // emit toggled and close the sheet straight away.
    auto *totals = new QCheckBox(QStringLiteral("🧮  Show Total Row"));
    totals->setObjectName(QStringLiteral("showTotalRowSwitch"));
    totals->setChecked(o.showTotalRow);
    // Switching the row also closes the sheet. closeThen() sees only the wrapping lambda, which is
    // never empty, so setShowTotalRow itself must be set.
    QObject::connect(
        totals, &QCheckBox::toggled, content, [content, set = o.setShowTotalRow](bool on) {
            closeThen(content, [set, on] { set(on); });
        });
    column->addWidget(totals);
    // The glyph and title name the change a tap will make: with fullScreen true the tile offers to
    // leave full screen.
    add(o.fullScreen ? QStringLiteral("⤡") : QStringLiteral("⤢"),
        o.fullScreen ? QStringLiteral("Exit Full Screen") : QStringLiteral("Full Screen Mode"),
        QString(), QStringLiteral("filterFullScreen"), o.toggleFullScreen);
    if (o.hasActiveFilters) {
        auto *clear = new QPushButton(QStringLiteral("Clear All Filters"));
        clear->setObjectName(QStringLiteral("clearAllFilters"));
        clear->setProperty("look", "tradeClearFilters");
        QObject::connect(clear, &QPushButton::clicked, content,
            [content, action = o.clearAll] { closeThen(content, action); });
        column->addWidget(clear);
    }
    return BottomSheet::open(context, content);
}

// `selection` is written from the tick handlers long after this call returns, so the list it
// points to must outlive the dialog.
BottomSheet *PurchaseFilterSheets::showChoices(QWidget *context, const QString &title,
    const QStringList &options, QStringList *selection, std::function<void()> apply)
{
    QVBoxLayout *column = nullptr;
    QWidget *content = dialogFrame(title, QStringLiteral("purchaseChoiceFilter"), &column);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    for (const QString &option : options) {
        auto *box = new QCheckBox(option);
        box->setChecked(selection->contains(option));
        // Ticking appends, so the list follows the order of ticking and not that of `options`:
        // ticking B and then A in an empty list gives B, A. The contains() test prevents
        // duplicates, and removeAll() drops every copy the list may have arrived with.
        QObject::connect(box, &QCheckBox::toggled, content, [selection, option](bool on) {
            if (on && !selection->contains(option))
                selection->append(option);
            else if (!on)
                selection->removeAll(option);
        });
        rows->addWidget(box);
    }
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the list, so a long set of options scrolls while the
    // buttons stay in view below it.
    scroll->setWidget(list);
    scroll->setMinimumHeight(160);
    column->addWidget(scroll);
    // There is nothing left to read on Apply, since the ticks are already in `selection`; the
    // callback is passed through as it is.
    addDialogButtons(content, column, [apply] { return apply; });
    return openDialog(context, content);
}

BottomSheet *PurchaseFilterSheets::showAmountRange(QWidget *context, std::optional<double> minimum,
    std::optional<double> maximum,
    std::function<void(std::optional<double>, std::optional<double>)> apply)
{
    QVBoxLayout *column = nullptr;
    QWidget *content = dialogFrame(
        QStringLiteral("Filter by Amount Range"), QStringLiteral("purchaseAmountFilter"), &column);
    // Adds a label and an input to the column and returns the input so that Apply can read it. A
    // missing bound starts as an empty box, not as a zero.
    const auto box
        = [column](const QString &label, const QString &name, std::optional<double> value) {
              column->addWidget(new GlyphLabel(label));
              auto *line = new QLineEdit(value ? NumberText::shortForm(*value) : QString());
              line->setObjectName(name);
              line->setPlaceholderText(QStringLiteral("₹ "));
              column->addWidget(line);
              return line;
          };
    QLineEdit *low
        = box(QStringLiteral("Minimum Amount"), QStringLiteral("minimumAmount"), minimum);
    QLineEdit *high
        = box(QStringLiteral("Maximum Amount"), QStringLiteral("maximumAmount"), maximum);
    // Text that is not a number gives no bound, which stays distinct from a bound of 0.
    const auto bound = [](const QLineEdit *line) {
        return NumberText::isNumber(line->text())
            ? std::optional<double>(NumberText::read(line->text()))
            : std::nullopt;
    };
    // Works in two steps: both boxes are read now, and the returned lambda carries the numbers
    // past the closing of the dialog. With 500 as the minimum and an empty maximum, it later calls
    // apply(500, nullopt).
    addDialogButtons(content, column, [low, high, bound, apply]() -> std::function<void()> {
        const std::optional<double> from = bound(low), to = bound(high);
        return [apply, from, to] { apply(from, to); };
    });
    return openDialog(context, content);
}

BottomSheet *PurchaseFilterSheets::showDateRange(QWidget *context, std::optional<QDateTime> start,
    std::optional<QDateTime> end, std::function<void(bool, const QDateTime &)> store,
    std::function<void()> apply)
{
    QVBoxLayout *column = nullptr;
    QWidget *content = dialogFrame(
        QStringLiteral("Filter by Date Range"), QStringLiteral("purchaseDateFilter"), &column);
    // `isStart` picks the texts and object name and is also handed to `store`, so the caller knows
    // which end of the range changed.
    const auto add = [&](bool isStart, std::optional<QDateTime> stored) {
        const QString title = isStart ? QStringLiteral("Start Date") : QStringLiteral("End Date");
        const QString empty
            = isStart ? QStringLiteral("Select start date") : QStringLiteral("Select end date");
        QPushButton *button = tile(QStringLiteral("📅"), title,
            stored ? stored->toString(QStringLiteral("dd/MM/yyyy")) : empty,
            isStart ? QStringLiteral("filterStartDate") : QStringLiteral("filterEndDate"));
        // Shared by the click handler and the picker's handler, so a date chosen once becomes the
        // starting point when the picker is opened again. A plain copy in each lambda would keep
        // showing the date the dialog began with.
        auto current = std::make_shared<std::optional<QDateTime>>(stored);
        QObject::connect(button, &QPushButton::clicked, content,
            [context, button, title, current, store, isStart] {
                // Taken at each click, so the upper limit is right even if the dialog stays open
                // past midnight. Without a stored date the picker starts on today.
                const QDate today = QDate::currentDate();
                BottomSheet *picker = DatePickerBottomSheet::show(context,
                    current->value_or(QDateTime(today, QTime(0, 0))), QStringLiteral("Date"),
                    {.earliest = QDate(2020, 1, 1), .latest = today});
                // The tile is the receiver, so the connection ends with it and its text is never
                // set after it is destroyed.
                QObject::connect(picker, &BottomSheet::finished, button,
                    [button, title, current, store, isStart](const QVariant &value) {
                        // An invalid value means no date was chosen; the stored date and the tile
                        // text stay as they were.
                        if (!value.isValid())
                            return;
                        // The time of day is dropped for both ends: 14 March at 15:30 is stored as
                        // 14 March at 00:00, also when it is the end date.
                        const QDateTime day(value.toDateTime().date(), QTime(0, 0));
                        *current = day;
                        store(isStart, day);
                        // Repeats the layout of tile(), so the two formats have to be changed
                        // together.
                        button->setText(
                            QStringLiteral("📅   %1\n      %2")
                                .arg(title, day.toString(QStringLiteral("dd/MM/yyyy"))));
                    });
            });
        column->addWidget(button);
    };
    add(true, start);
    add(false, end);
    addDialogButtons(content, column, [apply] { return apply; });
    return openDialog(context, content);
}

} // namespace torvane
