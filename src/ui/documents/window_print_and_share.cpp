/*
 * Builds the fixed frame of a template gallery once, in the constructor, and redraws the rest from
 * member state whenever that state changes. A search, category, selection or mode change sets its
 * member and calls refreshGrid(), which builds the cards and the editor anew. A colour change
 * calls refresh(), which also tints the header and rebuilds the filter swatches before it ends in
 * refreshGrid(). The chosen format, size and font size live in members because the editor's own
 * controls are replaced at each redraw. The selection is a catalogue index, so it does not depend
 * on what the filter shows.
 */
#include "ui/documents/window_print_and_share.h"

#include "core/organization_map.h"
#include "services/documents/document_parts.h"
#include "ui/documents/template_card.h"
#include "ui/documents/template_catalog.h"
#include "ui/documents/template_gallery_dialogs.h"
#include "ui/documents/template_preview.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Text of the type scale in a tone; `weight` is a font weight the sheet knows ("600"), or none.
QLabel *text(const QString &line, TypeScale::Size size, const char *ink = "text",
    const char *weight = nullptr, const char *name = nullptr)
{
    auto *label = TextLook::label(line, size, ink);
    if (weight)
        label->setProperty("textWeight", weight);
    if (name)
        label->setObjectName(name);
    return label;
}

// Text whose font and colour come from the style sheet's `look` rule, where text() takes them from
// the type scale and a tone.
QLabel *lookText(const QString &line, const char *look, const char *name = nullptr)
{
    auto *label = new GlyphLabel(line);
    label->setProperty("look", look);
    if (name)
        label->setObjectName(name);
    return label;
}

// The colour arrives by value, so the caller's own colour keeps its opacity.
QColor tinted(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QWidget *statCard(const QString &label, const QString &value, LineIcon::Kind icon,
    AppTheme::Role color, const char *wash, bool sample)
{
    auto *card = new QFrame;
    card->setObjectName("templateStat");
    // The four cards share one object name; this property tells them apart.
    card->setProperty("statLabel", label);
    card->setProperty("look", "card");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *head = new QHBoxLayout;
    auto *mark = new GlyphLabel;
    mark->setFixedSize(36, 36);
    mark->setAlignment(Qt::AlignCenter);
    RoleIcon::show(mark, LineIcon::icon(icon, color), 18);
    mark->setProperty("look", "iconTile");
    mark->setProperty("wash", wash);
    head->addWidget(mark);
    head->addStretch(1);
    if (sample) {
        // A made-up figure, not the firm's own.
        head->addWidget(lookText(QStringLiteral("Sample"), "sampleTag", "templateStatSample"));
    } else {
        head->addWidget(text(QStringLiteral("↗"), TypeScale::Size::Body, "positive"));
    }
    column->addLayout(head);
    column->addWidget(text(value, TypeScale::Size::Headline, "text", "700", "templateStatValue"));
    column->addWidget(text(label, TypeScale::Size::Body, "muted"));
    return card;
}

} // namespace

// Starts on the first catalogue colour, so colorOptions() must not be empty. The build steps fill
// m_pageHeader, m_swatchSlot, m_gridTitle, m_grid and m_editorSlot, and the closing refresh() uses
// them without a null check, so it has to stay last.
WindowPrintAndShare::WindowPrintAndShare(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_color(TemplateCatalog::colorOptions().first())
{
    setObjectName("windowPrintAndShare");
    // A sample first sale once the organization has a data folder; no sale is read.
    if (!OrganizationMap::text(organization, OrganizationMap::kDataPath).isEmpty())
        m_firstSale = Row {{"voucher_number", "INV-001"}, {"voucher_date", "2024-01-01"},
            {"account", "Sample Customer"}, {"total_amount", 1770.0}};

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(20);
    // Kept in a member because refresh() tints this same frame again at a colour change instead of
    // rebuilding it.
    m_pageHeader = buildPageHeader();
    column->addWidget(m_pageHeader);
    column->addWidget(buildQuickStats());
    column->addWidget(buildSearchAndFilters());

    auto *gridHead = new QHBoxLayout;
    m_gridTitle = text({}, TypeScale::Size::Title, "text", "600", "templateGridTitle");
    gridHead->addWidget(m_gridTitle, 1);
    auto *view = new QToolButton;
    view->setObjectName("templateViewToggle");
    // Its sign and tip are left blank here; refreshGrid() sets them from the mode, finding the
    // button by its object name.
    connect(view, &QToolButton::clicked, this, [this] { setPreviewMode(!m_previewMode); });
    gridHead->addWidget(view);
    column->addLayout(gridHead);
    m_gridBox = new QWidget;
    m_grid = new QGridLayout(m_gridBox);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(16);
    column->addWidget(m_gridBox);
    // Stays empty until a template is selected; refreshGrid() then puts the editor here, below the
    // grid and inside the same scroll area.
    m_editorSlot = new QVBoxLayout;
    column->addLayout(m_editorSlot);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    m_frame = new WorkingScreenFrame(
        organization, {.shortTitle = QStringLiteral("Print & Share")}, scroll, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    refresh();
}

// Registers a factory under the screen's name. It builds a new gallery from the organization in
// the arguments and uses nothing else of them.
void WindowPrintAndShare::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowPrintAndShare"),
        [](const DestinationArgs &args) { return new WindowPrintAndShare(args.organization); });
}

