#include "ui/documents/window_print_and_share.h"

#include "core/organization_map.h"
#include "services/documents/document_parts.h"
#include "ui/documents/template_catalog.h"
#include "ui/documents/template_gallery_dialogs.h"
#include "ui/documents/template_preview.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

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

QLabel *text(const QString &line, const QString &style, const char *name = nullptr)
{
    auto *label = new QLabel(line);
    label->setStyleSheet(style);
    if (name)
        label->setObjectName(name);
    return label;
}

QString tinted(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color.name(QColor::HexArgb);
}

QWidget *statCard(const QString &label, const QString &value, LineIcon::Kind icon,
    const QColor &color, bool sample)
{
    auto *card = new QFrame;
    card->setObjectName("templateStat");
    card->setProperty("statLabel", label);
    card->setStyleSheet(QStringLiteral(
        "#templateStat{background:white;border:1px solid #EEEEEE;border-radius:12px;}"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *head = new QHBoxLayout;
    auto *mark = new QLabel;
    mark->setFixedSize(36, 36);
    mark->setAlignment(Qt::AlignCenter);
    mark->setPixmap(LineIcon::icon(icon, color, 18).pixmap(18, 18));
    mark->setStyleSheet(
        QStringLiteral("background:%1;border-radius:8px;").arg(tinted(color, 0.12)));
    head->addWidget(mark);
    head->addStretch(1);
    if (sample) {
        // A made-up figure, not the firm's own.
        head->addWidget(text(QStringLiteral("Sample"),
            QStringLiteral("background:#FFF3E0;color:#E65100;border-radius:6px;padding:2px 6px;"
                           "font-size:11px;"),
            "templateStatSample"));
    } else {
        head->addWidget(text(QStringLiteral("↗"), QStringLiteral("color:#43A047;")));
    }
    column->addLayout(head);
    column->addWidget(
        text(value, QStringLiteral("font-size:24px;font-weight:bold;"), "templateStatValue"));
    column->addWidget(text(label, QStringLiteral("color:#757575;")));
    return card;
}

} // namespace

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
    m_pageHeader = buildPageHeader();
    column->addWidget(m_pageHeader);
    column->addWidget(buildQuickStats());
    column->addWidget(buildSearchAndFilters());

    auto *gridHead = new QHBoxLayout;
    m_gridTitle = text({}, QStringLiteral("font-size:18px;font-weight:600;"), "templateGridTitle");
    gridHead->addWidget(m_gridTitle, 1);
    auto *view = new QToolButton;
    view->setObjectName("templateViewToggle");
    connect(view, &QToolButton::clicked, this, [this] { setPreviewMode(!m_previewMode); });
    gridHead->addWidget(view);
    column->addLayout(gridHead);
    m_gridBox = new QWidget;
    m_grid = new QGridLayout(m_gridBox);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(16);
    column->addWidget(m_gridBox);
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

void WindowPrintAndShare::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowPrintAndShare"),
        [](const DestinationArgs &args) { return new WindowPrintAndShare(args.organization); });
}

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
    const Row &sale = *m_firstSale;
    sample.insert("voucher", DocumentParts::textOf(sale, {"voucher_number"}, "INV-001"));
    const QString date = DocumentParts::textOf(sale, {"voucher_date"}, "01/01/2024");
    sample.insert("date", date.section(QLatin1Char('T'), 0, 0));
    sample.insert("customer", DocumentParts::textOf(sale, {"account"}, "Customer Name"));
    sample.insert(
        "items", QVariantList {item("Product 1", 2, "1000"), item("Product 2", 1, "500")});
    sample.insert("total", DocumentParts::textOf(sale, {"total_amount"}, "1770"));
    return sample;
}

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
    auto *tile = text({}, {}, "templatePageHeaderTile");
    tile->setFixedSize(48, 48);
    tile->setAlignment(Qt::AlignCenter);
    row->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->addWidget(text(QStringLiteral("Professional Print & Share"),
        QStringLiteral("font-size:22px;font-weight:bold;background:transparent;")));
    titles->addWidget(text(QStringLiteral("Create stunning documents with world-class templates"),
        QStringLiteral("color:#616161;background:transparent;")));
    row->addLayout(titles, 1);
    const QString outlined
        = QStringLiteral("QPushButton{border:1px solid #BDBDBD;border-radius:8px;padding:6px "
                         "14px;background:white;}");
    auto *import = new QPushButton(
        LineIcon::icon(LineIcon::Kind::Upload, QColor(0x42, 0x42, 0x42)), QStringLiteral("Import"));
    import->setObjectName("templateImport");
    import->setStyleSheet(outlined);
    connect(import, &QPushButton::clicked, this,
        [this] { TemplateGalleryDialogs::importTemplate(this); });
    auto *settings = new QPushButton(
        LineIcon::icon(LineIcon::Kind::Gear, QColor(0x42, 0x42, 0x42)), QStringLiteral("Settings"));
    settings->setObjectName("templateSettings");
    settings->setStyleSheet(outlined);
    connect(settings, &QPushButton::clicked, this,
        [this] { TemplateGalleryDialogs::printSettings(this); });
    row->addWidget(import);
    row->addWidget(settings);
    return header;
}

