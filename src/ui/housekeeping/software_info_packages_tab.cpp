/*
 * Builds two tables: a catalogue of example add-ons with a category filter, and the libraries the
 * application uses. The chosen category belongs to the page; the tab reads it while building its
 * chips and rows, and a chip click only hands the new id to the page. Add-on rows are tied to
 * their data by name, library rows by position in LinkedLibraries::all(). Both kinds open a
 * centred sheet with details. The download buttons, in the table and in the sheet, end in
 * downloadPackage, which shows a message and installs nothing.
 */
#include "ui/housekeeping/software_info_packages_tab.h"

#include "services/system/linked_libraries.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/look_markup.h"
#include "ui/housekeeping/add_on_catalogue.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_style.h"
#include "ui/housekeeping/sync_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

using InfoStyle = SoftwareInfoStyle;

namespace {

// Stretch factors by column, shared by the heading and the rows so that the columns line up. Each
// array needs one entry per heading, in the same order. The package name gets 3 parts of 15, the
// library name 4 of 11.
const int kPackageFlex[] = {3, 2, 2, 2, 2, 2, 2};
const int kLibraryFlex[] = {4, 2, 2, 2, 1};

// The match is exact and case-sensitive, so pass the category as stored: "Storage" finds its
// colour, "STORAGE" would get the muted one, as would a category not listed here.
AppTheme::Role libraryColor(const QString &category)
{
    static const QHash<QString, AppTheme::Role> colors {{"Interface", AppTheme::Role::Link},
        {"Storage", AppTheme::Role::Warning}, {"Security", AppTheme::Role::Positive},
        {"Codes", AppTheme::Role::BrandText}, {"Files", AppTheme::Role::Series5}};
    return colors.value(category, AppTheme::Role::MutedText);
}

// Used by both the table and the details sheet, so the two word the source alike.
QString sourceOf(const LinkedLibraries::Library &library)
{
    return library.versionAtRunTime ? QStringLiteral("Reported at run time")
                                    : QStringLiteral("Built against");
}

// Names act as keys: the comparison is exact and the first match wins, so two add-ons with one
// name would both show the first one's data. The result is a copy and stays valid whatever happens
// to the catalogue's list.
std::optional<AddOnCatalogue::Package> packageNamed(const QString &name)
{
    for (const AddOnCatalogue::Package &package : AddOnCatalogue::packages())
        if (package.name == name)
            return package;
    return std::nullopt;
}

// The colour is chosen through the "fill" property, not set on the label itself; the table passes
// "positive" for NEW and "warning" for PRO.
QLabel *badge(const QString &text, const char *fill)
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", "smallBadge");
    label->setProperty("fill", fill);
    return label;
}

QToolButton *squareButton(
    const QString &glyph, AppTheme::Role color, const QString &tip, const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(glyph);
    button->setToolTip(tip);
    // The button's text is a bare glyph, so the tip is also given as the accessible name for
    // screen readers to speak.
    button->setAccessibleName(tip);
    button->setFixedSize(32, 32);
    button->setProperty("look", "infoSquare");
    button->setProperty("fill", InfoStyle::fillOf(color));
    return button;
}

} // namespace

