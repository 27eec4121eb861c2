/*
 * Drives a CentralizedDataTable from outside, through its config, its inner view, its header
 * clicks and simulated keys and pointer events, and checks what it shows and which callbacks it
 * runs. Most cases build a Fixture, copy the table's current config, alter the copy and hand it
 * back with setConfig, because changing the copy alone does nothing. Work the table puts off, such
 * as laying out and building cell widgets, needs the event loop, so a qWait stands between a
 * change and the checks that depend on it. In the model, section 0 is the row number, the
 * configured columns follow from section 1, and action buttons take the last section.
 */
#include "ui/tables/centralized_data_table.h"

#include "support/table_actions.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/shortcut_key_service.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Ids start at 10 and amounts at 100, so an index, an id and an amount are not mistaken for one
// another: row 1 is id "11", "Row 1", 200.0. A longer list begins with the same rows as a shorter
// one, which lets numberedRows(90) stand for numberedRows(60) with thirty more appended.
RowList numberedRows(int n)
{
    RowList rows;
    for (int i = 0; i < n; ++i)
        rows << Row {{"id", QString::number(i + 10)}, {"name", QString("Row %1").arg(i)},
            {"amount", 100.0 * (i + 1)}};
    return rows;
}

QString money(const QVariant &v)
{
    return v.toString().isEmpty() ? QString() : QString::number(v.toDouble(), 'f', 2);
}

// The callbacks set in the constructor capture this, so a Fixture has to stay where it was built
// and must not be copied. The window is the table's parent and deletes it, which is why the table
// is a bare pointer.
struct Fixture
{
    QWidget window;
    CentralizedDataTable *table = new CentralizedDataTable(&window);
    QList<QString> taps;
    QList<QPair<QString, bool>> sorts;

    explicit Fixture(int rows, bool withSort = true)
    {
        // Debit and Credit share the key "entries", which the rows lack. That gives two blank
        // columns and a pair that must sort as one.
        CentralizedDataTable::Config c;
        c.columns = {{"Name", "name", 3}, {"Amount", "amount", 2, true, money},
            {"Debit", "entries", 2}, {"Credit", "entries", 2}};
        c.rows = numberedRows(rows);
        c.sortable = true;
        c.onRowTap = [this](const Row &r) { taps << r.value("name").toString(); };
        // Without this, onSort stays empty while sortable is still true, which is the case of a
        // table that has nobody to tell about a sort.
        if (withSort)
            c.onSort = [this](const QString &k, bool asc) { sorts << qMakePair(k, asc); };
        table->setConfig(c);
        // No layout manages the table, so it gets its own size here, and later tests resize it
        // directly without touching the window.
        window.resize(800, 500);
        table->resize(800, 500);
        window.show();
    }
    // Keys go to the inner view, which is the widget that holds focus, not to the table around it.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(table->view(), Qt::Key(k), m);
    }
    // Reads the number cell of each row that isn't hidden, so a gap in the result shows which row
    // is gone. It counts config().rows, so it says nothing useful about rows given through
    // rowTable.
    QStringList visibleNumbers() const
    {
        QStringList out;
        for (int r = 0; r < table->config().rows.size(); ++r)
            if (!table->view()->isRowHidden(r))
                out << table->text(r, 0);
        return out;
    }
};

// Each broken path has to end in a value whose text is empty. The comparison goes through
// toString, so it does not tell an invalid value from an empty string.
TEST(CentralizedDataTable, LooksUpNestedKeyPathsAndGivesEmptyTextForAnythingElse)
{
    struct Case
    {
        const char *what;
        Row row;
        QString expected;
    } cases[] = {
        {"nested", {{"transactions", QVariantMap {{"voucher_no", "V-7"}}}}, "V-7"},
        {"null parent", {{"transactions", QVariant()}}, ""},
        {"list parent", {{"transactions", QVariantList {1, 2}}}, ""},
        {"missing leaf", {{"transactions", QVariantMap {{"x", 1}}}}, ""},
        {"null leaf", {{"transactions", QVariantMap {{"voucher_no", QVariant()}}}}, ""},
        {"absent", {}, ""},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, since all of them fail on the same line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CentralizedDataTable::nestedValue(c.row, "transactions.voucher_no").toString(),
            c.expected);
    }
    // A path without a dot is a plain lookup in the row, and the value keeps its number.
    EXPECT_EQ(CentralizedDataTable::nestedValue({{"a", 5}}, "a").toInt(), 5);
}

