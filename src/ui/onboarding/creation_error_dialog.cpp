/*
 * Builds the body of the dialog shown after a failed organization creation. textsFor turns the raw
 * error and its kind into a title, an explanation and advice, and the constructor lays these out
 * with the raw error folded away below them. Both buttons end the surrounding BottomSheet, which
 * is looked up from the widget itself at the moment of the click, and the retry button then runs
 * the callback its creator passed in.
 */
#include "creation_error_dialog.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

// The checks run in order and the first match wins, so moving one changes the result. An error
// containing "network" whose kind is Authentication gets the authentication texts, because the
// kind is tested before the connection words.
CreationErrorDialog::Texts CreationErrorDialog::textsFor(
    const QString &error, OrganizationCreationService::FailureKind kind)
{
    using Kind = OrganizationCreationService::FailureKind;
    // The error text can select this case by itself: "email_address_invalid" gives the email texts
    // even when the kind is Authentication.
    if (kind == Kind::EmailValidation || error.contains(QLatin1String("email_address_invalid")))
        return {"Email Validation Issue",
            "The email address format seems to be causing issues with our system.",
            "Please try using a different email address or contact support if this persists."};
    if (kind == Kind::Authentication)
        return {"Authentication Error", "There was an issue with the authentication process.",
            "Please check your email and password, then try again."};
    if (error.contains(QLatin1String("network")) || error.contains(QLatin1String("connection")))
        return {"Connection Error", "Unable to connect to our servers at the moment.",
            "Please check your internet connection and try again."};
    return {"Organization Creation Failed",
        "Something went wrong while creating your organization.",
        "Please try again with different credentials."};
}

CreationErrorDialog::CreationErrorDialog(const QString &error,
    OrganizationCreationService::FailureKind kind, std::function<void()> onTryAgain,
    QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("creationErrorDialog"));
    setMaximumWidth(450);
    const Texts texts = textsFor(error, kind);
    auto *column = new QVBoxLayout(this);
    auto *title = new GlyphLabel(QStringLiteral("⛔  ") + texts.title, this);
    title->setObjectName(QStringLiteral("errorDialogTitle"));
    title->setProperty("look", "onboardingErrorTitle");
    column->addWidget(title);
    // The body text is escaped because the label's string carries markup; the heading goes in as
    // it is, so it has to stay a plain literal. Giving both to one arg() call fills %1 and %2 in a
    // single pass, so a percent sequence inside the heading is not substituted again.
    const auto panel = [this, column](const QString &name, const QString &heading,
                           const QString &text, const char *tone) {
        auto *box = new GlyphLabel(
            QStringLiteral("<b>%1</b><br>%2").arg(heading, text.toHtmlEscaped()), this);
        box->setObjectName(name);
        box->setWordWrap(true);
        box->setProperty("look", "onboardingNote");
        box->setProperty("tone", tone);
        column->addWidget(box);
    };
    panel(QStringLiteral("errorWhatHappened"), QStringLiteral("What Happened?"), texts.happened,
        "negative");
    panel(QStringLiteral("errorWhatToDo"), QStringLiteral("What You Can Do"), texts.canDo, "link");
    auto *toggle = new QPushButton(QStringLiteral("Technical Details ▸"), this);
    toggle->setObjectName(QStringLiteral("errorDetailsToggle"));
    toggle->setFlat(true);
    auto *details = new GlyphLabel(error, this);
    details->setObjectName(QStringLiteral("errorDetails"));
    details->setWordWrap(true);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->setProperty("look", "onboardingDetails");
    details->hide();
    connect(toggle, &QPushButton::clicked, details,
        [details] { details->setVisible(!details->isVisible()); });
    column->addWidget(toggle, 0, Qt::AlignLeft);
    column->addWidget(details);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("errorOk"));
    auto *again = new QPushButton(QStringLiteral("Try Again"), this);
    again->setObjectName(QStringLiteral("errorTryAgain"));
    again->setProperty("look", "onboardingRetry");
    buttons->addWidget(ok);
    buttons->addWidget(again);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(QStringLiteral("ok"));
    });
    // The sheet is ended first and the callback runs afterwards, so whatever it opens does not
    // compete with this dialog. An empty callback is allowed: the button then only closes, whereas
    // calling an empty std::function would throw.
    connect(again, &QPushButton::clicked, this, [this, onTryAgain = std::move(onTryAgain)] {
        const auto reopen = onTryAgain; // the dialog may be gone once its sheet has finished
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(QStringLiteral("again"));
        if (reopen)
            reopen();
    });
}

} // namespace torvane
