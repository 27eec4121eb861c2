#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;

namespace torvane {

class BottomSheet;

// Asks for a filter, a status and a sort order, each from a list of texts the screen supplies,
// and hands the three texts back on "Apply Filter" (the choices) or "Clear Filter" (the first of
// each list). Closing any other way hands nothing back. It filters and sorts nothing itself.
class FilterBottomSheet : public QWidget
{
    Q_OBJECT
public:
    using ApplyFn
        = std::function<void(const QString &filter, const QString &status, const QString &sortBy)>;

    struct Options
    {
        QString title;
        QStringList filterOptions;
        QStringList statusOptions;
        QStringList sortOptions;
        QString currentFilter;
        QString currentStatus;
        QString currentSort;
    };

    // Opens the sheet and returns at once.
    static BottomSheet *show(QWidget *context, const Options &options, ApplyFn onApply);

    FilterBottomSheet(const Options &options, ApplyFn onApply, QWidget *parent = nullptr);

    // The icon name shown beside an option ("infinity" for "All", "circle" for anything unknown).
    static QString iconNameFor(const QString &option);

private:
    QComboBox *addSection(const QString &label, const QString &objectName,
        const QStringList &options, const QString &current);
    void finishWith(const QString &filter, const QString &status, const QString &sortBy);

    Options m_options;
    ApplyFn m_onApply;
    QComboBox *m_filter;
    QComboBox *m_status;
    QComboBox *m_sort;
};

} // namespace torvane
