/*
 * Builds a page of fixed sample figures once, in the constructor: a usage bar, a breakdown by kind
 * and a list of recent files, stacked in one scrolled column. Nothing is read from a service; only
 * the file times vary, as they are counted back from the system clock at the moment of building.
 * The buttons change no state and answer with a warning message.
 */
#include "storage_tab.h"

#include "core/clock.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/tables/section_body_container.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

StorageTab::StorageTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("storageTab"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *usage = new GlyphLabel(QStringLiteral("Sample · Cloud Storage\n2.5 GB of 15.0 GB used  "
                                                "16.7%"));
    usage->setObjectName(QStringLiteral("storageUsage"));
    auto *bar = new QProgressBar;
    // The bar counts in tenths of a percent, so 167 of 1000 is the 16.7% in the text above: 2.5 /
    // 15.0 = 0.1667. The two are written separately and must be changed together.
    bar->setRange(0, 1000);
    bar->setValue(167);
    bar->setTextVisible(false);
    column->addWidget(new SectionBodyContainer(QStringLiteral("Storage Usage"), {}, {usage, bar}));

    QString breakdown = QStringLiteral("Sample");
    // The four sizes add up to the 2.5 GB of the usage card (1.2 + 0.8 + 0.3 + 0.2). One decimal
    // is forced, so a size of 2 would read "2.0 GB".
    for (const auto &[label, size] :
        {std::pair {"Database Backups", 1.2}, std::pair {"Transaction Data", 0.8},
            std::pair {"Product Images", 0.3}, std::pair {"Reports & Analytics", 0.2}})
        breakdown
            += QStringLiteral("\n%1  %2 GB").arg(QString::fromLatin1(label)).arg(size, 0, 'f', 1);
    auto *rows = new GlyphLabel(breakdown);
    auto *cleanUp = new QPushButton(QStringLiteral("Clean Up Storage"));
    cleanUp->setObjectName(QStringLiteral("cleanUpStorageButton"));
    connect(cleanUp, &QPushButton::clicked, this, [this] {
        MessageComponent::warning(
            this, QStringLiteral("Storage clean-up is not available: nothing was removed"));
    });
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Storage Breakdown"), {}, {rows, cleanUp}));
    column->addWidget(recentFiles(Clock::system()->now()));
    column->addStretch(1);
    setScrolledContent(this, content);
}

// The time comes in as an argument, so the rows are all counted back from the same moment.
QWidget *StorageTab::recentFiles(const QDateTime &now)
{
    struct File
    {
        const char *name;
        const char *size;
        qint64 ageSeconds;
    };
    static constexpr File kFiles[] = {{"company_backup_2025_01_24.db", "2.1 MB", 3600},
        {"transactions_export.csv", "456 KB", 3 * 3600},
        {"monthly_report_jan.pdf", "1.2 MB", 86400}, {"product_images.zip", "5.8 MB", 2 * 86400}};
    QList<QWidget *> rows {new GlyphLabel(QStringLiteral("Sample"))};
    for (const File &file : kFiles) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("cloudFileRow"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        // The C locale keeps the month names English whatever the user's language. With now at
        // 10:30, the age of 3600 reads 09:30 and 86400 reads 10:30 the day before, clock changes
        // aside.
        const QString when
            = QLocale::c().toString(now.addSecs(-file.ageSeconds), QStringLiteral("MMM d, HH:mm"));
        layout->addWidget(new GlyphLabel(QStringLiteral("%1   %2   %3")
                                             .arg(QString::fromLatin1(file.name),
                                                 QString::fromLatin1(file.size), when)),
            1);
        auto *download = new QPushButton(QStringLiteral("Download"), row);
        download->setObjectName(QStringLiteral("cloudFileDownload"));
        connect(download, &QPushButton::clicked, this, [this] {
            MessageComponent::warning(
                this, QStringLiteral("Cloud storage is not available: nothing was downloaded"));
        });
        layout->addWidget(download);
        rows.append(row);
    }
    return new SectionBodyContainer(QStringLiteral("Recent Cloud Files"), {}, rows);
}

} // namespace torvane
