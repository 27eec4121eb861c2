#pragma once

#include "core/row.h"
#include "ui/tables/table_column_config.h"

#include <QList>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace torvane {

// The pieces the masters that own a ledger account (brokers, transporters) build their form
// tab and list tab from, so both screens look and word themselves alike.
class LedgerMasterParts
{
public:
    // The form's title and subtitle with an "Editing: …" chip at the right.
    struct Heading
    {
        QWidget *card = nullptr;
        QLabel *title = nullptr;
        QLabel *subtitle = nullptr;
        QLabel *editingChip = nullptr;
    };
    static Heading heading();
    // "Create New <noun>" / "Edit <noun>" with the matching subtitle; the chip only while editing.
    static void showHeading(
        const Heading &heading, const QString &noun, bool editing, const QString &editingName);

    // The form's full-width purple save button.
    static QPushButton *saveButton(const QString &objectName);

    // A frameless, resizable scroll page holding `content`.
    static QScrollArea *scrollPage(QWidget *content);
    // Asks "Delete <noun>" whether the list row `row` (named by its "name") may go;
    // `onConfirmed` runs on yes.
    static void confirmDelete(
        QWidget *parent, const QString &noun, const Row &row, std::function<void()> onConfirmed);

    // The list's top strip: bold title, a refresh button and the purple count badge `count`.
    static QHBoxLayout *listStrip(QWidget *list, const QString &title, const QString &refreshName,
        const QString &refreshTip, QLabel *count, const QString &countName,
        std::function<void()> onRefresh);
    // The list's search field; `onChanged` hears every edit.
    static void setUpSearch(QLineEdit *search, const QString &objectName,
        const QString &placeholder, std::function<void(const QString &)> onChanged);
    // The blue edit and red delete actions of every row.
    static QList<TableAction> editDeleteActions(std::function<void(const Row &)> onEdit,
        std::function<void(const Row &)> onDelete, const QString &editTip,
        const QString &deleteTip);
    // The centred notice of an empty list: `title` over `subtitle` (none when empty).
    static QWidget *emptyNotice(
        const QString &objectName, const QString &title, const QString &subtitle);
};

} // namespace torvane