TEST(CentralizedDataTable, ArrowsWrapEnterOpensAndEmptyListIgnoresEnter)
{
    Fixture f(3);
    EXPECT_EQ(f.table->focusedPosition(), -1);
    EXPECT_FALSE(f.table->view()->hasFocus()); // never takes focus by itself
    f.table->view()->setFocus();
    // With nothing focused (-1), Up goes to the last of three rows, 2. Down then wraps to 0, and
    // one more Down reaches 1, the row that Enter opens.
    f.key(Qt::Key_Up);
    EXPECT_EQ(f.table->focusedPosition(), 2);
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.table->focusedPosition(), 0);
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.taps, QList<QString> {"Row 1"});

    Fixture empty(0);
    empty.table->view()->setFocus();
    empty.key(Qt::Key_Down);
    // Down moves the position to 0 even though there is no row 0. A position of 0 or more
    // therefore doesn't prove that a row exists, and Enter and H must check for one before they
    // act.
    EXPECT_EQ(empty.table->focusedPosition(), 0);
    empty.key(Qt::Key_Return);
    empty.key(Qt::Key_H);
    EXPECT_TRUE(empty.taps.isEmpty());
    EXPECT_TRUE(empty.table->hiddenPositions().isEmpty());
}

TEST(CentralizedDataTable, HKeyHidesAndEscapeOrAltHShowsAgainKeepingNumbers)
{
    // Each way of unhiding gets a fresh Fixture, so the second round cannot pass on what the first
    // one left behind.
    for (int unhide : {int(Qt::Key_Escape), int(Qt::Key_H)}) {
        Fixture f(5);
        f.table->view()->setFocus();
        // Two Downs go from -1 to 0 to 1, so H hides the row numbered 2. The others keep their
        // numbers and are not counted afresh.
        f.key(Qt::Key_Down);
        f.key(Qt::Key_Down);
        f.key(Qt::Key_H);
        EXPECT_EQ(f.visibleNumbers(), QStringList({"1", "3", "4", "5"}));
        // H alone hides and H with Alt shows again, so the modifier is what tells the two apart.
        f.key(unhide, unhide == Qt::Key_H ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_EQ(f.visibleNumbers(), QStringList({"1", "2", "3", "4", "5"}));
    }
}

TEST(CentralizedDataTable, HeaderSortsAscThenDescAndResetsOnAnotherColumn)
{
    Fixture f(3);
    // Section 2 is Amount, configured column 1. The first click on a column asks for ascending and
    // the second for descending; moving to Name starts at ascending again, whatever direction
    // Amount had.
    f.table->clickHeader(2);
    f.table->clickHeader(2);
    f.table->clickHeader(1);
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(f.sorts,
        (QList<QPair<QString, bool>> {{"amount", true}, {"amount", false}, {"name", true}}));
    EXPECT_EQ(f.table->headerText(1), "Name ↑");
    // A sortable column that isn't the sorted one goes back to the two-way arrow.
    EXPECT_EQ(f.table->headerText(2), "Amount ↕");
    // Columns sharing a key light up together.
    f.table->clickHeader(3);
    EXPECT_EQ(f.table->headerText(3), "Debit ↑");
    EXPECT_EQ(f.table->headerText(4), "Credit ↑");
    EXPECT_EQ(f.table->headerText(0), "#");
    // Rows are never reordered by the table.
    EXPECT_EQ(f.table->text(0, 1), "Row 0");

    // With no onSort the header still keeps and shows its direction, down after two clicks, while
    // the rows stay in the order given.
    Fixture quiet(3, false);
    quiet.table->clickHeader(1);
    quiet.table->clickHeader(1);
    EXPECT_EQ(quiet.table->headerText(1), "Name ↓");
    EXPECT_EQ(quiet.table->text(0, 1), "Row 0");
}

TEST(CentralizedDataTable, AColumnsOwnHeaderViewLiesOverItsSectionAndDoesNotSort)
{
    Fixture f(2);
    CentralizedDataTable::Config c = f.table->config();
    int swaps = 0;
    // A factory and not a finished widget, so a later setConfig can get a new button. The click is
    // connected with the button as context and ends with it.
    c.columns[1].customWidget = [&swaps]() -> QWidget * {
        auto *button = new QPushButton("Amount ⇄");
        button->setObjectName("ownHeader");
        QObject::connect(button, &QPushButton::clicked, button, [&swaps] { ++swaps; });
        return button;
    };
    f.table->setConfig(c);
    f.table->setConfig(c); // a redraw leaves one header view
    // Lets posted events run, so that the header widgets are counted and measured after the table
    // has settled.
    QTest::qWait(0);
    const auto views = f.table->findChildren<QPushButton *>("ownHeader");
    ASSERT_EQ(views.size(), 1);
    QHeaderView *header = f.table->view()->horizontalHeader();
    // Column 1 of the config is section 2 of the header, hence the 2 here and in the checks below.
    EXPECT_EQ(views.first()->x(), header->sectionViewportPosition(2));
    EXPECT_TRUE(views.first()->isVisible());
    // The section's own title is blank, so no text is drawn beneath the button that covers it.
    EXPECT_EQ(header->model()->headerData(2, Qt::Horizontal).toString(), "");
    views.first()->click();
    EXPECT_EQ(swaps, 1);
    // The section under the button does not sort even when it is clicked directly, although the
    // table is sortable and onSort is set.
    f.table->clickHeader(2);
    EXPECT_TRUE(f.sorts.isEmpty());
}

// Four buttons are tried at a generous and a tight width. The last button must end inside its
// section, and the sections together must not be wider than the viewport, or the buttons would be
// reached only by scrolling sideways.
TEST(CentralizedDataTable, ActionButtonsStayWhollyInViewOnANarrowTable)
{
    for (const int width : {1000, 600}) {
        Fixture f(1);
        CentralizedDataTable::Config c = f.table->config();
        c.actions = QList<TableAction>(4, TableAction {});
        f.table->setConfig(c);
        f.table->resize(width, 500);
        QTest::qWait(0);
        QTableView *view = f.table->view();
        auto *strip = f.table->findChild<TableActionStrip *>();
        ASSERT_TRUE(strip);
        const int section = view->model()->columnCount() - 1;
        // topRight() is the last pixel inside the rectangle, so 1 is added to get the edge.
        // Mapping to the viewport puts it in the same coordinates as the section position.
        const int right = strip->mapTo(view->viewport(), strip->buttonRect(3).topRight()).x() + 1;
        EXPECT_LE(right,
            view->horizontalHeader()->sectionViewportPosition(section) + view->columnWidth(section))
            << width;
        EXPECT_LE(view->horizontalHeader()->length(), view->viewport()->width()) << width;
    }
}

// A row's buttons are drawn in their fills; each says what it does under the pointer and runs
// only when let go over the button it was pressed on.
TEST(CentralizedDataTable, ARowsButtonRunsWhenLetGoOverItAndNamesWhatItDoes)
{
    Fixture f(2);
    CentralizedDataTable::Config c = f.table->config();
    QStringList pressed;
    // Records the action's name together with the row it was given, so one string shows both that
    // the right button ran and that it ran for the right row.
    const auto action = [&pressed](const QString &what, AppTheme::Role fill) {
        return TableAction {{}, fill,
            [&pressed, what](const Row &r) { pressed << what + ' ' + r.value("name").toString(); },
            what};
    };
    c.actions
        = {action("Edit", AppTheme::Role::Accent), action("Delete", AppTheme::Role::NegativeFill)};
    f.table->setConfig(c);
    QTest::qWait(0);
    const QList<TableActionStrip *> strips = f.table->findChildren<TableActionStrip *>();
    ASSERT_EQ(strips.size(), 2);
    // One strip is made for each row, and the last belongs to the second row, whose name is "Row
    // 1".
    TableActionStrip *second = strips.last();
    const QImage drawn = second->grab().toImage();
    // Samples near the button's left edge, away from its centre, where the fill itself should
    // show.
    EXPECT_EQ(drawn.pixelColor(second->buttonRect(1).topLeft() + QPoint(3, 15)),
        AppTheme::color(AppTheme::Role::NegativeFill, false));

    EXPECT_EQ(test::actionTip(second, 0), "Edit");
    EXPECT_EQ(test::actionTip(second, 1), "Delete");
    test::pressAction(second, 1);
    EXPECT_EQ(pressed, QStringList {"Delete Row 1"});

    // Pressed on one button and let go over the other: nothing runs.
    QTest::mousePress(second, Qt::LeftButton, {}, second->buttonRect(0).center());
    QTest::mouseRelease(second, Qt::LeftButton, {}, second->buttonRect(1).center());
    EXPECT_EQ(pressed, QStringList {"Delete Row 1"});

    // Assistive technology sees each drawn button by its name, and can press it.
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(second);
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->childCount(), 2);
    // The buttons are not widgets of their own, so the strip has to supply an accessible child for
    // each. Parent and index must agree in both directions for a screen reader to move between
    // them.
    QAccessibleInterface *edit = strip->child(0);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->role(), QAccessible::Button);
    EXPECT_EQ(edit->text(QAccessible::Name), "Edit");
    EXPECT_EQ(strip->indexOfChild(edit), 0);
    EXPECT_EQ(edit->parent(), strip);
    ASSERT_TRUE(edit->actionInterface());
    // Pressing through accessibility must reach the same callback with the same row as the pointer
    // does.
    edit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, QStringList({"Delete Row 1", "Edit Row 1"}));
}

