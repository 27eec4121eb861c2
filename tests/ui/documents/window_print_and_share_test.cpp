/*
 * Checks the template gallery: its filters, cards, editor, colours, sample figures and its way in
 * from the sidebar. GalleryWindow puts the page into a window, and the tests find its controls by
 * object name, act on them and call settle before reading what changed. One chosen template and
 * one chosen colour are shared by the cards, swatches, previews and editor, so many checks change
 * one place and look at another. Two tests read drawn pixels, because a colour that is set can
 * still fail to reach the screen.
 */
#include "ui/documents/window_print_and_share.h"

#include "support/sheet_window.h"
#include "support/text_contrast.h"
#include "ui/documents/template_card.h"
#include "ui/documents/template_catalog.h"
#include "ui/documents/template_preview.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/sidebar_menu.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct GalleryWindow
{
    test::SheetWindow w;
    // Handed to the navigator by the push and not deleted here, so the pointer is good while the
    // page remains there.
    WindowPrintAndShare *gallery;

    explicit GalleryWindow(const Row &organization = {{"organizationName", "Asha Co"}})
        : gallery(new WindowPrintAndShare(organization))
    {
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
        w.navigator->push(gallery);
        // Moves the window's clock past the push before a test touches the page.
        w.clock.advance(400);
    }
    // Null when the name is missing or belongs to another widget type, so a wrong T looks like a
    // missing control.
    template <typename T> T *child(const char *name) const { return gallery->findChild<T *>(name); }
    // Finds a card that the filter has left in place. isHidden is true for a widget hidden itself,
    // whereas isVisible would also be false when a parent is not shown. Null therefore means
    // filtered out or unknown.
    QPushButton *card(const QString &title) const
    {
        for (QPushButton *card : gallery->findChildren<QPushButton *>("templateCard"))
            if (card->property("templateTitle") == title && !card->isHidden())
                return card;
        return nullptr;
    }
    // Empty while no template has been chosen, since there is no editor then.
    QString editorTitle() const
    {
        auto *title = child<QLabel>("templateEditorTitle");
        return title ? title->text() : QString();
    }
    // Lets queued events run, so that a test sees the page after it has reacted to a click or a
    // filter.
    void settle() const { QApplication::processEvents(); }
};

TEST(WindowPrintAndShare, FiltersByCategoryAndByTitleOrDescription)
{
    struct Case
    {
        const char *category;
        const char *search;
        QStringList titles;
    };
    // "FINANCIAL" finds Financial Summary by title and Minimalist Statement by description,
    // whatever the letter case. Category and search must both hold, so Report with the same word
    // leaves Financial Summary alone.
    const Case cases[] = {
        {"All", "",
            {"Sales Invoice Template", "Executive Report", "Minimalist Statement",
                "Creative Proposal", "Premium Portfolio", "Corporate Letter", "Product Showcase",
                "Financial Summary"}},
        {"Catalog", "", {"Premium Portfolio", "Product Showcase"}},
        {"All", "FINANCIAL", {"Minimalist Statement", "Financial Summary"}},
        {"Report", "financial", {"Financial Summary"}}, {"All", "GST", {}}, // only a tag says GST
    };
    for (const Case &c : cases) {
        // A new gallery for every case, so that no category or search text carries over.
        GalleryWindow g;
        g.child<QComboBox>("templateCategory")->setCurrentText(c.category);
        QTest::keyClicks(g.child<QLineEdit>("templateSearch"), c.search);
        g.settle();
        EXPECT_EQ(g.gallery->shownTitles(), c.titles) << c.search;
        // The heading counts what is shown and not what exists: Catalog gives "Choose Template
        // (2)".
        EXPECT_EQ(g.child<QLabel>("templateGridTitle")->text(),
            QString("Choose Template (%1)").arg(c.titles.size()));
        for (const QString &title : c.titles)
            EXPECT_TRUE(g.card(title)) << title.toStdString();
    }
}

