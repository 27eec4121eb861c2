/*
 * Builds the template gallery's centred dialogs from a few shared helpers. Each one starts with
 * dialog(), which makes the content and heading, adds its own rows to the column, may add buttons
 * to a separate row, and ends with openDialog(), which attaches that row and shows the content.
 * Clicks on rows and buttons go through closeWith(), which ends the dialog and then may show a
 * message. The check boxes in the print settings are the exception: they leave the dialog open.
 */
#include "ui/documents/template_gallery_dialogs.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/text_look.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// A dialog under construction. The button row is kept apart from the column until openDialog(), so
// rows added in between stay above the buttons, whatever the order of the calls.
struct Dialog
{
    QWidget *content;
    QVBoxLayout *column;
    QHBoxLayout *buttons;
};

// The icon is optional: a null one leaves the heading alone in its row.
Dialog dialog(const char *name, const QString &title, const QIcon &icon = {})
{
    auto *content = new QWidget;
    content->setObjectName(name);
    content->setMinimumWidth(380);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    if (!icon.isNull()) {
        auto *mark = new GlyphLabel(content);
        RoleIcon::show(mark, icon, 22);
        head->addWidget(mark);
    }
    auto *heading = new GlyphLabel(title, content);
    heading->setObjectName("galleryDialogTitle");
    TextLook::set(heading, TypeScale::Size::Title);
    heading->setProperty("textWeight", "600");
    // The heading takes the free width, which keeps the icon next to it at the left.
    head->addWidget(heading, 1);
    column->addLayout(head);
    // Has no parent yet; openDialog() hands it to the column. The leading stretch keeps the
    // buttons at the right, in the order they are added.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    return {content, column, buttons};
}

// The button is a child of the content from the start, since its row is not yet part of the
// content's layout. The caller connects the click; without a look the button keeps the default
// style.
QPushButton *button(Dialog &d, const char *name, const QString &text, const char *look = nullptr)
{
    auto *out = new QPushButton(text, d.content);
    out->setObjectName(name);
    out->setMinimumHeight(36);
    if (look)
        out->setProperty("look", look);
    d.buttons->addWidget(out);
    return out;
}

// Closes the dialog; then, when there is one, shows what (not) happened.
void closeWith(QPushButton *pressed, const QString &message, bool success = false)
{
    // Found before the sheet is finished, while the button still stands in it, and guarded because
    // the message is shown only after the dialog has ended.
    QPointer<Navigator> navigator = Navigator::of(pressed);
    if (BottomSheet *sheet = BottomSheet::of(pressed))
        sheet->finish({});
    // Plain Close and Cancel buttons pass an empty text and end here, with no message.
    if (message.isEmpty())
        return;
    if (success)
        MessageComponent::success(navigator, message);
    else
        MessageComponent::info(navigator, message);
}

// The last step of each dialog, to be called once: rows added to the column afterwards would land
// below the buttons.
BottomSheet *openDialog(QWidget *context, Dialog &d)
{
    d.column->addLayout(d.buttons);
    return BottomSheet::open(context, d.content, {.placement = BottomSheet::Placement::Center});
}

} // namespace

// The accent given here colours the receipt icon, the hint and the button that leads on, so the
// dialog matches the colour in use by the caller.
BottomSheet *TemplateGalleryDialogs::salesInvoice(QWidget *context, const QColor &accent)
{
    Dialog d = dialog("salesInvoiceDialog", QStringLiteral("Sales Invoice Template"),
        LineIcon::icon(LineIcon::Kind::Receipt, accent, 22));
    d.column->addWidget(
        new GlyphLabel(QStringLiteral("This template includes all sales management fields:")));
    // Kept as plain char pointers to UTF-8 literals, hence the fromUtf8() calls below; the emoji
    // would not survive a Latin-1 reading.
    const QList<std::pair<const char *, const char *>> features {
        {"📋", "Voucher Number & Date"},
        {"👤", "Customer/Account Details"},
        {"📦", "Sale Items with Qty, Price, Amount"},
        {"💰", "GST Calculations (CGST/SGST/IGST)"},
        {"🧾", "Bill Sundry Items"},
        {"🚛", "Transport Details"},
        {"📊", "Professional Layout"},
    };
    for (const auto &[emoji, label] : features)
        d.column->addWidget(
            new GlyphLabel(QString::fromUtf8(emoji) + "  " + QString::fromUtf8(label)));
    // The same accent at a tenth of its opacity, lent to the hint as a second colour beside the
    // full one.
    QColor tint = accent;
    tint.setAlphaF(0.1);
    auto *hint = new GlyphLabel(
        QStringLiteral("Go to Sales Management to create invoices with this template."));
    hint->setWordWrap(true);
    hint->setProperty("look", "templateHint");
    AppStyleSheet::lendColor(hint, accent, tint);
    d.column->addWidget(hint);
    auto *close = button(d, "salesInvoiceClose", QStringLiteral("Close"));
    // The button is also the connection's context, so the handler goes away together with it.
    QObject::connect(close, &QPushButton::clicked, close, [close] { closeWith(close, {}); });
    auto *go = button(d, "salesInvoiceGoToSales", QStringLiteral("Go to Sales"), "templatePrint");
    AppStyleSheet::lendColor(go, accent);
    QObject::connect(go, &QPushButton::clicked, go, [go] {
        closeWith(go, QStringLiteral("Navigate to Sales Management to create invoices"), true);
    });
    return openDialog(context, d);
}

