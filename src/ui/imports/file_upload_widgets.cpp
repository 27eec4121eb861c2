/*
 * Builds two parts as plain widgets for a screen to insert: the upload box and the row that
 * reports a format check. Both are functions of their arguments alone, so a screen whose state
 * changes has to build them anew. A click travels from the private clickable frame straight to the
 * callback the screen passed in. How the parts look is left to properties such as "look", "ink"
 * and "tint", set while building because Qt style sheets do not re-evaluate property selectors by
 * themselves on a widget already styled.
 */
#include "ui/imports/file_upload_widgets.h"

#include "ui/foundation/glyph_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace torvane {

namespace {

// A box that runs its action on a left click anywhere in it.
class ClickBox : public QFrame
{
public:
    ClickBox(std::function<void()> onTap, QWidget *parent)
        : QFrame(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Releasing outside the box cancels the click, as with a button. An empty callback is
        // allowed and makes the box inert.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QLabel *centred(const QString &text, const char *look, QWidget *parent)
{
    auto *label = new GlyphLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // A null look leaves the property unset, so the label keeps its default style.
    if (look)
        label->setProperty("look", look);
    return label;
}

} // namespace

// The type's text decides which box is built, by exact match. The box belongs to the parent; with
// a null parent the caller must place or delete it.
QWidget *FileUploadWidgets::buildFileDropZone(
    const std::optional<QString> &typeName, std::function<void()> onTap, QWidget *parent)
{
    const bool tally = typeName && *typeName == u"Tally HTTP Sync";
    // Only the clickable box takes the callback; for the notice it is dropped unused.
    QFrame *box = tally ? new QFrame(parent) : new ClickBox(std::move(onTap), parent);
    box->setObjectName(tally ? QStringLiteral("tallySyncNotice") : QStringLiteral("fileDropZone"));
    box->setFixedHeight(120);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(2);
    column->setAlignment(Qt::AlignCenter);
    if (tally) {
        box->setProperty("look", "infoNotice");
        column->addWidget(centred(QStringLiteral("🔄"), "glyph", box));
        QLabel *title = centred(QStringLiteral("Direct HTTP Sync with Tally Prime"), "strong", box);
        title->setProperty("ink", "link");
        column->addWidget(title);
        column->addWidget(centred(
            QStringLiteral("No file upload needed - connects directly to Tally"), nullptr, box));
        QLabel *port
            = centred(QStringLiteral("Ensure Tally Prime is running on port 9000"), nullptr, box);
        port->setProperty("ink", "link");
        column->addWidget(port);
        return box;
    }
    box->setProperty("look", "dropZone");
    // The limit of five is written out in these texts, apart from ExcelImportScreen::kMaxFiles, so
    // changing that constant does not change them.
    box->setAccessibleName(QStringLiteral("Click to select files (max 5)"));
    column->addWidget(centred(QStringLiteral("☁"), "cloudTile", box), 0, Qt::AlignHCenter);
    column->addWidget(centred(QStringLiteral("Click to select files (max 5)"), "strong", box));
    column->addWidget(
        centred(QStringLiteral("Supported: .xlsx, .csv, .json, .dat (max 5 files)"), "muted", box));
    auto *type = typeName ? centred(QStringLiteral("Selected: ") + *typeName, "strong", box)
                          : centred(QStringLiteral("Select import type above"), "muted", box);
    if (typeName)
        type->setProperty("ink", "positive");
    type->setObjectName(QStringLiteral("fileDropZoneType"));
    column->addWidget(type);
    return box;
}

QWidget *FileUploadWidgets::buildFormatRecognition(std::optional<bool> recognized, QWidget *parent)
{
    // An undecided result is drawn just like a failed one, with the cross and the negative tone. A
    // screen that wants nothing shown before a check must not build the row.
    const bool yes = recognized.value_or(false);
    const char *tone = yes ? "positive" : "negative";
    auto *row = new QFrame(parent);
    row->setObjectName(QStringLiteral("formatRecognition"));
    row->setProperty("recognized", yes);
    row->setProperty("look", "formatRow");
    row->setProperty("tint", tone);
    auto *line = new QHBoxLayout(row);
    auto *mark = new GlyphLabel(yes ? QStringLiteral("✔") : QStringLiteral("✖"), row);
    auto *text = new GlyphLabel(QStringLiteral("Recognise Format"), row);
    for (QLabel *label : {mark, text})
        label->setProperty("ink", tone);
    line->addWidget(mark);
    line->addWidget(text, 1);
    return row;
}

} // namespace torvane
