/*
 * Composes the contractor agreement PDF from two maps, the typed form and the organization. A
 * Composer reads the organization and the time once, then runs its page methods in print order,
 * each adding blocks to one shared PdfPageFlow that yields the bytes at the end. A block is a
 * height measured beforehand plus a closure that paints later, so the two must agree on font,
 * width and padding. Empty inputs print a placeholder, leave a value blank or drop their row,
 * depending on the field.
 */
#include "services/documents/contractor_agreement_document.h"

#include "core/amount_in_words.h"
#include "core/money.h"
#include "services/documents/document_parts.h"
#include "services/documents/pdf_page_flow.h"
#include "services/documents/pdf_text.h"

#include <QPainter>

#include <cmath>

namespace torvane {

namespace {

using Block = PdfPageFlow::Block;

// kGrey draws the thin rules and the signature placeholder, kDarkGrey the line under a section
// band and the footer text, kLightFill the band's background.
const QColor kGrey(0x9E, 0x9E, 0x9E);
const QColor kDarkGrey(0x42, 0x42, 0x42);
const QColor kLightFill(0xF5, 0xF5, 0xF5);
const QColor kBlack(Qt::black);

// Each text on the page starts from this black style; callers then set underline, letter spacing
// or another colour on their own copy.
TextStyle style(qreal size, bool bold = false, bool italic = false)
{
    return TextStyle {.size = size, .bold = bold, .italic = italic, .color = kBlack};
}

struct Organization
{
    // organizationOf fills these by position and all are strings, so a changed order here would
    // swap particulars without a compile error.
    QString name, address, pan, phone, email, gstin;
};

// Looks each particular up under several key spellings. The lists are separate from those
// DocumentCompany::from uses, so a spelling added there is not seen here.
Organization organizationOf(const Row &map)
{
    return {DocumentParts::textOf(map, {"organizationName", "organization_name", "name"}),
        DocumentParts::textOf(map, {"address", "organization_address"}),
        DocumentParts::textOf(map, {"panNumber", "organization_pan", "pan"}),
        DocumentParts::textOf(map, {"telNo", "organization_phone", "phone"}),
        DocumentParts::textOf(map, {"redodivuEmail", "organization_email", "email"}),
        DocumentParts::textOf(map, {"gstinNumber", "organization_gstin", "gstin"})};
}

// Tests for emptiness alone: a text of spaces counts as given and is printed as it is.
QString orElse(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// Good for one document: the page methods append to m_flow and nothing here empties it, so the
// static render makes a fresh Composer per call.
class Composer
{
public:
    // Everything that depends on the clock is fixed here, so the first page, the signatures and
    // the footer show the same date and number. The number is the milliseconds since the epoch of
    // `now`, so rendering the same form at another moment gives another agreement number.
    Composer(const Row &form, const Row &organization, const QDateTime &now)
        : m_form(form)
        , m_org(organizationOf(organization))
        , m_today(now.date().toString("dd/MM/yyyy"))
        , m_number(QString::number(now.toMSecsSinceEpoch()))
        , m_flow(30)
    { }

    QByteArray render()
    {
        firstPage();
        pageBreak();
        secondPage();
        pageBreak();
        thirdPage();
        return m_flow.render();
    }

private:
    // An absent key and a field left empty both come back as an empty string, which is what the
    // fallbacks and the optional rows test for.
    QString text(const char *key) const { return m_form.value(key).toString(); }
    // The flow's own device, handed to the text measuring so that heights are worked out for the
    // surface the blocks are laid out on.
    QPaintDevice *device() const { return m_flow.device(); }
    // Asks for a space as tall as a full page, more than can remain below content already placed,
    // so the next part starts on a new page.
    void pageBreak() { m_flow.addSpace(PdfPageFlow::kPageHeight); }

    Block lines(const QList<DocumentParts::Line> &lines, Qt::Alignment align = Qt::AlignHCenter)
    {
        return DocumentParts::lines(device(), lines, 4, align);
    }

    // `indent` narrows the text from the left. It has to come off the measured width as well as
    // the painted box, else the text would wrap into more lines than the height allows for. The
    // extra 5 is the gap below the paragraph.
    Block paragraph(const QString &body, const TextStyle &look, qreal indent = 0)
    {
        const qreal width = m_flow.width() - indent;
        const qreal height = PdfText::height(device(), body, look, width) + 5;
        // The closure holds copies of the text and style, since it runs after this method has
        // returned.
        return {.height = height, .paint = [body, look, indent](QPainter &p, const QRectF &box) {
                    PdfText::draw(p, box.adjusted(indent, 0, 0, 0), body, look,
                        Qt::AlignJustify | Qt::AlignTop, true);
                }};
    }

    // A section title on a filled strip with a 2-unit line along its bottom edge. Of the 10 units
    // added to the line height, 4 lie above the text box and 4 below it; the lower 4 leave room
    // for that line.
    Block band(const QString &title)
    {
        TextStyle look = style(16, true);
        look.letterSpacing = 1;
        const qreal height = PdfText::lineHeight(device(), look) + 10;
        return {.height = height, .paint = [title, look](QPainter &p, const QRectF &box) {
                    p.fillRect(box, kLightFill);
                    p.fillRect(QRectF(box.left(), box.bottom() - 2, box.width(), 2), kDarkGrey);
                    PdfText::draw(p, box.adjusted(6, 4, -6, -4), title, look);
                }};
    }

    // One label and value pair in two columns: the label takes 160 units from an inset of 4, so it
    // ends at 164, and the value starts at 170 and runs to the right edge. Both texts wrap.
    Block row(const QString &label, const QString &value)
    {
        const TextStyle bold = style(12, true);
        const TextStyle plain = style(12);
        const qreal valueWidth = m_flow.width() - 170;
        // The taller column sets the height, so a long address pushes the next row down instead of
        // running into it. The 6 is split into 3 above the text and 3 below.
        const qreal height = std::max(PdfText::height(device(), label, bold, 160),
                                 PdfText::height(device(), value, plain, valueWidth))
            + 6;
        return {.height = height, .paint = [=](QPainter &p, const QRectF &box) {
                    PdfText::draw(p, QRectF(box.left() + 4, box.top() + 3, 160, box.height()),
                        label, bold, Qt::AlignLeft | Qt::AlignTop, true);
                    PdfText::draw(p,
                        QRectF(box.left() + 170, box.top() + 3, valueWidth, box.height()), value,
                        plain, Qt::AlignLeft | Qt::AlignTop, true);
                }};
    }

    // Adds the band and each row as separate blocks, which lets a long section continue on another
    // page between two rows.
    void section(const QString &title, const QList<QPair<QString, QString>> &rows)
    {
        m_flow.add(band(title));
        for (const auto &[label, value] : rows)
            m_flow.add(row(label, value));
        m_flow.addSpace(25);
    }

    void firstPage()
    {
        TextStyle title = style(20, true);
        title.underline = true;
        TextStyle company = style(24, true);
        company.letterSpacing = 1;
        // sideBySide puts two blocks at the same height; the alignment given to each keeps one at
        // the left edge and the other at the right.
        m_flow.add(DocumentParts::sideBySide(
            lines({{"GSTIN: " + m_org.gstin, style(11, true)}}, Qt::AlignLeft),
            lines({{"Original Copy", style(11, false, true)}}, Qt::AlignRight)));
        m_flow.add(lines({{"CONTRACTOR AGREEMENT", title}, {m_org.name, company},
            {m_org.address, style(12)}, {"PAN: " + m_org.pan, style(11, true)},
            {QStringLiteral("Tel.: %1 Email: %2").arg(m_org.phone, m_org.email),
                style(10, false, true)}}));
        m_flow.add(DocumentParts::sideBySide(
            lines({{"Agreement No: " + m_number, style(10, true)}}, Qt::AlignLeft),
            lines({{"Date: " + m_today, style(10, true)}}, Qt::AlignRight)));
        m_flow.add(DocumentParts::rule(1, kGrey));
        m_flow.addSpace(15);

        TextStyle heading = style(12, true);
        heading.underline = true;
        m_flow.add(lines({{"COMPANY", heading}}));
        // The parties' names fall back to bracketed placeholders, so a draft with an empty form
        // still shows where each name belongs.
        m_flow.add(lines({{orElse(m_org.name, "[Company Name]"), style(11, true)}}));
        m_flow.add(paragraph("A company registered under the Companies Act, engaged in business "
                             "operations and management services.",
            style(10)));
        m_flow.add(lines({{"CONTRACTOR", heading}}));
        m_flow.add(lines({{orElse(text("name"), "[Contractor Name]"), style(11, true)}}));
        m_flow.add(paragraph(QStringLiteral("Residing at %1, hereinafter referred to as "
                                            "\"the Contractor\".")
                                 .arg(orElse(text("address"), "[Address]")),
            style(10)));
        m_flow.addSpace(15);

        // Fallback for the detail rows, which unlike the optional ones further on are printed even
        // when nothing was typed.
        const auto given = [this](const char *key) { return orElse(text(key), "Not specified"); };
        section("CONTRACTOR DETAILS",
            {{"Full Name:", given("name")}, {"Company Name:", given("company")},
                {"Email Address:", given("email")}, {"Contact Number:", given("phone")},
                {"Residential Address:", given("address")}});
        // The rate type has no fallback and may print blank. The rupee sign is put on only when a
        // rate was typed, so an empty one reads "Not specified" without a stray sign.
        QList<QPair<QString, QString>> scope {{"Nature of Work:", given("category")},
            {"Rate Type:", text("rateType")},
            {"Rate Amount:", text("rate").isEmpty() ? "Not specified" : "₹" + text("rate")}};
        // Reflection depends on the product: without a product neither row is printed, even when a
        // reflection was typed.
        if (!text("product").isEmpty())
            scope << qMakePair(QStringLiteral("Product:"), text("product"))
                  << qMakePair(QStringLiteral("Reflection:"), text("reflection"));
        section("SCOPE OF WORK", scope);
    }

    void secondPage()
    {
        const QString terms = text("paymentTerms");
        const QString amount = text("paymentAmount");
        QList<QPair<QString, QString>> financial {
            {"Commencement Date:", orElse(text("contractStart"), "Not specified")},
            {"Completion Date:", orElse(text("contractEnd"), "Not specified")},
            {"Payment Schedule:", orElse(terms, "As per agreement")}};
        // The remuneration row needs both a schedule and an amount; an amount typed without
        // payment terms is left out.
        if (!terms.isEmpty() && !amount.isEmpty()) {
            // The figure prints as typed with its words in brackets: "7500" gives "₹7500 (Rupees
            // Seven Thousand Five Hundred only)". Text that is no number gives no words, and then
            // the brackets go too.
            const QString words = ContractorAgreementDocument::amountInWords(amount);
            financial << qMakePair(QStringLiteral("Remuneration Amount:"),
                "₹" + amount + (words.isEmpty() ? QString() : " (" + words + ")"));
        }
        financial << qMakePair(QStringLiteral("Payment Method:"),
            QStringLiteral("Bank Transfer/Cheque as per company policy"))
                  << qMakePair(QStringLiteral("Tax Deduction:"),
                         QStringLiteral("As applicable under Income Tax Act"));
        section("FINANCIAL TERMS", financial);

        QList<QPair<QString, QString>> contract {
            {"Agreement Classification:", orElse(text("agreementType"), "Service Agreement")}};
        // Licence, total value and deposit are optional: each row appears only when its field has
        // text, between the classification and the two fixed legal rows.
        if (!text("licenseNumber").isEmpty())
            contract << qMakePair(
                QStringLiteral("License/Registration No.:"), text("licenseNumber"));
        if (!text("contractValue").isEmpty())
            contract << qMakePair(
                QStringLiteral("Total Contract Value:"), "₹" + text("contractValue"));
        if (!text("securityDeposit").isEmpty())
            contract << qMakePair(
                QStringLiteral("Security Deposit:"), "₹" + text("securityDeposit"));
        contract << qMakePair(QStringLiteral("Governing Law:"),
            QStringLiteral("This agreement shall be governed by Indian Law"))
                 << qMakePair(QStringLiteral("Jurisdiction:"),
                        QStringLiteral("Courts of [City] shall have exclusive jurisdiction"));
        section("CONTRACT TERMS", contract);
        termsSection();
    }

    // Each item is a block of its own, so a group can be divided between pages at an item. The
    // heading is not tied to the first item.
    void termsGroup(const QString &heading, const QStringList &items)
    {
        TextStyle look = style(14, true);
        look.underline = true;
        m_flow.add(lines({{heading, look}}, Qt::AlignLeft));
        for (const QString &item : items)
            m_flow.add(paragraph(item, style(11), 5));
        m_flow.addSpace(14);
    }

    void termsSection()
    {
        m_flow.add(band("TERMS AND CONDITIONS"));
        m_flow.addSpace(10);
        termsGroup("STANDARD TERMS",
            {"1. The Contractor agrees to perform the work with due diligence and professional "
             "competence.",
                "2. All work shall be completed within the specified timeframe unless extended "
                "by mutual consent.",
                "3. The Contractor shall maintain confidentiality of all business information "
                "and trade secrets.",
                "4. Either party may terminate this agreement with 30 days written notice.",
                "5. The Contractor shall comply with all applicable laws and regulations.",
                "6. Any disputes arising from this agreement shall be resolved through "
                "arbitration."});
        termsGroup("PAYMENT TERMS",
            {"1. Payment shall be made within 30 days of invoice submission.",
                "2. Late payments may incur interest charges as per company policy.",
                "3. All payments shall be made through bank transfer or company cheque.",
                "4. Tax deductions shall be made as per applicable laws."});
        termsGroup("CONFIDENTIALITY & INTELLECTUAL PROPERTY",
            {"1. The Contractor shall maintain strict confidentiality of all business "
             "information.",
                "2. All intellectual property created during the contract period belongs to "
                "the company.",
                "3. The Contractor shall not disclose any proprietary information to third "
                "parties.",
                "4. This confidentiality obligation survives termination of the agreement."});
        // split keeps empty parts, so a blank line typed between two terms stays as a gap of its
        // own, and the items carry whatever numbering was typed.
        const QString additional = text("termsConditions");
        if (!additional.isEmpty())
            // One block per typed line, so long terms flow onto further pages.
            termsGroup("ADDITIONAL TERMS", additional.split('\n'));
    }

    // Paints at fixed offsets in a column 200 wide, for the contractor and the firm alike.
    Block signature(const QString &heading, const QString &line)
    {
        // Adds up what the closure paints: the 80-high frame, a gap of 8, the 2-high rule, a gap
        // of 6 and three text lines of 18, in all 150. Moving an offset below means changing this
        // sum too.
        const qreal height = 80 + 8 + 2 + 6 + 3 * 18;
        // The date is copied in by name, since a plain use of m_today would make the closure hold
        // a pointer to the composer.
        return {.height = height, .paint = [=, today = m_today](QPainter &p, const QRectF &box) {
                    const QRectF frame(box.left(), box.top(), 200, 80);
                    p.setPen(QPen(kGrey, 1));
                    p.drawRect(frame);
                    TextStyle grey = style(10, true);
                    grey.color = kGrey;
                    PdfText::draw(
                        p, frame, "DIGITAL SIGNATURE\nPLACEHOLDER", grey, Qt::AlignCenter, true);
                    p.fillRect(QRectF(box.left(), box.top() + 88, 200, 2), kGrey);
                    // 96 is the frame, gap, rule and gap above (80 + 8 + 2 + 6); the third line
                    // then ends at 96 + 54 = 150, the block's full height.
                    qreal y = box.top() + 96;
                    for (const auto &[text, look] :
                        QList<DocumentParts::Line> {{heading, style(14, true)}, {line, style(11)},
                            {"Date: " + today, style(10)}}) {
                        PdfText::draw(p, QRectF(box.left(), y, 200, 18), text, look,
                            Qt::AlignHCenter | Qt::AlignTop);
                        y += 18;
                    }
                }};
    }

    void thirdPage()
    {
        TextStyle title = style(16, true);
        title.underline = true;
        m_flow.add(lines({{"IN WITNESS WHEREOF", title},
            {"The parties have executed this Agreement on the date first written above",
                style(12)}}));
        m_flow.addSpace(20);
        const QString company = orElse(m_org.name, "[Company Name]");
        // The 200 given to atRight is the column width signature() paints with; the two have to
        // change together.
        m_flow.add(DocumentParts::sideBySide(
            signature("CONTRACTOR", orElse(text("name"), "[Contractor Name]")),
            DocumentParts::atRight(signature("FOR " + company, "Authorized Signatory"), 200)));
        m_flow.addSpace(20);
        m_flow.add(lines({{"WITNESS", style(12, true)}}, Qt::AlignLeft));
        m_flow.addSpace(30);
        // Built once and placed twice: both witness columns paint from copies of the same block.
        const Block witness
            = lines({{"______________________", style(10)}, {"Name: _________________", style(10)},
                        {"Address: _________________", style(10)}},
                Qt::AlignLeft);
        m_flow.add(DocumentParts::sideBySide(witness, DocumentParts::atRight(witness, 150)));
        // Has to come before the closing rule and footer line, as it acts on the position where
        // the next blocks are added.
        m_flow.pushToBottom();
        m_flow.add(DocumentParts::rule(2, kGrey));
        TextStyle footer = style(10, true, true);
        footer.color = kDarkGrey;
        m_flow.add(lines({{"Agreement No: " + m_number + " | Generated on " + m_today, footer}}));
    }

    // Members are initialized in this order, whatever the order in the constructor's list.
    Row m_form;
    Organization m_org;
    QString m_today;
    QString m_number;
    PdfPageFlow m_flow;
};

} // namespace

QString ContractorAgreementDocument::documentName(const Row &form)
{
    const QString name = form.value("name").toString();
    return "Contractor_Agreement_" + (name.isEmpty() ? QStringLiteral("Draft") : name);
}

QByteArray ContractorAgreementDocument::render(
    const Row &form, const Row &organization, const QDateTime &now)
{
    return Composer(form, organization, now).render();
}

QString ContractorAgreementDocument::amountInWords(const QString &amount)
{
    bool ok = false;
    // Every comma goes, wherever it stands, so "1,50,000" and "150,000" both read as 150000. Empty
    // text fails the conversion and ends in the empty result.
    const double value = QString(amount).remove(',').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) >= 1e15)
        return {};
    // Splitting whole paise avoids fractions of a double: 7500.5 becomes 750050, that is 7500
    // rupees and 50 paise, "Rupees Seven Thousand Five Hundred and Fifty Paise only".
    const std::int64_t paise = Money::fromDouble(value).paise();
    const std::int64_t whole = std::abs(paise) / 100;
    QString words = whole == 0 ? QStringLiteral("Zero") : AmountInWords::wholeNumber(whole);
    if (std::abs(paise) % 100 != 0)
        words += " and " + AmountInWords::wholeNumber(std::abs(paise) % 100) + " Paise";
    // The sign comes from the paise, not the rupees, so -0.50 still reads "Rupees Minus Zero and
    // Fifty Paise only".
    return QStringLiteral("Rupees %1%2 only").arg(paise < 0 ? "Minus " : "", words);
}

} // namespace torvane