TEST(CentralizedDataTable, RowsGivenAsOneTableShowAndReachTheCallbacksAsMaps)
{
    // Starts with no rows in the config's list, so the three rows counted below can come only from
    // rowTable.
    Fixture f(0);
    CentralizedDataTable::Config c = f.table->config();
    c.rowTable = std::make_shared<const RowTable>(RowTable::fromRows(numberedRows(3)));
    // Id "11" is the second row, since ids start at 10.
    c.loadingRowId = "11";
    QList<QString> pressed;
    c.actions
        = {TableAction {{}, {}, [&pressed](const Row &r) { pressed << r.value("id").toString(); }}};
    f.table->setConfig(c);
    ASSERT_EQ(f.table->rowCount(), 3);
    EXPECT_EQ(f.table->text(2, 1), "Row 2");
    EXPECT_EQ(f.table->text(2, 2), "300.00");
    EXPECT_EQ(f.table->text(2, 3), ""); // a key the table lacks
    EXPECT_EQ(f.table->text(1, 1), ""); // the loading row
    // The loading row has no buttons: the last ones are the third row's.
    test::pressAction(f.table->findChildren<TableActionStrip *>().last(), 0);
    EXPECT_EQ(pressed, QList<QString> {"12"});
    f.table->view()->setFocus();
    // The first Down goes from -1 to row 0, and Enter hands the callback that row as a map, just
    // as with a plain list.
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.taps, QList<QString> {"Row 0"});
    ASSERT_TRUE(f.table->focusedRow());
    // The amount comes back as the number 100.0, not as the formatted text in the cell.
    EXPECT_EQ(f.table->focusedRow()->value("amount").toDouble(), 100.0);
}

