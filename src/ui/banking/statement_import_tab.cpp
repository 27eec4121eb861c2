/*
 * Runs the two CSV exchanges of the banking screen and reports how they ended. An import goes from
 * the file dialog to the account sheet, then to readFile(), which parses in the background and
 * emits statementRead() with the lines. An export goes from the save dialog straight to a
 * background write. Both dialogs are replaceable functions, and cancelling one ends the action
 * without a message or signal.
 */
#include "ui/banking/statement_import_tab.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/pickers/banking_selection_bottom_sheet.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Builds one tinted box around a button made by the caller, which moves into the box. The button
// needs its object name beforehand, as the box's name derives from it: "importCsvButton" gives
// "importCsvButtonPanel".
QWidget *panel(const QString &icon, const QString &title, const QString &text, QPushButton *button,
    const char *tone)
{
    auto *box = new QWidget;
    box->setObjectName(button->objectName() + "Panel");
    // Asks for a background drawn by the style, so that the tint can show on a plain widget.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "tintBox");
    box->setProperty("tint", tone);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    auto *glyph = new GlyphLabel(icon);
    TextLook::set(glyph, TypeScale::Size::Glyph, tone);
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    auto *heading = new GlyphLabel(title);
    TextLook::set(heading, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto *body = new GlyphLabel(text);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    body->setProperty("look", "muted");
    column->addWidget(body);
    button->setProperty("look", "bankPanelButton");
    button->setProperty("fill", tone);
    column->addWidget(button, 0, Qt::AlignHCenter);
    return box;
}

// Counts the problems listed and those merely counted. With 5 listed and 3 unlisted it says 8
// lines could not be read, names the 5 and ends with "and 3 more". The problem texts are filled in
// last, so a "%1" inside them is not taken for a placeholder.
QString problemsText(const BankStatementCsv::Read &read)
{
    QString text = QStringLiteral("%1 lines could not be read: %2")
                       .arg(read.problems.size() + read.unlisted)
                       .arg(read.problems.join(QStringLiteral("; ")));
    if (read.unlisted > 0)
        text += QStringLiteral("; and %1 more").arg(read.unlisted);
    return text;
}

} // namespace

// The default pickers open the system's file dialogs, limited to CSV files.
StatementImportTab::StatementImportTab(QWidget *parent)
    : QWidget(parent)
    , m_open([](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Import bank statement"), {},
            QStringLiteral("CSV files (*.csv)"));
    })
    , m_save([](QWidget *parent, const QString &suggested) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Export bank data"), suggested,
            QStringLiteral("CSV files (*.csv)"));
    })
{
    setObjectName("statementImportTab");
    // The buttons are made and named before the panels, because panel() reads their names.
    m_importButton = new QPushButton(QStringLiteral("⬆  Import CSV"));
    m_importButton->setObjectName("importCsvButton");
    m_exportButton = new QPushButton(QStringLiteral("⬇  Export CSV"));
    m_exportButton->setObjectName("exportCsvButton");
    connect(m_importButton, &QPushButton::clicked, this, &StatementImportTab::importStatement);
    connect(m_exportButton, &QPushButton::clicked, this, &StatementImportTab::exportStatements);
    auto *column = new QVBoxLayout(this);
    auto *heading = new GlyphLabel(QStringLiteral("Import/Export Data"));
    heading->setProperty("look", "title");
    column->addWidget(heading);
    auto *panels = new QHBoxLayout;
    panels->addWidget(panel(QStringLiteral("⬆"), QStringLiteral("Import Data"),
                          QStringLiteral("Import a bank statement (CSV) to reconcile it against "
                                         "the account's ledger"),
                          m_importButton, "link"),
        1);
    panels->addWidget(panel(QStringLiteral("⬇"), QStringLiteral("Export Data"),
                          QStringLiteral("Export the bank accounts' statement lines as CSV"),
                          m_exportButton, "positive"),
        1);
    column->addLayout(panels);
    column->addStretch();
}

void StatementImportTab::importStatement()
{
    const QString path = m_open(this);
    if (path.isEmpty())
        return;
    // The path is captured by value, since the account may be chosen after this function has
    // returned.
    BankingSelectionBottomSheet::show(
        this, m_accounts, [this, path](const AccountModel &account) { readFile(path, account); },
        std::nullopt, QStringLiteral("Bank Account"));
}

// Reads the file for one account. importFinished() is emitted once at the end, with false when the
// file as a whole could not be read.
void StatementImportTab::readFile(const QString &path, const AccountModel &account)
{
    // An account without an id is read with id 0. The work holds copies of the path and id and
    // does not touch the tab.
    runAsync(
        this, [path, id = account.id.value_or(0)] { return BankStatementCsv::readFile(path, id); },
        [this, account, name = QFileInfo(path).fileName()](
            const AsyncResult<BankStatementCsv::Read> &result) {
            if (!result.ok()) {
                // Both texts go into one arg() call, so a "%2" in the file name is not replaced by
                // the error.
                MessageComponent::error(
                    this, QStringLiteral("Could not read %1: %2").arg(name, result.error()), 5000);
                emit importFinished(false);
                return;
            }
            const BankStatementCsv::Read &read = result.value();
            MessageComponent::success(this,
                QStringLiteral("Read %1 statement lines from %2").arg(read.lines.size()).arg(name));
            // Lines that could not be read do not stop the import: the second message tells of
            // them, and the readable lines are still handed on.
            if (!read.problems.isEmpty())
                MessageComponent::error(this, problemsText(read), 8000);
            // Sent before importFinished(), so a directly connected receiver has the lines by the
            // time the end is announced. The read belongs to the result of this callback, so a
            // receiver that keeps it needs a copy.
            emit statementRead(account, read);
            emit importFinished(true);
        });
}

void StatementImportTab::exportStatements()
{
    // The suggested path is built from today's date and can be changed in the dialog.
    const QString path = m_save(this, BankStatementCsv::defaultExportPath(QDate::currentDate()));
    if (path.isEmpty())
        return;
    // The export's result is the number of lines, shown in the success message. exportFinished()
    // follows success and failure alike.
    runAsync(
        this, [path] { return BankStatementCsv::exportTo(path); },
        [this, name = QFileInfo(path).fileName()](const AsyncResult<int> &result) {
            if (result.ok())
                MessageComponent::success(
                    this, QStringLiteral("Exported %1 lines to %2").arg(result.value()).arg(name));
            else
                MessageComponent::error(this, QStringLiteral("Error exporting: ") + result.error());
            emit exportFinished(result.ok());
        });
}

} // namespace torvane