TEST(WindowPrintAndShare, ACardShowsItsTemplatesTextsAndNamesThem)
{
    struct Case
    {
        const char *title;
        QStringList texts;
    };
    // The order is that of the card from top to bottom. "PRO" appears on the first of the two
    // alone, so the lists have five and four texts.
    const Case cases[] = {
        {"Executive Report",
            {"PRO", "★ 4.9", "Executive Report",
                "Sophisticated report template with data visualization", "🖨 2100   ⤴ 1650"}},
        {"Sales Invoice Template",
            {"★ 4.8", "Sales Invoice Template",
                "Professional invoice compatible with sales management data",
                "🖨 1250   ⤴ 890"}},
    };
    GalleryWindow g;
    for (const Case &c : cases) {
        auto *card = qobject_cast<TemplateCard *>(g.card(c.title));
        ASSERT_TRUE(card) << c.title;
        EXPECT_EQ(card->texts(), c.texts);
        EXPECT_EQ(card->accessibleName(), c.title);
        // Counted from the end because "PRO" shifts the start: mid(3) of five texts and mid(2) of
        // four both give the description and the figures.
        EXPECT_EQ(card->accessibleDescription(), c.texts.mid(c.texts.size() - 2).join('\n'));
        EXPECT_EQ(card->preview()->accent(), g.gallery->selectedColor());
    }
}

TEST(WindowPrintAndShare, TheSelectedTemplateStaysInTheEditorWhenTheFilterHidesIt)
{
    GalleryWindow g;
    // The editor does not exist until a template is chosen, which makes its title below proof of
    // the click.
    EXPECT_FALSE(g.child<QWidget>("templateEditor"));
    g.card("Creative Proposal")->click();
    g.settle();
    EXPECT_EQ(g.editorTitle(), "Editing: Creative Proposal");
    // Counts over all the cards, so a card left checked from before would show up as a second one.
    int selected = 0;
    for (QPushButton *card : g.gallery->findChildren<QPushButton *>("templateCard"))
        selected += card->isChecked() && !card->isHidden() ? 1 : 0;
    EXPECT_EQ(selected, 1);
    // Creative Proposal is not an invoice, so its card goes, yet the editor must keep it:
    // filtering is not the same as choosing.
    g.child<QComboBox>("templateCategory")->setCurrentText("Invoice");
    g.settle();
    EXPECT_FALSE(g.card("Creative Proposal"));
    EXPECT_EQ(g.editorTitle(), "Editing: Creative Proposal");
}

TEST(WindowPrintAndShare, ActionsSayTheyDoNothingExceptTheSalesInvoice)
{
    GalleryWindow g;
    g.card("Executive Report")->click();
    g.settle();
    g.child<QPushButton>("templatePrint")->click();
    EXPECT_TRUE(
        g.w.messages().contains("Executive Report is a sample layout: nothing was printed"));
    // The message names the chosen format, so the format has to be set before the export.
    g.child<QComboBox>("templateFormat")->setCurrentText("Word");
    g.child<QPushButton>("templateExport")->click();
    EXPECT_TRUE(
        g.w.messages().contains("Exporting as Word is not available yet: nothing was exported"));

    g.card("Sales Invoice Template")->click();
    g.settle();
    g.child<QPushButton>("templatePrint")->click();
    // For the sales invoice the print button opens a sheet instead. It lies over the page, so the
    // button is looked up from the navigator and not from the gallery.
    auto *go = g.w.navigator->findChild<QPushButton *>("salesInvoiceGoToSales");
    ASSERT_TRUE(go);
    go->click();
    EXPECT_EQ(g.w.openSheets(), 0);
    EXPECT_TRUE(g.w.messages().contains("Navigate to Sales Management to create invoices"));
    // The button closes the sheet and says where to go, but the gallery remains the current page.
    EXPECT_EQ(g.w.navigator->currentPage(), g.gallery);
}