// Fills the values the cards and the live preview draw. Items, subtotal and GST are fixed, and
// 1500 + 270 gives the total of 1770. Without a first sale the other fields are fixed too; with
// one, they are read from it, with a fallback for a field that has no text. An organization
// without a name shows as "Your Company".
Row WindowPrintAndShare::sampleSaleData() const
{
    const QString company = OrganizationMap::text(m_organization, OrganizationMap::kName);
    const auto item = [](const char *name, int qty, const char *amount) {
        return Row {{"name", name}, {"qty", qty}, {"amount", amount}};
    };
    // 18% GST on the 1500 subtotal: 270, half each as CGST and SGST.
    Row sample {{"company", company.isEmpty() ? QStringLiteral("Your Company") : company},
        {"subtotal", "1500"}, {"gst", "270"}};
    if (!m_firstSale) {
        sample.insert("voucher", "INV-001");
        sample.insert("date", "01/01/2024");
        sample.insert("customer", "Sample Customer");
        sample.insert(
            "items", QVariantList {item("Product A", 2, "1000"), item("Product B", 1, "500")});
        sample.insert("total", "1770");
        return sample;
    }
    // Valid here because the branch above has returned when there is no sale.
    const Row &sale = *m_firstSale;
    sample.insert("voucher", DocumentParts::textOf(sale, {"voucher_number"}, "INV-001"));
    const QString date = DocumentParts::textOf(sale, {"voucher_date"}, "01/01/2024");
    // Keeps the part before a time, so "2024-01-01T10:30:00" becomes "2024-01-01"; a date without
    // a T passes whole.
    sample.insert("date", date.section(QLatin1Char('T'), 0, 0));
    sample.insert("customer", DocumentParts::textOf(sale, {"account"}, "Customer Name"));
    sample.insert(
        "items", QVariantList {item("Product 1", 2, "1000"), item("Product 2", 1, "500")});
    sample.insert("total", DocumentParts::textOf(sale, {"total_amount"}, "1770"));
    return sample;
}

// Runs the same filter as refreshGrid() instead of reading the cards, which keeps both in the same
// order.
QStringList WindowPrintAndShare::shownTitles() const
{
    QStringList titles;
    for (int index : TemplateCatalog::filtered(m_category, m_search))
        titles.append(TemplateCatalog::templates().at(index).title);
    return titles;
}

QWidget *WindowPrintAndShare::buildPageHeader()
{
    auto *header = new QFrame;
    header->setObjectName("templatePageHeader");
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 18, 20, 18);
    auto *tile = new GlyphLabel;
    // refresh() looks the tile up by this name to give it its icon and colour, so the two names
    // must change together.
    tile->setObjectName("templatePageHeaderTile");
    tile->setFixedSize(48, 48);
    tile->setAlignment(Qt::AlignCenter);
    row->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->addWidget(text(
        QStringLiteral("Professional Print & Share"), TypeScale::Size::Headline, "text", "700"));
    titles->addWidget(text(QStringLiteral("Create stunning documents with world-class templates"),
        TypeScale::Size::Body, "muted"));
    row->addLayout(titles, 1);
    auto *import = new QPushButton(
        LineIcon::icon(LineIcon::Kind::Upload, AppTheme::Role::Text), QStringLiteral("Import"));
    import->setObjectName("templateImport");
    import->setProperty("look", "printOutline");
    connect(import, &QPushButton::clicked, this,
        [this] { TemplateGalleryDialogs::importTemplate(this); });
    auto *settings = new QPushButton(
        LineIcon::icon(LineIcon::Kind::Gear, AppTheme::Role::Text), QStringLiteral("Settings"));
    settings->setObjectName("templateSettings");
    settings->setProperty("look", "printOutline");
    connect(settings, &QPushButton::clicked, this,
        [this] { TemplateGalleryDialogs::printSettings(this); });
    row->addWidget(import);
    row->addWidget(settings);
    return header;
}

