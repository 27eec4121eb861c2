/*
 * Builds the two presets that turn one shared note form into a credit note or a debit note form.
 * Each function fills a fresh NoteFormStyle by value and keeps no state between calls, so a caller
 * may change its copy freely. The wording, reason list, department list, icon and colour key have
 * to change together, as the form takes them all from the same struct.
 */
#include "ui/notes/note_form_style.h"

namespace torvane {

// The customer side: goods coming back, price corrections and goodwill credits. The icon and kind
// repeat the struct's own defaults, so this preset stays correct if those defaults change.
NoteFormStyle NoteFormStyle::creditNote()
{
    NoteFormStyle s;
    s.screenName = QStringLiteral("CreditNoteScreen");
    s.title = QStringLiteral("Credit Note");
    s.noun = QStringLiteral("credit note");
    s.numberDefault = QStringLiteral("CN-2025-001");
    s.party = QStringLiteral("Customer");
    s.partyCodeHint = QStringLiteral("CUST-001");
    s.emailHint = QStringLiteral("customer@example.com");
    s.reasonSection = QStringLiteral("Credit Information");
    s.reasons = {QStringLiteral("Sales Return"), QStringLiteral("Discount Adjustment"),
        QStringLiteral("Price Correction"), QStringLiteral("Defective Goods Return"),
        QStringLiteral("Quantity Variance"), QStringLiteral("Service Credit"),
        QStringLiteral("Promotional Discount"), QStringLiteral("Customer Complaint Resolution"),
        QStringLiteral("Billing Error Correction"), QStringLiteral("Other")};
    s.departments
        = {QStringLiteral("Sales"), QStringLiteral("Accounts"), QStringLiteral("Customer Service"),
            QStringLiteral("Quality Control"), QStringLiteral("Returns")};
    s.icon = LineIcon::Kind::Receipt;
    s.kind = "credit";
    return s;
}

// The supplier side, where the reasons are faults in what was delivered or charged. Here icon and
// kind must be set, since the struct defaults to the credit look. The kind points at a string
// literal, which lives for the whole run, so copies of the struct can share it.
NoteFormStyle NoteFormStyle::debitNote()
{
    NoteFormStyle s;
    s.screenName = QStringLiteral("DebitNoteScreen");
    s.title = QStringLiteral("Debit Note");
    s.noun = QStringLiteral("debit note");
    s.numberDefault = QStringLiteral("DN-2025-001");
    s.party = QStringLiteral("Supplier");
    s.partyCodeHint = QStringLiteral("SUP-001");
    s.emailHint = QStringLiteral("supplier@example.com");
    s.reasonSection = QStringLiteral("Debit Information");
    s.reasons
        = {QStringLiteral("Price Difference"), QStringLiteral("Quality Issue/Defective Goods"),
            QStringLiteral("Short Delivery/Quantity Variance"), QStringLiteral("Damaged Goods"),
            QStringLiteral("Wrong Item Delivered"), QStringLiteral("Service Deficiency"),
            QStringLiteral("Discount Not Applied"), QStringLiteral("Return of Goods"),
            QStringLiteral("Penalty/Fine"), QStringLiteral("Other")};
    s.departments = {QStringLiteral("Purchase"), QStringLiteral("Accounts"),
        QStringLiteral("Quality Control"), QStringLiteral("Warehouse"),
        QStringLiteral("Production")};
    s.icon = LineIcon::Kind::Bag;
    s.kind = "debit";
    return s;
}

} // namespace torvane
