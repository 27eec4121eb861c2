/*
 * Shows one import source at a time as a tab row above a scrolling page, both drawn from
 * ImportSources. The selected index is the shared state: selectTab checks and stores it, then
 * rebuildTabs and rebuildPage replace their widgets to match. rebuildPage leaves the action area
 * to buildImportBox, which picks buttons by the source's name and direct-sync flag. Those buttons
 * show a message or lead to openScreen, which builds the next screen by its registered name and
 * pushes it with the organization. Direct sync shows a sheet first and goes on only after a
 * positive answer.
 */
#include "ui/imports/select_software.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"
#include "ui/imports/import_sources.h"
#include "ui/imports/tally_direct_sync_sheet.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Size = TypeScale::Size;

// TextLook::label is called without a parent, so the parent is set afterwards. Wrapping lets long
// source texts grow downwards instead of widening the page.
QLabel *hubLabel(const QString &text, Size size, const char *ink, bool bold, QWidget *parent)
{
    QLabel *label = TextLook::label(text, size, ink, bold);
    label->setParent(parent);
    label->setWordWrap(true);
    return label;
}

// Gives the button its name and appearance but no action; the caller connects the click or
// disables it. The tone goes in as the fill, so one button look serves differently coloured
// sources.
QPushButton *hubButton(
    const QString &text, const QString &objectName, const char *tone, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setProperty("look", "hubButton");
    button->setProperty("fill", tone);
    return button;
}

// The texts take the spare width through their stretch of 1, which keeps the icon close beside
// them at the left.
QWidget *sectionTitle(
    const QString &icon, const QString &title, const QString &line, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(hubLabel(icon, Size::Headline, "text", false, box));
    auto *texts = new QVBoxLayout;
    texts->addWidget(hubLabel(title, Size::Title, "text", true, box));
    texts->addWidget(hubLabel(line, Size::Body, "muted", false, box));
    row->addLayout(texts, 1);
    return box;
}

} // namespace

