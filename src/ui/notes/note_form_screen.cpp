/*
 * Shows one form for both credit and debit notes, with a NoteFormStyle supplying the wording,
 * choices and kind that differ. The constructor builds the sections into a scrolled card, then
 * fills the item table from m_lines and works out the totals. Edits in the table write straight
 * into m_lines; a changed number or currency runs calculateTotals(), which refreshes the amounts,
 * the grand total and the words. Adding or removing a line rebuilds all rows first, because the
 * cell handlers hold row numbers. The action buttons only show a message.
 */
#include "ui/notes/note_form_screen.h"

#include "core/note_amount_in_words.h"
#include "core/number_text.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/look_markup.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/navigation/destination_registry.h"

#include <QComboBox>
#include <QDate>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QStringList kCurrencies {
    QStringLiteral("INR"), QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("GBP")};
const QStringList kUnits {QStringLiteral("PCS"), QStringLiteral("KG"), QStringLiteral("MT"),
    QStringLiteral("LTR"), QStringLiteral("BOX"), QStringLiteral("SET")};
// Kept in lower case as the stored value; dropdown() capitalises only the text it shows.
const QStringList kPriorities {QStringLiteral("low"), QStringLiteral("medium"),
    QStringLiteral("high"), QStringLiteral("urgent")};
// The captions follow the order of the Column enum, whose values are used as column indexes. A new
// column needs a place in both at the same position.
const QStringList kColumns {QStringLiteral("Item Code"), QStringLiteral("Description *"),
    QStringLiteral("HSN/SAC"), QStringLiteral("Unit"), QStringLiteral("Quantity"),
    QStringLiteral("Rate"), QStringLiteral("Discount %"), QStringLiteral("Taxable Amount"),
    QStringLiteral("CGST %"), QStringLiteral("SGST %"), QStringLiteral("IGST %"),
    QStringLiteral("Total Amount"), QStringLiteral("Action")};
// The order must match the figures array in calculateTotals(), which pairs the two by index. The
// names are also the keys of m_totalLabels and form the labels' object names.
const QStringList kTotalRows {QStringLiteral("Subtotal"), QStringLiteral("Discount"),
    QStringLiteral("Taxable Amount"), QStringLiteral("CGST"), QStringLiteral("SGST"),
    QStringLiteral("IGST"), QStringLiteral("Total Tax"), QStringLiteral("Round Off")};
const QString kSampleGstin = QStringLiteral("27AAAAA0000A1Z5");

// Table column numbers, counted from 0 in the order of kColumns: Code is 0, Taxable is 7 and
// Action is 12.
enum Column {
    Code,
    Description,
    Hsn,
    Unit,
    Quantity,
    Rate,
    Discount,
    Taxable,
    Cgst,
    Sgst,
    Igst,
    Total,
    Action
};

// A currency missing from the table gives an empty string, so amounts then appear without a
// symbol.
QString symbolOf(const QString &currency)
{
    static const QHash<QString, QString> symbols {{QStringLiteral("INR"), QStringLiteral("₹")},
        {QStringLiteral("USD"), QStringLiteral("$")}, {QStringLiteral("EUR"), QStringLiteral("€")},
        {QStringLiteral("GBP"), QStringLiteral("£")}};
    return symbols.value(currency);
}

// Raises only the first letter and leaves the rest alone: "medium" becomes "Medium". The empty
// check is needed because at(0) has no character to read there.
QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

// A field's caption, a required one marked with a red star.
QLabel *fieldCaption(const QString &label, bool required)
{
    auto *caption = new GlyphLabel(label);
    // The star needs markup, so the label is escaped before it is joined to the span; a character
    // such as & would otherwise be read as markup.
    if (required)
        LookMarkup::set(caption,
            LookMarkup::escaped(label)
                + QStringLiteral(" <span style='color:${negative}'>*</span>"));
    return caption;
}