// The template and premium counts come from the catalogue; the two figures between them are fixed
// text and carry the Sample tag. The row is built once and does not follow the search or the
// category.
QWidget *WindowPrintAndShare::buildQuickStats()
{
    auto *stats = new QWidget;
    auto *row = new QHBoxLayout(stats);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(statCard(QStringLiteral("Total Templates"),
        QString::number(TemplateCatalog::templates().size()), LineIcon::Kind::Document,
        AppTheme::Role::Link, "link", false));
    row->addWidget(statCard(QStringLiteral("This Month"), QStringLiteral("1,247"),
        LineIcon::Kind::Printer, AppTheme::Role::Positive, "positive", true));
    row->addWidget(statCard(QStringLiteral("Shared"), QStringLiteral("892"), LineIcon::Kind::Share,
        AppTheme::Role::Warning, "warning", true));
    row->addWidget(
        statCard(QStringLiteral("Premium"), QString::number(TemplateCatalog::premiumCount()),
            LineIcon::Kind::Star, AppTheme::Role::BrandText, "brand", false));
    return stats;
}

QWidget *WindowPrintAndShare::buildSearchAndFilters()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    auto *search = new QLineEdit;
    search->setObjectName("templateSearch");
    search->setPlaceholderText(QStringLiteral("Search templates..."));
    search
        ->addAction(LineIcon::icon(LineIcon::Kind::Search, AppTheme::Role::MutedText),
            QLineEdit::LeadingPosition)
        ->setText(QStringLiteral("Search"));
    // Each edit rebuilds the cards and the editor. The search box lies outside both, so it keeps
    // its focus and cursor while the user types.
    connect(search, &QLineEdit::textChanged, this, [this](const QString &query) {
        m_search = query;
        refreshGrid();
    });
    row->addWidget(search, 1);
    auto *category = new QComboBox;
    category->setObjectName("templateCategory");
    category->addItems(TemplateCatalog::categories());
    // Connected after the items are added: filling an empty box changes its current text, and
    // refreshGrid() would then run before the constructor has made the grid title and the grid.
    // Until the user picks a category, m_category keeps its initial "All".
    connect(category, &QComboBox::currentTextChanged, this, [this](const QString &choice) {
        m_category = choice;
        refreshGrid();
    });
    row->addWidget(category);
    column->addLayout(row);
    // Left empty here; refresh() fills it, so the mark on the chosen colour follows m_color.
    m_swatchSlot = new QVBoxLayout;
    column->addLayout(m_swatchSlot);
    return box;
}

// Builds one row of colour buttons, for the filter bar or, with `large`, for the editor, where the
// chosen one also gets a tick. The chosen state is worked out once, at build time, so a colour
// change needs a new row.
QWidget *WindowPrintAndShare::buildSwatches(const char *name, bool large)
{
    auto *row = new QWidget;
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QList<QColor> colours = TemplateCatalog::colorOptions();
    for (int i = 0; i < colours.size(); ++i) {
        const QColor colour = colours.at(i);
        // Plain equality is enough, as m_color is taken from this same list of options.
        const bool chosen = colour == m_color;
        auto *swatch = new QPushButton;
        swatch->setObjectName("colorSwatch");
        swatch->setProperty("swatchColor", colour);
        swatch->setCheckable(true);
        swatch->setChecked(chosen);
        swatch->setFixedSize(32, 32);
        swatch->setAccessibleName(colour.name());
        if (large && chosen)
            swatch->setIcon(LineIcon::icon(LineIcon::Kind::Check, AppTheme::Role::OnFill));
        swatch->setProperty("look", "templateSwatch");
        swatch->setProperty("large", large);
        AppStyleSheet::lendColor(swatch, colour);
        // A click on the chosen swatch unchecks it, but setColor() rebuilds the row and it comes
        // back checked. The colour is captured by value because the loop variable is gone by the
        // time of the click.
        connect(swatch, &QPushButton::clicked, this, [this, colour] { setColor(colour); });
        layout->addWidget(swatch);
    }
    layout->addStretch(1);
    return row;
}