QWidget *WindowPrintAndShare::buildQuickStats()
{
    auto *stats = new QWidget;
    auto *row = new QHBoxLayout(stats);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(statCard(QStringLiteral("Total Templates"),
        QString::number(TemplateCatalog::templates().size()), LineIcon::Kind::Document,
        QColor(0x1E, 0x88, 0xE5), false));
    row->addWidget(statCard(QStringLiteral("This Month"), QStringLiteral("1,247"),
        LineIcon::Kind::Printer, QColor(0x43, 0xA0, 0x47), true));
    row->addWidget(statCard(QStringLiteral("Shared"), QStringLiteral("892"), LineIcon::Kind::Share,
        QColor(0xFB, 0x8C, 0x00), true));
    row->addWidget(
        statCard(QStringLiteral("Premium"), QString::number(TemplateCatalog::premiumCount()),
            LineIcon::Kind::Star, QColor(0x8E, 0x24, 0xAA), false));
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
    search->addAction(LineIcon::icon(LineIcon::Kind::Search, QColor(0x75, 0x75, 0x75)),
        QLineEdit::LeadingPosition);
    connect(search, &QLineEdit::textChanged, this, [this](const QString &query) {
        m_search = query;
        refreshGrid();
    });
    row->addWidget(search, 1);
    auto *category = new QComboBox;
    category->setObjectName("templateCategory");
    category->addItems(TemplateCatalog::categories());
    connect(category, &QComboBox::currentTextChanged, this, [this](const QString &choice) {
        m_category = choice;
        refreshGrid();
    });
    row->addWidget(category);
    column->addLayout(row);
    m_swatchSlot = new QVBoxLayout;
    column->addLayout(m_swatchSlot);
    return box;
}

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
        const bool chosen = colour == m_color;
        auto *swatch = new QPushButton;
        swatch->setObjectName("colorSwatch");
        swatch->setProperty("swatchColor", colour);
        swatch->setCheckable(true);
        swatch->setChecked(chosen);
        swatch->setFixedSize(32, 32);
        swatch->setAccessibleName(colour.name());
        if (large && chosen)
            swatch->setIcon(LineIcon::icon(LineIcon::Kind::Check, Qt::white, 18));
        swatch->setStyleSheet(QStringLiteral("QPushButton{background:%1;border-radius:8px;"
                                             "border:%2;}")
                                  .arg(colour.name(),
                                      chosen      ? QStringLiteral("2px solid black")
                                          : large ? QStringLiteral("1px solid #E0E0E0")
                                                  : QStringLiteral("2px solid transparent")));
        connect(swatch, &QPushButton::clicked, this, [this, colour] { setColor(colour); });
        layout->addWidget(swatch);
    }
    layout->addStretch(1);
    return row;
}

