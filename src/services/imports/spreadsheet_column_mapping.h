#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// Which column of a spreadsheet feeds each import field. A field label addresses one slot
// ("Address Line 1" and "Address" share one); slots hold the header text and outlive a change
// of import type, so a column taken under one type stays taken under the others.
class SpreadsheetColumnMapping
{
public:
    struct Section
    {
        QString title;
        QStringList fields;
    };

    static const QStringList &importTypes();
    // The mapping sections an import type shows; an unknown type gets those of "Sales (Enhanced)".
    static QList<Section> sections(const QString &importType);

    std::optional<QString> column(const QString &fieldLabel) const;
    // Stores `column` (or empties the slot) for the field; a label of no field changes nothing.
    void update(const QString &fieldLabel, const std::optional<QString> &column);
    // Whether a slot other than the field's own holds `column`.
    bool isAlreadyMapped(const QString &column, const QString &fieldLabel) const;
    // Clears the twelve automatic fields and fills them from the headers by keyword, each header
    // to at most one field and each field from the first header that fits.
    void autoMap(const QStringList &headers);
    // The first sample row's value under the field's column; none while unmapped.
    std::optional<QString> sampleValue(const QString &fieldLabel, const QStringList &headers,
        const QList<QStringList> &sampleRows) const;

private:
    QMap<QString, QString> m_slots; // slot name -> header text
};

} // namespace torvane
