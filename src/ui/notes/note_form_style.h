#pragma once

#include "ui/foundation/line_icon.h"

#include <QString>
#include <QStringList>

namespace torvane {

// What tells the credit note form from its debit note twin: names, texts, lists and colours.
struct NoteFormStyle
{
    QString screenName; // "CreditNoteScreen", the destination and the page's objectName
    QString title; // "Credit Note"
    QString noun; // "credit note", inside hints and texts
    QString numberDefault; // "CN-2025-001"
    QString party; // "Customer"
    QString partyCodeHint; // "CUST-001"
    QString emailHint;
    QString reasonSection; // "Credit Information"
    QStringList reasons;
    QStringList departments;
    LineIcon::Kind icon = LineIcon::Kind::Receipt;
    // The sheet's `note` property on the form's accented parts: "credit" green, "debit" violet.
    const char *kind = "credit";

    static NoteFormStyle creditNote();
    static NoteFormStyle debitNote();
};

} // namespace torvane
