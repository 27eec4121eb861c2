/*
 * Collects the two passwords and has the service check them in the background. The result leaves
 * only as a signal: verified on a match, refused with a ready message otherwise, and
 * closeRequested from the close button. The sheet does not close itself, so whoever opened it must
 * react to these signals. One check runs at a time, and a refusal leaves the sheet ready for
 * another try.
 */
#include "data_security_gate_sheet.h"

#include "services/organization/data_security_service.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"
#include "ui/signin/digit_box_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Puts a caption above a digit row. Adding the row to the card's layout makes the card its parent
// in place of the sheet it was created under.
QWidget *digitCard(const QString &caption, DigitBoxRow *row, QWidget *parent)
{
    auto *card = new QWidget(parent);
    auto *layout = new QVBoxLayout(card);
    auto *label = new GlyphLabel(caption, card);
    label->setProperty("textWeight", "600");
    layout->addWidget(label);
    layout->addWidget(row);
    return card;
}

} // namespace

// Both rows take their length from DataSecurityService::kDigits, while the captions below spell
// out "8 digits" as text; a change to the constant needs the captions changed too.
DataSecurityGateSheet::DataSecurityGateSheet(QString kbzId, QString ownerId, QWidget *parent)
    : QWidget(parent)
    , m_kbzId(std::move(kbzId))
    , m_ownerId(std::move(ownerId))
    , m_organization(new DigitBoxRow(DataSecurityService::kDigits, "gateOrgDigit", this))
    , m_owner(new DigitBoxRow(DataSecurityService::kDigits, "gateOwnerDigit", this))
{
    setObjectName(QStringLiteral("dataSecurityGateSheet"));
    auto *layout = new QVBoxLayout(this);
    addSheetHandle(layout);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Security Verification"), this);
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    titles->addWidget(title);
    titles->addWidget(new GlyphLabel(QStringLiteral("Enter passwords to continue"), this));
    header->addLayout(titles, 1);
    auto *close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("gateCloseButton"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFixedSize(36, 36);
    connect(close, &QPushButton::clicked, this, &DataSecurityGateSheet::closeRequested);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);
    layout->addWidget(
        digitCard(QStringLiteral("Organization Password (8 digits)"), m_organization, this));
    layout->addWidget(digitCard(QStringLiteral("Owner Password (8 digits)"), m_owner, this));
    m_verify = new QPushButton(QStringLiteral("Verify Access"), this);
    m_verify->setObjectName(QStringLiteral("verifyAccessButton"));
    m_verify->setProperty("look", "primary");
    connect(m_verify, &QPushButton::clicked, this, &DataSecurityGateSheet::verify);
    layout->addWidget(m_verify);
}

void DataSecurityGateSheet::verify()
{
    // Ignores further clicks while a check is running, so one entry is not submitted twice.
    if (m_checking)
        return;
    m_checking = true;
    // The ids and digits are read here, before the work starts, so that the background function
    // uses plain copies and does not touch the widgets.
    const QString kbzId = m_kbzId;
    const QString ownerId = m_ownerId;
    const QString organization = m_organization->text();
    const QString owner = m_owner->text();
    runAsync(
        this, [=] { return DataSecurityService::verifyGate(kbzId, ownerId, organization, owner); },
        [this](const AsyncResult<DataSecurityService::GateResult> &result) {
            m_checking = false;
            // A call that failed yields a default GateResult, which then goes through the same
            // branches as an answer from the service.
            const DataSecurityService::GateResult gate
                = result.valueOr(DataSecurityService::GateResult {});
            if (gate.gate == DataSecurityService::Gate::Opened) {
                emit verified();
                return;
            }
            // Both rows are emptied whichever password was wrong, and the message does not say
            // which one it was.
            m_organization->clear();
            m_owner->clear();
            m_organization->focusFirst();
            // Only the Waiting state uses waitSeconds: with 30 the text ends in "Try again in 30
            // s.", while the other refusals give the general message.
            emit refused(gate.gate == DataSecurityService::Gate::Waiting
                    ? QStringLiteral("Too many wrong attempts. Try again in %1 s.")
                          .arg(gate.waitSeconds)
                    : QStringLiteral("Invalid passwords. Please try again."));
        });
}

} // namespace torvane