QWidget *WindowPrintAndShare::buildCard(int index)
{
    const TemplateRecord &t = TemplateCatalog::templates().at(index);
    const bool selected = index == m_selected;
    auto *card = new QPushButton;
    card->setObjectName("templateCard");
    card->setProperty("templateTitle", t.title);
    card->setAccessibleName(t.title);
    card->setCheckable(true);
    card->setChecked(selected);
    card->setMinimumHeight(240);
    card->setStyleSheet(QStringLiteral("#templateCard{background:white;border-radius:14px;"
                                       "border:2px solid %1;}")
                            .arg(selected ? m_color.name() : QStringLiteral("transparent")));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    auto *badges = new QHBoxLayout;
    badges->addStretch(1);
    if (t.premium)
        badges->addWidget(text(QStringLiteral("PRO"),
            QStringLiteral("background:#FFC107;color:white;font-weight:bold;border-radius:6px;"
                           "padding:1px 6px;font-size:10px;")));
    badges->addWidget(
        text(QStringLiteral("★ %1").arg(t.rating), QStringLiteral("font-size:11px;")));
    column->addLayout(badges);
    column->addWidget(new TemplatePreview(t.preview, m_color, sampleSaleData()), 1);
    auto *title = text(t.title, QStringLiteral("font-weight:600;"), "templateCardTitle");
    column->addWidget(title);
    auto *description = text(t.description, QStringLiteral("color:#757575;font-size:11px;"));
    description->setMaximumWidth(400);
    column->addWidget(description);
    column->addWidget(text(QStringLiteral("🖨 %1   ⤴ %2").arg(t.printCount).arg(t.shareCount),
        QStringLiteral("color:#9E9E9E;font-size:11px;")));
    for (QLabel *label : card->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->findChild<TemplatePreview *>()->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(card, &QPushButton::clicked, this, [this, index] { selectTemplate(index); });
    return card;
}

QWidget *WindowPrintAndShare::buildEditor()
{
    const TemplateRecord &t = TemplateCatalog::templates().at(m_selected);
    auto *editor = new QFrame;
    editor->setObjectName("templateEditor");
    editor->setStyleSheet(QStringLiteral("#templateEditor{background:white;border-radius:16px;"
                                         "border:1px solid #EEEEEE;}"));
    auto *column = new QVBoxLayout(editor);
    column->setContentsMargins(20, 20, 20, 20);
    auto *head = new QHBoxLayout;
    auto *pencil = new QLabel;
    pencil->setPixmap(LineIcon::icon(LineIcon::Kind::Pencil, m_color, 20).pixmap(20, 20));
    head->addWidget(pencil);
    auto *titles = new QVBoxLayout;
    titles->addWidget(text(QStringLiteral("Editing: ") + t.title,
        QStringLiteral("font-size:18px;font-weight:600;"), "templateEditorTitle"));
    titles->addWidget(text(t.description, QStringLiteral("color:#757575;")));
    head->addLayout(titles, 1);
    for (const bool preview : {false, true}) {
        auto *toggle
            = new QPushButton(preview ? QStringLiteral("Preview") : QStringLiteral("Edit"));
        toggle->setObjectName(preview ? "templatePreviewToggle" : "templateEditToggle");
        toggle->setCheckable(true);
        const bool active = preview == m_previewMode;
        toggle->setChecked(active);
        toggle->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-radius:8px;padding:6px 14px;"
                           "background:%1;color:%2;}")
                .arg(active ? m_color.name() : QStringLiteral("#F5F5F5"),
                    active ? QStringLiteral("white") : QStringLiteral("#424242")));
        connect(toggle, &QPushButton::clicked, this, [this, preview] { setPreviewMode(preview); });
        head->addWidget(toggle);
    }
    column->addLayout(head);

    auto *body = new QHBoxLayout;
    auto *live = new QVBoxLayout;
    auto *liveHead = new QHBoxLayout;
    liveHead->addWidget(text(QStringLiteral("Live Preview"), QStringLiteral("font-weight:600;")));
    liveHead->addWidget(text(QStringLiteral("Live"),
        QStringLiteral("background:#E8F5E9;color:#2E7D32;border-radius:6px;padding:1px 6px;")));
    liveHead->addStretch(1);
    for (const auto &[tip, kind] : {std::pair {"Zoom", LineIcon::Kind::Search},
             std::pair {"Fullscreen", LineIcon::Kind::Maximise}}) {
        auto *mark = new QLabel;
        mark->setPixmap(LineIcon::icon(kind, QColor(0x61, 0x61, 0x61), 16).pixmap(16, 16));
        mark->setToolTip(QString::fromUtf8(tip));
        liveHead->addWidget(mark);
    }
    live->addLayout(liveHead);
    auto *panel = new QFrame;
    panel->setFixedHeight(600);
    panel->setStyleSheet(QStringLiteral("background:#FAFAFA;border-radius:12px;"));
    auto *panelLayout = new QVBoxLayout(panel);
    auto *preview = new TemplatePreview(t.preview, m_color, sampleSaleData());
    preview->setObjectName("templateLivePreview");
    preview->setFixedSize(int(300 * 1.2 * 1.2), int(400 * 1.2 * 1.2));
    panelLayout->addWidget(preview, 0, Qt::AlignCenter);
    live->addWidget(panel);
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
        text(QStringLiteral("Customization"), QStringLiteral("font-size:16px;font-weight:600;")));
    column->addWidget(text(QStringLiteral("Format & Size"), QStringLiteral("font-weight:600;")));
    auto *format = new QComboBox;
    format->setObjectName("templateFormat");
    format->addItems(TemplateCatalog::formats());
    format->setCurrentText(m_format);
    connect(
        format, &QComboBox::currentTextChanged, this, [this](const QString &f) { m_format = f; });
    auto *size = new QComboBox;
    size->setObjectName("templateSize");
    size->addItems(TemplateCatalog::sizes());
    size->setCurrentText(m_size);
    connect(size, &QComboBox::currentTextChanged, this, [this](const QString &s) { m_size = s; });
    column->addWidget(text(QStringLiteral("Format"), QStringLiteral("color:#757575;")));
    column->addWidget(format);
    column->addWidget(text(QStringLiteral("Size"), QStringLiteral("color:#757575;")));
    column->addWidget(size);

    column->addWidget(text(QStringLiteral("Typography"), QStringLiteral("font-weight:600;")));
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(text(QStringLiteral("Font Size"), QStringLiteral("color:#757575;")));
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName("templateFontSize");
    slider->setRange(80, 240); // tenths of a pixel, so the slider moves without steps
    slider->setValue(qRound(m_fontSize * 10));
    m_fontSizeValue = text({}, QStringLiteral("color:%1;font-weight:600;").arg(m_color.name()),
        "templateFontSizeValue");
    const auto show = [this](int tenths) {
        m_fontSize = tenths / 10.0;
        m_fontSizeValue->setText(QStringLiteral("%1px").arg(qRound(m_fontSize)));
    };
    show(slider->value());
    connect(slider, &QSlider::valueChanged, this, show);
    fontRow->addWidget(slider, 1);
    fontRow->addWidget(m_fontSizeValue);
    column->addLayout(fontRow);
    column->addWidget(text(QStringLiteral("Color Theme"), QStringLiteral("color:#757575;")));
    column->addWidget(buildSwatches("editorSwatches", true));

    auto *print = new QPushButton(
        LineIcon::icon(LineIcon::Kind::Printer, Qt::white), QStringLiteral("Print Document"));
    print->setObjectName("templatePrint");
    print->setMinimumHeight(40);
    print->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                        "border-radius:8px;font-weight:600;}")
                             .arg(m_color.name()));
    connect(print, &QPushButton::clicked, this, &WindowPrintAndShare::handlePrint);
    column->addWidget(print);
    auto *pair = new QHBoxLayout;
    auto *share
        = new QPushButton(LineIcon::icon(LineIcon::Kind::Share, m_color), QStringLiteral("Share"));
    share->setObjectName("templateShare");
    share->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;color:%1;border-radius:8px;"
                       "padding:8px;}")
            .arg(m_color.name()));
    connect(share, &QPushButton::clicked, this,
        [this] { TemplateGalleryDialogs::share(this, m_color); });
    auto *exportButton
        = new QPushButton(LineIcon::icon(LineIcon::Kind::Download, QColor(0x61, 0x61, 0x61)),
            QStringLiteral("Export"));
    exportButton->setObjectName("templateExport");
    exportButton->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid #BDBDBD;border-radius:8px;padding:8px;}"));
    connect(exportButton, &QPushButton::clicked, this, &WindowPrintAndShare::handleExport);
    pair->addWidget(share);
    pair->addWidget(exportButton);
    column->addLayout(pair);
    column->addStretch(1);
    return box;
}

