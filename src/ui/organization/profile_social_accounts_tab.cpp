/*
 * Shows the social accounts added while the tab exists as a grid of cards, or an invitation to add
 * the first one. The list m_accounts is the single source: redraw() rebuilds the body from it, and
 * is run at construction, when the column count changes and after an account is added. New entries
 * come from the sheet opened by openAddAccount(), which checks the input before the list grows.
 * Nothing in this code writes the list to storage.
 */
#include "ui/organization/profile_social_accounts_tab.h"

#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/text_look.h"
#include "ui/organization/add_social_account_sheet.h"
#include "ui/pickers/social_platforms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

// The first redraw() runs with an empty list, so the tab starts with the empty view. It can run
// before the widget has its final size because resizeEvent() corrects the column count later.
ProfileSocialAccountsTab::ProfileSocialAccountsTab(QWidget *parent)
    : QWidget(parent)
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("profileSocialAccountsTab"));
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Social Accounts"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    header->addWidget(title, 1);
    auto *add = new QPushButton(QStringLiteral("➕ Add Account"));
    add->setObjectName(QStringLiteral("addAccountButton"));
    connect(add, &QPushButton::clicked, this, &ProfileSocialAccountsTab::openAddAccount);
    header->addWidget(add);
    column->addLayout(header);
    column->addLayout(m_body);
    column->addStretch(1);
    redraw();
}

// The bound is exclusive: a window 1400 px wide gives 2 columns, one of 1401 px gives 3.
int ProfileSocialAccountsTab::columnsFor(int windowWidth)
{
    return windowWidth > 1400 ? 3 : 2;
}

void ProfileSocialAccountsTab::resizeEvent(QResizeEvent *event)
{
    // The width of the top-level window decides, not that of the tab, so the tab's own width plays
    // no part in the count.
    const int columns = columnsFor(window()->width());
    // The cards are rebuilt only when the count changes, as a drag of the window edge sends many
    // resize events. The new count is stored first because redraw() reads m_columns.
    if (columns != m_columns) {
        m_columns = columns;
        redraw();
    }
    QWidget::resizeEvent(event);
}

void ProfileSocialAccountsTab::redraw()
{
    clearLayout(m_body);
    if (m_accounts.isEmpty()) {
        m_body->addWidget(emptyView());
        return;
    }
    auto *grid = new QGridLayout;
    // Fills row by row in the order of the list: with 2 columns the card at index 4 goes to row 2,
    // column 0; with 3 columns to row 1, column 1.
    for (int i = 0; i < m_accounts.size(); ++i)
        grid->addWidget(card(m_accounts[i]), i / m_columns, i % m_columns);
    m_body->addLayout(grid);
}

QWidget *ProfileSocialAccountsTab::emptyView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("socialAccountsEmpty"));
    auto *column = new QVBoxLayout(view);
    for (const QString &text : {QStringLiteral("👤 📱"), QStringLiteral("🔐 No Social Accounts"),
             QStringLiteral("Keep your social media accounts at hand!\nThey stay on this page "
                            "only, until you close it.")}) {
        auto *label = new GlyphLabel(text);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    auto *add = new QPushButton(QStringLiteral("Add Your First Account"));
    add->setObjectName(QStringLiteral("addFirstAccountButton"));
    connect(add, &QPushButton::clicked, this, &ProfileSocialAccountsTab::openAddAccount);
    column->addWidget(add, 0, Qt::AlignCenter);
    auto *marks = new QHBoxLayout;
    for (const QString &mark : {QStringLiteral("🧠 In memory only"),
             QStringLiteral("📋 Quick Copy: not yet"), QStringLiteral("🚫 Not stored")})
        marks->addWidget(new GlyphLabel(mark), 0, Qt::AlignCenter);
    column->addLayout(marks);
    return view;
}

QWidget *ProfileSocialAccountsTab::card(const SocialAccount &account)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("socialAccountCard"));
    // Lets a plain QWidget paint a background that comes from the style.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "toneCard");
    auto *column = new QVBoxLayout(card);
    auto *title = new GlyphLabel(
        SocialPlatforms::getPlatformIcon(account.platform) + QLatin1Char(' ') + account.platform);
    title->setObjectName(QStringLiteral("socialAccountPlatform"));
    title->setProperty("bold", true);
    column->addWidget(title);
    auto *name = new GlyphLabel(account.accountName);
    name->setObjectName(QStringLiteral("socialAccountName"));
    column->addWidget(name);
    column->addWidget(new GlyphLabel(QStringLiteral("@") + account.username));
    // A fixed mask, not built from the account, so neither a password nor its length can be read
    // from the card.
    column->addWidget(new GlyphLabel(QStringLiteral("••••••••")));
    return card;
}

void ProfileSocialAccountsTab::openAddAccount()
{
    auto *content = new AddSocialAccountSheet;
    if (!BottomSheet::open(this, content))
        return;
    connect(content, &AddSocialAccountSheet::saveRequested, this, [this, content] {
        // Input that does not pass leaves the sheet open and the list as it was, so the user can
        // correct it and save again.
        if (!content->validate())
            return;
        const auto *state = AppState::organization();
        if (!state || !state->organizationName())
            return;
        // The account is read from the sheet's content before the sheet is finished, while that
        // content is certainly still there.
        m_accounts.append(content->account());
        redraw();
        if (auto *sheet = BottomSheet::of(content))
            sheet->finish(true);
        MessageComponent::success(this, QStringLiteral("Account added successfully"));
    });
}

} // namespace torvane
