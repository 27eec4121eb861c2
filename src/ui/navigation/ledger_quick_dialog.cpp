/*
 * Shows a searchable list of account or product names in a bottom sheet and opens a ledger screen
 * for the name picked. Building the dialog or switching type goes through startLoad, which fetches
 * rows on a worker and stores them in m_rows; refreshList then redraws from visibleNames, the rows
 * narrowed by the search text. Positions in the list, m_highlighted and the argument of openRow
 * share one numbering, that of the filtered names, so a change of filter or type has to reset the
 * highlight.
 */
#include "ui/navigation/ledger_quick_dialog.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/organization_map.h"
#include "services/ledger/account_service.h"
#include "services/stock/product_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/navigation/destination_registry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// An account row that has the key account_name uses it even when its value is empty; accountName
// is read when that key is absent.
QString rowName(const Row &row, const QString &type)
{
    if (type == QLatin1String("Account"))
        return row.contains("account_name") ? row.value("account_name").toString()
                                            : row.value("accountName").toString();
    return row.value("product_name").toString();
}

} // namespace

LedgerQuickDialog::LedgerQuickDialog(const Row &organization, Loader loader, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_loader(std::move(loader))
{
    setObjectName("ledgerQuickDialog");
    if (!m_loader) {
        // The default loader captures its own copy of the organization instead of this, so the
        // worker reads no member of the dialog.
        const Row map = organization;
        m_loader = [map](const QString &type) { return loadLedgerData(map, type); };
    }
    auto *column = new QVBoxLayout(this);
    column->addLayout(makeSheetHeader(this, QStringLiteral("Select Ledger"), "ledgerDialogClose"));
    auto *segments = new QHBoxLayout;
    m_account = new QPushButton(QStringLiteral("Account"), this);
    m_account->setObjectName("ledgerTypeAccount");
    m_product = new QPushButton(QStringLiteral("Product"), this);
    m_product->setObjectName("ledgerTypeProduct");
    connect(m_account, &QPushButton::clicked, this, [this] { selectType("Account"); });
    connect(m_product, &QPushButton::clicked, this, [this] { selectType("Product"); });
    segments->addWidget(m_account);
    segments->addWidget(m_product);
    column->addLayout(segments);
    m_search = new QLineEdit(this);
    m_search->setObjectName("ledgerSearch");
    // Focus stays in the search field, so the arrow and Enter keys that drive the list are caught
    // there by eventFilter.
    m_search->installEventFilter(this);
    // textEdited fires for typing but not for clear(), so selectType has to reset the highlight
    // itself.
    connect(m_search, &QLineEdit::textEdited, this, [this] {
        m_highlighted = -1;
        refreshList();
    });
    column->addWidget(m_search);
    m_list = new QListWidget(this);
    m_list->setObjectName("ledgerList");
    m_list->setSpacing(3);
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { openRow(m_list->row(item)); });
    column->addWidget(m_list, 1);
    m_empty = new GlyphLabel(this);
    m_empty->setObjectName("ledgerEmpty");
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty);
    setMinimumHeight(360);
    // Comes after the widgets are made, because startLoad touches the buttons, the search field,
    // the list and the empty label.
    startLoad();
    m_search->setFocus();
}

LedgerQuickDialog *LedgerQuickDialog::open(QWidget *context, const Row &organization, Loader loader)
{
    auto *dialog = new LedgerQuickDialog(organization, std::move(loader));
    auto *sheet = BottomSheet::open(context, dialog);
    if (!sheet)
        return nullptr;
    // The constructor asked for focus before the dialog was placed in the sheet, so it is asked
    // for again here.
    dialog->m_search->setFocus();
    return dialog;
}

