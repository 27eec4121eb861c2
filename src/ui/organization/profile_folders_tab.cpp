/*
 * Shows an organization's folders as a grid of cards and lets the user add one. load and create
 * fetch the list asynchronously into m_folders, and redraw turns the current m_loading, m_folders
 * and m_columns into widgets, so a change to any of them has to be followed by redraw. Adding runs
 * from openAddFolder, which shows the sheet, to create, which checks the input, stores the folder
 * and takes the list read back afterwards.
 */
#include "ui/organization/profile_folders_tab.h"

#include "core/console.h"
#include "services/base/organization_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/organization/add_folder_sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace torvane {

// Only draws, with no request sent: until load is called the tab shows the state for an empty
// list. An absent kbzId is allowed, and load and create both test for it.
ProfileFoldersTab::ProfileFoldersTab(const std::optional<QString> &kbzId, QWidget *parent)
    : QWidget(parent)
    , m_kbzId(kbzId)
    , m_refresh(new QPushButton(QStringLiteral("⟳")))
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("profileFoldersTab"));
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Documents"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    header->addWidget(title, 1);
    m_refresh->setObjectName(QStringLiteral("refreshFoldersButton"));
    m_refresh->setToolTip(QStringLiteral("Refresh folders"));
    m_refresh->setAccessibleName(QStringLiteral("Refresh folders"));
    connect(m_refresh, &QPushButton::clicked, this, &ProfileFoldersTab::load);
    header->addWidget(m_refresh);
    auto *add = new QPushButton(QStringLiteral("➕ Add Folder"));
    add->setObjectName(QStringLiteral("addFolderButton"));
    connect(add, &QPushButton::clicked, this, &ProfileFoldersTab::openAddFolder);
    header->addWidget(add);
    column->addLayout(header);
    column->addLayout(m_body);
    column->addStretch(1);
    redraw();
}

int ProfileFoldersTab::columnsFor(int windowWidth)
{
    // Exactly 1400 still gives 3 columns; 1401 gives 4.
    return windowWidth > 1400 ? 4 : 3;
}

void ProfileFoldersTab::resizeEvent(QResizeEvent *event)
{
    // The top-level window's width decides, not the tab's own, which is narrower when the page
    // caps its content. Redrawing recreates every card, so it is done only when the column count
    // really changes.
    const int columns = columnsFor(window()->width());
    if (columns != m_columns) {
        m_columns = columns;
        redraw();
    }
    QWidget::resizeEvent(event);
}

// Without an id there is nothing to ask for, so the tab is redrawn at once and loaded is not
// emitted. Otherwise the loading view is shown until the result arrives, and loaded follows
// success and failure alike.
void ProfileFoldersTab::load()
{
    if (!m_kbzId) {
        m_loading = false;
        redraw();
        return;
    }
    m_loading = true;
    redraw();
    const QString id = *m_kbzId;
    runAsync(
        this, [id] { return OrganizationService::getOrganizationFolders(id); },
        [this](const AsyncResult<RowList> &result) {
            m_loading = false;
            // A failed load leaves m_folders alone, so the folders fetched earlier come back into
            // view after the loading text.
            if (result.ok())
                m_folders = result.value();
            else
                Console::print(QStringLiteral("Error loading folders: ") + result.error());
            redraw();
            emit loaded();
        });
}

// Rebuilds the body from scratch, with loading taking precedence over the empty view and that over
// the grid. Folders already held are therefore hidden during a refresh, but not lost.
void ProfileFoldersTab::redraw()
{
    m_refresh->setText(m_loading ? QStringLiteral("…") : QStringLiteral("⟳"));
    clearLayout(m_body);
    if (m_loading) {
        auto *loading = new GlyphLabel(QStringLiteral("Loading folders..."));
        loading->setObjectName(QStringLiteral("foldersLoading"));
        m_body->addWidget(loading, 0, Qt::AlignCenter);
        return;
    }
    if (m_folders.isEmpty()) {
        m_body->addWidget(emptyView());
        return;
    }
    auto *grid = new QGridLayout;
    // Fills row by row: with 3 columns, folder 4 (counting from 0) lands in row 1, column 1.
    for (int i = 0; i < m_folders.size(); ++i)
        grid->addWidget(card(m_folders[i]), i / m_columns, i % m_columns);
    m_body->addLayout(grid);
}

