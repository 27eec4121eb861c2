/*
 * Keeps a stack of pages with sheets and other overlays above it, and decides which of them takes
 * input. Steps that remove a page first ask its guards through mayDiscard(); only then do popTop()
 * or replaceTop() change the stack, and discard() announces and deletes the page. m_pages holds
 * the order, while the stacked widget shows the last entry, so both must change together. Each
 * change of pages or sheets ends by refreshing the input block, since enabled states depend on
 * what is now on top.
 */
#include "navigator.h"

#include "bottom_sheet.h"
#include "leave_guard.h"

#include "core/context_store.h"
#include "ui/foundation/app_style_sheet.h"

#include <QEvent>
#include <QStackedWidget>

namespace torvane {

namespace {

// The root navigator of the application context's window.
struct Root
{
    QPointer<Navigator> navigator;
};

// Returns a reference because setRoot() and the destructor write through it; the QPointer reads
// null once the navigator is gone.
QPointer<Navigator> &rootNavigator()
{
    return ContextStore::current().get<Root>().navigator;
}

} // namespace

namespace {

// The root navigator when it is on screen and `widget` has not been sized by a layout yet.
const Navigator *openingNavigator(const QWidget *widget)
{
    // Qt sets WA_Resized on an explicit resize or setGeometry, so from then on the widget's own
    // width counts.
    if (widget->testAttribute(Qt::WA_Resized) || widget->isVisible())
        return nullptr;
    const Navigator *navigator = Navigator::root();
    return navigator && navigator->isVisible() ? navigator : nullptr;
}

} // namespace

int Navigator::openingWidth(const QWidget *widget)
{
    const Navigator *navigator = openingNavigator(widget);
    return navigator ? navigator->width() : widget->width();
}

// A page built without a parent is its own window, so the check is made on that window: unsized
// and hidden, it gets the width of the root navigator's window instead.
int Navigator::openingWindowWidth(const QWidget *widget)
{
    const QWidget *window = widget->window();
    const Navigator *navigator = openingNavigator(window);
    return navigator ? navigator->window()->width() : window->width();
}

Navigator::Navigator(Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(Clock::orSystem(clock))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("navigator"));
    m_stack->setObjectName(QStringLiteral("navigatorPages"));
    // Pages show the theme's page colour unless they paint their own.
    setAutoFillBackground(true);
}

Navigator::~Navigator()
{
    // Another navigator may be the root by now, and its registration must survive this one's end.
    if (rootNavigator() == this)
        rootNavigator() = nullptr;
}

// No guard is asked, since the page beneath stays on the stack. A page pushed under an open sheet
// starts disabled.
void Navigator::push(QWidget *page)
{
    if (!page)
        return;
    m_pages.append(page);
    AppStyleSheet::polishApart(page);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    refreshInputBlock();
    emit pageChanged(page);
}

void Navigator::replace(QWidget *page)
{
    if (!page)
        return;
    QWidget *old = currentPage();
    if (!old) {
        replaceTop(page);
        return;
    }
    // The new page waits, hidden and owned here, while the old one's guards ask.
    page->hide();
    page->setParent(this);
    const QPointer<QWidget> waiting = page;
    const QPointer<QWidget> leaving = old;
    const auto go = [this, waiting, leaving] {
        // The answer may come after either page was deleted or another page came on top; the new
        // page is then dropped rather than put over the wrong one.
        if (waiting && leaving && currentPage() == leaving)
            replaceTop(waiting);
        else if (waiting)
            waiting->deleteLater();
    };
    const auto stay = [waiting] {
        if (waiting)
            waiting->deleteLater();
    };
    // True means no guard took over, so neither callback will run and the swap is made here.
    if (mayDiscard({old}, go, stay))
        replaceTop(page);
}

// The new page becomes current before the old one is removed, so the page below never shows in
// between.
void Navigator::replaceTop(QWidget *page)
{
    QWidget *old = m_pages.isEmpty() ? nullptr : m_pages.takeLast().data();
    m_pages.append(page);
    AppStyleSheet::polishApart(page);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    if (old)
        discard(old);
    refreshInputBlock();
    emit pageChanged(page);
}

bool Navigator::canPop() const
{
    return !openSheets().isEmpty() || m_pages.size() > 1;
}

// True means the request was taken up, even if a guard is still holding the page; false means
// there was nothing to close.
bool Navigator::pop()
{
    const auto sheets = openSheets();
    if (!sheets.isEmpty()) {
        sheets.last()->finish(QVariant());
        return true;
    }
    if (m_pages.size() <= 1)
        return false;
    const QPointer<QWidget> top = m_pages.last().data();
    const auto go = [this, top] {
        if (top && currentPage() == top && m_pages.size() > 1)
            popTop();
    };
    if (mayDiscard({top}, go, {}))
        popTop();
    return true;
}