// An empty id, a product request without sign-in and a thrown std::exception give an empty list,
// so the dialog shows "(0 total)" for them just as for an organization with no rows.
RowList LedgerQuickDialog::loadLedgerData(const Row &organization, const QString &type)
{
    if (OrganizationMap::text(organization, OrganizationMap::kId).isEmpty()) {
        Console::failure("Organization ID is empty");
        return {};
    }
    try {
        RowList rows;
        if (type == QLatin1String("Account")) {
            rows = AccountService::getAccounts();
            Console::done(QStringLiteral("Loaded %1 accounts").arg(rows.size()));
        } else {
            if (!SupabaseService::isAuthenticated())
                return {};
            rows = ProductService::namedProducts();
            Console::done(QStringLiteral("Loaded %1 products").arg(rows.size()));
        }
        return rows;
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error loading ledger data: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

void LedgerQuickDialog::selectType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_search->clear();
    m_rows.clear();
    // A highlight kept across the switch would point at a row of the other list.
    m_highlighted = -1;
    startLoad();
}

void LedgerQuickDialog::startLoad()
{
    m_loading = true;
    m_search->setPlaceholderText(
        m_type == QLatin1String("Account") ? "Search account" : "Search product");
    AppStyleSheet::setState(
        m_account, "fill", m_type == QLatin1String("Account") ? "teal" : QString());
    AppStyleSheet::setState(
        m_product, "fill", m_type == QLatin1String("Product") ? "teal" : QString());
    refreshList();
    // Each load takes a new number. With the account load at 1, a switch to products makes
    // m_loadGeneration 2, so an account result arriving late still carries 1 and is dropped
    // without ending the loading state.
    const int generation = ++m_loadGeneration;
    const QString type = m_type;
    Loader loader = m_loader;
    runAsync(
        this, [loader, type] { return loader(type); },
        [this, generation](const AsyncResult<RowList> &result) {
            if (generation != m_loadGeneration)
                return; // a load for a type no longer shown
            m_rows = result.valueOr({});
            m_loading = false;
            refreshList();
            emit loaded();
        });
}

QStringList LedgerQuickDialog::visibleNames() const
{
    QStringList names;
    const QString query = m_search->text().toLower();
    for (const auto &row : m_rows) {
        const QString name = rowName(row, m_type);
        // The match is a case-insensitive substring: "cash" finds "Petty Cash", and an empty query
        // keeps each row.
        if (name.toLower().contains(query))
            names.append(name);
    }
    return names;
}

void LedgerQuickDialog::refreshList()
{
    m_list->clear();
    if (m_loading) {
        m_empty->setText(QStringLiteral("Loading..."));
        m_empty->show();
        return;
    }
    const QStringList names = visibleNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *item = new QListWidgetItem(
            (m_type == QLatin1String("Account") ? "👤  " : "🛍  ") + names.at(i) + "  ›");
        if (i == m_highlighted) {
            item->setBackground(QColor(0, 137, 123, 40));
            m_list->addItem(item);
            m_list->scrollToItem(item);
        } else {
            m_list->addItem(item);
        }
    }
    m_empty->setVisible(names.isEmpty());
    // Counts loaded rows, not matches: a search with no hit among 12 accounts reads "No accounts
    // found (12 total)".
    m_empty->setText(
        (m_type == QLatin1String("Account") ? QStringLiteral("No accounts found (%1 total)")
                                            : QStringLiteral("No products found (%1 total)"))
            .arg(m_rows.size()));
}

void LedgerQuickDialog::openRow(int filteredIndex)
{
    const QStringList names = visibleNames();
    if (filteredIndex < 0 || filteredIndex >= names.size())
        return;
    // Looked up while the dialog still sits in the sheet, since finishing the sheet may detach or
    // destroy it. After that step only locals are used, and the QPointer turns null if the
    // navigator goes too.
    QPointer<Navigator> navigator = Navigator::of(this);
    DestinationArgs args;
    args.organization = m_organization;
    args.accountName = names.at(filteredIndex);
    if (auto *sheet = BottomSheet::of(this))
        sheet->finish({});
    if (navigator)
        navigator->push(
            DestinationRegistry::build("WindowAccountLedgerScreen", "Account Ledger", args));
}

bool LedgerQuickDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int count = visibleNames().size();
        if (key->key() == Qt::Key_Down) {
            // From -1 the first Down picks row 0, and the last stop is count - 1. With no names
            // the test is -1 < -1, so nothing moves.
            if (m_highlighted < count - 1) {
                ++m_highlighted;
                refreshList();
            }
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            if (m_highlighted > 0) {
                --m_highlighted;
                refreshList();
            }
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Without a highlight Enter opens nothing, yet the key is still consumed.
            if (m_highlighted >= 0 && m_highlighted < count)
                openRow(m_highlighted);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace torvane
