/*
 * Leads from a confirmed account to the organization whose password is to be replaced.
 * verifyCredentials has the recovery service check the e-mail and password, and the rows it
 * returns go to showOrganizations, which makes a card for each and turns to the second page. A
 * click on a card runs showNewPasswordSheet, which closes this sheet and opens the next one,
 * passing on the password sheet beneath so that it can be closed at the end.
 */
#include "forgot_password_sheet.h"

#include "new_password_sheet.h"
#include "services/signin/organization_password_recovery.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

// The sheet beneath is held in a QPointer, which turns null if that sheet is destroyed first.
ForgotPasswordSheet::ForgotPasswordSheet(BottomSheet *passwordSheet, QWidget *parent)
    : QWidget(parent)
    , m_passwordSheet(passwordSheet)
{
    setObjectName(QStringLiteral("forgotPasswordSheet"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    m_title = new GlyphLabel(QStringLiteral("Forgot Password"));
    m_title->setObjectName(QStringLiteral("forgotTitle"));
    m_title->setProperty("look", "signinTitle");
    layout->addWidget(m_title);
    m_pages = new QStackedWidget;
    layout->addWidget(m_pages);

    auto *form = new QWidget;
    auto *formLayout = new QVBoxLayout(form);
    m_error = new GlyphLabel;
    m_error->setObjectName(QStringLiteral("forgotError"));
    m_error->setProperty("look", "signinError");
    m_error->setProperty("rounded", true);
    m_error->hide();
    formLayout->addWidget(m_error);
    m_email = new QLineEdit;
    m_email->setObjectName(QStringLiteral("forgotEmail"));
    m_email->setPlaceholderText(QStringLiteral("Registered Email"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("forgotPassword"));
    m_password->setPlaceholderText(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_continue = new QPushButton(QStringLiteral("Continue"));
    m_continue->setObjectName(QStringLiteral("forgotContinue"));
    connect(m_continue, &QPushButton::clicked, this, &ForgotPasswordSheet::verifyCredentials);
    connect(m_password, &QLineEdit::returnPressed, this, &ForgotPasswordSheet::verifyCredentials);
    formLayout->addWidget(m_email);
    formLayout->addWidget(m_password);
    formLayout->addWidget(m_continue);
    m_pages->addWidget(form);

    auto *listPage = new QWidget;
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(new GlyphLabel(QStringLiteral("Select organization to reset password:")));
    auto *scroll = new QScrollArea;
    // The cards are added after the inner widget has been set, so it must be resizable to grow
    // with them.
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(300);
    auto *cards = new QWidget;
    m_list = new QVBoxLayout(cards);
    scroll->setWidget(cards);
    listLayout->addWidget(scroll);
    m_pages->addWidget(listPage);
}

void ForgotPasswordSheet::verifyCredentials()
{
    // Enter in the password field calls this even while the button is disabled, so the flag is
    // what stops a second request.
    if (m_busy)
        return;
    const QString email = m_email->text();
    const QString password = m_password->text();
    // Trimming serves only the test for emptiness; both values are passed on exactly as typed,
    // including outer spaces.
    if (email.trimmed().isEmpty() || password.trimmed().isEmpty()) {
        m_error->setText(QStringLiteral("Please enter both email and password"));
        m_error->show();
        return;
    }
    m_busy = true;
    m_continue->setEnabled(false);
    m_error->hide();
    runAsync(
        this,
        [email, password] { return OrganizationPasswordRecovery::confirmAccount(email, password); },
        [this](const AsyncResult<RowList> &result) {
            m_busy = false;
            m_continue->setEnabled(true);
            if (!result.ok()) {
                // The service's message is shown only if it equals this literal word for word;
                // every other failure, whatever its cause, reads "Invalid credentials". Changing
                // the wording on one side alone would turn the empty-field message into that one
                // as well.
                m_error->setText(
                    result.error() == QLatin1String("Please enter both email and password")
                        ? result.error()
                        : QStringLiteral("Invalid credentials"));
                m_error->show();
                return;
            }
            showOrganizations(result.value());
        });
}

// Appends to the list without clearing it, which relies on a single successful run: once page 1
// shows, nothing here leads back to the form. An empty list still turns the page and shows no
// cards.
void ForgotPasswordSheet::showOrganizations(const RowList &organizations)
{
    m_title->setText(QStringLiteral("Select Organization"));
    int index = 0;
    for (const Row &row : organizations) {
        const QString name = row.value(QStringLiteral("company_name")).toString();
        // A row with no name, kbz_id 42 and industry Retail reads "Unknown Organization", then
        // "ID: 42   [Retail]   →" on a second line. Without an industry the brackets are left out.
        QString text = (name.isEmpty() ? QStringLiteral("Unknown Organization") : name)
            + QStringLiteral("\nID: ") + row.value(QStringLiteral("kbz_id")).toString();
        const QString industry = row.value(QStringLiteral("industry_type")).toString();
        if (!industry.isEmpty())
            text += QStringLiteral("   [") + industry + QStringLiteral("]");
        auto *card = new QPushButton(text + QStringLiteral("   \u2192"));
        card->setObjectName(QStringLiteral("recoveryOrganization%1").arg(index++));
        card->setProperty("look", "signinChoice");
        // The row is captured by value, because the loop variable and the result list are gone by
        // the time of a click.
        connect(card, &QPushButton::clicked, this, [this, row] { showNewPasswordSheet(row); });
        m_list->addWidget(card);
    }
    // The stretch takes up the spare height, so a few cards stay at the top instead of spreading
    // out.
    m_list->addStretch();
    m_pages->setCurrentIndex(1);
}

void ForgotPasswordSheet::showNewPasswordSheet(const Row &organization)
{
    // All that is needed from this widget is gathered before its sheet finishes: the parent for
    // the next sheet, and the next sheet itself, which reads m_organization's counterpart from the
    // argument and m_passwordSheet from this object. After finish only local variables are used,
    // and the new sheet hangs on the old one's parent rather than on the sheet being closed.
    BottomSheet *own = BottomSheet::of(this);
    QWidget *context = own ? own->parentWidget() : parentWidget();
    auto *next = new NewPasswordSheet(organization, m_passwordSheet);
    if (own)
        own->finish(QVariant());
    BottomSheet::open(context, next);
}

} // namespace torvane
