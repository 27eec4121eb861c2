#pragma once

#include "core/clock.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedWidget;

namespace torvane {

class BottomSheet;

// The page stack of the window, with the overlay layer above it. Every page is a QWidget the
// navigator owns once pushed; a popped or replaced page is deleted. Sheets, messages and labels
// are children of the navigator laid over the pages (see BottomSheet, MessageComponent).
//
//   Navigator *nav = Navigator::of(this);   // the navigator this widget lies in (or the root one)
//   nav->push(new LedgerPage);
//   nav->pop();                              // closes the top sheet first, else the top page
//
// The navigator's clock drives every timed overlay shown on it, so tests inject one clock here.
class Navigator : public QWidget
{
    Q_OBJECT

public:
    explicit Navigator(Clock *clock = nullptr, QWidget *parent = nullptr);
    ~Navigator() override;

    // replace(), pop() and popUntil() take a page off only once every LeaveGuard within it
    // lets it go; one that asks first holds the step until the user answers (a replacing page
    // waits meanwhile).
    void push(QWidget *page);
    // Puts `page` in place of the top page (or pushes it on an empty stack).
    void replace(QWidget *page);
    // True when a sheet is open or more than one page is on the stack.
    bool canPop() const;
    // Closes the top sheet without a result, else removes the top page when another lies below.
    bool pop();
    // Pops pages until `keep` accepts the top page (or one page is left).
    void popUntil(const std::function<bool(QWidget *page)> &keep);

    QWidget *currentPage() const;
    int depth() const;
    // The pages from the bottom of the stack to the top.
    QList<QWidget *> pages() const;
    QList<BottomSheet *> openSheets() const;
    Clock *clock() const { return m_clock; }

    // Lays a full-size overlay above the pages and every earlier overlay; the navigator owns it
    // and keeps it sized to itself.
    void addFullOverlay(QWidget *overlay);
    // Lays a free-standing overlay above the pages; its owner positions it.
    void addOverlay(QWidget *overlay);

    // The navigator `context` lies in; else the root navigator; else nullptr.
    static Navigator *of(const QWidget *context);
    static Navigator *root();
    static void setRoot(Navigator *navigator);
    // The width `widget` will have when it opens as a page of the root navigator: its own once a
    // layout has sized it, else the navigator's, since a widget still being built has only a
    // stand-in width and a page laid out for that would be laid out again when it opens.
    static int openingWidth(const QWidget *widget);
    // The same for the width of the window the widget opens in.
    static int openingWindowWidth(const QWidget *widget);

signals:
    void pageChanged(QWidget *page);
    // A sheet has just been laid over the pages; its content takes the focus right after.
    void sheetShown(BottomSheet *sheet);
    // A page or sheet is leaving; its shortcut handlers and the like go with it.
    void removing(QWidget *widget);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class BottomSheet;
    void sheetOpened(BottomSheet *sheet);
    void sheetClosed(BottomSheet *sheet);
    void discard(QWidget *page);
    void popTop();
    void replaceTop(QWidget *page);
    // True when every guard in `pages` lets them go now; else one guard has taken over.
    static bool mayDiscard(const QList<QWidget *> &pages, const std::function<void()> &leave,
        const std::function<void()> &stay);
    void refreshInputBlock();

    Clock *m_clock;
    QStackedWidget *m_stack;
    QList<QPointer<QWidget>> m_pages;
    QList<QPointer<BottomSheet>> m_sheets;
    QList<QPointer<QWidget>> m_fullOverlays;
};

} // namespace torvane
