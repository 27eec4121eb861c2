#include "ui/imports/progress_security_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *label(const QString &text, const QString &style, QWidget *parent)
{
    auto *out = new QLabel(text, parent);
    out->setStyleSheet(style);
    return out;
}

QWidget *dataField(const QString &name, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("securityField"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(label(name, QStringLiteral("color:#757575;"), row));
    layout->addStretch(1);
    auto *shown = label(value, QStringLiteral("font-weight:600;"), row);
    shown->setObjectName(QStringLiteral("securityField_") + name);
    layout->addWidget(shown);
    return row;
}

QWidget *securityCheck(const ProgressSecurityWidgets::Check &check, QWidget *parent)
{
    const QString color = !check.passed ? QStringLiteral("#9E9E9E")
        : *check.passed                 ? QStringLiteral("#4CAF50")
                                        : QStringLiteral("#F44336");
    const QString tag = !check.passed ? QStringLiteral("PENDING")
        : *check.passed               ? QStringLiteral("PASSED")
                                      : QStringLiteral("FAILED");
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("securityCheck"));
    box->setProperty("label", check.label);
    box->setProperty("tag", tag);
    box->setStyleSheet(
        QStringLiteral("#securityCheck{border:1px solid %1;border-radius:8px;}").arg(color));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 6, 10, 6);
    row->addWidget(label(!check.passed ? QStringLiteral("…")
            : *check.passed            ? QStringLiteral("✓")
                                       : QStringLiteral("✗"),
        QStringLiteral("color:white;background:%1;border-radius:8px;padding:0 5px;").arg(color),
        box));
    auto *texts = new QVBoxLayout;
    texts->addWidget(label(check.label, QStringLiteral("font-weight:600;"), box));
    if (!check.detail.isEmpty())
        texts->addWidget(label(check.detail, QStringLiteral("color:#757575;font-size:11px;"), box));
    row->addLayout(texts, 1);
    auto *badge = label(tag,
        QStringLiteral("color:%1;font-weight:bold;border-radius:6px;padding:2px 8px;"
                       "background:%2;")
            .arg(color,
                !check.passed       ? QStringLiteral("#F5F5F5")
                    : *check.passed ? QStringLiteral("#E8F5E9")
                                    : QStringLiteral("#FFEBEE")),
        box);
    badge->setObjectName(QStringLiteral("securityTag"));
    row->addWidget(badge);
    return box;
}

} // namespace

QString ProgressSecurityWidgets::stageText(double progress)
{
    if (progress <= 0.1)
        return QStringLiteral("Validating file fields...");
    if (progress <= 0.3)
        return QStringLiteral("Checking field compatibility...");
    if (progress <= 0.5)
        return QStringLiteral("Analyzing data structure...");
    if (progress <= 0.8)
        return QStringLiteral("Parsing product data...");
    if (progress < 1.0)
        return QStringLiteral("Finalizing import preparation...");
    return QStringLiteral("Import ready!");
}

QString ProgressSecurityWidgets::percentText(double progress)
{
    return QString::number(int(progress * 100)) + QLatin1Char('%');
}

QString ProgressSecurityWidgets::fileNameOf(const std::optional<QString> &fileText)
{
    if (!fileText)
        return QStringLiteral("Not Selected");
    const qsizetype cut
        = qMax(fileText->lastIndexOf(QLatin1Char('/')), fileText->lastIndexOf(QLatin1Char('\\')));
    return fileText->mid(cut + 1);
}

QString ProgressSecurityWidgets::fileFormatOf(
    const std::optional<QString> &extension, const std::optional<QString> &fileText)
{
    if (extension && !extension->isEmpty())
        return extension->toUpper();
    if (!fileText)
        return QStringLiteral("Unknown");
    return fileText->mid(fileText->lastIndexOf(QLatin1Char('.')) + 1).toUpper();
}

