/*
 * Builds the form for a new folder and turns its fields into a folder row. The create button only
 * emits createRequested() and checks nothing, so the receiver has to call refusal() first and then
 * folder(), which takes the fields as they stand. The "Protect Folder" box drives the rest: it
 * decides whether the password part is visible, whether refusal() looks at the password and
 * whether folder() includes it.
 */
#include "ui/organization/add_folder_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Adds a label and a line edit below it, and returns the edit. Neither is given a parent here,
// because the column is already installed on a widget and addWidget() makes that widget their
// parent.
QLineEdit *sheetField(
    QVBoxLayout *column, const QString &label, const QString &hint, const QString &objectName)
{
    column->addWidget(new GlyphLabel(label));
    auto *field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(hint);
    field->setMinimumHeight(40);
    column->addWidget(field);
    return field;
}

} // namespace

AddFolderSheet::AddFolderSheet(QWidget *parent)
    : QWidget(parent)
    , m_protect(new QCheckBox(QStringLiteral("Protect Folder")))
    , m_passwordBox(new QWidget)
    , m_eye(new QPushButton(QStringLiteral("👁")))
    , m_create(new QPushButton)
{
    setObjectName(QStringLiteral("addFolderSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 24);
    addSheetHandle(column);
    column->addLayout(makeSheetHeader(
        this, QStringLiteral("📁 Create New Folder"), QStringLiteral("addFolderClose")));
    column->addWidget(new GlyphLabel(QStringLiteral("Organize your documents securely")));
    column->addWidget(new GlyphLabel(QStringLiteral("<b>Folder Details</b>")));
    m_name = sheetField(column, QStringLiteral("Folder Name"),
        QStringLiteral("Enter a descriptive folder name"), QStringLiteral("folderNameField"));
    m_description = sheetField(column, QStringLiteral("Description (Optional)"),
        QStringLiteral("Add a brief description for this folder"),
        QStringLiteral("folderDescriptionField"));
    column->addWidget(new GlyphLabel(QStringLiteral("<b>Security Settings</b>")));
    m_protect->setObjectName(QStringLiteral("protectFolderSwitch"));
    column->addWidget(m_protect);
    column->addWidget(new GlyphLabel(
        QStringLiteral("Keep a password with the folder (folders do not open from here yet)")));
    // The password label, row and reminder all sit in m_passwordBox, so one setVisible() shows or
    // hides them together.
    auto *passwordColumn = new QVBoxLayout(m_passwordBox);
    passwordColumn->setContentsMargins(0, 0, 0, 0);
    auto *passwordRow = new QHBoxLayout;
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("folderPasswordField"));
    m_password->setPlaceholderText(QStringLiteral("Create a strong password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMinimumHeight(40);
    m_eye->setObjectName(QStringLiteral("folderPasswordEye"));
    passwordRow->addWidget(m_password, 1);
    passwordRow->addWidget(m_eye);
    passwordColumn->addWidget(new GlyphLabel(QStringLiteral("Folder Password")));
    passwordColumn->addLayout(passwordRow);
    passwordColumn->addWidget(new GlyphLabel(QStringLiteral(
        "Remember this password! It is kept only as a digest and cannot be shown again.")));
    column->addWidget(m_passwordBox);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("addFolderCancel"));
    m_create->setObjectName(QStringLiteral("createFolderButton"));
    m_create->setProperty("look", "primary");
    m_create->setProperty("tone", "link");
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_create, 2);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Outside a bottom sheet there is nothing to finish, and the button does nothing.
        if (auto *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    connect(m_protect, &QCheckBox::toggled, this, &AddFolderSheet::setProtected);
    connect(m_eye, &QPushButton::clicked, this, [this] {
        // Holds the state before the click, so both lines below switch to the opposite one: a
        // visible password turns back to dots and the eye returns.
        const bool shown = m_password->echoMode() == QLineEdit::Normal;
        m_password->setEchoMode(shown ? QLineEdit::Password : QLineEdit::Normal);
        m_eye->setText(shown ? QStringLiteral("👁") : QStringLiteral("🙈"));
    });
    connect(m_create, &QPushButton::clicked, this, &AddFolderSheet::createRequested);
    // The check box starts unticked and sends no toggled() for that, so the first state is set by
    // hand. This hides the password part and gives m_create its text, as it was built without one.
    // It must come after m_password is created, which setProtected() clears.
    setProtected(false);
}

void AddFolderSheet::setProtected(bool on)
{
    // Unticking discards the typed password, so ticking the box again starts from an empty field.
    if (!on)
        m_password->clear();
    m_passwordBox->setVisible(on);
    m_create->setText(
        on ? QStringLiteral("🔒 Create Protected Folder") : QStringLiteral("📁 Create Folder"));
}

bool AddFolderSheet::isProtected() const
{
    return m_protect->isChecked();
}

QString AddFolderSheet::folderName() const
{
    return m_name->text().trimmed();
}

// Reports one problem at a time, the name first. The password is trimmed before it is measured,
// just as folder() trims it before storing, so the length checked is the length kept: " abcde "
// counts as 5 and is refused. size() counts UTF-16 units, so an emoji outside the basic plane
// counts as 2.
std::optional<QString> AddFolderSheet::refusal() const
{
    if (folderName().isEmpty())
        return QStringLiteral("Please enter a folder name");
    const QString password = m_password->text().trimmed();
    if (isProtected() && password.isEmpty())
        return QStringLiteral("Please enter a password for the folder");
    if (isProtected() && password.size() < 6)
        return QStringLiteral("Password must be at least 6 characters");
    return std::nullopt;
}

// Call it only after refusal() has returned nothing. An empty description is stored as a null
// value rather than as empty text, and the "password" entry exists only for a protected folder, so
// readers must allow for its absence.
Row AddFolderSheet::folder(const QString &id) const
{
    const QString description = m_description->text().trimmed();
    Row folder {{QStringLiteral("id"), id}, {QStringLiteral("name"), folderName()},
        {QStringLiteral("isEncrypted"), isProtected()},
        {QStringLiteral("description"), description.isEmpty() ? QVariant() : description},
        {QStringLiteral("fileCount"), 0}};
    if (isProtected())
        folder.insert(QStringLiteral("password"), m_password->text().trimmed());
    return folder;
}

} // namespace torvane
