#pragma once

#include "core/row.h"

#include <QStringView>

namespace torvane {

// Credit notes, debit notes and stock journals of a Busy export: read for review, never
// posted.
class BusyNoteReader
{
public:
    static RowList parseCreditNotesFromXml(QStringView text);
    static RowList parseDebitNotesFromXml(QStringView text);
    static RowList parseStockJournalsFromXml(QStringView text);

private:
    static RowList parseNotes(QStringView text, bool credit);
};

} // namespace torvane