// Maps a column to the field of the line it edits, so one loop can build and connect all number
// cells. Text, unit, computed and action columns give null; fillItemRow() dereferences the result
// unchecked and so must pass only the columns listed here. The pointer goes into the line itself
// and must not be kept once m_lines changes.
double *numberOf(NoteLine &line, int column)
{
    switch (column) {
    case Quantity:
        return &line.quantity;
    case Rate:
        return &line.rate;
    case Discount:
        return &line.discountPercent;
    case Cgst:
        return &line.cgstPercent;
    case Sgst:
        return &line.sgstPercent;
    case Igst:
        return &line.igstPercent;
    default:
        return nullptr;
    }
}

// The counterpart of numberOf() for the free-text columns, with the same rule: null for other
// columns, and a pointer for immediate use only. The unit isn't here because a combo box edits it.
QString *textOf(NoteLine &line, int column)
{
    switch (column) {
    case Code:
        return &line.itemCode;
    case Description:
        return &line.description;
    case Hsn:
        return &line.hsnSac;
    default:
        return nullptr;
    }
}

} // namespace

// Builds the whole card before it touches data: rebuildItemRows() needs the table from
// buildItemsSection(), and calculateTotals() needs that table as well as the labels from
// buildTotalsSection(). The widgets are made without parents and get them as they are put into
// layouts and the scroll area.
NoteFormScreen::NoteFormScreen(NoteFormStyle style, QWidget *parent)
    : QWidget(parent)
    , m_style(std::move(style))
{
    setObjectName(m_style.screenName);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "noteScreen");

    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("noteCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "noteCard");
    card->setProperty("note", m_style.kind);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(16);
    column->addWidget(buildHeader());
    // A braced list is evaluated from left to right, so the sections are built in the order in
    // which they appear on the card.
    for (QWidget *part : {buildDocumentSection(), buildPartySection(), buildReasonSection(),
             buildItemsSection(), buildTotalsSection(), buildTermsSection(), buildActions()}) {
        auto *inset = new QHBoxLayout;
        inset->setContentsMargins(24, 0, 24, 0);
        inset->addWidget(part);
        column->addLayout(inset);
    }

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("noteScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("look", "clearScroll");
    auto *holder = new QWidget;
    holder->setProperty("look", "clear");
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(24, 24, 24, 24);
    holderLayout->addWidget(card);
    scroll->setWidget(holder);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Does the same as the header's back button. The canPop() test keeps the navigator's last page
    // from being popped.
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, this, [this] {
        if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop())
            navigator->pop();
    });
    rebuildItemRows();
    calculateTotals();
}

NoteFormScreen::~NoteFormScreen() = default;

// Fades the card in the first time it is shown inside a navigator. Without a navigator there is no
// clock to run on, so m_faded stays unset and a later show can still fade.
void NoteFormScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Navigator *navigator = Navigator::of(this);
    if (m_faded || !navigator)
        return;
    m_faded = true;
    auto *scroll = findChild<QScrollArea *>(QStringLiteral("noteScroll"));
    auto *opacity = new QGraphicsOpacityEffect(scroll);
    opacity->setOpacity(0);
    scroll->setGraphicsEffect(opacity);
    auto *fade = new ClockAnimation(800, QEasingCurve::OutCubic, navigator->clock(), this);
    // The effect is the receiver here, so when the finished handler removes it from the scroll
    // area and Qt deletes it, this connection goes too.
    connect(fade, &ClockAnimation::valueChanged, opacity, &QGraphicsOpacityEffect::setOpacity);
    // The effect only slows drawing once the card is in.
    connect(
        fade, &ClockAnimation::finished, scroll, [scroll] { scroll->setGraphicsEffect(nullptr); });
    fade->forward();
}

// Makes both forms reachable by name. Each opening creates a new screen, and the arguments handed
// over are ignored.
void NoteFormScreen::registerDestinations()
{
    DestinationRegistry::registerDestination(QStringLiteral("CreditNoteScreen"),
        [](const DestinationArgs &) { return new NoteFormScreen(NoteFormStyle::creditNote()); });
    DestinationRegistry::registerDestination(QStringLiteral("DebitNoteScreen"),
        [](const DestinationArgs &) { return new NoteFormScreen(NoteFormStyle::debitNote()); });
}

QString NoteFormScreen::draftMessage()
{
    return QStringLiteral("Notes are not kept yet: no draft was saved");
}

