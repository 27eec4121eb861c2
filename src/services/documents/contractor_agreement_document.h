#pragma once

#include "core/row.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace torvane {

// The contractor agreement, an A4 PDF composed from the contractor form as typed (keys of
// ContractorForm::typed) and the organization map: parties, contractor details, scope of
// work, financial and contract terms, the standard terms and the signature page. Contractor
// details, terms and signatures each open a page; text longer than its page flows on.
class ContractorAgreementDocument
{
public:
    // "Contractor_Agreement_" and the name as typed, or "Draft" when it is empty.
    static QString documentName(const Row &form);
    // The PDF bytes; the screen shows them in the print-and-preview dialog.
    static QByteArray render(const Row &form, const Row &organization, const QDateTime &now);

    // "Rupees Seven Thousand Five Hundred only" on the Indian scale with paise; digit-group
    // commas are read; empty for text that is no number.
    static QString amountInWords(const QString &amount);
};

} // namespace torvane