// `index` is the place in the catalogue, not in the grid. If the filter shows templates 2 and 5,
// the second card is built with 5, and a click on it selects 5.
QWidget *WindowPrintAndShare::buildCard(int index)
{
    auto *card
        = new TemplateCard(TemplateCatalog::templates().at(index), m_color, sampleSaleData());
    card->setChecked(index == m_selected);
    connect(card, &QPushButton::clicked, this, [this, index] { selectTemplate(index); });
    return card;
}

// Needs a selected template: refreshGrid() calls it once m_selected is 0 or more. The controls
// start from the members, so a rebuilt editor shows the choices made in the one before it.
QWidget *WindowPrintAndShare::buildEditor()
{
    const TemplateRecord &t = TemplateCatalog::templates().at(m_selected);
    auto *editor = new QFrame;
    editor->setObjectName("templateEditor");
    editor->setProperty("look", "analysisCard");
    auto *column = new QVBoxLayout(editor);
    column->setContentsMargins(20, 20, 20, 20);
    auto *head = new QHBoxLayout;
    auto *pencil = new GlyphLabel;
    RoleIcon::show(pencil, LineIcon::icon(LineIcon::Kind::Pencil, m_color, 20), 20);
    head->addWidget(pencil);
    auto *titles = new QVBoxLayout;
    titles->addWidget(text(QStringLiteral("Editing: ") + t.title, TypeScale::Size::Title, "text",
        "600", "templateEditorTitle"));
    titles->addWidget(text(t.description, TypeScale::Size::Body, "muted"));
    head->addLayout(titles, 1);
    // Makes Edit first, then Preview. The button that matches m_previewMode is checked, and a
    // click on it sets the same mode again, which rebuilds the pair and so undoes the button's own
    // unchecking.
    for (const bool preview : {false, true}) {
        auto *toggle
            = new QPushButton(preview ? QStringLiteral("Preview") : QStringLiteral("Edit"));
        toggle->setObjectName(preview ? "templatePreviewToggle" : "templateEditToggle");
        toggle->setCheckable(true);
        const bool active = preview == m_previewMode;
        toggle->setChecked(active);
        toggle->setProperty("look", "templateToggle");
        AppStyleSheet::lendColor(toggle, m_color);
        connect(toggle, &QPushButton::clicked, this, [this, preview] { setPreviewMode(preview); });
        head->addWidget(toggle);
    }
    column->addLayout(head);

    auto *body = new QHBoxLayout;
    auto *live = new QVBoxLayout;
    auto *liveHead = new QHBoxLayout;
    liveHead->addWidget(text(QStringLiteral("Live Preview"), TypeScale::Size::Body, "text", "600"));
    liveHead->addWidget(lookText(QStringLiteral("Live"), "linkBadge"));
    liveHead->addStretch(1);
    for (const auto &[tip, kind] : {std::pair {"Zoom", LineIcon::Kind::Search},
             std::pair {"Fullscreen", LineIcon::Kind::Maximise}}) {
        auto *mark = new GlyphLabel;
        RoleIcon::show(mark, LineIcon::icon(kind, AppTheme::Role::MutedText), 16);
        mark->setToolTip(QString::fromUtf8(tip));
        mark->setAccessibleName(mark->toolTip());
        liveHead->addWidget(mark);
    }
    live->addLayout(liveHead);
    auto *panel = new QFrame;
    panel->setFixedHeight(600);
    panel->setProperty("look", "softBox");
    auto *panelLayout = new QVBoxLayout(panel);
    auto *preview = new TemplatePreview(t.preview, m_color, sampleSaleData());
    preview->setObjectName("templateLivePreview");
    // 300 by 400 enlarged twice by 1.2 gives 432 by 576, which leaves 24 pixels of the panel's 600
    // for the layout's margins.
    preview->setFixedSize(int(300 * 1.2 * 1.2), int(400 * 1.2 * 1.2));
    panelLayout->addWidget(preview, 0, Qt::AlignCenter);
    live->addWidget(panel);
    // The preview and the controls share the width 3 to 2.
    body->addLayout(live, 3);
    body->addWidget(buildCustomization(), 2);
    column->addLayout(body);
    return editor;
}