TEST(WindowPrintAndShare, MarksMadeUpFiguresAsSamplesAndCountsPremiumTemplates)
{
    GalleryWindow g;
    // Maps a label to its value and to whether the card carries a sample mark.
    QMap<QString, QPair<QString, bool>> stats;
    for (QWidget *card : g.gallery->findChildren<QWidget *>("templateStat"))
        stats.insert(card->property("statLabel").toString(),
            {card->findChild<QLabel *>("templateStatValue")->text(),
                card->findChild<QLabel *>("templateStatSample") != nullptr});
    // The 8 agrees with the titles listed for "All" in the filter test. It and the premium count
    // bear no mark, while the two made-up figures must.
    EXPECT_EQ(stats.value("Total Templates"), qMakePair(QString("8"), false));
    EXPECT_EQ(stats.value("This Month"), qMakePair(QString("1,247"), true));
    EXPECT_EQ(stats.value("Shared"), qMakePair(QString("892"), true));
    EXPECT_EQ(stats.value("Premium"), qMakePair(QString("4"), false));
}

TEST(WindowPrintAndShare, EditorControlsFollowTheirSettings)
{
    GalleryWindow g;
    g.card("Corporate Letter")->click();
    g.settle();
    auto *slider = g.child<QSlider>("templateFontSize");
    // The slider counts tenths of a pixel: 145 is 14.5 and is shown rounded up as 15px.
    slider->setValue(145);
    EXPECT_EQ(g.child<QLabel>("templateFontSizeValue")->text(), "15px");
    // QSlider holds a value within its range, so 1000 ends at the maximum, shown as 24px, and not
    // at 100px.
    slider->setValue(1000);
    EXPECT_EQ(g.child<QLabel>("templateFontSizeValue")->text(), "24px");

    g.child<QPushButton>("templatePreviewToggle")->click();
    g.settle();
    EXPECT_TRUE(g.gallery->isPreviewMode());
    EXPECT_EQ(g.gallery->gridColumns(), 3);
    // The mode is switched here from a second control, and the edit toggle must follow it.
    g.child<QToolButton>("templateViewToggle")->click();
    g.settle();
    EXPECT_TRUE(g.child<QPushButton>("templateEditToggle")->isChecked());

    // The swatches stand in the order of colorOptions, so index 1 means the same colour in the
    // list and in both rows.
    const QColor green = TemplateCatalog::colorOptions().at(1);
    auto *editorSwatches = g.child<QWidget>("editorSwatches");
    editorSwatches->findChildren<QPushButton *>("colorSwatch").at(1)->click();
    g.settle();
    EXPECT_EQ(g.gallery->selectedColor(), green);
    // The click was made in the editor, so the row beside the filters shows that both follow one
    // choice. Index 0 must be unchecked, or two colours would seem chosen.
    for (const char *row : {"filterSwatches", "editorSwatches"}) {
        const auto swatches = g.child<QWidget>(row)->findChildren<QPushButton *>("colorSwatch");
        EXPECT_TRUE(swatches.at(1)->isChecked()) << row;
        EXPECT_FALSE(swatches.at(0)->isChecked()) << row;
    }
    for (TemplatePreview *preview : g.gallery->findChildren<TemplatePreview *>())
        EXPECT_EQ(preview->accent(), green);
}

TEST(WindowPrintAndShare, TheChosenColourFillsThePrintButtonAndItsSwatch)
{
    // The look is shared with other tests, so it is set here before colours are compared.
    AppStyleSheet::apply(false);
    GalleryWindow g;
    g.card("Corporate Letter")->click();
    g.settle();
    const QColor green = TemplateCatalog::colorOptions().at(1);
    g.child<QWidget>("editorSwatches")->findChildren<QPushButton *>("colorSwatch").at(1)->click();
    g.settle();
    // Returns the background measured in a picture of the widget, so a style rule that paints over
    // the chosen colour is noticed.
    const auto drawnFill = [](QWidget *widget) {
        const QImage image = widget->grab().toImage();
        return test::drawnColours(image, image.rect()).background;
    };
    EXPECT_EQ(drawnFill(g.child<QPushButton>("templatePrint")), green);
    EXPECT_EQ(drawnFill(g.child<QLabel>("templatePageHeaderTile")), green);
    const auto swatches
        = g.child<QWidget>("filterSwatches")->findChildren<QPushButton *>("colorSwatch");
    // An unchosen swatch keeps its own colour; if the choice filled them all, this would be green.
    EXPECT_EQ(drawnFill(swatches.at(0)), TemplateCatalog::colorOptions().at(0));
    EXPECT_EQ(drawnFill(swatches.at(1)), green);
}

