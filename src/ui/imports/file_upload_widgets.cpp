#include "ui/imports/file_upload_widgets.h"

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
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QLabel *centred(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    return label;
}

} // namespace

QWidget *FileUploadWidgets::buildFileDropZone(
    const std::optional<QString> &typeName, std::function<void()> onTap, QWidget *parent)
{
    const bool tally = typeName && *typeName == u"Tally HTTP Sync";
    QFrame *box = tally ? new QFrame(parent) : new ClickBox(std::move(onTap), parent);
    box->setObjectName(tally ? QStringLiteral("tallySyncNotice") : QStringLiteral("fileDropZone"));
    box->setFixedHeight(120);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(2);
    column->setAlignment(Qt::AlignCenter);
    if (tally) {
        box->setStyleSheet(QStringLiteral("#tallySyncNotice { background: #E3F2FD; border: 1px "
                                          "solid #90CAF9; border-radius: 12px; }"));
        column->addWidget(centred(QStringLiteral("🔄"), QStringLiteral("font-size: 22px;"), box));
        column->addWidget(centred(QStringLiteral("Direct HTTP Sync with Tally Prime"),
            QStringLiteral("color: #1976D2; font-weight: 600;"), box));
        column->addWidget(centred(
            QStringLiteral("No file upload needed - connects directly to Tally"), QString(), box));
        column->addWidget(centred(QStringLiteral("Ensure Tally Prime is running on port 9000"),
            QStringLiteral("color: #1976D2;"), box));
        return box;
    }
    box->setStyleSheet(QStringLiteral("#fileDropZone { background: #F5F5F5; border: 1px solid "
                                      "#BDBDBD; border-radius: 12px; }"));
    column->addWidget(
        centred(QStringLiteral("☁"),
            QStringLiteral(
                "font-size: 20px; color: white; background: #4CAF50; border-radius: 8px; "
                "padding: 2px 8px;"),
            box),
        0, Qt::AlignHCenter);
    column->addWidget(centred(
        QStringLiteral("Click to select files (max 5)"), QStringLiteral("font-weight: 600;"), box));
    column->addWidget(centred(QStringLiteral("Supported: .xlsx, .csv, .json, .dat (max 5 files)"),
        QStringLiteral("color: #757575;"), box));
    auto *type = typeName ? centred(QStringLiteral("Selected: ") + *typeName,
                     QStringLiteral("color: #2E7D32; font-weight: 600;"), box)
                          : centred(QStringLiteral("Select import type above"),
                              QStringLiteral("color: #757575;"), box);
    type->setObjectName(QStringLiteral("fileDropZoneType"));
    column->addWidget(type);
    return box;
}

QWidget *FileUploadWidgets::buildFormatRecognition(std::optional<bool> recognized, QWidget *parent)
{
    const bool yes = recognized.value_or(false);
    const QString color = yes ? QStringLiteral("#2E7D32") : QStringLiteral("#C62828");
    auto *row = new QFrame(parent);
    row->setObjectName(QStringLiteral("formatRecognition"));
    row->setProperty("recognized", yes);
    row->setStyleSheet(QStringLiteral("#formatRecognition { background: %1; border: 1px solid %2; "
                                      "border-radius: 10px; } QLabel { color: %2; }")
                           .arg(yes ? "#E8F5E9" : "#FFEBEE", color));
    auto *line = new QHBoxLayout(row);
    line->addWidget(new QLabel(yes ? QStringLiteral("✔") : QStringLiteral("✖"), row));
    line->addWidget(new QLabel(QStringLiteral("Recognise Format"), row), 1);
    return row;
}

} // namespace torvane