QWidget *WindowPrintAndShare::buildCustomization()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addWidget(
        text(QStringLiteral("Customization"), TypeScale::Size::Subtitle, "text", "600"));
    column->addWidget(text(QStringLiteral("Format & Size"), TypeScale::Size::Body, "text", "600"));
    auto *format = new QComboBox;
    format->setObjectName("templateFormat");
    format->addItems(TemplateCatalog::formats());
    format->setCurrentText(m_format);
    // Connected after the stored choice is restored. Adding items to an empty box selects the
    // first one, and a connection made earlier would write that into m_format before
    // setCurrentText() reads it.
    connect(
        format, &QComboBox::currentTextChanged, this, [this](const QString &f) { m_format = f; });
    auto *size = new QComboBox;
    size->setObjectName("templateSize");
    size->addItems(TemplateCatalog::sizes());
    size->setCurrentText(m_size);
    // The same order as for the format keeps m_size from being overwritten by the first size.
    connect(size, &QComboBox::currentTextChanged, this, [this](const QString &s) { m_size = s; });
    column->addWidget(text(QStringLiteral("Format"), TypeScale::Size::Body, "muted"));
    column->addWidget(format);
    column->addWidget(text(QStringLiteral("Size"), TypeScale::Size::Body, "muted"));
    column->addWidget(size);

    column->addWidget(text(QStringLiteral("Typography"), TypeScale::Size::Body, "text", "600"));
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(text(QStringLiteral("Font Size"), TypeScale::Size::Body, "muted"));
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName("templateFontSize");
    slider->setRange(80, 240); // tenths of a pixel, so the slider moves without steps
    // Set before the connection, so it triggers nothing: 14.0 becomes 140 on a scale that runs
    // from 8 to 24 pixels.
    slider->setValue(qRound(m_fontSize * 10));
    m_fontSizeValue = text({}, TypeScale::Size::Body, "text", "600", "templateFontSizeValue");
    m_fontSizeValue->setProperty("look", "templateValue");
    AppStyleSheet::lendColor(m_fontSizeValue, m_color);
    // Stores the exact size but shows it rounded: 145 is kept as 14.5 and reads "15px". It writes
    // to m_fontSizeValue, so that label has to exist before the first call.
    const auto show = [this](int tenths) {
        m_fontSize = tenths / 10.0;
        m_fontSizeValue->setText(QStringLiteral("%1px").arg(qRound(m_fontSize)));
    };
    // Called by hand because the slider got its value before the connection, which leaves the
    // label without text.
    show(slider->value());
    connect(slider, &QSlider::valueChanged, this, show);
    fontRow->addWidget(slider, 1);
    fontRow->addWidget(m_fontSizeValue);
    column->addLayout(fontRow);
    column->addWidget(text(QStringLiteral("Color Theme"), TypeScale::Size::Body, "muted"));
    column->addWidget(buildSwatches("editorSwatches", true));

    auto *print = new QPushButton(LineIcon::icon(LineIcon::Kind::Printer, AppTheme::Role::OnFill),
        QStringLiteral("Print Document"));
    print->setObjectName("templatePrint");
    print->setMinimumHeight(40);
    print->setProperty("look", "templatePrint");
    AppStyleSheet::lendColor(print, m_color);
    connect(print, &QPushButton::clicked, this, &WindowPrintAndShare::handlePrint);
    column->addWidget(print);
    auto *pair = new QHBoxLayout;
    auto *share
        = new QPushButton(LineIcon::icon(LineIcon::Kind::Share, m_color), QStringLiteral("Share"));
    share->setObjectName("templateShare");
    share->setProperty("look", "templateShare");
    AppStyleSheet::lendColor(share, m_color);
    connect(share, &QPushButton::clicked, this,
        [this] { TemplateGalleryDialogs::share(this, m_color); });
    auto *exportButton
        = new QPushButton(LineIcon::icon(LineIcon::Kind::Download, AppTheme::Role::MutedText),
            QStringLiteral("Export"));
    exportButton->setObjectName("templateExport");
    exportButton->setProperty("look", "printOutline");
    connect(exportButton, &QPushButton::clicked, this, &WindowPrintAndShare::handleExport);
    pair->addWidget(share);
    pair->addWidget(exportButton);
    column->addLayout(pair);
    column->addStretch(1);
    return box;
}

