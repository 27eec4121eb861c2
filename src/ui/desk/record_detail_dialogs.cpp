/*
 * Builds read-only detail dialogs for single records of a table, each a scrolling column of titled
 * sections with label and value cards, tinted note boxes, chips and image tiles. open looks the
 * table name up in the list from kinds(), makes a frame sized for that kind and runs its fill
 * function on a DetailBody, which adds widgets to the layout in call order. Two sources feed the
 * text: the row's own columns, and the fuller record nested in it under "_fullDetails". The
 * widgets hold text taken at build time, so an open dialog does not follow later changes to the
 * row.
 */
#include "ui/desk/record_detail_dialogs.h"

#include "services/desk/table_display_forms.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace torvane {
namespace {

// A box's tone: its tint and its text take it from the style sheet.
using Family = const char *;
// These are tone names that the style sheet and TextLook match on, not colours, so a changed
// string here must also exist there.
const Family kBlue = "link";
const Family kGreen = "positive";
const Family kOrange = "warning";

// A tinted box of text in `tone`.
void recordToneBox(QWidget *box, const char *tone)
{
    // Dynamic properties are matched by style sheet selectors when the widget is first styled.
    // Setting them on a widget that is already showing would need its style applied again.
    box->setProperty("look", "recordNote");
    box->setProperty("tint", tone);
    box->setProperty("ink", tone);
}

// A dialog body: sections of value cards and boxes, one under the other.
class DetailBody
{
public:
    // Keeps copies of the row and of its nested record, but only borrows the layout. A row without
    // "_fullDetails" gives an empty map, so every raw() lookup then returns its fallback.
    DetailBody(const Row &row, QVBoxLayout *layout)
        : m_row(row)
        , m_full(row.value(QStringLiteral("_fullDetails")).toMap())
        , m_layout(layout)
    { }

    // Looks in the row itself, whose keys are column titles such as "Created At". Pass an empty
    // fallback when the result is tested rather than shown, because the default "N/A" counts as
    // text.
    QString value(const QString &key, const QString &fallback = QStringLiteral("N/A")) const
    {
        return shown(m_row.value(key), fallback);
    }
    // Looks in the nested full record, whose keys are field names such as "owner_id". A key that
    // exists only in the row is not found here, and the reverse holds for value().
    QString raw(const QString &key, const QString &fallback = QStringLiteral("N/A")) const
    {
        return shown(m_full.value(key), fallback);
    }
    // Gives the value unformatted, for fields that hold lists. A missing key yields an invalid
    // QVariant, which toList() turns into an empty list.
    QVariant rawValue(const QString &key) const { return m_full.value(key); }

    // Starts a titled block; whatever is added next appears under it until the next call. Nothing
    // is nested: the heading and the content are siblings in one layout.
    void section(const QString &title)
    {
        // The first section gets no gap above it, as the body's margin already provides one. After
        // a card, this 24 comes on top of the 16 that the card leaves below itself.
        if (m_layout->count() > 0)
            m_layout->addSpacing(24);
        auto *line = new QHBoxLayout;
        auto *mark = new GlyphLabel;
        mark->setFixedSize(28, 28);
        mark->setProperty("look", "iconTile");
        mark->setProperty("wash", "brand");
        auto *label = new GlyphLabel(title);
        label->setObjectName(QStringLiteral("detailSection"));
        TextLook::set(label, TypeScale::Size::Headline, "text", true);
        line->addWidget(mark);
        line->addWidget(label, 1);
        // The heading's labels were made without a parent; adding their row to a layout that is
        // installed on a widget gives them one.
        m_layout->addLayout(line);
        m_layout->addSpacing(12);
    }