// Building 500 cells at once would make opening slow, so the first round may make more than 5 but
// fewer than 100. The bounds are loose because the number of rows in view depends on style and
// font.
TEST(CentralizedDataTable, ALongListMakesTheCellWidgetsOfItsRowsAsTheyScrollIn)
{
    Fixture f(500);
    CentralizedDataTable::Config c = f.table->config();
    c.columns[0].cellBuilder = [](const Row &row) -> QWidget * {
        auto *cell = new QPushButton(row.value("name").toString());
        cell->setObjectName("lazyCell");
        return cell;
    };
    QList<QString> pressed;
    c.actions = {
        TableAction {{}, {}, [&pressed](const Row &r) { pressed << r.value("name").toString(); }}};
    f.table->setConfig(c);
    QTest::qWait(0);
    // Searched anew at each call, since the set of widgets grows between the checks.
    const auto cells = [&] { return f.table->findChildren<QPushButton *>("lazyCell"); };
    EXPECT_GT(cells().size(), 5);
    EXPECT_LT(cells().size(), 100);
    EXPECT_EQ(cells().first()->text(), "Row 0");

    f.table->view()->scrollToBottom();
    QTest::qWait(0);
    // Jumping to the end fills in the skipped rows too and keeps the earlier cells, so all 500
    // exist and the last one made is the last row's.
    ASSERT_EQ(cells().size(), 500);
    EXPECT_EQ(cells().last()->text(), "Row 499");
    test::pressAction(f.table->findChildren<TableActionStrip *>().last(), 0);
    EXPECT_EQ(pressed, QList<QString> {"Row 499"});
}

