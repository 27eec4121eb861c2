#include "ui/housekeeping/software_info_packages_tab.h"

#include "services/system/linked_libraries.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

const int kFlex[] = {4, 2, 2, 2, 1};

QColor categoryColor(const QString &category)
{
    static const QHash<QString, QRgb> colors {{"Interface", 0x3B82F6}, {"Storage", 0xF59E0B},
        {"Security", 0x10B981}, {"Codes", 0x8B5CF6}, {"Files", 0x14B8A6}};
    return QColor(colors.value(category, 0x6B7280));
}

QString sourceOf(const LinkedLibraries::Library &library)
{
    return library.versionAtRunTime ? QStringLiteral("Reported at run time")
                                    : QStringLiteral("Built against");
}

} // namespace

SoftwareInfoPackagesTab::SoftwareInfoPackagesTab(SoftwareInfoScreen *page)
    : m_page(page)
{
    setObjectName(QStringLiteral("softwareInfoPackages"));
    const SoftwareInfoStyle style(page->isDarkMode());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame *card = style.card(QStringLiteral("packagesCard"), 24);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(32);
    column->addWidget(buildHeader());
    column->addWidget(buildCategoryFilter());
    column->addWidget(buildTable());
    outer->addWidget(card);
}

QWidget *SoftwareInfoPackagesTab::buildHeader()
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(style.tile(QStringLiteral("🧩"), QColor(0x3B82F6), 56));
    auto *titles = new QVBoxLayout;
    titles->addWidget(style.heading(QStringLiteral("Linked Libraries"), 28));
    titles->addWidget(style.label(QStringLiteral("The libraries this build of the application"
                                                 " uses, with the versions they report"),
        14, 400, style.secondary()));
    top->addLayout(titles, 1);
    column->addLayout(top);
    auto *figures = new QHBoxLayout;
    figures->setSpacing(16);
    const QString values[][2] = {
        {"Total Packages", QString::number(LinkedLibraries::all().size())},
        {"Categories", QString::number(LinkedLibraries::categories().size())},
    };
    for (const auto &figure : values) {
        QFrame *tile = style.card(QStringLiteral("packagesFigure"), 12, style.panel());
        auto *tileColumn = new QVBoxLayout(tile);
        tileColumn->addWidget(
            style.label(figure[1], 20, 700, {}, QStringLiteral("packagesFigure:") + figure[0]));
        tileColumn->addWidget(style.label(figure[0], 12, 400, style.secondary()));
        figures->addWidget(tile, 1);
    }
    column->addLayout(figures);
    return header;
}

QWidget *SoftwareInfoPackagesTab::buildCategoryFilter()
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(style.heading(QStringLiteral("Categories"), 18));
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    QStringList ids {QStringLiteral("all")};
    ids << LinkedLibraries::categories();
    for (const QString &id : ids) {
        const bool selected = id == m_page->selectedCategory();
        auto *chip
            = new QPushButton(id == QLatin1String("all") ? QStringLiteral("All Packages") : id);
        chip->setObjectName(QStringLiteral("packagesChip:") + id);
        chip->setCheckable(true);
        chip->setChecked(selected);
        chip->setStyleSheet(selected
                ? QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                 " stop:0 #3B82F6, stop:1 #2563EB); color: white;"
                                 " border-radius: 16px; padding: 6px 14px; border: none; }")
                : QStringLiteral("QPushButton { background: rgba(128, 128, 128, 30); color: %1;"
                                 " border-radius: 16px; padding: 6px 14px;"
                                 " border: 1px solid rgba(128, 128, 128, 80); }")
                      .arg(style.secondary()));
        connect(chip, &QPushButton::clicked, m_page,
            [page = m_page, id] { page->setSelectedCategory(id); });
        row->addWidget(chip);
    }
    row->addStretch(1);
    column->addLayout(row);
    return panel;
}

QWidget *SoftwareInfoPackagesTab::buildTable()
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    QFrame *table = style.card(QStringLiteral("packagesTable"), 12);
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    const char *const labels[] = {"Package Name", "Category", "Version", "Source", "Details"};
    for (int i = 0; i < 5; ++i)
        header->addWidget(style.tableHeader(QString::fromLatin1(labels[i])), kFlex[i]);
    column->addLayout(header);
    const QList<LinkedLibraries::Library> libraries = LinkedLibraries::all();
    const QString category = m_page->selectedCategory();
    int stripe = 0;
    for (int i = 0; i < libraries.size(); ++i)
        if (category == QLatin1String("all") || libraries[i].category == category)
            column->addWidget(buildRow(i, stripe++));
    return table;
}

QWidget *SoftwareInfoPackagesTab::buildRow(int index, int stripe)
{
    const SoftwareInfoStyle style(m_page->isDarkMode());
    const LinkedLibraries::Library library = LinkedLibraries::all().value(index);
    const QColor color = categoryColor(library.category);
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("packagesRow:") + library.name);
    row->setStyleSheet(QStringLiteral(".QFrame { background: %1; border-bottom: 1px solid %2; }")
                           .arg(stripe % 2 ? SoftwareInfoStyle::rgba(Qt::gray, 15) : "transparent",
                               style.border()));
    auto *cells = new QHBoxLayout(row);
    cells->setContentsMargins(16, 10, 16, 10);
    auto *name = new QVBoxLayout;
    name->addWidget(style.tableCell(library.name));
    name->addWidget(style.label(library.description, 12, 400, style.secondary()));
    cells->addLayout(name, kFlex[0]);
    cells->addWidget(style.tableCell(library.category.toUpper(), color.name()), kFlex[1]);
    cells->addWidget(
        style.tableCell(library.version.isEmpty() ? QStringLiteral("Unknown") : library.version, {},
            QStringLiteral("packagesVersion:") + library.name),
        kFlex[2]);
    cells->addWidget(style.tableCell(sourceOf(library)), kFlex[3]);
    auto *details = new QToolButton;
    details->setObjectName(QStringLiteral("packagesDetails:") + library.name);
    details->setText(QStringLiteral("ℹ"));
    details->setToolTip(QStringLiteral("Package Details"));
    connect(details, &QToolButton::clicked, this, [this, index] { showDetails(index); });
    cells->addWidget(details, kFlex[4], Qt::AlignCenter);
    SoftwareInfoStyle::onTap(row, [this, index] { showDetails(index); });
    return row;
}

void SoftwareInfoPackagesTab::showDetails(int index)
{
    const SoftwareInfoStyle style(false);
    const LinkedLibraries::Library library = LinkedLibraries::all().value(index);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("packagesDetailsBox"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(28, 24, 28, 20);
    column->addWidget(
        style.label(library.name, 18, 700, {}, QStringLiteral("packagesDetailsName")));
    column->addWidget(style.label(library.description, 14, 400, style.secondary()));
    column->addWidget(style.label(QStringLiteral("<b>Category: </b>") + library.category, 14));
    column->addWidget(style.label(QStringLiteral("<b>Version: </b>") + library.version, 14));
    column->addWidget(
        style.label(QStringLiteral("<b>Version source: </b>") + sourceOf(library), 14));
    QPushButton *close
        = style.button(QStringLiteral("Close"), QStringLiteral("packagesDetailsClose"), "#3B82F6");
    column->addWidget(close, 0, Qt::AlignRight);
    BottomSheet *sheet = BottomSheet::open(
        m_page, content, {.placement = BottomSheet::Placement::Center, .maxWidth = 440});
    if (sheet)
        connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish({}); });
}

} // namespace torvane