// The plural comes from the "s" behind the placeholder, so the noun must be singular: "credit
// note" would give "Credit notes cannot be submitted yet".
QString NoteFormScreen::submitMessage() const
{
    return QStringLiteral("%1s cannot be submitted yet: nothing was submitted")
        .arg(capitalised(m_style.noun));
}

QString NoteFormScreen::pdfMessage()
{
    return QStringLiteral("Notes cannot be printed yet: no PDF was written");
}

QString NoteFormScreen::emailMessage()
{
    return QStringLiteral("Notes cannot be e-mailed yet: nothing was sent");
}

QWidget *NoteFormScreen::buildHeader()
{
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("noteHeader"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setProperty("look", "noteHeader");
    // The kind is set as a property on the band, the card, the buttons and the amounts, so that
    // one look can be styled differently for each kind of note.
    band->setProperty("note", m_style.kind);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("noteBack"));
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Back"));
    back->setCursor(Qt::PointingHandCursor);
    back->setAccessibleName(back->toolTip());
    back->setProperty("look", "noteBack");
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop())
            navigator->pop();
    });
    auto *icon = new GlyphLabel;
    RoleIcon::show(icon, LineIcon::icon(m_style.icon, AppTheme::Role::OnFill), 28);
    auto *top = new QHBoxLayout;
    top->addWidget(back);
    top->addStretch();
    top->addWidget(icon);

    auto *title = new GlyphLabel(m_style.title);
    title->setObjectName(QStringLiteral("noteTitle"));
    title->setProperty("textSize", "display");
    title->setProperty("bold", true);
    auto *subtitle
        = new GlyphLabel(QStringLiteral("Professional Financial Document Management System"));
    auto *titles = new QVBoxLayout;
    titles->addWidget(title);
    titles->addWidget(subtitle);
    auto *company = new GlyphLabel(QStringLiteral("Your Company Name"));
    company->setProperty("bold", true);
    company->setAlignment(Qt::AlignRight);
    auto *gst = new GlyphLabel(QStringLiteral("GST: ") + kSampleGstin);
    gst->setAlignment(Qt::AlignRight);
    auto *companyLines = new QVBoxLayout;
    companyLines->addWidget(company);
    companyLines->addWidget(gst);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(titles, 1);
    bottom->addLayout(companyLines);

    auto *layout = new QVBoxLayout(band);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->addLayout(top);
    layout->addLayout(bottom);
    return band;
}

// Makes a titled panel and hands its layout back through body, which must not be null. The heading
// and the rule are already in it, so whatever the caller adds lands below them.
QWidget *NoteFormScreen::section(const QString &title, QVBoxLayout **body)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("noteSection"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("look", "noteSection");
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(12);
    auto *heading = new GlyphLabel(title);
    heading->setObjectName(QStringLiteral("noteSectionTitle"));
    heading->setProperty("look", "sheetTitle");
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setProperty("look", "rule");
    layout->addWidget(heading);
    layout->addWidget(rule);
    *body = layout;
    return panel;
}

// The object name goes on the editor and not on the surrounding box, so a lookup by name finds the
// input itself. The hint is only placeholder text, while text becomes the real content. Required
// only adds the star to the caption.
QWidget *NoteFormScreen::field(const QString &label, const QString &objectName, const QString &hint,
    int lines, bool required, const QString &text)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(fieldCaption(label, required));
    QWidget *editor = nullptr;
    if (lines > 1) {
        auto *area = new QPlainTextEdit(text);
        area->setPlaceholderText(hint);
        // The height follows the font: three lines at a spacing of 15 px give 3 * 15 + 16 = 61 px.
        area->setFixedHeight(lines * area->fontMetrics().lineSpacing() + 16);
        editor = area;
    } else {
        auto *line = new QLineEdit(text);
        line->setPlaceholderText(hint);
        editor = line;
    }
    editor->setObjectName(objectName);
    layout->addWidget(editor);
    return box;
}

