#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace torvane {

// Quantities kept apart by their unit, since metres and pieces never add up to one figure. Units
// are told apart by their trimmed text, ignoring case; the first spelling met is kept. They are
// kept in the order of their names, whatever order they came in, with the quantity without a
// unit (under the empty unit) last.
//
//   UnitQuantities q;
//   q.add("m", 2.5);
//   q.add("PCS", 10);
//   q.text(NumberText::shortForm);   // "2.5 m, 10.0 PCS"
//   q.hasOneUnit();                  // false: no total, no price per unit
class UnitQuantities
{
public:
    struct Entry
    {
        QString unit;
        double quantity = 0.0;
    };

    void add(const QString &unit, double quantity);
    void add(const UnitQuantities &other);

    bool isEmpty() const { return m_entries.isEmpty(); }
    // True when every quantity was in one unit (or none was added): then total() means something.
    bool hasOneUnit() const { return m_entries.size() <= 1; }
    // The quantity of the one unit; 0 when empty. Over several units it is the plain sum, which
    // no screen should show.
    double total() const;
    const QList<Entry> &entries() const { return m_entries; }

    // Each unit's quantity written by `number`, its unit after a blank, joined by ", "
    // ("2.50 m, 10.00 pcs"); a unit without a name gives the number alone. `empty` when there are
    // no quantities.
    QString text(const std::function<QString(double)> &number,
        const QString &empty = QStringLiteral("0")) const;

    // As a list of {unit, quantity} maps, to travel in a row, and back.
    QVariantList toList() const;
    static UnitQuantities fromList(const QVariant &list);

private:
    QList<Entry> m_entries;
};

} // namespace torvane