QWidget *ProfileFoldersTab::emptyView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("foldersEmpty"));
    auto *column = new QVBoxLayout(view);
    for (const QString &text : {QStringLiteral("📂"), QStringLiteral("📁 No Folders Yet"),
             QStringLiteral("Organize your documents beautifully!\nCreate folders to keep "
                            "everything tidy and secure.")}) {
        auto *label = new GlyphLabel(text);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    auto *create = new QPushButton(QStringLiteral("Create Your First Folder"));
    create->setObjectName(QStringLiteral("createFirstFolderButton"));
    connect(create, &QPushButton::clicked, this, &ProfileFoldersTab::openAddFolder);
    column->addWidget(create, 0, Qt::AlignCenter);
    auto *marks = new QHBoxLayout;
    for (const QString &mark : {QStringLiteral("🛡 Secure"), QStringLiteral("⭐ Organized"),
             QStringLiteral("⚡ Fast Access")})
        marks->addWidget(new GlyphLabel(mark), 0, Qt::AlignCenter);
    column->addLayout(marks);
    return view;
}

QWidget *ProfileFoldersTab::card(const Row &folder)
{
    const QVariant flag = folder.value(QStringLiteral("isEncrypted"));
    // The flag may be stored as a boolean or as a number. A row without it gives an invalid
    // QVariant, which converts to false and 0, so the folder counts as unprotected.
    const bool isProtected = flag.toBool() || flag.toInt() == 1;
    const char *tone = isProtected ? "warning" : "link";
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("folderCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "toneCard");
    card->setProperty("ink", tone);
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    auto *icon = new GlyphLabel(QStringLiteral("📁"));
    icon->setProperty("look", "folderGlyph");
    icon->setProperty("fill", tone);
    top->addWidget(icon);
    top->addStretch(1);
    if (isProtected) {
        auto *badge = new GlyphLabel(QStringLiteral("🔒 Password protected"));
        badge->setObjectName(QStringLiteral("folderProtectedBadge"));
        top->addWidget(badge);
    }
    column->addLayout(top);
    const QString name = folder.value(QStringLiteral("name")).toString();
    auto *title = new GlyphLabel(name.isEmpty() ? QStringLiteral("Unnamed Folder") : name);
    title->setObjectName(QStringLiteral("folderName"));
    title->setWordWrap(true);
    title->setProperty("bold", true);
    column->addWidget(title);
    const QString description = folder.value(QStringLiteral("description")).toString();
    auto *about = new GlyphLabel(
        description.isEmpty() ? QStringLiteral("<i>No description available</i>") : description);
    about->setObjectName(QStringLiteral("folderDescription"));
    about->setWordWrap(true);
    column->addWidget(about);
    // A missing or non-numeric count converts to 0 and reads "0 files".
    auto *count = new GlyphLabel(
        QStringLiteral("📄 %1 files").arg(folder.value(QStringLiteral("fileCount")).toInt()));
    count->setObjectName(QStringLiteral("folderFileCount"));
    column->addWidget(count);
    return card;
}

void ProfileFoldersTab::openAddFolder()
{
    auto *content = new AddFolderSheet;
    if (!BottomSheet::open(this, content))
        return;
    // The sheet is wired up only after it has opened. It reports a request and stays open, leaving
    // create to decide when it is finished.
    connect(content, &AddFolderSheet::createRequested, this, [this, content] { create(content); });
}

// Checks the input first, so a refusal shows its message and leaves the sheet open for correction.
// Everything needed later is read from the sheet before the work starts, because the user may
// close it in the meantime.
void ProfileFoldersTab::create(AddFolderSheet *sheet)
{
    if (const auto refusal = sheet->refusal()) {
        MessageComponent::error(this, *refusal);
        return;
    }
    if (!m_kbzId)
        return;
    const Row folder = sheet->folder(OrganizationService::generateFolderId());
    const QString id = *m_kbzId;
    const bool isProtected = sheet->isProtected();
    const QString name = sheet->folderName();
    QPointer<AddFolderSheet> guard(sheet);
    runAsync(
        this,
        [id, folder] {
            // Adding comes before reading, so the returned list includes the new folder and the
            // tab needs no separate load.
            OrganizationService::addFolder(id, folder);
            return OrganizationService::getOrganizationFolders(id);
        },
        [this, guard, isProtected, name](const AsyncResult<RowList> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Failed to create folder: ") + result.error());
                // Returning here leaves the sheet open with its entries, so the user can try
                // again.
                return;
            }
            m_folders = result.value();
            redraw();
            // The sheet may have gone while the folder was being stored; the list and the success
            // message do not depend on it.
            if (guard)
                if (auto *open = BottomSheet::of(guard))
                    open->finish(true);
            MessageComponent::success(this,
                (isProtected ? QStringLiteral("🔒 Protected folder \"")
                             : QStringLiteral("📁 Folder \""))
                    + name + QStringLiteral("\" created successfully!"));
        });
}

} // namespace torvane
