/*
 * Keeps an editable list of owners, one card each, and converts it to and from OwnerDraft values.
 * m_panels holds the fields and the id of each card in display order, and m_list shows the cards
 * in that same order. Adding and removing both end in renumber(), which derives titles, object
 * names and remove buttons from the position. At least one panel remains at all times, from the
 * constructor on.
 */
#include "owner_panels_page.h"

#include "onboarding_fields.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/role_icon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUuid>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Draws the eye on an 18 by 18 grid and scales it to the requested box: at 36 pixels the factor is
// 2, so the 1.5 outline becomes 3 pixels wide. Both ellipses are centred on (9, 9).
QIcon eyeIcon()
{
    return RoleIcon::icon(AppTheme::Role::MutedText, QStringLiteral("ownerEye"),
        [](QPainter &painter, const QRectF &box, const QColor &grey) {
            painter.save();
            painter.translate(box.topLeft());
            painter.scale(box.width() / 18, box.height() / 18);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(grey, 1.5));
            painter.drawEllipse(QRectF(1.5, 5, 15, 8));
            painter.setBrush(grey);
            painter.drawEllipse(QRectF(6.5, 6.5, 5, 5));
            painter.restore();
        });
}

} // namespace

OwnerPanelsPage::OwnerPanelsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ownerPanelsPage"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(16);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    m_list = new QVBoxLayout;
    m_list->setSpacing(16);
    column->addLayout(m_list);
    auto *add = new QPushButton(QStringLiteral("+  Add More Owner"), this);
    add->setObjectName(QStringLiteral("addOwnerButton"));
    add->setProperty("look", "onboardingAdd");
    connect(add, &QPushButton::clicked, this, &OwnerPanelsPage::addOwner);
    column->addWidget(add);
    column->addStretch();
    // Needs m_list to exist, and creates the one panel the page never goes below.
    addOwner();
}

QString OwnerPanelsPage::newOwnerId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Builds a card with its fields and returns it without adding it to m_panels or the layout; the
// caller does that. The empty title and the plain object name are placeholders until renumber()
// runs.
OwnerPanelsPage::Panel OwnerPanelsPage::makePanel(const OwnerDraft &owner)
{
    using F = OnboardingFields;
    auto *name = F::field("ownerNameField", "Owner Name", "Enter owner full name", true);
    auto *phone
        = F::field("ownerPhoneField", "Owner Phone Number", "Enter owner phone number", true);
    auto *password = F::field("ownerPasswordField", "Owner Profile Access Password",
        "Enter 8-digit access password", true);
    QLineEdit *secret = password->lineEdit();
    secret->setEchoMode(QLineEdit::Password);
    secret->setMaxLength(8);
    secret->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), secret));
    secret->setInputMethodHints(Qt::ImhDigitsOnly);
    QAction *eye = secret->addAction(eyeIcon(), QLineEdit::TrailingPosition);
    eye->setObjectName(QStringLiteral("ownerPasswordEye"));
    eye->setCheckable(true);
    connect(eye, &QAction::toggled, secret, [secret](bool visible) {
        secret->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(name->lineEdit(), &QLineEdit::returnPressed, phone,
        [phone] { phone->lineEdit()->setFocus(Qt::OtherFocusReason); });
    connect(phone->lineEdit(), &QLineEdit::returnPressed, password,
        [password] { password->lineEdit()->setFocus(Qt::OtherFocusReason); });
    name->setText(owner.name);
    phone->setText(owner.phone);
    password->setText(owner.password);

    auto *card = F::section(QStringLiteral("ownerPanel"), QString(), {name, phone, password});
    auto *remove = new QPushButton(QStringLiteral("Remove Owner"), card);
    remove->setObjectName(QStringLiteral("removeOwnerButton"));
    remove->setProperty("look", "onboardingRemove");
    // The cast relies on section() giving its card a QVBoxLayout; another layout type there would
    // break this line.
    static_cast<QVBoxLayout *>(card->layout())->addWidget(remove, 0, Qt::AlignRight);
    // The handler remembers the card and not its index, because positions shift: once panel 1 of
    // three is removed, the former panel 2 is at 1. It returns right after the removal, as the
    // list being walked has changed.
    connect(remove, &QPushButton::clicked, this, [this, card] {
        for (int i = 0; i < m_panels.size(); ++i)
            if (m_panels[i].card == card)
                return removeOwner(i);
    });
    return {card, name, phone, password, owner.id.isEmpty() ? newOwnerId() : owner.id};
}

QList<OwnerDraft> OwnerPanelsPage::owners() const
{
    QList<OwnerDraft> out;
    for (const Panel &panel : m_panels)
        out << OwnerDraft {
            panel.name->text(), panel.phone->text(), panel.id, panel.password->text()};
    return out;
}

// Shrinks the list to its first panel, then refills it and adds panels as needed. With three
// panels and two owners wanted, panels 2 and 1 go, panel 0 is reused and one is added. An empty
// list leaves a single blank owner.
void OwnerPanelsPage::setOwners(const QList<OwnerDraft> &owners)
{
    while (m_panels.size() > 1)
        removeOwner(int(m_panels.size()) - 1);
    const QList<OwnerDraft> wanted = owners.isEmpty() ? QList<OwnerDraft> {OwnerDraft {}} : owners;
    for (int i = 0; i < wanted.size(); ++i) {
        if (i >= m_panels.size())
            addOwner();
        // Taken after addOwner(), since appending may move the list's elements and leave an
        // earlier reference dangling.
        Panel &panel = m_panels[i];
        panel.name->setText(wanted[i].name);
        panel.phone->setText(wanted[i].phone);
        panel.password->setText(wanted[i].password);
        // A stored id is kept so the owner stays the same one; a reused panel without one gets a
        // new id instead of inheriting the previous owner's.
        panel.id = wanted[i].id.isEmpty() ? newOwnerId() : wanted[i].id;
    }
}

void OwnerPanelsPage::addOwner()
{
    Panel panel = makePanel(OwnerDraft {});
    m_panels << panel;
    m_list->addWidget(panel.card);
    renumber();
}

void OwnerPanelsPage::removeOwner(int index)
{
    // Ignores an index out of range and refuses to remove the last panel.
    if (m_panels.size() <= 1 || index < 0 || index >= m_panels.size())
        return;
    Panel panel = m_panels.takeAt(index);
    // Deletion is deferred because the call may come from a click on a button inside this very
    // card. Hiding it first takes it off the page at once.
    panel.card->hide();
    panel.card->deleteLater();
    renumber();
}

// Empties the passwords only; names, phone numbers and ids stay, so the panels still stand for the
// same owners.
void OwnerPanelsPage::clearPasswords()
{
    for (Panel &panel : m_panels)
        panel.password->setText(QString());
}

// Names count from 0 and titles from 1: the first card is "ownerPanel_0" with the title "Owner 1
// Details". The title and button are found by the object names given in section() and makePanel().
// The first card never shows a remove button.
void OwnerPanelsPage::renumber()
{
    for (int i = 0; i < m_panels.size(); ++i) {
        QWidget *card = m_panels[i].card;
        card->setObjectName(QStringLiteral("ownerPanel_%1").arg(i));
        if (auto *title = card->findChild<QLabel *>(QStringLiteral("sectionTitle")))
            title->setText(QStringLiteral("Owner %1 Details").arg(i + 1));
        if (auto *remove = card->findChild<QPushButton *>(QStringLiteral("removeOwnerButton")))
            remove->setVisible(i > 0 && m_panels.size() > 1);
    }
}

} // namespace torvane