// Rows the store hands out as the user scrolls: asked for at the end of the view or by Down past
// the last row, taken in without losing the place, the focus, hidden rows or cell widgets.
TEST(CentralizedDataTable, FetchesFurtherRowsAsTheViewNearsItsEndAndKeepsItsPlace)
{
    Fixture f(60);
    int asked = 0;
    CentralizedDataTable::Config c = f.table->config();
    c.onFetchMore = [&asked] { ++asked; };
    c.actions = {TableAction {{}, {}, [](const Row &) {}}};
    f.table->setConfig(c);
    QTest::qWait(0);
    EXPECT_EQ(asked, 0) << "the first rows fill the view";
    const auto buttons = [&] { return f.table->findChildren<TableActionStrip *>(); };
    // Remembered to show later that taking in more rows does not throw away the button strips
    // already made.
    const qsizetype made = buttons().size();

    f.table->view()->setFocus();
    f.key(Qt::Key_Down);
    f.key(Qt::Key_H); // hides the first row
    f.key(Qt::Key_Up); // to the last row, which brings the end into view
    QTest::qWait(0);
    EXPECT_EQ(asked, 1);
    f.key(Qt::Key_Down); // past the last row: waits for the rows asked for
    QTest::qWait(0);
    EXPECT_EQ(asked, 1) << "one request until the rows come";
    // Without onFetchMore, Down on the last row wraps to 0. Here the position stays at 59 until
    // the rows arrive, and the pending step then takes it to 60.
    EXPECT_EQ(f.table->focusedPosition(), 59);

    c.rows = numberedRows(90);
    // Tells the table that the new list continues the old one, so place, hidden rows and widgets
    // can be kept. That holds here because the first 60 rows are the same.
    c.rowsAppended = true;
    f.table->setConfig(c);
    EXPECT_EQ(f.table->rowCount(), 90);
    EXPECT_EQ(f.table->focusedPosition(), 60);
    EXPECT_EQ(f.table->text(60, 1), "Row 60");
    EXPECT_TRUE(f.table->view()->isRowHidden(0));
    EXPECT_GE(buttons().size(), made);
    EXPECT_GT(f.table->view()->verticalScrollBar()->value(), 0) << "still at the end";

    // An empty callback marks the end of the data: reaching the bottom again must not raise the
    // count.
    c.onFetchMore = {};
    c.rows = numberedRows(95);
    f.table->setConfig(c);
    f.table->view()->scrollToBottom();
    QTest::qWait(0);
    EXPECT_EQ(asked, 1) << "nothing more to fetch";
}