// The tab row and the page area must exist before the two rebuild calls at the end, which fill
// them. The organization is kept as a member because screens opened by later clicks need it, long
// after the constructor's argument may be gone.
SelectSoftware::SelectSoftware(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("selectSoftware"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    m_tabs = new QWidget(body);
    m_tabs->setObjectName(QStringLiteral("importHubTabs"));
    // Constructing the layout with the widget installs it there, so no pointer is kept;
    // rebuildTabs gets it back through m_tabs->layout().
    new QHBoxLayout(m_tabs);
    auto *tabScroll = new QScrollArea(body);
    tabScroll->setWidget(m_tabs);
    tabScroll->setWidgetResizable(true);
    // The fixed height leaves room for tabs at their minimum of 44, and with the vertical bar off
    // a row too long for the window shows a sideways bar only.
    tabScroll->setFixedHeight(72);
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(tabScroll);
    m_scroll = new QScrollArea(body);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_scroll, 1);

    m_frame = new WorkingScreenFrame(organization, {}, body, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    rebuildTabs();
    rebuildPage();
}

void SelectSoftware::registerDestination()
{
    // Registration stores a function, so no screen is constructed until that function is called,
    // and each call makes a new one. The name is the key by which DestinationRegistry finds it.
    DestinationRegistry::registerDestination(QStringLiteral("SelectSoftware"),
        [](const DestinationArgs &args) { return new SelectSoftware(args.organization); });
}

void SelectSoftware::selectTab(int index)
{
    // A click on the current tab stops here, so the page is not rebuilt for nothing, and an index
    // outside the list is ignored: with five sources, -1 and 5 both leave the selection as it was.
    // rebuildPage indexes the list with m_selected unchecked and relies on this.
    if (index == m_selected || index < 0 || index >= ImportSources::all().size())
        return;
    m_selected = index;
    rebuildTabs();
    rebuildPage();
}

void SelectSoftware::rebuildTabs()
{
    // The cast holds because the constructor gave this widget a QHBoxLayout and nothing in this
    // class replaces it.
    auto *row = static_cast<QHBoxLayout *>(m_tabs->layout());
    clearLayout(row);
    const QList<ImportSources::Source> &sources = ImportSources::all();
    for (int i = 0; i < sources.size(); ++i) {
        const ImportSources::Source &source = sources[i];
        auto *tab = new QPushButton(source.icon + QStringLiteral("  ") + source.tabLabel, m_tabs);
        tab->setObjectName(QStringLiteral("importTab%1").arg(source.tabLabel));
        tab->setCursor(Qt::PointingHandCursor);
        tab->setMinimumHeight(44);
        const bool selected = i == m_selected;
        tab->setProperty("look", "sourceTab");
        tab->setProperty("chosen", selected);
        // The same tone goes in as "fill" on the chosen tab and as "ink" on the others. Since the
        // tabs are made new on each change, the property of the former state never has to be
        // removed.
        tab->setProperty(selected ? "fill" : "ink", source.tabTone);
        // The index is captured by value, since the loop variable moves on and is gone by the time
        // a click arrives.
        connect(tab, &QPushButton::clicked, this, [this, i] { selectTab(i); });
        row->addWidget(tab);
    }
    row->addStretch(1);
}

void SelectSoftware::rebuildPage()
{
    // The selection starts at 0 without a check, so the list must hold at least one source.
    const ImportSources::Source &source = ImportSources::all()[m_selected];
    // The page is built without a parent and put in place at the end, so the old page stays
    // installed until the new one is complete.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("importHubPage"));
    auto *column = new QVBoxLayout(page);
    column->setSpacing(16);

    auto *card = new QFrame(page);
    card->setObjectName(QStringLiteral("importSourceCard"));
    card->setProperty("look", "toneCard");
    auto *cardColumn = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    auto *logo = hubLabel(source.icon, Size::Display, "onFill", false, card);
    logo->setProperty("look", "sourceLogo");
    logo->setProperty("fill", source.tone);
    logo->setFixedSize(72, 72);
    logo->setAlignment(Qt::AlignCenter);
    top->addWidget(logo);
    auto *titles = new QVBoxLayout;
    auto *name = hubLabel(source.name, Size::Headline, "text", true, card);
    name->setObjectName(QStringLiteral("importSourceName"));
    titles->addWidget(name);
    titles->addWidget(
        hubLabel(QStringLiteral("✔ ") + source.feature1, Size::Body, "text", false, card));
    auto *second
        = hubLabel(QStringLiteral("🛡 ") + source.feature2, Size::Body, "text", false, card);
    second->setObjectName(QStringLiteral("importSourceFeature2"));
    titles->addWidget(second);
    top->addLayout(titles, 1);
    cardColumn->addLayout(top);
    cardColumn->addWidget(buildImportBox(m_selected, card));
    column->addWidget(card);

    column->addWidget(sectionTitle(QStringLiteral("ℹ"), QStringLiteral("Import Features"),
        QStringLiteral("Advanced data mapping and validation"), page));
    auto *grid = new QGridLayout;
    // Features and steps are looked up by the source's name, not its index. An empty list leaves
    // just the section title.
    const QList<ImportSources::Feature> features = ImportSources::features(source.name);
    for (int i = 0; i < features.size(); ++i) {
        auto *tile = new QFrame(page);
        tile->setObjectName(QStringLiteral("importFeature%1").arg(i + 1));
        tile->setProperty("look", "featureTile");
        auto *line = new QHBoxLayout(tile);
        line->setContentsMargins(12, 12, 12, 12);
        line->addWidget(hubLabel(features[i].icon, Size::Body, source.tone, false, tile));
        line->addWidget(hubLabel(features[i].label, Size::Body, "text", false, tile), 1);
        // Two tiles to a row, filled from the left: the third feature has i = 2 and lands in row
        // 1, column 0; a fifth would start row 2.
        grid->addWidget(tile, i / 2, i % 2);
    }
    column->addLayout(grid);

    column->addWidget(sectionTitle(QStringLiteral("❓"), QStringLiteral("How It Works?"),
        QStringLiteral("Step-by-step guide to import your data"), page));
    const QList<ImportSources::Step> steps = ImportSources::steps(source.name);
    for (int i = 0; i < steps.size(); ++i) {
        auto *step = new QFrame(page);
        // Object names and displayed numbers both count from 1, while the list counts from 0.
        step->setObjectName(QStringLiteral("importStep%1").arg(i + 1));
        auto *row = new QHBoxLayout(step);
        auto *number = hubLabel(QString::number(i + 1), Size::Body, "onFill", true, step);
        number->setProperty("look", "iconTile");
        number->setProperty("fill", source.tone);
        number->setFixedSize(32, 32);
        number->setAlignment(Qt::AlignCenter);
        row->addWidget(number);
        auto *texts = new QVBoxLayout;
        texts->addWidget(hubLabel(steps[i].title, Size::Body, "text", true, step));
        auto *description = hubLabel(steps[i].description, Size::Body, "muted", false, step);
        description->setObjectName(QStringLiteral("importStepDescription"));
        texts->addWidget(description);
        row->addLayout(texts, 1);
        row->addWidget(hubLabel(steps[i].icon, Size::Title, "text", false, step));
        column->addWidget(step);
    }
    // The stretch takes the spare height, so a short page stays together at the top instead of
    // spreading its sections.
    column->addStretch(1);
    // The old page may hold the button whose click brought us here: it goes once that returns.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    // setWidget deletes a widget still in place at once, which is why the old page is taken out
    // first. From here the scroll area owns the new page.
    m_scroll->setWidget(page);
}

// Builds the tinted row with the source's action buttons. The backup source returns early with two
// message buttons, so its direct-sync flag is not consulted. For the others the flag adds a sync
// button, and separately the name decides whether the main button starts an import or is a
// disabled notice. A source with the flag but no import would therefore show the sync button
// beside the notice.
QWidget *SelectSoftware::buildImportBox(int index, QWidget *parent)
{
    const ImportSources::Source &source = ImportSources::all()[index];
    // Sources are recognized by their exact, case-sensitive names. Renaming one in ImportSources
    // without changing these texts would drop it into the disabled branch below.
    const bool zamko = source.name == u"Zamko Duroriro";
    const bool excel = source.name == u"Microsoft Excel";
    const bool opensBusy = source.name == u"Tally ERP 9" || source.name == u"Busy Solutions";
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("importBox"));
    box->setProperty("look", "tintBox");
    box->setProperty("tint", source.tone);
    auto *row = new QHBoxLayout(box);
    row->addWidget(hubLabel(
        zamko ? QStringLiteral("⇄") : QStringLiteral("📤"), Size::Headline, "text", false, box));
    auto *texts = new QVBoxLayout;
    texts->addWidget(
        hubLabel(zamko ? QStringLiteral("Backup & Restore") : QStringLiteral("Ready to Import"),
            Size::Subtitle, "text", true, box));
    texts->addWidget(
        hubLabel(zamko ? QStringLiteral("Complete company backup and restore operations")
                       : QStringLiteral("Click to start importing your %1 data").arg(source.name),
            Size::Body, "muted", false, box));
    row->addLayout(texts, 1);

    if (zamko) {
        // Backup and restore are not built: the buttons say so rather than appear to work.
        auto *backup = hubButton(QStringLiteral("💾 Backup"), "importBackup", "warning", box);
        connect(backup, &QPushButton::clicked, this,
            [this] { MessageComponent::warning(this, QStringLiteral("Backup is not available")); });
        row->addWidget(backup);
        // The main button is called "importMain" in each variant, here for restore and below for
        // the notice and the import, so it can be found without knowing the source.
        auto *restore = hubButton(QStringLiteral("Restore ➜"), "importMain", source.tone, box);
        connect(restore, &QPushButton::clicked, this, [this] {
            MessageComponent::warning(this, QStringLiteral("Restore is not available"));
        });
        row->addWidget(restore);
        return box;
    }
    if (source.hasDirectSync) {
        auto *sync
            = hubButton(QStringLiteral("🔄 Direct Sync"), "importDirectSync", "positive", box);
        connect(sync, &QPushButton::clicked, this, [this] { showTallyDirectSyncSheet(); });
        row->addWidget(sync);
    }
    if (!excel && !opensBusy) {
        auto *soon = hubButton(QStringLiteral("🕒 Coming Soon"), "importMain", source.tone, box);
        // A disabled button sends no clicks, so nothing is connected to it.
        soon->setEnabled(false);
        row->addWidget(soon);
        return box;
    }
    auto *start = hubButton(QStringLiteral("Import Now ➜"), "importMain", source.tone, box);
    // Two sources share one screen, so a single flag is enough to choose. It is captured by value
    // because the local is gone when the click comes.
    connect(start, &QPushButton::clicked, this, [this, excel] {
        if (excel)
            openScreen(QStringLiteral("ExcelImportScreen"), QStringLiteral("Excel Import"));
        else
            openScreen(QStringLiteral("BusyImportScreen"), QStringLiteral("Busy Import"));
    });
    row->addWidget(start);
    return box;
}

void SelectSoftware::openScreen(const QString &name, const QString &title)
{
    // The navigator is looked up when it is needed, not at construction. Without one the call ends
    // before build, so no screen is made that could not be pushed.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    DestinationArgs args;
    args.organization = m_organization;
    navigator->push(DestinationRegistry::build(name, title, args));
}

void SelectSoftware::showTallyDirectSyncSheet()
{
    BottomSheet *sheet = TallyDirectSyncSheet::open(this);
    if (!sheet)
        return;
    // The answer arrives later, through the signal. An empty QVariant converts to false, so a
    // sheet finished without an answer leaves the user on this page. With this as context, the
    // connection goes away if the screen is destroyed first.
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &answer) {
        if (answer.toBool())
            openScreen(QStringLiteral("TallySyncImport"), QStringLiteral("Tally Sync"));
    });
}

} // namespace torvane