// The filter and the table are both built from the page's selected category, so the page must be
// able to answer selectedCategory() before this constructor runs. The libraries get a card of
// their own below the store.
SoftwareInfoPackagesTab::SoftwareInfoPackagesTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoPackages"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(24);
    QFrame *card = InfoStyle::card(QStringLiteral("packagesCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(32);
    column->addWidget(buildStoreHeader());
    column->addWidget(buildCategoryFilter());
    column->addWidget(buildPackagesTable());
    outer->addWidget(card);
    outer->addWidget(buildLibraries());
}

// Shows the title, the notes that mark the store as examples, and four figures in equal columns.
QWidget *SoftwareInfoPackagesTab::buildStoreHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *top = new QHBoxLayout;
    QLabel *tile = InfoStyle::tile(QStringLiteral("🧩"), AppTheme::Role::OnFill, 56);
    tile->setProperty("look", "infoGradientTile");
    top->addWidget(tile);
    auto *titles = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(
        InfoStyle::heading(QStringLiteral("Zamko Extension Store"), TypeScale::Size::Display));
    titleRow->addWidget(SyncWidgets::sampleMark(QStringLiteral("packagesSample")));
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    titles->addWidget(InfoStyle::label(
        QStringLiteral("Enhance your accounting experience with powerful add-ons and extensions"),
        TypeScale::Size::Body, 400, AppTheme::Role::MutedText));
    titles->addWidget(InfoStyle::label(
        QStringLiteral(
            "These add-ons are examples: none of them can be installed in this version."),
        TypeScale::Size::Small, 600, AppTheme::Role::Warning,
        QStringLiteral("packagesNotInstallable")));
    top->addLayout(titles, 1);
    column->addLayout(top);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(16);
    // Only the first figure is counted from the catalogue. The other three are fixed texts and do
    // not change when add-ons or categories are added.
    const std::tuple<QString, QString, QString, AppTheme::Role> values[] = {
        {"Total Packages", QString::number(AddOnCatalogue::packages().size()), "▦",
            AppTheme::Role::LinkFill},
        {"Downloads", "897K+", "⬇", AppTheme::Role::PositiveFill},
        {"Categories", "8", "◆", AppTheme::Role::WarningFill},
        {"New This Month", "3", "✨", AppTheme::Role::Brand},
    };
    for (const auto &[label, value, icon, color] : values) {
        QFrame *card = InfoStyle::tintedCard(QStringLiteral("packagesFigure"), 12, color);
        auto *row = new QHBoxLayout(card);
        auto *mark = new GlyphLabel(icon);
        mark->setAlignment(Qt::AlignCenter);
        mark->setFixedSize(40, 40);
        mark->setProperty("look", "infoMark");
        mark->setProperty("fill", InfoStyle::fillOf(color));
        mark->setProperty("textSize", TypeScale::name(TypeScale::Size::Title));
        row->addWidget(mark);
        auto *texts = new QVBoxLayout;
        // The cards all share the name "packagesFigure", so the value label carries the caption in
        // its own name, as in "packagesFigure:Downloads", to be found singly.
        texts->addWidget(InfoStyle::label(value, TypeScale::Size::Headline, 700,
            AppTheme::Role::Text, QStringLiteral("packagesFigure:") + label));
        texts->addWidget(
            InfoStyle::label(label, TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
        row->addLayout(texts, 1);
        figures->addWidget(card, 1);
    }
    column->addLayout(figures);
    return header;
}

// Draws one chip per category and marks the one whose id equals the page's selection. If no id
// matches, no chip is marked.
QWidget *SoftwareInfoPackagesTab::buildCategoryFilter()
{
    QFrame *panel = InfoStyle::card(QStringLiteral("packagesCategories"), 16, "panel");
    auto *column = new QVBoxLayout(panel);
    column->addWidget(InfoStyle::heading(QStringLiteral("Categories"), TypeScale::Size::Title));
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    for (const AddOnCatalogue::Category &category : AddOnCatalogue::categories()) {
        const bool selected = category.id == m_page->selectedCategory();
        auto *chip = new QPushButton(category.icon + QStringLiteral("  ") + category.name);
        chip->setObjectName(QStringLiteral("packagesChip:") + category.id);
        chip->setCheckable(true);
        chip->setChecked(selected);
        chip->setProperty("look", "infoChip");
        // Carries the selection as a property for styling, next to the button's own checked state;
        // both are set from the same value.
        chip->setProperty("chosen", selected);
        // The id is copied because category ends with each turn of the loop. The lambda uses the
        // page and not the tab, so the page is the connection's context and the tab keeps no
        // selection to fall out of step.
        connect(chip, &QPushButton::clicked, m_page,
            [page = m_page, id = category.id] { page->setSelectedCategory(id); });
        row->addWidget(chip);
    }
    row->addStretch(1);
    column->addLayout(row);
    return panel;
}

// The heading sits outside the scroll area, so it stays in view while the rows move. Its side
// margins of 16 match those of the rows, which the column alignment depends on.
QWidget *SoftwareInfoPackagesTab::buildPackagesTable()
{
    QFrame *table = InfoStyle::card(QStringLiteral("packagesTable"), 12);
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    const char *const labels[]
        = {"Package Name", "Category", "Version", "Size", "Downloads", "Rating", "Actions"};
    // The 7 is the length of both labels and kPackageFlex; a new column must be added to both
    // arrays, to this bound and to buildPackageRow.
    for (int i = 0; i < 7; ++i)
        header->addWidget(InfoStyle::tableHeader(QString::fromLatin1(labels[i])), kPackageFlex[i]);
    column->addLayout(header);
    auto *rows = new QWidget;
    auto *rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    const QList<AddOnCatalogue::Package> shown
        = AddOnCatalogue::filtered(m_page->selectedCategory());
    // Only the name is passed on, and the row looks the add-on up again. The index is the position
    // in the filtered list, not in the whole catalogue.
    for (int i = 0; i < shown.size(); ++i)
        rowColumn->addWidget(buildPackageRow(i, shown.at(i).name));
    // With a resizable widget the rows fill the whole viewport, so a short list would spread over
    // the height without this stretch.
    rowColumn->addStretch(1);
    auto *area = new QScrollArea;
    area->setProperty("look", "clearScroll");
    area->viewport()->setAutoFillBackground(false);
    area->setObjectName(QStringLiteral("packagesList"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The height stays at 600 however many add-ons the filter leaves; longer lists scroll inside
    // it.
    area->setFixedHeight(600);
    area->setWidget(rows);
    column->addWidget(area);
    return table;
}

// Cells are added in the order of the headings, each with the stretch factor of its column. The
// object names end in the add-on's name, so single rows and buttons can be found by it.
QWidget *SoftwareInfoPackagesTab::buildPackageRow(int index, const QString &name)
{
    // The name must be in the catalogue: value() throws on an empty optional. Names taken from the
    // filtered catalogue meet this; showPackageDetails, by contrast, accepts an unknown name.
    const AddOnCatalogue::Package package = packageNamed(name).value();
    QFrame *row = InfoStyle::tableRow(QStringLiteral("packagesRow:") + package.name, index);
    auto *cells = new QHBoxLayout(row);
    cells->setContentsMargins(16, 10, 16, 10);
    auto *nameCell = new QHBoxLayout;
    nameCell->addWidget(InfoStyle::tile(package.icon, package.color, 40));
    auto *texts = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(InfoStyle::tableCell(package.name));
    if (package.isNew)
        titleRow->addWidget(badge(QStringLiteral("NEW"), "positive"));
    if (package.isPremium)
        titleRow->addWidget(badge(QStringLiteral("PRO"), "warning"));
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    QLabel *description = InfoStyle::label(
        package.description, TypeScale::Size::Small, 400, AppTheme::Role::MutedText);
    // Keeps a long description from wrapping and making its row taller than the others.
    description->setWordWrap(false);
    texts->addWidget(description);
    nameCell->addLayout(texts, 1);
    cells->addLayout(nameCell, kPackageFlex[0]);
    cells->addWidget(
        InfoStyle::tableCell(package.category.toUpper(), package.color), kPackageFlex[1]);
    cells->addWidget(InfoStyle::tableCell(package.version), kPackageFlex[2]);
    cells->addWidget(InfoStyle::tableCell(package.size), kPackageFlex[3]);
    cells->addWidget(InfoStyle::tableCell(package.downloads), kPackageFlex[4]);
    // One decimal is always printed, so a rating of 4 reads "4.0" and lines up with one like 4.5.
    cells->addWidget(
        InfoStyle::tableCell(QStringLiteral("⭐ ") + QString::number(package.rating, 'f', 1), {},
            QStringLiteral("packagesRating:") + package.name),
        kPackageFlex[5]);
    auto *actions = new QHBoxLayout;
    QToolButton *download = squareButton(QStringLiteral("⬇"), package.color,
        QStringLiteral("Download Package"), QStringLiteral("packagesDownload:") + package.name);
    // The handlers in this row capture a copy of the name, since the parameter is a reference and
    // the clicks come long after this call has returned.
    connect(download, &QToolButton::clicked, this, [this, name] { downloadPackage(name); });
    QToolButton *details = squareButton(QStringLiteral("ℹ"), AppTheme::Role::Link,
        QStringLiteral("Package Details"), QStringLiteral("packagesDetails:") + package.name);
    connect(details, &QToolButton::clicked, this, [this, name] { showPackageDetails(name); });
    actions->addStretch(1);
    actions->addWidget(download);
    actions->addWidget(details);
    actions->addStretch(1);
    cells->addLayout(actions, kPackageFlex[6]);
    // A tap on the row opens the same details as the info button, giving a larger target than the
    // 32-pixel square.
    InfoStyle::onTap(row, [this, name] { showPackageDetails(name); });
    return row;
}

// The single end point for both download buttons: it tells the user on the page that the add-on
// cannot be installed.
void SoftwareInfoPackagesTab::downloadPackage(const QString &name)
{
    m_page->showMessage(AddOnCatalogue::notInstallableText(name));
}

// Builds the content first, then opens the sheet, and connects the buttons last because their
// handlers need the sheet. An unknown name does nothing.
void SoftwareInfoPackagesTab::showPackageDetails(const QString &name)
{
    const std::optional<AddOnCatalogue::Package> found = packageNamed(name);
    if (!found)
        return;
    // Refers into found, which ends with this function. The handlers below therefore capture name
    // and not this reference.
    const AddOnCatalogue::Package &package = *found;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("packagesDetailsBox"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(28, 24, 28, 20);
    auto *title = new QHBoxLayout;
    title->addWidget(InfoStyle::tile(package.icon, package.color, 40));
    title->addWidget(InfoStyle::label(package.name, TypeScale::Size::Title, 700,
                         AppTheme::Role::Text, QStringLiteral("packagesDetailsName")),
        1);
    column->addLayout(title);
    column->addWidget(InfoStyle::label(
        package.description, TypeScale::Size::Body, 400, AppTheme::Role::MutedText));
    column->addWidget(InfoStyle::label(QStringLiteral("Features:"), TypeScale::Size::Body, 700));
    for (const QString &feature : package.features) {
        QLabel *line = InfoStyle::label({}, TypeScale::Size::Body);
        // The feature is escaped because the line is markup: "P&L" would otherwise be read as the
        // start of an entity. Both arguments go into one arg() call, which fills them in a single
        // pass, so a "%1" inside a feature stays as it is. The colour is left as a role name in a
        // ${...} placeholder for LookMarkup.
        LookMarkup::set(line,
            QStringLiteral("<span style='color:${%1}'>✔</span> %2")
                .arg(AppTheme::name(package.color), feature.toHtmlEscaped()));
        column->addWidget(line);
    }
    column->addWidget(InfoStyle::label(
        QStringLiteral("<b>Platforms: </b>") + package.platforms.join(QStringLiteral(", ")),
        TypeScale::Size::Body));
    column->addWidget(InfoStyle::label(
        QStringLiteral("<b>Version: </b>") + package.version, TypeScale::Size::Body));
    column->addWidget(
        InfoStyle::label(QStringLiteral("<b>Size: </b>") + package.size, TypeScale::Size::Body));
    column->addWidget(InfoStyle::label(AddOnCatalogue::notInstallableText(package.name) + u'.',
        TypeScale::Size::Small, 600, AppTheme::Role::Warning,
        QStringLiteral("packagesDetailsNote")));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *close = InfoStyle::button(
        QStringLiteral("Close"), QStringLiteral("packagesDetailsClose"), AppTheme::Role::MutedText);
    // Premium changes only the caption; both versions of the button run the same handler.
    QPushButton *main = InfoStyle::button(
        package.isPremium ? QStringLiteral("⬇ Get Pro") : QStringLiteral("⬇ Download"),
        QStringLiteral("packagesDetailsMain"), package.color);
    buttons->addWidget(close);
    buttons->addWidget(main);
    column->addLayout(buttons);
    BottomSheet *sheet = BottomSheet::open(
        m_page, content, {.placement = BottomSheet::Placement::Center, .maxWidth = 480});
    // open() can return null, and a null sheet can serve neither as the connections' context nor
    // in their handlers.
    if (!sheet)
        return;
    connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish({}); });
    // The sheet is finished before the message is shown, so the message appears on the page with
    // the sheet already told to close. With the sheet as context, the connection ends when the
    // sheet is destroyed.
    connect(main, &QPushButton::clicked, sheet, [this, sheet, name] {
        sheet->finish({});
        downloadPackage(name);
    });
}

// Unlike the store above, this table has no filter and no scroll area: it lists each entry of
// LinkedLibraries::all() and grows with it.
QWidget *SoftwareInfoPackagesTab::buildLibraries()
{
    QFrame *card = InfoStyle::card(QStringLiteral("librariesCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(16);
    column->addWidget(
        InfoStyle::heading(QStringLiteral("Linked Libraries"), TypeScale::Size::Headline));
    column->addWidget(InfoStyle::label(QStringLiteral("The libraries this build of the application"
                                                      " uses, with the versions they report"),
        TypeScale::Size::Body, 400, AppTheme::Role::MutedText));
    QFrame *table = InfoStyle::card(QStringLiteral("librariesTable"), 12);
    auto *rows = new QVBoxLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    const char *const labels[] = {"Library", "Category", "Version", "Source", "Details"};
    // The 5 is the length of labels and kLibraryFlex, and buildLibraryRow adds its cells in the
    // same order.
    for (int i = 0; i < 5; ++i)
        header->addWidget(InfoStyle::tableHeader(QString::fromLatin1(labels[i])), kLibraryFlex[i]);
    rows->addLayout(header);
    for (int i = 0; i < LinkedLibraries::all().size(); ++i)
        rows->addWidget(buildLibraryRow(i));
    column->addWidget(table);
    return card;
}

// The index is both the row's position in the table and the key to its data, which works because
// the list is shown whole and unsorted.
QWidget *SoftwareInfoPackagesTab::buildLibraryRow(int index)
{
    // value() returns a default Library for an index out of range, so a wrong index gives an empty
    // row and not a crash.
    const LinkedLibraries::Library library = LinkedLibraries::all().value(index);
    QFrame *row = InfoStyle::tableRow(QStringLiteral("librariesRow:") + library.name, index);
    auto *cells = new QHBoxLayout(row);
    cells->setContentsMargins(16, 10, 16, 10);
    auto *name = new QVBoxLayout;
    name->addWidget(InfoStyle::tableCell(library.name));
    name->addWidget(InfoStyle::label(
        library.description, TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
    cells->addLayout(name, kLibraryFlex[0]);
    // The colour is looked up with the category as stored, and only the shown text is in capitals;
    // libraryColor would not recognise the upper-case form.
    cells->addWidget(
        InfoStyle::tableCell(library.category.toUpper(), libraryColor(library.category)),
        kLibraryFlex[1]);
    cells->addWidget(InfoStyle::tableCell(
                         library.version.isEmpty() ? QStringLiteral("Unknown") : library.version,
                         AppTheme::Role::Text, QStringLiteral("librariesVersion:") + library.name),
        kLibraryFlex[2]);
    cells->addWidget(InfoStyle::tableCell(sourceOf(library)), kLibraryFlex[3]);
    auto *details = new QToolButton;
    details->setProperty("look", "infoPlain");
    details->setObjectName(QStringLiteral("librariesDetails:") + library.name);
    details->setText(QStringLiteral("ℹ"));
    details->setToolTip(QStringLiteral("Library Details"));
    // Only the index is captured, and the library is read again at the click.
    // LinkedLibraries::all() must therefore keep its order for as long as the rows exist.
    connect(details, &QToolButton::clicked, this, [this, index] { showLibraryDetails(index); });
    cells->addWidget(details, kLibraryFlex[4], Qt::AlignCenter);
    return row;
}

// Reads the library by position, as its row did, and shows it in a sheet whose one button closes
// it.
void SoftwareInfoPackagesTab::showLibraryDetails(int index)
{
    const LinkedLibraries::Library library = LinkedLibraries::all().value(index);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("librariesDetailsBox"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(28, 24, 28, 20);
    column->addWidget(InfoStyle::label(library.name, TypeScale::Size::Title, 700,
        AppTheme::Role::Text, QStringLiteral("librariesDetailsName")));
    column->addWidget(InfoStyle::label(
        library.description, TypeScale::Size::Body, 400, AppTheme::Role::MutedText));
    column->addWidget(InfoStyle::label(
        QStringLiteral("<b>Category: </b>") + library.category, TypeScale::Size::Body));
    column->addWidget(InfoStyle::label(
        QStringLiteral("<b>Version: </b>") + library.version, TypeScale::Size::Body));
    column->addWidget(InfoStyle::label(
        QStringLiteral("<b>Version source: </b>") + sourceOf(library), TypeScale::Size::Body));
    QPushButton *close = InfoStyle::button(
        QStringLiteral("Close"), QStringLiteral("librariesDetailsClose"), AppTheme::Role::Link);
    column->addWidget(close, 0, Qt::AlignRight);
    BottomSheet *sheet = BottomSheet::open(
        m_page, content, {.placement = BottomSheet::Placement::Center, .maxWidth = 440});
    // The button is connected only when a sheet was opened, since the handler calls finish() on
    // it; the sheet as context ends the connection along with it.
    if (sheet)
        connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish({}); });
}

} // namespace torvane