TEST(CentralizedDataTable, AListFilledWhileHiddenHasTheCellsOfEveryRowInViewOnceShown)
{
    QWidget window;
    window.resize(800, 900);
    auto *column = new QVBoxLayout(&window);
    auto *table = new CentralizedDataTable;
    // An explicit hide() keeps the table hidden when the window is shown, so setConfig runs before
    // the table has been on screen.
    table->hide(); // a tab not yet chosen
    column->addWidget(table);
    window.show();
    CentralizedDataTable::Config c;
    c.columns = {{"Name", "name", 3}};
    c.columns[0].cellBuilder = [](const Row &row) -> QWidget * {
        auto *cell = new QLabel(row.value("name").toString());
        cell->setObjectName("rowCell");
        return cell;
    };
    c.rows = numberedRows(200);
    c.actions = {TableAction {}};
    table->setConfig(c);
    const auto built = [&] { return table->findChildren<QLabel *>("rowCell").size(); };
    EXPECT_LT(built(), 20) << "a hidden list makes no more than a screenful";

    table->show();
    QTest::qWait(0);
    QTableView *view = table->view();
    // The row at the viewport's bottom pixel. With 200 rows the list reaches past that point; a
    // short list would give -1 here.
    const int lastInView = view->rowAt(view->viewport()->height() - 1);
    ASSERT_GT(lastInView, 8);
    // Rows count from 0, so if the last row in view is 12, at least 13 cells are needed.
    EXPECT_GT(built(), lastInView);
    EXPECT_LT(built(), 100);
    for (int r = 0; r <= lastInView; ++r) {
        EXPECT_EQ(table->text(r, 1), QString("Row %1").arg(r));
        // Section 2 holds the actions, after the number and the single configured column.
        EXPECT_TRUE(view->indexWidget(view->model()->index(r, 2))) << "the actions of row " << r;
    }
}

// Counts the paints of one widget.
struct PaintCount : QObject
{
    int paints = 0;
    // Adds 1 for a paint and 0 for any other event. Returning false passes the event on, so the
    // widget still draws as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

TEST(CentralizedDataTable, RowsInPlaceWhenTheTableFirstShowsOrIsResizedAreDrawnOnce)
{
    Fixture f(30);
    QWidget *viewport = f.table->view()->viewport();
    PaintCount count;
    viewport->installEventFilter(&count);
    // Sets the count to zero before waiting, so each call reports only the paints of its own 50
    // ms.
    const auto settled = [&] {
        count.paints = 0;
        QTest::qWait(50);
        return count.paints;
    };
    // Lets the paints of the first show go by before the count that must be 0.
    QTest::qWait(50);
    EXPECT_EQ(settled(), 0) << "nothing left to draw once shown";
    for (const int width : {640, 720}) {
        f.table->resize(width, 500);
        // Exactly one: 0 would mean that the new width was not drawn, and 2 that the rows were
        // drawn and then moved.
        EXPECT_EQ(settled(), 1) << "resized to " << width;
        EXPECT_EQ(f.table->text(0, 1), "Row 0");
    }
}

TEST(CentralizedDataTable, TotalsRowShowsFormattedValuesAndHidesWhileLoading)
{
    Fixture f(2);
    auto c = f.table->config();
    c.showTotalRow = true;
    // Totals are looked up by the same keys as the rows and go through the column's formatter, so
    // 300.0 reads "300.00". Debit has no total and stays blank.
    c.totalRowData = Row {{"name", "Total"}, {"amount", 300.0}};
    f.table->setConfig(c);
    EXPECT_EQ(f.table->totalText(1), "Total");
    EXPECT_EQ(f.table->totalText(2), "300.00");
    EXPECT_EQ(f.table->totalText(3), "");
    EXPECT_EQ(f.table->text(1, 2), "200.00");

    c.isLoading = true;
    c.shimmerRowCount = 8;
    f.table->setConfig(c);
    // While loading, the model counts the 8 placeholder rows, not the 2 real rows still in the
    // config.
    EXPECT_EQ(f.table->view()->model()->rowCount(), 8);
    EXPECT_EQ(f.table->totalText(1), "");
    EXPECT_TRUE(f.table->showsPlaceholders());
}

// Loading rows draw flickering placeholders in the faint ink of their columns, the view
// repainted a frame at a time rather than a widget made for every cell.
TEST(CentralizedDataTable, LoadingRowsFlickerInPlaceWithoutAWidgetForEachCell)
{
    Fixture f(0);
    CentralizedDataTable::Config c = f.table->config();
    c.columns[1].textRole = AppTheme::Role::Positive;
    c.actions = {TableAction {}};
    c.isLoading = true;
    c.shimmerRowCount = 3;
    f.table->setConfig(c);
    QTest::qWait(0);
    QTableView *view = f.table->view();
    // Every section is checked, the number and the actions included, since a widget in any of them
    // would defeat painting in place.
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < view->model()->columnCount(); ++s)
            EXPECT_FALSE(view->indexWidget(view->model()->index(r, s))) << r << ", " << s;
    const QRect amount = view->visualRect(view->model()->index(0, 2));
    const auto drawn = [&] { return view->viewport()->grab(amount).toImage(); };
    // Gives the largest lead of green over the stronger of red and blue. A grey pixel scores 0 and
    // (20, 160, 90) scores 70, so a high result means a green ink and not just a bright one.
    const auto greenest = [](const QImage &image) {
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                most = std::max(most, p.green() - std::max(p.red(), p.blue()));
            }
        return most;
    };
    const QImage first = drawn();
    EXPECT_GT(greenest(first), 40) << "the amount column's placeholder in its green";
    QImage later = first;
    // Waits for up to 20 steps of 20 ms and stops at the first change, so the test doesn't depend
    // on the exact timing of a frame.
    for (int frame = 0; frame < 20 && later == first; ++frame) {
        QTest::qWait(20);
        later = drawn();
    }
    EXPECT_NE(later, first) << "the placeholder flickers";

    c.isLoading = false;
    c.rows = numberedRows(2);
    f.table->setConfig(c);
    EXPECT_FALSE(f.table->showsPlaceholders());
    EXPECT_EQ(f.table->text(0, 1), "Row 0");
}

