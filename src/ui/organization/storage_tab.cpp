#include "storage_tab.h"

#include "ui/foundation/message_component.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/tables/section_body_container.h"

#include <QLabel>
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
    auto *usage = new QLabel(QStringLiteral("Sample · Cloud Storage\n2.5 GB of 15.0 GB used  "
                                            "16.7%"));
    usage->setObjectName(QStringLiteral("storageUsage"));
    auto *bar = new QProgressBar;
    bar->setRange(0, 1000);
    bar->setValue(167);
    bar->setTextVisible(false);
    column->addWidget(new SectionBodyContainer(QStringLiteral("Storage Usage"), {}, {usage, bar}));

    QString breakdown = QStringLiteral("Sample");
    for (const auto &[label, size] :
        {std::pair {"Database Backups", 1.2}, std::pair {"Transaction Data", 0.8},
            std::pair {"Product Images", 0.3}, std::pair {"Reports & Analytics", 0.2}})
        breakdown
            += QStringLiteral("\n%1  %2 GB").arg(QString::fromLatin1(label)).arg(size, 0, 'f', 1);
    auto *rows = new QLabel(breakdown);
    auto *cleanUp = new QPushButton(QStringLiteral("Clean Up Storage"));
    cleanUp->setObjectName(QStringLiteral("cleanUpStorageButton"));
    connect(cleanUp, &QPushButton::clicked, this, [this] {
        MessageComponent::warning(
            this, QStringLiteral("Storage clean-up is not available: nothing was removed"));
    });
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Storage Breakdown"), {}, {rows, cleanUp}));
    column->addStretch(1);
    setScrolledContent(this, content);
}

} // namespace torvane
