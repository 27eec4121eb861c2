/*
 * Checks that SignInDialog still fits its sheet when an error appears after opening, at three
 * window widths. Each round builds a fresh window, submits the empty form and compares real
 * heights with the heights the text needs.
 */
#include "ui/signin/sign_in_dialog.h"

#include "support/sheet_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(SignInDialog, AnErrorShownAfterOpeningGrowsTheSheetAtEveryWidth)
{
    for (const int width : {1024, 1366, 1920}) {
        test::SheetWindow ui;
        ui.window.resize(width, 800);
        ui.navigator->setGeometry(0, 0, width, 800);
        auto *dialog = new SignInDialog(false, [](const cloud::AuthResult &, const QString &) {});
        BottomSheet *sheet = BottomSheet::open(ui.page, dialog);
        // Lets the opening finish first, so the error arrives in a sheet that already has its
        // size.
        ui.clock.advance(400);
        QTest::mouseClick(dialog->findChild<QPushButton *>("loginButton"), Qt::LeftButton);
        // New text is laid out through posted events, and handling them can post more, hence two
        // passes before measuring.
        QApplication::processEvents();
        QApplication::processEvents();
        auto *error = dialog->findChild<QLabel *>("signInError");
        ASSERT_TRUE(error->isVisible()) << width;
        EXPECT_EQ(error->text(), "Please enter both email and password");
        EXPECT_GE(error->height(), error->heightForWidth(error->width())) << width;
        auto *title = dialog->findChild<QLabel *>("signInTitle");
        EXPECT_GE(title->height(), title->sizeHint().height()) << width << ": descenders kept";
        EXPECT_GE(sheet->panel()->height(), sheet->panel()->minimumSizeHint().height()) << width;
    }
}

} // namespace
} // namespace torvane