// A column's role, and a cell's role that depends on its row, are drawn in the look in force:
// a switch of look reaches the cells and the totals without the table being configured again.
TEST(CentralizedDataTable, ColumnAndCellRolesFollowASwitchOfLook)
{
    using Role = AppTheme::Role;
    Fixture f(2);
    auto c = f.table->config();
    // Only amounts over 150 get a role: row 1 with 200 turns Negative, while row 0 with 100 gives
    // nullopt and falls back to the ordinary text colour.
    c.columns[0].cellRole = [](const Row &row) -> std::optional<Role> {
        return row.value("amount").toDouble() > 150 ? std::optional(Role::Negative) : std::nullopt;
    };
    c.columns[1].textRole = Role::Positive;
    c.showTotalRow = true;
    c.totalRowData = Row {{"name", "Total"}, {"amount", 300.0}};
    f.table->setConfig(c);
    const auto ink = [&f](int row, int section) {
        return f.table->view()
            ->model()
            ->index(row, section)
            .data(Qt::ForegroundRole)
            .value<QColor>();
    };
    // Goes to dark and back, so both directions are checked. Ending on light also leaves that look
    // for later tests, some of which compare with light colours.
    for (bool dark : {false, true, false}) {
        AppStyleSheet::apply(dark);
        EXPECT_EQ(ink(0, 2), AppTheme::color(Role::Positive, dark)) << dark;
        EXPECT_EQ(ink(1, 1), AppTheme::color(Role::Negative, dark)) << dark;
        EXPECT_EQ(ink(0, 1), AppTheme::color(Role::Text, dark)) << dark;
        // Looked up again on each turn, so the test does not rely on the label outliving a switch.
        // The 2 in the name is the Amount section.
        auto *total = f.table->findChild<QLabel *>("totalCell2");
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(
            total->palette().color(QPalette::WindowText), AppTheme::color(Role::Positive, dark))
            << dark;
    }
}

