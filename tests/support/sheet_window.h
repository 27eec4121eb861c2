#pragma once

#include "support/manual_clock.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace torvane::test {

// Texts of the messages on show above `navigator`.
inline QStringList shownMessages(const Navigator *navigator)
{
    QStringList out;
    for (QWidget *m : navigator->findChildren<QWidget *>("messageComponent"))
        for (QLabel *l : m->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                out << l->text();
    return out;
}

// A window with a navigator and one page, for opening sheets on it.
struct SheetWindow
{
    ManualClock clock;
    QWidget window;
    Navigator *navigator = new Navigator(&clock, &window);
    QWidget *page = new QWidget;

    SheetWindow()
    {
        // As in the application, the window holds the sheet.
        AppStyleSheet::setWindow(&window);
        window.resize(900, 800);
        navigator->setGeometry(0, 0, 900, 800);
        navigator->push(page);
        window.show();
        QApplication::setActiveWindow(&window);
        clock.advance(400);
    }
    ~SheetWindow() { AppStyleSheet::setWindow(nullptr); }
    int openSheets() const { return int(navigator->openSheets().size()); }
    // Texts of the messages on show.
    QStringList messages() const { return shownMessages(navigator); }
    // The label texts of the open sheets, joined by "|".
    QString sheetTexts() const
    {
        QStringList out;
        for (BottomSheet *sheet : navigator->openSheets())
            for (QLabel *label : sheet->findChildren<QLabel *>())
                out << label->text();
        return out.join('|');
    }
    template <typename T> T *sheetContent() const
    {
        const auto sheets = navigator->openSheets();
        return sheets.isEmpty() ? nullptr : sheets.last()->findChild<T *>();
    }
};

} // namespace torvane::test
