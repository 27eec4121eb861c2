/*
 * Builds the bottom sheet that offers a written file for opening, for showing its folder or for
 * copying. A local table pairs each button with an action that returns the problem to report, or
 * an empty string. One click handler serves the whole table: it runs the action, finishes the
 * sheet with the target's name and then shows the message, if there is one.
 */
#include "ui/documents/share_targets_sheet.h"

#include "services/documents/unified_sharing_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/sheet_header.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The clipboard takes ownership of the data object. The URL lets file-aware applications paste the
// file itself, while plain text fields receive its path.
void copyFile(const QString &path)
{
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    data->setText(path);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

BottomSheet *ShareTargetsSheet::show(QWidget *context, const QString &path)
{
    auto *content = new QWidget;
    content->setObjectName("shareTargetsSheet");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    addSheetHandle(column);
    column->addLayout(makeSheetHeader(content, QStringLiteral("Share"), "shareTargetsClose"));
    auto *file = new GlyphLabel(QFileInfo(path).fileName(), content);
    file->setObjectName("shareTargetsFile");
    file->setProperty("look", "muted");
    column->addWidget(file);

    // Looked up from the context, not from the sheet's own button, and held as a QPointer because
    // the handlers run later, when the navigator may be gone and the pointer reads as null.
    QPointer<Navigator> navigator = Navigator::of(context);
    struct Target
    {
        // Serves both as the button's object name and as the result the sheet finishes with, so
        // renaming one changes what callers of the sheet receive.
        const char *name;
        const char *label;
        std::function<QString()> act; // what to tell the user
    };
    const QList<Target> targets {
        {"shareOpen", "Open",
            [path] {
                return UnifiedSharingService::openUrl(QUrl::fromLocalFile(path))
                    ? QString()
                    : QStringLiteral("No application could open ") + QFileInfo(path).fileName();
            }},
        {"shareOpenFolder", "Open folder",
            [path] {
                return UnifiedSharingService::openUrl(
                           QUrl::fromLocalFile(QFileInfo(path).absolutePath()))
                    ? QString()
                    : QStringLiteral("The folder could not be opened");
            }},
        {"shareCopyFile", "Copy file",
            [path] {
                copyFile(path);
                return QString();
            }},
    };
    for (const Target &target : targets) {
        auto *button = new QPushButton(QString::fromUtf8(target.label), content);
        button->setObjectName(target.name);
        button->setMinimumHeight(44);
        button->setProperty("look", "shareTarget");
        column->addWidget(button);
        // Opening a file or folder is visible by itself; copying leaves no trace on screen, so
        // only that target gets a success message.
        const bool copies = QByteArray(target.name) == "shareCopyFile";
        // The target is captured by value: the table is local and is gone by the time a button is
        // clicked.
        QObject::connect(
            button, &QPushButton::clicked, button, [button, target, navigator, copies] {
                // The action runs before the sheet is finished, and its answer is kept in a local
                // so that it can be shown over the page afterwards.
                const QString problem = target.act();
                if (BottomSheet *sheet = BottomSheet::of(button))
                    sheet->finish(QString::fromUtf8(target.name));
                if (!problem.isEmpty())
                    MessageComponent::error(navigator, problem);
                else if (copies)
                    MessageComponent::success(
                        navigator, QStringLiteral("File copied: paste it to share"));
            });
    }
    return BottomSheet::open(context, content);
}

} // namespace torvane
