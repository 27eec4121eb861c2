/*
 * Builds two card panels as plain Qt widget trees: a data summary beside a column of checks, and a
 * progress heading with its stage line and bar. No state is kept between calls; each builder turns
 * its arguments into widgets once, so new values need a new panel or a change to the named
 * children. The text helpers hold the wording and number rules apart from the widgets, and the
 * builders call them for file name, format, stage and percentage. Colours are not set here: the
 * widgets carry dynamic properties such as look, fill and tint for the style sheet to match.
 */
#include "ui/imports/progress_security_widgets.h"

#include "ui/foundation/glyph_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The look is set before the label is shown, because a style sheet does not look at a property
// again by itself once the widget is polished.
QLabel *label(const QString &text, const char *look, QWidget *parent)
{
    auto *out = new GlyphLabel(text, parent);
    out->setProperty("look", look);
    return out;
}

QWidget *dataField(const QString &name, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("securityField"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(label(name, "muted", row));
    layout->addStretch(1);
    auto *shown = label(value, "strong", row);
    // The field's name, spaces included, ends the object name, as in "securityField_File Size", so
    // rewording a field also changes how its value label is found.
    shown->setObjectName(QStringLiteral("securityField_") + name);
    layout->addWidget(shown);
    return row;
}

// Draws one check as a mark, its texts and a tag. The optional is asked twice: first whether it
// holds an answer, then what the answer is. That order matters, since reading an empty optional is
// undefined. An empty one gives "…" and PENDING in the muted tone, true gives "✓" and PASSED,
// false gives "✗" and FAILED.
QWidget *securityCheck(const ProgressSecurityWidgets::Check &check, QWidget *parent)
{
    const char *tone = !check.passed ? "muted" : *check.passed ? "positive" : "negative";
    const QString tag = !check.passed ? QStringLiteral("PENDING")
        : *check.passed               ? QStringLiteral("PASSED")
                                      : QStringLiteral("FAILED");
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("securityCheck"));
    // Label and tag are also kept on the box itself, so a row's result can be read without
    // searching its child labels.
    box->setProperty("label", check.label);
    box->setProperty("tag", tag);
    box->setProperty("look", "checkBox");
    box->setProperty("edge", tone);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 6, 10, 6);
    QLabel *mark = label(!check.passed ? QStringLiteral("…")
            : *check.passed            ? QStringLiteral("✓")
                                       : QStringLiteral("✗"),
        "checkMark", box);
    mark->setProperty("fill", tone);
    row->addWidget(mark);
    auto *texts = new QVBoxLayout;
    texts->addWidget(label(check.label, "strong", box));
    // Without a detail no caption is added, so the row does not keep an empty second line.
    if (!check.detail.isEmpty())
        texts->addWidget(label(check.detail, "caption", box));
    row->addLayout(texts, 1);
    auto *badge = label(tag, "checkTag", box);
    badge->setProperty("ink", tone);
    badge->setProperty("tint", tone);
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
    // lastIndexOf gives -1 for an absent separator, so the larger result is the last separator of
    // either kind; with neither, mid(0) keeps the whole text. In "C:\in/books.xml" the positions
    // are 2 and 5, so mid(6) gives "books.xml".
    const qsizetype cut
        = qMax(fileText->lastIndexOf(QLatin1Char('/')), fileText->lastIndexOf(QLatin1Char('\\')));
    return fileText->mid(cut + 1);
}

// An extension that is present and not empty wins over the file text. Otherwise the part after the
// last dot is used, so "books.xml" gives "XML".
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
    card->setProperty("look", "card");
    auto *column = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    head->addWidget(label(QStringLiteral("🛡"), "softIcon", card));
    auto *titles = new QVBoxLayout;
    titles->addWidget(label(QStringLiteral("Security Check"), "sheetTitle", card));
    titles->addWidget(label(QStringLiteral("Verify your data before importing to ensure security "
                                           "and accuracy"),
        "muted", card));
    head->addLayout(titles, 1);
    column->addLayout(head);

    auto *sides = new QHBoxLayout;
    auto *summary = new QVBoxLayout;
    summary->addWidget(label(QStringLiteral("ⓘ  Data Summary"), "strong", card));
    summary->addWidget(
        dataField(QStringLiteral("Source Software"), QStringLiteral("Busy Solutions"), card));
    summary->addWidget(dataField(QStringLiteral("Import Type"), importType, card));
    summary->addWidget(dataField(QStringLiteral("File Name"), fileNameOf(fileText), card));
    summary->addWidget(
        dataField(QStringLiteral("File Format"), fileFormatOf(extension, fileText), card));
    // A format not judged yet shows as "No", the same as one judged unrecognized; the pending
    // state exists just for the check rows.
    summary->addWidget(dataField(QStringLiteral("Format Recognized"),
        formatRecognized.value_or(false) ? QStringLiteral("Yes") : QStringLiteral("No"), card));
    summary->addWidget(dataField(QStringLiteral("File Size"), fileSize, card));
    summary->addWidget(dataField(QStringLiteral("Estimated Records"), estimatedRecords, card));
    summary->addStretch(1);
    sides->addLayout(summary, 3);

    auto *verification = new QVBoxLayout;
    verification->addWidget(label(QStringLiteral("✔  Security Verification"), "strong", card));
    // Starting from false for an empty list keeps the closing note away when nothing was checked.
    // After that a single failed or pending check holds it back: for passed, pending, passed the
    // value goes true, false, false.
    bool allPassed = !checks.isEmpty();
    for (const Check &check : checks) {
        verification->addWidget(securityCheck(check, card));
        allPassed = allPassed && check.passed.value_or(false);
    }
    if (allPassed) {
        auto *passed = label(QStringLiteral("✅  All Checks Passed"), "passedNote", card);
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
    card->setProperty("look", "card");
    auto *column = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    head->addWidget(label(QStringLiteral("Processing Progress"), "sheetTitle", card));
    head->addStretch(1);
    auto *percent = label(percentText(progress), "percentPill", card);
    percent->setObjectName(QStringLiteral("importProgressPercent"));
    head->addWidget(percent);
    column->addLayout(head);
    auto *stage = label(stageText(progress), "muted", card);
    stage->setObjectName(QStringLiteral("importProgressStage"));
    column->addWidget(stage);
    auto *bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("importProgressBar"));
    // A thousand steps move the bar in tenths of a percent, finer than the pill: 0.125 sets 125
    // while the pill reads "12%". The value is bounded before scaling because QProgressBar ignores
    // one outside its range.
    bar->setRange(0, 1000);
    bar->setValue(int(qBound(0.0, progress, 1.0) * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setProperty("look", "importBar");
    column->addWidget(bar);
    return card;
}

} // namespace torvane