QWidget *NoteFormScreen::dropdown(const QString &label, const QString &objectName,
    const QStringList &options, const QString &current, bool required)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(fieldCaption(label, required));
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    for (const QString &option : options)
        combo->addItem(capitalised(option), option);
    // Adding items to an empty combo selects the first one, so the index is always set afterwards.
    // A current value that isn't among the options gives -1, which leaves nothing chosen.
    combo->setCurrentIndex(int(options.indexOf(current)));
    layout->addWidget(combo);
    return box;
}

// Two fields share the width equally; with a null right side the left one takes the whole row.
void NoteFormScreen::addRow(QVBoxLayout *body, QWidget *left, QWidget *right)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(left, 1);
    if (right)
        row->addWidget(right, 1);
    body->addLayout(row);
}

QWidget *NoteFormScreen::buildDocumentSection()
{
    QVBoxLayout *body = nullptr;
    QWidget *panel = section(QStringLiteral("Document Information"), &body);
    // Read once as the screen is built, so a form left open past midnight keeps its first date.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    addRow(body,
        field(m_style.title + QStringLiteral(" Number"), QStringLiteral("noteNumber"), {}, 1, true,
            m_style.numberDefault),
        field(QStringLiteral("Date"), QStringLiteral("noteDate"), {}, 1, true, today));

    auto *status = new QWidget;
    auto *statusLayout = new QVBoxLayout(status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(new GlyphLabel(QStringLiteral("Status")));
    auto *badge = new GlyphLabel(QStringLiteral("DRAFT"));
    badge->setObjectName(QStringLiteral("noteStatus"));
    badge->setProperty("look", "noteStatus");
    badge->setProperty("note", m_style.kind);
    statusLayout->addWidget(badge, 0, Qt::AlignLeft);
    addRow(body, field(QStringLiteral("Due Date"), QStringLiteral("noteDueDate")), status);
    addRow(body,
        field(QStringLiteral("Reference Invoice"), QStringLiteral("noteReferenceInvoice"),
            QStringLiteral("INV-2025-001"), 1, true),
        field(QStringLiteral("Original Invoice Date"), QStringLiteral("noteOriginalInvoiceDate")));
    QWidget *currency = dropdown(
        QStringLiteral("Currency"), QStringLiteral("noteCurrency"), kCurrencies, m_currency);
    // dropdown() returns the box around the caption and the combo, so the combo has to be looked
    // up inside it.
    auto *combo = currency->findChild<QComboBox *>();
    // Connected only after dropdown() has set the starting value. An earlier signal would run
    // calculateTotals() before the table and the total labels exist. Changing the currency swaps
    // the symbol and converts nothing: a rate of 100 stays 100.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
        m_currency
            = combo->currentIndex() < 0 ? QStringLiteral("INR") : combo->currentData().toString();
        calculateTotals();
    });
    addRow(body,
        field(QStringLiteral("Purchase Order"), QStringLiteral("notePurchaseOrder"),
            QStringLiteral("PO-2025-001")),
        currency);
    return panel;
}

// Captions and hints are put together from the style's party, so "Customer" would give "Customer
// Name" and "Enter customer name". The object names stay the same for either kind of note.
QWidget *NoteFormScreen::buildPartySection()
{
    QVBoxLayout *body = nullptr;
    const QString party = m_style.party;
    const QString lower = party.toLower();
    QWidget *panel = section(party + QStringLiteral(" Information"), &body);
    addRow(body,
        field(party + QStringLiteral(" Name"), QStringLiteral("notePartyName"),
            QStringLiteral("Enter %1 name").arg(lower), 1, true),
        field(party + QStringLiteral(" Code"), QStringLiteral("notePartyCode"),
            m_style.partyCodeHint));
    addRow(body, field(QStringLiteral("GST Number"), QStringLiteral("noteGstNumber"), kSampleGstin),
        field(QStringLiteral("Contact Person"), QStringLiteral("noteContactPerson"),
            QStringLiteral("Contact person name")));
    addRow(body,
        field(party + QStringLiteral(" Address"), QStringLiteral("notePartyAddress"),
            QStringLiteral("Enter complete %1 address").arg(lower), 3, true));
    addRow(body,
        field(QStringLiteral("Phone"), QStringLiteral("notePhone"),
            QStringLiteral("+91 98765 43210")),
        field(QStringLiteral("Email"), QStringLiteral("noteEmail"), m_style.emailHint));
    addRow(body,
        field(QStringLiteral("State Code"), QStringLiteral("noteStateCode"), QStringLiteral("29")));
    return panel;
}