// Redraws what depends on the colour. The header frame and its tile are kept and tinted again; the
// filter swatches, the cards and the editor are built anew.
void WindowPrintAndShare::refresh()
{
    m_pageHeader->setProperty("look", "templateHeader");
    // Two faint tints of the accent, at 12% and 3% opacity.
    AppStyleSheet::lendColor(m_pageHeader, tinted(m_color, 0.12), tinted(m_color, 0.03));
    // Found by the name buildPageHeader() gives it, and used without a null check.
    auto *tile = m_pageHeader->findChild<QLabel *>("templatePageHeaderTile");
    RoleIcon::show(tile, LineIcon::icon(LineIcon::Kind::Printer, AppTheme::Role::OnFill), 24);
    tile->setProperty("look", "templateTile");
    AppStyleSheet::lendColor(tile, m_color);
    clearLayout(m_swatchSlot);
    m_swatchSlot->addWidget(buildSwatches("filterSwatches", false));
    refreshGrid();
}

// Rebuilds the cards and the editor from the filter, the selection, the mode and the colour. A
// click on a card or an editor button gets here from inside that widget's own signal, so the
// widget being cleared away is the sender of the signal still running.
void WindowPrintAndShare::refreshGrid()
{
    const QList<int> shown = TemplateCatalog::filtered(m_category, m_search);
    m_gridTitle->setText(QStringLiteral("Choose Template (%1)").arg(shown.size()));
    if (auto *view = findChild<QToolButton *>("templateViewToggle")) {
        // The sign and the tip name the mode a click leads to, not the current one: "Grid" while
        // previewing, "List" otherwise.
        view->setText(m_previewMode ? QStringLiteral("▦") : QStringLiteral("☰"));
        view->setToolTip(m_previewMode ? QStringLiteral("Grid") : QStringLiteral("List"));
        view->setAccessibleName(view->toolTip());
    }
    clearLayout(m_grid);
    const int columns = gridColumns();
    // Fills row by row: the sixth card, i = 5, goes to row 1, column 1 with four columns, and to
    // row 1, column 2 with three.
    for (int i = 0; i < shown.size(); ++i)
        m_grid->addWidget(buildCard(shown.at(i)), i / columns, i % columns);
    // A grid layout keeps the stretch of a column after its cards are gone. Without the reset to
    // 0, the fourth column would still claim a quarter of the width after a switch to three.
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    clearLayout(m_editorSlot);
    // The label belonged to the editor just cleared, and stays null when no new editor follows.
    m_fontSizeValue = nullptr;
    // -1 means nothing is selected. A selected template keeps its editor even while the filter
    // hides its card.
    if (m_selected >= 0)
        m_editorSlot->addWidget(buildEditor());
}

// A second click on the selected card leaves it selected, since the rebuild checks it again;
// nothing in the class returns the selection to -1.
void WindowPrintAndShare::selectTemplate(int index)
{
    m_selected = index;
    refreshGrid();
}

// Needs the full refresh(), because the header and the filter swatches lie outside what
// refreshGrid() rebuilds.
void WindowPrintAndShare::setColor(const QColor &color)
{
    m_color = color;
    refresh();
}

// Reached from the toggle above the grid and from the editor's Edit and Preview buttons; the
// redraw brings both in line, along with the column count.
void WindowPrintAndShare::setPreviewMode(bool preview)
{
    m_previewMode = preview;
    refreshGrid();
}

// Needs a selection, which holds because its button exists only inside the editor.
void WindowPrintAndShare::handlePrint()
{
    const TemplateRecord &t = TemplateCatalog::templates().at(m_selected);
    if (t.templateType == QLatin1String("sales_invoice")) {
        TemplateGalleryDialogs::salesInvoice(this, m_color);
        return;
    }
    // The title is the catalogue's, so the message names the layout that was selected.
    MessageComponent::info(
        this, QStringLiteral("%1 is a sample layout: nothing was printed").arg(t.title));
}

void WindowPrintAndShare::handleExport()
{
    MessageComponent::info(this,
        QStringLiteral("Exporting as %1 is not available yet: nothing was exported").arg(m_format));
}

} // namespace torvane