TEST(WindowPrintAndShare, TheSalesInvoiceHintSitsOnAFaintTintOfTheColour)
{
    AppStyleSheet::apply(false);
    GalleryWindow g;
    g.card("Sales Invoice Template")->click();
    g.settle();
    g.child<QPushButton>("templatePrint")->click();
    g.settle();
    // Found by its opening words in the whole navigator, since it belongs to the sheet and not to
    // the gallery; it stays null when no label matches.
    QLabel *hint = nullptr;
    for (QLabel *label : g.w.navigator->findChildren<QLabel *>())
        if (label->text().startsWith("Go to Sales Management"))
            hint = label;
    ASSERT_TRUE(hint);
    // The hint is seen over the sheet, so the sheet is grabbed where the hint is.
    const QRect box(hint->mapTo(g.w.navigator, QPoint()), hint->size());
    // Grabbing the label alone would miss what the sheet paints behind a see-through tint.
    const QImage image = g.w.navigator->grab(box).toImage();
    const test::DrawnColours drawn = test::drawnColours(image, image.rect());
    const QColor accent = g.gallery->selectedColor();
    // Lightness runs from 0 to 255. With an accent at 100, the background must reach at least 161,
    // so the plain accent cannot pass for a tint.
    EXPECT_GT(drawn.background.lightness(), accent.lightness() + 60)
        << qPrintable(drawn.background.name());
    // 4.5 to 1 is the least contrast that WCAG asks of normal text at level AA.
    EXPECT_GE(test::contrastRatio(drawn.ink, drawn.background), 4.5);
}

TEST(WindowPrintAndShare, TheInvoicePictureFillsInTheSampleSale)
{
    // The window is gone at the end of this statement, so the data is kept as a copy.
    const Row plain = GalleryWindow(Row {}).gallery->sampleSaleData();
    EXPECT_EQ(plain.value("company"), "Your Company");
    EXPECT_EQ(plain.value("voucher"), "INV-001");
    EXPECT_EQ(plain.value("date"), "01/01/2024");
    EXPECT_EQ(plain.value("customer"), "Sample Customer");
    // 1500 plus 18% tax, which is 270, makes 1770; the two tax halves are 135 each.
    EXPECT_EQ(plain.value("total"), "1770");
    EXPECT_EQ(TemplatePreview::taxHalf(plain), 135); // 18% of 1500, halved
    EXPECT_EQ(plain.value("items").toList().first().toMap().value("name"), "Product A");

    // The organization supplies the company name. With a dataPath the sample also takes another
    // form: an ISO date, "1770.0" in place of "1770", and "Product 1" in place of "Product A".
    const Row firstSale = GalleryWindow(Row {{"organizationName", "Asha Co"}, {"dataPath", "KBZ1"}})
                              .gallery->sampleSaleData();
    EXPECT_EQ(firstSale.value("company"), "Asha Co");
    EXPECT_EQ(firstSale.value("date"), "2024-01-01");
    EXPECT_EQ(firstSale.value("total"), "1770.0");
    EXPECT_EQ(firstSale.value("items").toList().first().toMap().value("name"), "Product 1");
}

TEST(WindowPrintAndShare, OpensFromTheSidebarAndItsSearch)
{
    // Must come before build below, which finds the page by its registered name.
    WindowPrintAndShare::registerDestination();
    const auto restore
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("WindowPrintAndShare"); });
    QStringList destinations;
    // Gathers every match, so a second entry with the same label would fail the comparison as much
    // as a missing one.
    for (const SearchableOption &option : SidebarMenu::searchableOptions()) {
        if (option.label == "Print And Share")
            destinations.append(option.target.destination);
    }
    EXPECT_EQ(destinations, QStringList {"WindowPrintAndShare"});
    // The page is built without a parent, so the test owns it and has to delete it.
    std::unique_ptr<QWidget> page(
        DestinationRegistry::build("WindowPrintAndShare", "Print And Share", {}));
    EXPECT_TRUE(qobject_cast<WindowPrintAndShare *>(page.get()));
}

} // namespace
} // namespace torvane