QWidget *NoteFormScreen::buildReasonSection()
{
    QVBoxLayout *body = nullptr;
    QWidget *panel = section(m_style.reasonSection, &body);
    // An empty current value is passed for the reason, and for the department below, while the
    // priority starts at "medium", index 1 of kPriorities.
    addRow(body,
        dropdown(QStringLiteral("Primary Reason"), QStringLiteral("notePrimaryReason"),
            m_style.reasons, {}, true),
        dropdown(QStringLiteral("Priority"), QStringLiteral("notePriority"), kPriorities,
            QStringLiteral("medium")));
    addRow(body,
        dropdown(QStringLiteral("Department"), QStringLiteral("noteDepartment"),
            m_style.departments, {}));
    addRow(body,
        field(QStringLiteral("Detailed Reason/Description"), QStringLiteral("noteReasonDetail"),
            QStringLiteral("Provide detailed explanation for the %1").arg(m_style.noun), 4, true));
    return panel;
}

QWidget *NoteFormScreen::buildItemsSection()
{
    QVBoxLayout *body = nullptr;
    QWidget *panel = section(QStringLiteral("Item Details"), &body);
    // Starts without rows; rebuildItemRows() fills it once all sections stand.
    m_items = new QTableWidget(0, int(kColumns.size()));
    m_items->setObjectName(QStringLiteral("noteItems"));
    m_items->setHorizontalHeaderLabels(kColumns);
    m_items->verticalHeader()->hide();
    m_items->setSelectionMode(QAbstractItemView::NoSelection);
    m_items->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Each column is 12 px wider than its fixed-width cell: 132 for the 120 px editors and 92 for
    // the 80 px unit combo. Eleven columns at 132 plus 92 and 72 come to 1616 px, so narrower
    // windows scroll sideways.
    m_items->horizontalHeader()->setDefaultSectionSize(132);
    m_items->horizontalHeader()->resizeSection(Unit, 92);
    m_items->horizontalHeader()->resizeSection(Action, 72);
    m_items->verticalHeader()->setDefaultSectionSize(44);
    body->addWidget(m_items);
    auto *add = new QPushButton(QStringLiteral("Add Item"));
    add->setObjectName(QStringLiteral("noteAddItem"));
    add->setCursor(Qt::PointingHandCursor);
    add->setProperty("look", "noteAdd");
    add->setProperty("note", m_style.kind);
    connect(add, &QPushButton::clicked, this, &NoteFormScreen::addItem);
    body->addWidget(add, 0, Qt::AlignLeft);
    return panel;
}

// Creates the cell widgets for one line and ties them to m_lines by row number. The handlers look
// the line up again on each change instead of keeping the reference, since adding a line may move
// the list's storage. The captured numbers hold only until a line is added or removed, which is
// why both rebuild the table.
void NoteFormScreen::fillItemRow(int row)
{
    NoteLine &line = m_lines[row];
    for (int column : {Code, Description, Hsn}) {
        auto *cell = new QLineEdit(*textOf(line, column));
        cell->setFixedWidth(120);
        // Text doesn't enter the totals, so these cells only store what the user types.
        connect(cell, &QLineEdit::textEdited, this,
            [this, row, column](const QString &text) { *textOf(m_lines[row], column) = text; });
        m_items->setCellWidget(row, column, cell);
    }
    auto *unit = new QComboBox;
    unit->setFixedWidth(80);
    unit->addItems(kUnits);
    unit->setCurrentText(line.unit);
    // Connected after the line's unit is selected, so filling the row doesn't write back into the
    // line.
    connect(unit, &QComboBox::currentTextChanged, this,
        [this, row](const QString &text) { m_lines[row].unit = text; });
    m_items->setCellWidget(row, Unit, unit);
    for (int column : {Quantity, Rate, Discount, Cgst, Sgst, Igst}) {
        auto *cell = new QLineEdit(NumberText::shortForm(*numberOf(line, column)));
        cell->setFixedWidth(120);
        // Stores the number first and then recalculates, so the totals follow every keystroke.
        // Only labels are rewritten by that, never this editor, so the cursor stays where it is.
        connect(cell, &QLineEdit::textChanged, this, [this, row, column](const QString &text) {
            *numberOf(m_lines[row], column) = NumberText::read(text);
            calculateTotals();
        });
        m_items->setCellWidget(row, column, cell);
    }
    // These two are computed and can't be edited. They stay blank here until calculateTotals()
    // fills them, so every rebuild must be followed by that call.
    for (int column : {Taxable, Total}) {
        auto *amount = new GlyphLabel;
        amount->setProperty("look", "noteAmount");
        if (column == Total)
            amount->setProperty("note", m_style.kind);
        m_items->setCellWidget(row, column, amount);
    }
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("noteRemoveItem"));
    remove->setToolTip(QStringLiteral("Remove item"));
    remove->setIcon(LineIcon::icon(LineIcon::Kind::Trash, AppTheme::Role::Negative));
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this, row] { removeItem(row); });
    m_items->setCellWidget(row, Action, remove);
}