TEST(CentralizedDataTable, WithoutTheNumberColumnGivesItsWidthToTheConfiguredColumns)
{
    Fixture f(2);
    auto c = f.table->config();
    c.showIndexColumn = false;
    f.table->setConfig(c);
    QTableView *view = f.table->view();
    // Section 0 is hidden but not removed, so configured columns keep their section numbers and
    // text(1, 1) still reads the name.
    EXPECT_TRUE(view->isColumnHidden(0));
    EXPECT_EQ(view->columnViewportPosition(1), 0);
    int width = 0;
    for (int s = 1; s < view->model()->columnCount(); ++s)
        width += view->columnWidth(s);
    // The visible sections must fill the viewport exactly, leaving no gap where the number column
    // was.
    EXPECT_EQ(width, view->viewport()->width());
    EXPECT_EQ(f.table->text(1, 1), "Row 1");

    c.showIndexColumn = true;
    f.table->setConfig(c);
    EXPECT_FALSE(view->isColumnHidden(0));
    EXPECT_EQ(f.table->text(1, 0), "2");
}

TEST(CentralizedDataTable, LoadingRowIgnoresClicksButOpensByEnter)
{
    Fixture f(3);
    auto c = f.table->config();
    c.loadingRowId = "11";
    f.table->setConfig(c);
    QTableView *view = f.table->view();
    const QRect cell = view->visualRect(view->model()->index(1, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(f.taps.isEmpty());
    // The click on the loading row still moves the focus there, which is why Enter can open it
    // next.
    EXPECT_EQ(f.table->focusedPosition(), 1);
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.taps, QList<QString> {"Row 1"});
    const QRect other = view->visualRect(view->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, other.center());
    EXPECT_EQ(f.taps, (QList<QString> {"Row 1", "Row 2"}));
}

TEST(CentralizedDataTable, EmptyWidgetReplacesTheTableOnlyWhenNotLoading)
{
    Fixture f(0);
    auto c = f.table->config();
    // The same pointer is handed over in both configs, so the table has to keep the widget when it
    // is given again and only hide it while loading.
    auto *empty = new QLabel("Nothing here");
    c.emptyWidget = empty;
    f.table->setConfig(c);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(f.table->view()->isVisible());
    c.isLoading = true;
    f.table->setConfig(c);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_TRUE(f.table->view()->isVisible());
}

TEST(CentralizedDataTable, ALoadThatEndsEmptyGivesWayToTheEmptyWidget)
{
    Fixture f(0);
    auto c = f.table->config();
    c.actions = {{QIcon(), AppTheme::Role::NegativeFill, [](const Row &) {}, "Delete"}};
    c.isLoading = true;
    c.emptyWidget = new QLabel("Nothing here");
    f.table->setConfig(c);
    // The placeholders must really be laid out first; the case is about going from placed cells to
    // no rows at all.
    QTest::qWait(20); // laid out, with the placeholder rows' cells placed
    c.isLoading = false;
    auto *empty = new QLabel("Nothing here");
    c.emptyWidget = empty;
    f.table->setConfig(c);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(f.table->view()->model()->rowCount(), 0);
}

TEST(CentralizedDataTable, KeepsItsKeysFromTheApplicationShortcutsWhileFocused)
{
    QWidget window;
    auto *navigator = new Navigator(nullptr, &window);
    auto *page = new QWidget;
    navigator->push(page);
    auto *table = new CentralizedDataTable(page);
    CentralizedDataTable::Config c;
    c.columns = {{"Name", "name", 1}};
    c.rows = numberedRows(3);
    table->setConfig(c);
    auto *field = new QLineEdit(page);
    field->move(0, 300);
    ShortcutKeyService keys(&window, navigator);
    QStringList ran;
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, page, [&] { ran << "back"; });
    ShortcutActionManager::registerHandler(ShortcutIntent::DownArrow, page, [&] { ran << "down"; });
    window.resize(600, 400);
    navigator->resize(600, 400);
    window.show();
    // Keyboard focus needs an active window, and the setFocus calls below rely on it.
    QApplication::setActiveWindow(&window);

    table->view()->setFocus();
    QTest::keyClick(table->view(), Qt::Key_Down);
    QTest::keyClick(table->view(), Qt::Key_Escape);
    // Down and Escape both have handlers on this page, yet neither ran; the position shows that
    // the table used Down itself.
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(table->focusedPosition(), 0);

    // The counterpart: from a plain field the same key does reach the handler, which shows that
    // the empty list above was not due to a shortcut that never worked.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(ran, QStringList {"down"});
}

} // namespace
} // namespace torvane