// Here the rows themselves are the choices: no buttons are added, and the button row holds nothing
// but its stretch.
BottomSheet *TemplateGalleryDialogs::share(QWidget *context, const QColor &accent)
{
    Dialog d = dialog("templateShareDialog", QStringLiteral("Share Document"));
    const QList<std::pair<const char *, LineIcon::Kind>> rows {
        {"Email", LineIcon::Kind::Share},
        {"Copy Link", LineIcon::Kind::Document},
        {"Cloud Storage", LineIcon::Kind::Upload},
    };
    for (const auto &[label, icon] : rows) {
        auto *row = new QPushButton(LineIcon::icon(icon, accent, 18), QString::fromUtf8(label));
        // Spaces are dropped from the label to form the object name: "Copy Link" becomes
        // templateShareCopyLink. Rewording a label therefore renames its row for style rules and
        // lookups.
        row->setObjectName(QStringLiteral("templateShare%1").arg(QString(label).remove(' ')));
        row->setMinimumHeight(40);
        row->setProperty("look", "plainRow");
        // The row is made without a parent; adding it to the column makes it a child of the
        // content.
        d.column->addWidget(row);
        QObject::connect(row, &QPushButton::clicked, row, [row] {
            closeWith(
                row, QStringLiteral("Templates cannot be shared from here: nothing was shared"));
        });
    }
    return openDialog(context, d);
}

// Needs no accent, as nothing in it is coloured by the caller. Both buttons end the dialog; Cancel
// does so silently, Import with a message.
BottomSheet *TemplateGalleryDialogs::importTemplate(QWidget *context)
{
    Dialog d = dialog("importTemplateDialog", QStringLiteral("Import Template"));
    d.column->addWidget(new GlyphLabel(QStringLiteral("Select a template file to import")));
    auto *cancel = button(d, "importTemplateCancel", QStringLiteral("Cancel"));
    QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeWith(cancel, {}); });
    auto *import = button(d, "importTemplateImport", QStringLiteral("Import"));
    QObject::connect(import, &QPushButton::clicked, import, [import] {
        closeWith(import, QStringLiteral("Templates cannot be imported yet: nothing was imported"));
    });
    return openDialog(context, d);
}

BottomSheet *TemplateGalleryDialogs::printSettings(QWidget *context)
{
    Dialog d = dialog("printSettingsDialog", QStringLiteral("Print Settings"));
    for (const char *name : {"High Quality", "Color Printing"}) {
        auto *option = new QCheckBox(QString::fromUtf8(name));
        // Named like the share rows: "High Quality" gives printSettingHighQuality.
        option->setObjectName(QStringLiteral("printSetting%1").arg(QString(name).remove(' ')));
        // Set before the handler is connected, so this first change does not reach it.
        option->setChecked(true);
        // Documents are always printed this way, so the switch springs back.
        QObject::connect(option, &QCheckBox::toggled, option, [option](bool on) {
            // Setting the box back emits toggled again, now with true, which this test lets pass;
            // without it the handler would react to its own change. Unticking thus runs it twice
            // and ends ticked.
            if (!on)
                option->setChecked(true);
        });
        d.column->addWidget(option);
    }
    auto *close = button(d, "printSettingsClose", QStringLiteral("Close"));
    QObject::connect(close, &QPushButton::clicked, close, [close] { closeWith(close, {}); });
    return openDialog(context, d);
}

} // namespace torvane