// Dropping to zero rows first discards all old cells along with the row numbers their handlers
// captured. The table is then made tall enough for all lines, so the page scrolls down instead of
// the table: with a 30 px header and two lines, 30 + 2 * 44 + 24 = 142 px.
void NoteFormScreen::rebuildItemRows()
{
    m_items->setRowCount(0);
    m_items->setRowCount(int(m_lines.size()));
    for (int row = 0; row < m_lines.size(); ++row)
        fillItemRow(row);
    m_items->setFixedHeight(m_items->horizontalHeader()->height()
        + int(m_lines.size()) * m_items->verticalHeader()->defaultSectionSize() + 24);
}

void NoteFormScreen::addItem()
{
    m_lines.append(NoteLine {});
    rebuildItemRows();
    calculateTotals();
}

void NoteFormScreen::removeItem(int index)
{
    if (m_lines.size() <= 1 || index < 0 || index >= m_lines.size())
        return;
    m_lines.removeAt(index);
    rebuildItemRows();
    calculateTotals();
}

QWidget *NoteFormScreen::buildTotalsSection()
{
    QVBoxLayout *body = nullptr;
    QWidget *panel = section(QStringLiteral("Totals"), &body);
    auto *rows = new QVBoxLayout;
    for (const QString &name : kTotalRows) {
        auto *line = new QHBoxLayout;
        line->addWidget(new GlyphLabel(name));
        line->addStretch();
        auto *amount = new GlyphLabel;
        // The name is copied because remove() changes a string in place: "Taxable Amount" gives
        // the object name "noteTotalTaxableAmount", while the map below keeps the key with its
        // space.
        amount->setObjectName(QStringLiteral("noteTotal") + QString(name).remove(QLatin1Char(' ')));
        amount->setProperty("bold", true);
        line->addWidget(amount);
        rows->addLayout(line);
        m_totalLabels.insert(name, amount);
    }
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("noteGrandBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setProperty("look", "noteGrandBand");
    band->setProperty("note", m_style.kind);
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->addWidget(new GlyphLabel(QStringLiteral("Grand Total")));
    bandLayout->addStretch();
    m_grandTotal = new GlyphLabel;
    m_grandTotal->setObjectName(QStringLiteral("noteGrandTotal"));
    bandLayout->addWidget(m_grandTotal);
    rows->addWidget(band);

    auto *wordsPanel = new QWidget;
    wordsPanel->setObjectName(QStringLiteral("noteWordsPanel"));
    wordsPanel->setAttribute(Qt::WA_StyledBackground);
    wordsPanel->setProperty("look", "noteWordsPanel");
    auto *wordsLayout = new QVBoxLayout(wordsPanel);
    auto *wordsTitle = new GlyphLabel(QStringLiteral("Amount in Words"));
    wordsTitle->setProperty("bold", true);
    m_words = new GlyphLabel;
    m_words->setObjectName(QStringLiteral("noteAmountInWords"));
    m_words->setWordWrap(true);
    m_words->setProperty("look", "italicText");
    wordsLayout->addWidget(wordsTitle);
    wordsLayout->addWidget(m_words);
    wordsLayout->addStretch();

    auto *split = new QHBoxLayout;
    split->setSpacing(24);
    split->addLayout(rows, 1);
    split->addWidget(wordsPanel, 1);
    body->addLayout(split);
    return panel;
}

QWidget *NoteFormScreen::buildTermsSection()
{
    QVBoxLayout *body = nullptr;
    QWidget *panel = section(QStringLiteral("Terms & Conditions"), &body);
    // The sentence is passed as text, so it is real, editable content; the hint shows only once
    // the user clears it.
    addRow(body,
        field(QStringLiteral("Payment Terms"), QStringLiteral("notePaymentTerms"),
            QStringLiteral("Enter payment terms"), 2, false,
            QStringLiteral("Net 30 days from receipt of %1").arg(m_style.noun)));
    addRow(body,
        field(QStringLiteral("Additional Terms"), QStringLiteral("noteAdditionalTerms"),
            QStringLiteral("Enter any additional terms or conditions"), 4));
    return panel;
}

QWidget *NoteFormScreen::buildActions()
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 8, 0, 0);
    const std::pair<QString, QString> actions[] = {
        {QStringLiteral("Save Draft"), draftMessage()},
        {QStringLiteral("Submit"), submitMessage()},
        {QStringLiteral("Generate PDF"), pdfMessage()},
        {QStringLiteral("Send Email"), emailMessage()},
    };
    layout->addStretch();
    // The stretch before the first button and after each one spreads them evenly over the bar.
    for (const auto &[label, message] : actions) {
        auto *button = new QPushButton(label);
        button->setObjectName(QStringLiteral("noteAction"));
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("look", "noteAction");
        button->setProperty("note", m_style.kind);
        // The message is copied into the handler, which outlives the local array. Naming it in an
        // initialiser is also needed before C++20, where a structured binding can't be captured
        // directly.
        connect(
            button, &QPushButton::clicked, this, [this, message = message] { notify(message); });
        layout->addWidget(button);
        layout->addStretch();
    }
    return bar;
}