void Navigator::popTop()
{
    QWidget *old = m_pages.takeLast();
    QWidget *top = m_pages.last();
    m_stack->setCurrentWidget(top);
    discard(old);
    refreshInputBlock();
    emit pageChanged(top);
}

// All the leaving pages' guards are asked before anything closes, so a refusal leaves the stack
// whole. With pages A, B, C, D and `keep` accepting B, D and then C are asked. `keep` runs again
// when the pages go, so its answer must hold until then. Open sheets close even if no page has to
// leave.
void Navigator::popUntil(const std::function<bool(QWidget *)> &keep)
{
    QList<QWidget *> leaving;
    for (qsizetype i = m_pages.size() - 1; i > 0 && !keep(m_pages.at(i)); --i)
        leaving.append(m_pages.at(i));
    const auto go = [this, keep] {
        for (BottomSheet *sheet : openSheets())
            sheet->finish(QVariant());
        while (m_pages.size() > 1 && !keep(m_pages.last()))
            popTop();
    };
    if (mayDiscard(leaving, go, {}))
        go();
}

// Stops at the first guard that does not let go at once; that guard receives both callbacks and
// may run one later, so they must not rely on the caller's locals by reference.
bool Navigator::mayDiscard(const QList<QWidget *> &pages, const std::function<void()> &leave,
    const std::function<void()> &stay)
{
    std::function<void()> orStay = stay;
    if (!orStay)
        orStay = [] {};
    for (QWidget *page : pages) {
        if (!page)
            continue;
        for (LeaveGuard *guard : page->findChildren<LeaveGuard *>()) {
            if (!guard->mayLeave(leave, orStay))
                return false;
        }
    }
    return true;
}

QWidget *Navigator::currentPage() const
{
    return m_pages.isEmpty() ? nullptr : m_pages.last().data();
}

int Navigator::depth() const
{
    return int(m_pages.size());
}

QList<QWidget *> Navigator::pages() const
{
    QList<QWidget *> out;
    for (const auto &page : m_pages)
        if (page)
            out.append(page);
    return out;
}

// Oldest first, so the last entry is the top sheet. A finished sheet may still be in m_sheets
// until sheetClosed().
QList<BottomSheet *> Navigator::openSheets() const
{
    QList<BottomSheet *> sheets;
    for (const auto &sheet : m_sheets) {
        if (sheet && !sheet->isFinished())
            sheets.append(sheet);
    }
    return sheets;
}

void Navigator::addFullOverlay(QWidget *overlay)
{
    overlay->setParent(this);
    overlay->setGeometry(rect());
    m_fullOverlays.append(overlay);
    // setParent() hides a widget it moves, so it has to be shown again.
    overlay->show();
    overlay->raise();
}

void Navigator::addOverlay(QWidget *overlay)
{
    overlay->setParent(this);
    overlay->show();
    overlay->raise();
}

// The walk starts at `context` itself, so a navigator finds itself and nested ones resolve to the
// nearest.
Navigator *Navigator::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(const_cast<QWidget *>(w)))
            return navigator;
    }
    return rootNavigator();
}

Navigator *Navigator::root()
{
    return rootNavigator();
}

void Navigator::setRoot(Navigator *navigator)
{
    rootNavigator() = navigator;
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_stack->setGeometry(rect());
    for (const auto &overlay : m_fullOverlays) {
        if (overlay)
            overlay->setGeometry(rect());
    }
}

bool Navigator::event(QEvent *event)
{
    // A deleted child's QPointer is already null when this event arrives, so dead overlays are
    // dropped here.
    if (event->type() == QEvent::ChildRemoved)
        m_fullOverlays.removeAll(nullptr);
    return QWidget::event(event);
}

void Navigator::sheetOpened(BottomSheet *sheet)
{
    m_sheets.append(sheet);
    addFullOverlay(sheet);
    refreshInputBlock();
    emit sheetShown(sheet);
}

void Navigator::sheetClosed(BottomSheet *sheet)
{
    m_sheets.removeAll(sheet);
    m_sheets.removeAll(nullptr);
    emit removing(sheet);
    refreshInputBlock();
}

// `removing` goes out while the page is still whole. Deletion waits for the event loop, as the
// page's own button may have asked for this.
void Navigator::discard(QWidget *page)
{
    emit removing(page);
    m_stack->removeWidget(page);
    page->hide();
    page->deleteLater();
}

void Navigator::refreshInputBlock()
{
    // Only the top of the stack takes input: the current page when no sheet is open, else the
    // newest sheet. Pages and sheets beneath stay drawn but inert.
    const auto sheets = openSheets();
    // This overwrites a page's own enabled state whenever no sheet is open.
    if (QWidget *page = currentPage())
        page->setEnabled(sheets.isEmpty());
    for (int i = 0; i < sheets.size(); ++i)
        sheets[i]->setEnabled(i == sheets.size() - 1);
}

} // namespace torvane