QWidget *ProgressSecurityWidgets::buildSecurityCheckPhase(const QString &estimatedRecords,
    const QString &fileSize, std::optional<bool> formatRecognized,
    const std::optional<QString> &fileText, const std::optional<QString> &extension,
    const QString &importType, const QList<Check> &checks, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("securityCheckPanel"));
    card->setStyleSheet(QStringLiteral("#securityCheckPanel{background:white;border:1px solid "
                                       "#E0E0E0;border-radius:14px;}"));
    auto *column = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    head->addWidget(label(QStringLiteral("🛡"),
        QStringLiteral("font-size:22px;background:#E8F5E9;border-radius:10px;padding:6px;"), card));
    auto *titles = new QVBoxLayout;
    titles->addWidget(label(QStringLiteral("Security Check"),
        QStringLiteral("font-size:16px;font-weight:bold;"), card));
    titles->addWidget(label(QStringLiteral("Verify your data before importing to ensure security "
                                           "and accuracy"),
        QStringLiteral("color:#757575;"), card));
    head->addLayout(titles, 1);
    column->addLayout(head);

    auto *sides = new QHBoxLayout;
    auto *summary = new QVBoxLayout;
    summary->addWidget(
        label(QStringLiteral("ⓘ  Data Summary"), QStringLiteral("font-weight:bold;"), card));
    summary->addWidget(
        dataField(QStringLiteral("Source Software"), QStringLiteral("Busy Solutions"), card));
    summary->addWidget(dataField(QStringLiteral("Import Type"), importType, card));
    summary->addWidget(dataField(QStringLiteral("File Name"), fileNameOf(fileText), card));
    summary->addWidget(
        dataField(QStringLiteral("File Format"), fileFormatOf(extension, fileText), card));
    summary->addWidget(dataField(QStringLiteral("Format Recognized"),
        formatRecognized.value_or(false) ? QStringLiteral("Yes") : QStringLiteral("No"), card));
    summary->addWidget(dataField(QStringLiteral("File Size"), fileSize, card));
    summary->addWidget(dataField(QStringLiteral("Estimated Records"), estimatedRecords, card));
    summary->addStretch(1);
    sides->addLayout(summary, 3);

    auto *verification = new QVBoxLayout;
    verification->addWidget(label(
        QStringLiteral("✔  Security Verification"), QStringLiteral("font-weight:bold;"), card));
    bool allPassed = !checks.isEmpty();
    for (const Check &check : checks) {
        verification->addWidget(securityCheck(check, card));
        allPassed = allPassed && check.passed.value_or(false);
    }
    if (allPassed) {
        auto *passed = label(QStringLiteral("✅  All Checks Passed"),
            QStringLiteral("color:#2E7D32;font-weight:bold;border:1px solid #4CAF50;"
                           "border-radius:8px;padding:8px;"),
            card);
        passed->setObjectName(QStringLiteral("allChecksPassed"));
        verification->addWidget(passed);
    }
    verification->addStretch(1);
    sides->addLayout(verification, 2);
    column->addLayout(sides);
    return card;
}

QWidget *ProgressSecurityWidgets::buildProgressSection(double progress, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("importProgressPanel"));
    card->setStyleSheet(QStringLiteral("#importProgressPanel{background:white;border:1px solid "
                                       "#E0E0E0;border-radius:14px;}"));
    auto *column = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    head->addWidget(label(QStringLiteral("Processing Progress"),
        QStringLiteral("font-size:16px;font-weight:bold;"), card));
    head->addStretch(1);
    auto *percent = label(percentText(progress),
        QStringLiteral("color:white;background:#4CAF50;border-radius:10px;padding:2px 10px;"),
        card);
    percent->setObjectName(QStringLiteral("importProgressPercent"));
    head->addWidget(percent);
    column->addLayout(head);
    auto *stage = label(stageText(progress), QStringLiteral("color:#616161;"), card);
    stage->setObjectName(QStringLiteral("importProgressStage"));
    column->addWidget(stage);
    auto *bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("importProgressBar"));
    bar->setRange(0, 1000);
    bar->setValue(int(qBound(0.0, progress, 1.0) * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setStyleSheet(
        QStringLiteral("QProgressBar{background:#EEEEEE;border:none;border-radius:4px;}"
                       "QProgressBar::chunk{background:#4CAF50;border-radius:4px;}"));
    column->addWidget(bar);
    return card;
}

} // namespace torvane