// Brings every displayed amount in line with m_lines. It must run after any change to the lines,
// the rows or the currency, and it needs a row in the table and a label in m_totalLabels for what
// it writes.
void NoteFormScreen::calculateTotals()
{
    m_totals = NoteTotals::calculate(m_lines);
    for (int row = 0; row < m_lines.size(); ++row) {
        // A row without a cell widget yields null from the cast and is skipped.
        if (auto *taxable = qobject_cast<QLabel *>(m_items->cellWidget(row, Taxable)))
            taxable->setText(money(m_lines.at(row).taxableAmount));
        if (auto *total = qobject_cast<QLabel *>(m_items->cellWidget(row, Total)))
            total->setText(money(m_lines.at(row).totalAmount));
    }
    // Listed in the order of kTotalRows, from the subtotal at index 0 to the round-off at index 7.
    // A name added there without a figure here would read past the end of this array.
    const double figures[] = {m_totals.subtotal, m_totals.discount, m_totals.taxableAmount,
        m_totals.cgst, m_totals.sgst, m_totals.igst, m_totals.totalTax, m_totals.roundOff};
    for (int i = 0; i < kTotalRows.size(); ++i)
        m_totalLabels.value(kTotalRows.at(i))->setText(money(figures[i]));
    m_grandTotal->setText(money(m_totals.grandTotal));
    // The words are made from the grand total alone; the chosen currency isn't passed on.
    m_words->setText(NoteAmountInWords::convertNumberToWords(m_totals.grandTotal));
}

// The symbol is looked up on each call, so a new currency shows as soon as calculateTotals() runs
// again.
QString NoteFormScreen::money(double amount) const
{
    return symbolOf(m_currency) + NumberText::twoDecimals(amount);
}

void NoteFormScreen::notify(const QString &message)
{
    MessageComponent::show(this, message, MessageType::Info, 3000);
}

} // namespace torvane