void WindowPrintAndShare::refresh()
{
    m_pageHeader->setStyleSheet(
        QStringLiteral("#templatePageHeader{border-radius:16px;background:qlineargradient(x1:0,"
                       "y1:0,x2:1,y2:1,stop:0 %1,stop:1 %2);}")
            .arg(tinted(m_color, 0.12), tinted(m_color, 0.03)));
    auto *tile = m_pageHeader->findChild<QLabel *>("templatePageHeaderTile");
    tile->setPixmap(LineIcon::icon(LineIcon::Kind::Printer, Qt::white, 24).pixmap(24, 24));
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:12px;").arg(m_color.name()));
    clearLayout(m_swatchSlot);
    m_swatchSlot->addWidget(buildSwatches("filterSwatches", false));
    refreshGrid();
}

void WindowPrintAndShare::refreshGrid()
{
    const QList<int> shown = TemplateCatalog::filtered(m_category, m_search);
    m_gridTitle->setText(QStringLiteral("Choose Template (%1)").arg(shown.size()));
    if (auto *view = findChild<QToolButton *>("templateViewToggle")) {
        view->setText(m_previewMode ? QStringLiteral("▦") : QStringLiteral("☰"));
        view->setToolTip(m_previewMode ? QStringLiteral("Grid") : QStringLiteral("List"));
    }
    clearLayout(m_grid);
    const int columns = gridColumns();
    for (int i = 0; i < shown.size(); ++i)
        m_grid->addWidget(buildCard(shown.at(i)), i / columns, i % columns);
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    clearLayout(m_editorSlot);
    m_fontSizeValue = nullptr;
    if (m_selected >= 0)
        m_editorSlot->addWidget(buildEditor());
}

void WindowPrintAndShare::selectTemplate(int index)
{
    m_selected = index;
    refreshGrid();
}

void WindowPrintAndShare::setColor(const QColor &color)
{
    m_color = color;
    refresh();
}

void WindowPrintAndShare::setPreviewMode(bool preview)
{
    m_previewMode = preview;
    refreshGrid();
}

void WindowPrintAndShare::handlePrint()
{
    const TemplateRecord &t = TemplateCatalog::templates().at(m_selected);
    if (t.templateType == QLatin1String("sales_invoice")) {
        TemplateGalleryDialogs::salesInvoice(this, m_color);
        return;
    }
    MessageComponent::info(
        this, QStringLiteral("%1 is a sample layout: nothing was printed").arg(t.title));
}

void WindowPrintAndShare::handleExport()
{
    MessageComponent::info(this,
        QStringLiteral("Exporting as %1 is not available yet: nothing was exported").arg(m_format));
}

} // namespace torvane