    // Adds one row with a fixed-width label and a wrapping value, so the values line up from card
    // to card. The text is shown as given; replacing absent values is up to value() and raw().
    void card(const QString &label, const QString &text)
    {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("detailCard"));
        // Asks Qt to paint the style sheet's background on this plain container widget.
        box->setAttribute(Qt::WA_StyledBackground);
        box->setProperty("look", "docInfo");
        auto *line = new QHBoxLayout(box);
        auto *name = new GlyphLabel(label);
        name->setFixedWidth(150);
        // Top alignment keeps the label beside the first line when the value wraps over several.
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        TextLook::set(name, TypeScale::Size::Title);
        name->setProperty("textWeight", "600");
        auto *value = new GlyphLabel(text);
        value->setWordWrap(true);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        TextLook::set(value, TypeScale::Size::Title);
        line->addWidget(name);
        line->addWidget(value, 1);
        m_layout->addWidget(box);
        m_layout->addSpacing(16);
    }

    // Each string is both the visible label and the lookup key in the row, so rewording one here
    // also changes which column is read. Where the two differ, as with "Status" read from
    // "Enabled", card() is called directly.
    void cardsOf(const QStringList &keys)
    {
        for (const QString &key : keys)
            card(key, value(key));
    }

    // One tone colours the box, its title and its text. Each line gets a bullet and all are joined
    // into one wrapping label, so {"a", "b"} becomes two bulleted lines. Unlike card(), it leaves
    // no gap of its own below.
    void infoBox(Family family, const QString &title, const QStringList &lines)
    {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("infoBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setProperty("look", "tintEntry");
        box->setProperty("tint", family);
        auto *column = new QVBoxLayout(box);
        auto *head = new GlyphLabel(title);
        TextLook::set(head, TypeScale::Size::Title, family, true);
        QStringList bullets;
        for (const QString &line : lines)
            bullets << QStringLiteral("• ") + line;
        auto *text = new GlyphLabel(bullets.join(QLatin1Char('\n')));
        text->setWordWrap(true);
        TextLook::set(text, TypeScale::Size::Subtitle, family);
        column->addWidget(head);
        column->addWidget(text);
        m_layout->addWidget(box);
    }

    // Chips or tiles flowing in rows; `emptyLine` alone when there are none.
    void listBox(const QList<QWidget *> &items, const QString &emptyLine, int perRow)
    {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("listBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setProperty("look", "recordList");
        auto *grid = new QGridLayout(box);
        grid->setSpacing(8);
        // Fills row by row: with perRow 6, item 7 lands in row 1, column 1. perRow must be at
        // least 1, since it divides here. The grid makes the box the parent of every item.
        for (int i = 0; i < items.size(); ++i)
            grid->addWidget(items.at(i), i / perRow, i % perRow, Qt::AlignLeft);
        if (items.isEmpty()) {
            auto *line = new GlyphLabel(emptyLine);
            line->setObjectName(QStringLiteral("emptyListLine"));
            line->setProperty("look", "mutedItalic");
            grid->addWidget(line, 0, 0);
        }
        // The column just past the last one used takes the spare width, which keeps the items
        // packed to the left instead of spread across the box.
        grid->setColumnStretch(perRow, 1);
        m_layout->addWidget(box);
    }

    // Appends a ready-made widget as it is, without a gap; the layout's parent widget becomes its
    // owner.
    void addWidget(QWidget *widget) { m_layout->addWidget(widget); }

private:
    // Only an absent or null value is replaced by the fallback; an empty string that is present
    // comes back empty. Strings pass through unchanged, and other types go through
    // TableDisplayForms::textForm.
    static QString shown(const QVariant &value, const QString &fallback)
    {
        if (!value.isValid() || value.isNull())
            return fallback;
        return value.typeId() == QMetaType::QString ? value.toString()
                                                    : TableDisplayForms::textForm(value);
    }

    Row m_row;
    Row m_full;
    QVBoxLayout *m_layout;
};

// Makes one small tinted label for listBox(). It has no parent until the grid takes it, so a chip
// that is never added has no owner.
QWidget *chip(const QString &text, const QString &objectName)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    label->setProperty("look", "recordChip");
    label->setProperty("tint", "brand");
    label->setProperty("ink", "brand");
    return label;
}

// An 80 by 80 tile of the image at `path`, or a grey tile when it cannot be read.
QWidget *imageTile(const QString &path)
{
    auto *tile = new GlyphLabel;
    tile->setFixedSize(80, 80);
    // The file is read while the dialog is being built, so each path costs a load before the sheet
    // opens.
    const QImage image(path);
    if (image.isNull()) {
        tile->setObjectName(QStringLiteral("imagePlaceholderTile"));
        tile->setAlignment(Qt::AlignCenter);
        tile->setText(QStringLiteral("⊘"));
        tile->setProperty("look", "recordPlaceholder");
        return tile;
    }
    tile->setObjectName(QStringLiteral("imageTile"));
    QPixmap shown(80, 80);
    // A new pixmap has undefined content. Clearing it to transparent lets the dialog's background
    // show where the rounded corners cut the image away.
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(0, 0, 80, 80), 8, 8);
    painter.setClipPath(corners);
    // Scales until the shorter side fills the tile and lets the longer one overflow. A 200 by 100
    // image becomes 160 by 80, is drawn at x = (80 - 160) / 2 = -40, and so loses 40 pixels on
    // each side.
    const QImage cover
        = image.scaled(80, 80, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage(QPointF((80 - cover.width()) / 2.0, (80 - cover.height()) / 2.0), cover);
    // Painting has to end before the label takes the pixmap, so that it receives the finished
    // drawing.
    painter.end();
    tile->setPixmap(shown);
    return tile;
}

// Fills the dialog for a row of "Group Accounts". Apart from the ID, what it shows comes from the
// row's own columns.
void groupAccount(DetailBody &body)
{
    body.section(QStringLiteral("Basic Information"));
    body.cardsOf({"Group Name", "Parent Group", "Account Type", "Created By"});
    body.card(QStringLiteral("Status"), body.value(QStringLiteral("Enabled")));
    body.cardsOf({"Editable", "Created At"});
    body.section(QStringLiteral("Additional Information"));
    body.card(QStringLiteral("Group ID"), body.raw(QStringLiteral("id")));
    body.section(QStringLiteral("Group Account Guidelines"));
    body.infoBox(kBlue, QStringLiteral("Group Account Management Guidelines:"),
        {"Group accounts organize individual accounts into categories",
            "System groups are protected and cannot be modified",
            "User groups can be created, edited, and deleted",
            "Parent groups create hierarchical structure",
            "Groups are used in financial reporting and analysis",
            "Each account must belong to a group"});
    body.section(QStringLiteral("Group Type Information"));
    // The match is exact and case-sensitive. A missing "Created By" falls back to an empty string
    // and therefore gets the user group box.
    const bool system = body.value(QStringLiteral("Created By"), {}) == QLatin1String("system");
    auto *box = new GlyphLabel;
    box->setObjectName(system ? QStringLiteral("systemGroupBox") : QStringLiteral("userGroupBox"));
    box->setWordWrap(true);
    const Family family = system ? kOrange : kGreen;
    // The markup makes this rich text, with the bold name on a line of its own above the
    // explanation.
    box->setText(system
            ? QStringLiteral("<b>System Group</b><br>This is a system-generated group "
                             "that is essential for proper accounting functionality. "
                             "It cannot be deleted or disabled.")
            : QStringLiteral("<b>User Group</b><br>This is a user-created group that can "
                             "be modified, disabled, or deleted as needed."));
    recordToneBox(box, family);
    body.addWidget(box);
}

// Chooses tone, text and object name together from the type, ignoring case: "Input" and "INPUT"
// both give the purchase credit box. Any other type, an empty one included, gives the standard
// box.
QWidget *gstTypeBox(const QString &type)
{
    const QString upper = type.toUpper();
    const char *tone = "muted";
    QString text = QStringLiteral("Standard tax account");
    QString name = QStringLiteral("standardTaxBox");
    if (upper == QLatin1String("INPUT")) {
        tone = "positive";
        text = QStringLiteral("Input tax credit - Tax paid on purchases");
        name = QStringLiteral("inputTaxBox");
    } else if (upper == QLatin1String("OUTPUT")) {
        tone = "negative";
        text = QStringLiteral("Output tax liability - Tax collected on sales");
        name = QStringLiteral("outputTaxBox");
    }
    auto *box = new GlyphLabel(text);
    box->setObjectName(name);
    recordToneBox(box, tone);
    box->setProperty("textSize", TypeScale::name(TypeScale::Size::Title));
    box->setProperty("textWeight", "500");
    return box;
}

// Fills the dialog for a row of "Tax Account". The GST details section appears only for accounts
// that have a GST nature; the guideline and rate boxes are fixed text.
void taxAccount(DetailBody &body)
{
    body.section(QStringLiteral("Basic Information"));
    body.cardsOf({"Account Name", "Group Account", "GST Nature", "GST Type"});
    // The currency sign is put before the text as it stands, so a missing balance reads "₹0.00".
    body.card(QStringLiteral("Initial Balance"),
        QStringLiteral("₹")
            + body.value(QStringLiteral("Initial Balance"), QStringLiteral("0.00")));
    body.card(QStringLiteral("Status"), body.value(QStringLiteral("Enabled")));
    body.cardsOf({"Editable", "Created At"});
    body.section(QStringLiteral("Tax Information"));
    // An account without a stored type is shown as "System" rather than "N/A".
    body.card(QStringLiteral("Account Type"),
        body.raw(QStringLiteral("account_type"), QStringLiteral("System")));
    body.card(QStringLiteral("Account ID"), body.raw(QStringLiteral("id")));
    // The empty fallback matters: with the default "N/A" this test would pass for a missing nature
    // and the section would appear for every account.
    if (!body.value(QStringLiteral("GST Nature"), {}).isEmpty()) {
        body.section(QStringLiteral("GST Details"));
        body.cardsOf({"GST Nature", "GST Type"});
        body.addWidget(gstTypeBox(body.value(QStringLiteral("GST Type"), {})));
    }
    body.section(QStringLiteral("Tax Account Guidelines"));
    body.infoBox(kBlue, QStringLiteral("Tax Account Management Guidelines:"),
        {"Tax accounts are automatically created during organization setup",
            "CGST, SGST, IGST, and CESS accounts are included",
            "Input and Output tax accounts are created for each rate",
            "These accounts are used in GST calculations and returns",
            "Tax accounts cannot be deleted but can be modified",
            "Balance tracking helps in tax liability management"});
    body.section(QStringLiteral("Tax Rate Information"));
    body.infoBox(kGreen, QStringLiteral("GST Rate Structure:"),
        {"0% GST: No tax applicable", "5% GST: 2.5% CGST + 2.5% SGST or 5% IGST",
            "12% GST: 6% CGST + 6% SGST or 12% IGST", "18% GST: 9% CGST + 9% SGST or 18% IGST",
            "28% GST: 14% CGST + 14% SGST or 28% IGST", "CESS: Additional tax on specific goods"});
}

// Fills the dialog for a row of "Categories". The statistics section is fixed text and counts
// nothing.
void category(DetailBody &body)
{
    body.section(QStringLiteral("Basic Information"));
    body.cardsOf({"Category Name", "Description", "Created At"});
    body.section(QStringLiteral("Additional Information"));
    body.card(QStringLiteral("Category ID"), body.raw(QStringLiteral("id")));
    body.section(QStringLiteral("Category Management Guidelines"));
    body.infoBox(kBlue, QStringLiteral("Category Management Guidelines:"),
        {"Categories help organize products logically",
            "Each category can have a description for better understanding",
            "Categories are used in product management and reporting",
            "Categories can be created, modified, and deleted",
            "Products are assigned to categories for better organization"});
    body.section(QStringLiteral("Category Statistics"));
    body.infoBox(kGreen, QStringLiteral("Category Usage Information:"),
        {"This category can be used to organize products",
            "Products assigned to this category will appear in category-based reports",
            "Category-based filtering is available in product management",
            "Category statistics help in inventory analysis"});
}

void product(DetailBody &body)
{
    // The stored text is read once and serves the image count, the tiles and the "Image Paths"
    // card. With the default fallback, a product without images would seem to have one path named
    // "N/A".
    const QString stored = body.raw(QStringLiteral("image_paths"), {});
    const QStringList paths = RecordDetailDialogs::imagePaths(stored);
    body.section(QStringLiteral("Basic Information"));
    body.cardsOf({"Product Name", "Category", "Unit", "Description", "HSN Code", "Created At"});
    body.section(QStringLiteral("Pricing Information"));
    body.cardsOf({"MRP Price", "Sale Price"});
    body.section(QStringLiteral("Stock Information"));
    body.card(QStringLiteral("Current Stock"), body.value(QStringLiteral("Stock")));
    // The product row keeps its opening quantity; the stock on hand comes from the stock ledger.
    body.card(QStringLiteral("Opening Stock"), body.raw(QStringLiteral("opening_stock_units")));
    body.card(QStringLiteral("Stock Quantity"), body.raw(QStringLiteral("currentStock")));
    body.card(QStringLiteral("Minimum Stock"), body.raw(QStringLiteral("minimum_stock")));
    // Counts the paths listed, not the images that load: "a.png,b.png" gives 2 even when one
    // cannot be read, and that one still gets a placeholder tile.
    body.section(QStringLiteral("Product Images (%1)").arg(paths.size()));
    QList<QWidget *> tiles;
    for (const QString &path : paths)
        tiles << imageTile(path);
    body.listBox(tiles, QStringLiteral("No product images available"), 6);
    body.section(QStringLiteral("Additional Information"));
    body.card(QStringLiteral("Product ID"), body.raw(QStringLiteral("id")));
    body.card(QStringLiteral("Owner ID"), body.raw(QStringLiteral("owner_id")));
    // The stored value may be missing or an empty string, and both read "None" here.
    body.card(QStringLiteral("Image Paths"), stored.isEmpty() ? QStringLiteral("None") : stored);
    body.section(QStringLiteral("Product Management Guidelines"));
    body.infoBox(kBlue, QStringLiteral("Product Management Guidelines:"),
        {"Products can be created, modified, and deleted",
            "Stock quantities are automatically updated with transactions",
            "Images are stored as file paths", "HSN codes are used for GST calculations",
            "Minimum stock levels help with inventory alerts"});
}

// Fills the dialog for a row of "Roles". The permissions appear twice: split into chips, and as
// the stored text.
void role(DetailBody &body)
{
    // An empty fallback lets a role without permissions reach the empty line of the list box.
    // "N/A" would be split and shown as a permission.
    const QString stored = body.raw(QStringLiteral("permissions"), {});
    const QStringList pieces = RecordDetailDialogs::permissions(stored);
    body.section(QStringLiteral("Basic Information"));
    body.cardsOf({"Role Name", "Description", "Account Type"});
    body.card(QStringLiteral("Status"), body.value(QStringLiteral("Enabled")));
    body.card(QStringLiteral("Created At"), body.value(QStringLiteral("Created At")));
    // The number is that of the split pieces, so "read, write" gives "Permissions (2)" with the
    // chips "✓ read" and "✓ write".
    body.section(QStringLiteral("Permissions (%1)").arg(pieces.size()));
    QList<QWidget *> chips;
    for (const QString &piece : pieces)
        chips << chip(QStringLiteral("✓ ") + piece, QStringLiteral("permissionChip"));
    body.listBox(chips, QStringLiteral("ⓘ No specific permissions defined"), 4);
    body.section(QStringLiteral("Role Information"));
    body.card(QStringLiteral("Role ID"), body.raw(QStringLiteral("id")));
    body.card(
        QStringLiteral("Raw Permissions"), stored.isEmpty() ? QStringLiteral("None") : stored);
    body.section(QStringLiteral("Usage Guidelines"));
    body.infoBox(kBlue, QStringLiteral("Role Management Guidelines:"),
        {"System roles cannot be deleted but can be modified",
            "User roles can be created, modified, and deleted",
            "Permissions are comma-separated values", "Disabled roles cannot be assigned to users",
            "Admin role has full system access"});
}

// Builds the card for one entry of the owners list. The position is only for the heading and
// starts at 1; the owner's own ID is a separate line.
QWidget *ownerCard(int position, const Row &owner)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("ownerCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "tintEntry");
    card->setProperty("tint", kBlue);
    auto *column = new QVBoxLayout(card);
    auto *head = new GlyphLabel(QStringLiteral("Owner %1").arg(position));
    TextLook::set(head, TypeScale::Size::Headline, kBlue, true);
    column->addWidget(head);
    // Both lambdas capture by reference, which holds because they are called only before this
    // function returns.
    const auto line = [&](const QString &label, const QString &value) {
        auto *row = new QHBoxLayout;
        auto *name = new GlyphLabel(label);
        name->setFixedWidth(100);
        row->addWidget(name);
        row->addWidget(new GlyphLabel(value), 1);
        column->addLayout(row);
    };
    const auto text = [&](const char *key) {
        const QVariant value = owner.value(QLatin1String(key));
        return value.isValid() && !value.isNull() ? value.toString() : QStringLiteral("N/A");
    };
    line(QStringLiteral("Name"), text("ownerName"));
    line(QStringLiteral("Phone"), text("ownerPhone"));
    line(QStringLiteral("Owner ID"), text("ownerId"));
    // Only the presence of picture data is reported; the picture itself is not drawn.
    const QVariant picture = owner.value(QStringLiteral("profilePicData"));
    line(QStringLiteral("Profile Picture"),
        picture.isValid() && !picture.isNull() ? QStringLiteral("Available")
                                               : QStringLiteral("Not Available"));
    return card;
}

// Fills the dialog for a row of "Organization", mixing row columns such as "Org ID" with fields of
// the full record such as "website". Several labels differ from their keys, hence the many single
// card() calls.
void organization(DetailBody &body)
{
    // A record without either list gives an empty one here, so its heading shows (0) and the
    // matching empty line appears below.
    const QVariantList owners = body.rawValue(QStringLiteral("owners")).toList();
    const QVariantList folders = body.rawValue(QStringLiteral("folders")).toList();
    body.section(QStringLiteral("Basic Information"));
    body.card(QStringLiteral("Organization ID"), body.value(QStringLiteral("Org ID")));
    body.cardsOf({"Organization Name", "Print Name"});
    body.card(QStringLiteral("Duroriro Email"), body.value(QStringLiteral("Email")));
    body.card(QStringLiteral("Phone Number"), body.value(QStringLiteral("Phone")));
    body.card(QStringLiteral("Website"), body.raw(QStringLiteral("website")));
    body.card(QStringLiteral("Company Type"), body.raw(QStringLiteral("companyType")));
    body.card(QStringLiteral("Establishment Date"), body.raw(QStringLiteral("establishmentDate")));
    body.card(
        QStringLiteral("Financial Year Start"), body.raw(QStringLiteral("financialYearStart")));
    body.card(QStringLiteral("Financial Year End"), body.raw(QStringLiteral("financialYearEnd")));
    // An organization with no stored currency is shown with INR.
    body.card(
        QStringLiteral("Currency"), body.raw(QStringLiteral("currency"), QStringLiteral("INR")));
    body.card(QStringLiteral("Created At"), body.value(QStringLiteral("Created At")));
    body.section(QStringLiteral("Address Information"));
    body.cardsOf({"Address", "City", "State", "Pincode", "Country"});
    body.section(QStringLiteral("GST Information"));
    body.cardsOf({"GST Status", "GST Number"});
    body.card(QStringLiteral("PAN Number"), body.raw(QStringLiteral("panNumber")));
    body.section(QStringLiteral("Owners Information (%1)").arg(owners.size()));
    for (int i = 0; i < owners.size(); ++i)
        body.addWidget(ownerCard(i + 1, owners.at(i).toMap()));
    // Owner cards go straight into the body and not through listBox(), so the empty case needs its
    // own line.
    if (owners.isEmpty()) {
        auto *none = new GlyphLabel(QStringLiteral("No owners information available"));
        none->setObjectName(QStringLiteral("emptyListLine"));
        none->setProperty("look", "recordEmpty");
        body.addWidget(none);
    }
    body.section(QStringLiteral("Folders (%1)").arg(folders.size()));
    QList<QWidget *> chips;
    // Folder entries may be of any type, so each is turned into text the same way as a non-string
    // card value.
    for (const QVariant &folder : folders)
        chips << chip(TableDisplayForms::textForm(folder), QStringLiteral("folderChip"));
    body.listBox(chips, QStringLiteral("No folders created"), 4);
    body.section(QStringLiteral("File Paths"));
    body.card(QStringLiteral("Data Path"), body.raw(QStringLiteral("dataPath")));
    body.card(QStringLiteral("Profile Image Path"), body.raw(QStringLiteral("profileImagePath")));
    body.card(QStringLiteral("Logo Path"), body.raw(QStringLiteral("logoPath")));
    body.card(QStringLiteral("Signature Path"), body.raw(QStringLiteral("signaturePath")));
}

// Ties a table name to everything open() needs: title, size and content.
struct DialogKind
{
    QString table;
    QString titlePrefix;
    // Column of the row, not of the full record, whose value completes the title.
    QString nameKey;
    // Shares of the window's width and height, from 0 to 1.
    qreal width, height;
    // Adds all sections to the body it is given. It runs once per opening, and the body is gone
    // afterwards, so a widget must not keep a reference to it.
    std::function<void(DetailBody &)> fill;
};

// The list is built on the first call and shared from then on. A new dialog needs one entry here
// with its fill function; hasDialog() and open() then both know it.
const QList<DialogKind> &kinds()
{
    static const QList<DialogKind> all = {
        {"Group Accounts", "Group Account Details - ", "Group Name", 0.6, 0.7, groupAccount},
        {"Tax Account", "Tax Account Details - ", "Account Name", 0.7, 0.8, taxAccount},
        {"Categories", "Category Details - ", "Category Name", 0.6, 0.7, category},
        {"Products", "Product Details - ", "Product Name", 0.7, 0.8, product},
        {"Roles", "Role Details - ", "Role Name", 0.7, 0.8, role},
        {"Organization", "Organization Details - ", "Organization Name", 0.8, 0.9, organization},
    };
    return all;
}

// A dialog frame sized as a share of the window it opens over, taken again at each layout.
class DetailFrame : public QWidget
{
public:
    DetailFrame(QWidget *context, qreal width, qreal height)
        : m_context(Navigator::of(context))
        , m_width(width)
        , m_height(height)
    { }
    QSize sizeHint() const override
    {
        // Without a window, or once it has been destroyed, a size of 1200 by 800 stands in. Shares
        // of 0.6 and 0.7 then give a frame of 720 by 560.
        const QSize area = m_context ? m_context->size() : QSize(1200, 800);
        return {int(area.width() * m_width), int(area.height() * m_height)};
    }

private:
    // A QPointer turns null when the window is destroyed, so a later size request does not reach a
    // dead widget.
    QPointer<QWidget> m_context;
    qreal m_width, m_height;
};

// Makes the coloured band with the title and the close button. It belongs to the frame and sits
// outside the scroll area, so it stays in view while the sections scroll.
QWidget *header(const QString &title)
{
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("detailHeader"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setProperty("look", "recordHeader");
    auto *line = new QHBoxLayout(band);
    auto *text = new GlyphLabel(title);
    text->setObjectName(QStringLiteral("recordDetailTitle"));
    TextLook::set(text, TypeScale::Size::Display, "onFill", true);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("recordDetailClose"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Close"));
    // The button's text is only a symbol, so assistive tools are given the word from the tooltip.
    close->setAccessibleName(close->toolTip());
    close->setProperty("look", "onBannerIcon");
    // The sheet is looked up at the click because it does not exist yet when the header is built.
    // It finishes with an invalid QVariant, as the dialog has no result to return. The button is
    // also the connection's context, so the lambda cannot run after the button is gone.
    QObject::connect(close, &QToolButton::clicked, close, [close] {
        if (BottomSheet *sheet = BottomSheet::of(close))
            sheet->finish(QVariant());
    });
    line->addWidget(text, 1);
    line->addWidget(close);
    return band;
}

} // namespace

// Compares the whole name with case, over the same list as open(), so a true result here means
// open() will find a dialog for that table.
bool RecordDetailDialogs::hasDialog(const QString &table)
{
    for (const DialogKind &kind : kinds())
        if (kind.table == table)
            return true;
    return false;
}

// Returns whether the table has a dialog, not how the user closed it. For an unknown table it
// returns false and creates no widgets.
bool RecordDetailDialogs::open(QWidget *context, const QString &table, const Row &row)
{
    for (const DialogKind &kind : kinds()) {
        if (kind.table != table)
            continue;
        auto *frame = new DetailFrame(context, kind.width, kind.height);
        frame->setObjectName(QStringLiteral("recordDetailDialog"));
        auto *column = new QVBoxLayout(frame);
        column->setContentsMargins(0, 0, 0, 0);
        // A row without the name column still opens, with a title such as "Product Details - N/A".
        const QVariant name = row.value(kind.nameKey);
        const QString shownName
            = name.isValid() && !name.isNull() ? name.toString() : QStringLiteral("N/A");
        column->addWidget(header(kind.titlePrefix + shownName));
        auto *scroll = new QScrollArea;
        // Lets the content follow the width of the scroll area, so long values can wrap instead of
        // running off to the side.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *inner = new QWidget;
        auto *sections = new QVBoxLayout(inner);
        sections->setContentsMargins(24, 24, 24, 24);
        // A helper for building only: it ends with this block, while the widgets it added live on
        // under inner. The layout is already installed on inner, so they get their parent as they
        // are added.
        DetailBody body(row, sections);
        kind.fill(body);
        // Takes up spare height, so a short record stays at the top instead of being spread over
        // the frame. It must follow the fill, or the sections would land below it.
        sections->addStretch(1);
        // Qt wants the content's layout in place before this call, which also makes the scroll
        // area the owner of inner.
        scroll->setWidget(inner);
        column->addWidget(scroll, 1);
        BottomSheet::open(context, frame, {.placement = BottomSheet::Placement::Center});
        return true;
    }
    return false;
}

// Drops empty pieces but does not trim: "a.png,,b.png" gives two paths, while a space after a
// comma stays part of the path. A path that itself contains a comma is split in two.
QStringList RecordDetailDialogs::imagePaths(const QString &stored)
{
    return stored.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QStringList RecordDetailDialogs::permissions(const QString &stored)
{
    // Splitting an empty string would give one empty piece, and the role would show a single blank
    // permission.
    if (stored.isEmpty())
        return {};
    QStringList out;
    // Trims each piece but keeps empty ones, unlike imagePaths(): "read,,write" gives three
    // entries, and the count in the heading includes the blank one.
    for (const QString &piece : stored.split(QLatin1Char(',')))
        out << piece.trimmed();
    return out;
}

} // namespace torvane
