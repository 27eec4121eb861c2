/*
 * Builds two import widgets without a parent and checks them as a user would meet them: the drop
 * zone by its texts, its object name and what a click does, the format row by the ink of its
 * label. Labels are found by searching the whole widget tree, so nesting inside the widgets may
 * change freely. The ink test switches the application-wide style sheet, so it has to put the
 * light look back when it ends.
 */
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/imports/file_upload_widgets.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

QStringList uploadTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

TEST(FileUploadWidgets, DropZoneRunsItsActionUnlessItIsTheTallyNotice)
{
    struct Case
    {
        std::optional<QString> type;
        const char *objectName;
        const char *typeLine;
        int taps;
    };
    // The near misses pin an exact match: lower case or an added "(old)" still gives an ordinary
    // zone that runs its action, while the exact text gives the notice, where the click must leave
    // the count at 0.
    const Case cases[] = {
        {std::nullopt, "fileDropZone", "Select import type above", 1},
        {QString("Sales"), "fileDropZone", "Selected: Sales", 1},
        {QString("tally http sync"), "fileDropZone", "Selected: tally http sync", 1},
        {QString("Tally HTTP Sync (old)"), "fileDropZone", "Selected: Tally HTTP Sync (old)", 1},
        {QString("Tally HTTP Sync"), "tallySyncNotice",
            "Ensure Tally Prime is running on port 9000", 0},
    };
    for (const Case &c : cases) {
        int taps = 0;
        // The zone is declared after the counter its callback refers to, so it is destroyed first.
        std::unique_ptr<QWidget> zone(
            FileUploadWidgets::buildFileDropZone(c.type, [&] { ++taps; }));
        zone->resize(400, 120);
        zone->show();
        QTest::mouseClick(zone.get(), Qt::LeftButton);
        EXPECT_EQ(zone->objectName(), c.objectName) << c.typeLine;
        EXPECT_TRUE(uploadTexts(zone.get()).contains(c.typeLine)) << c.typeLine;
        EXPECT_EQ(taps, c.taps) << c.typeLine;
        // Showing a window can grow it to the minimum its layout needs, so an unchanged 120 means
        // the content fits that height.
        EXPECT_EQ(zone->height(), 120);
    }
}

QColor formatInk(QWidget *row)
{
    for (QLabel *label : row->findChildren<QLabel *>())
        if (label->text() == "Recognise Format") {
            // Style sheet colours reach a label's palette when it is polished, and this row is
            // never shown, so polishing has to be forced.
            label->ensurePolished();
            return label->palette().color(QPalette::WindowText);
        }
    // An invalid colour, so a missing label cannot match a valid theme colour.
    return {};
}

TEST(FileUploadWidgets, FormatRowIsInTheNegativeToneUnlessRecognised)
{
    for (const bool dark : {false, true}) {
        AppStyleSheet::apply(dark);
        // No verdict yet and a negative verdict must look the same.
        for (const std::optional<bool> recognized : {std::optional<bool>(), std::optional(false)}) {
            std::unique_ptr<QWidget> row(FileUploadWidgets::buildFormatRecognition(recognized));
            EXPECT_FALSE(row->property("recognized").toBool());
            EXPECT_EQ(formatInk(row.get()), AppTheme::color(AppTheme::Role::Negative, dark));
        }
        std::unique_ptr<QWidget> yes(FileUploadWidgets::buildFormatRecognition(true));
        EXPECT_EQ(formatInk(yes.get()), AppTheme::color(AppTheme::Role::Positive, dark));
    }
    AppStyleSheet::apply(false);
}

} // namespace
} // namespace torvane
