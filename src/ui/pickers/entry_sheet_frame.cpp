/*
 * Builds a sheet with a fixed header, a scrolling body and buttons below it, and closes the sheet
 * around it. Rows go into the body layout, while the button makers append to the outer column, so
 * buttons stay in view below the scrolling part in the order they were added. Text lives in the
 * caller's controllers, which makeField() binds to the line edits. Closing hands back an invalid
 * QVariant whichever button was used, so entered data reaches the form through the controllers or
 * the save callback, not through the sheet's result.
 */
#include "ui/pickers/entry_sheet_frame.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_controller.h"
#include "ui/foundation/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

EntrySheetFrame::EntrySheetFrame(
    const QString &icon, const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 10, 20, 16);
    m_column->setSpacing(12);

    addSheetHandle(m_column);

    auto *header = new QHBoxLayout;
    auto *tile = new GlyphLabel(icon);
    tile->setObjectName("entrySheetIcon");
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(44, 44);
    tile->setProperty("look", "entrySheetIcon");
    header->addWidget(tile);
    auto *texts = new QVBoxLayout;
    auto *titleLabel = new GlyphLabel(title);
    titleLabel->setObjectName("entrySheetTitle");
    titleLabel->setProperty("look", "title");
    auto *subtitleLabel = new GlyphLabel(subtitle);
    subtitleLabel->setObjectName("entrySheetSubtitle");
    subtitleLabel->setProperty("look", "muted");
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    header->addLayout(texts, 1);
    m_column->addLayout(header);

    auto *scroll = new QScrollArea;
    scroll->setObjectName("entrySheetScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    m_body = new QVBoxLayout(inner);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    // setWidget() switches on background filling for the widget it takes, so the flag has to be
    // cleared after this call; cleared earlier, it would be set again.
    scroll->setWidget(inner);
    // The sheet's white panel shows through the scrolling body.
    inner->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    m_column->addWidget(scroll, 1);
}

BottomSheet *EntrySheetFrame::open(QWidget *context, EntrySheetFrame *frame)
{
    return BottomSheet::open(context, frame);
}

// A scroll area's own hint is limited and need not cover its content, so the height is worked out
// from the body layout plus 200 for what surrounds it. With a navigator 1000 high the cap is 900:
// a body of 300 asks for 500, or the natural height if that is larger, while a body of 850 asks
// for 1050, is cut to 900 and scrolls.
QSize EntrySheetFrame::sizeHint() const
{
    const Navigator *nav = Navigator::of(this);
    const QSize natural = QWidget::sizeHint();
    const int body = m_body->sizeHint().height() + 200;
    const int cap = nav ? nav->height() * 9 / 10 : 720;
    return QSize(natural.width(), qMin(qMax(body, natural.height()), cap));
}

CentralizedTextField *EntrySheetFrame::makeField(
    const EntryField &entry, TextController *controller)
{
    CentralizedTextField::Options options;
    options.label = entry.label;
    options.hint = entry.hint;
    options.readOnly = entry.readOnly;
    options.onTap = entry.onTap;
    options.inputHints = entry.inputHints;
    options.objectName = entry.objectName;
    if (entry.dropDown)
        options.suffixIcon = LineIcon::icon(LineIcon::Kind::DropDown, AppTheme::Role::MutedText);
    auto *field = new CentralizedTextField(options);
    // Without a controller, or when the field has no line edit, the field is returned unbound.
    if (controller && field->lineEdit())
        controller->bind(field->lineEdit());
    return field;
}

void EntrySheetFrame::addRow(QWidget *left, QWidget *right)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left, 1);
    if (right)
        row->addWidget(right, 1);
    else
        row->addStretch(1);
    m_body->addLayout(row);
}

void EntrySheetFrame::addPickedPair(EntryField picked, TextController *pickedText,
    EntryField filled, TextController *filledText, PickFn onPick)
{
    // The form owns the controllers; a tap after it let one go reads an empty text.
    const QPointer<TextController> first(pickedText);
    const QPointer<TextController> second(filledText);
    // The entries are taken by value, so these settings do not reach the caller's copies. They
    // override what the caller chose, and an onTap given for the picked field is replaced, while
    // one given for the filled field is kept.
    picked.readOnly = true;
    picked.dropDown = true;
    // Both texts are read at the moment of the tap, so the callback gets the current values and
    // not those from when the row was built.
    picked.onTap = [onPick = std::move(onPick), first, second] {
        if (onPick)
            onPick(first ? first->text() : QString(), second ? second->text() : QString());
    };
    filled.readOnly = true;
    addRow(makeField(picked, pickedText), makeField(filled, filledText));
}

QPushButton *EntrySheetFrame::addDoneButton()
{
    auto *done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName("entrySheetDone");
    done->setProperty("look", "primary");
    connect(done, &QPushButton::clicked, this, [this] { closeSheet(); });
    m_column->addWidget(done);
    return done;
}

QPushButton *EntrySheetFrame::addCancelSave(std::function<bool()> onSave)
{
    auto *row = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("entrySheetCancel");
    cancel->setProperty("look", "outlined");
    auto *save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName("entrySheetSave");
    save->setProperty("look", "primary");
    connect(cancel, &QPushButton::clicked, this, [this] { closeSheet(); });
    // The callback runs before the sheet closes, so it can still refuse. An empty callback counts
    // as agreement and the sheet closes.
    connect(save, &QPushButton::clicked, this, [this, onSave] {
        if (!onSave || onSave())
            closeSheet();
    });
    row->addWidget(cancel, 1);
    row->addWidget(save, 1);
    m_column->addLayout(row);
    return save;
}

// Does nothing when the frame does not lie in a sheet.
void EntrySheetFrame::closeSheet()
{
    if (BottomSheet *sheet = BottomSheet::of(this))
        sheet->finish(QVariant());
}

} // namespace torvane
