/*
 * Builds a scrolling form in stages: the constructor puts the heading labels into a column, the
 * caller adds its sections below them, and addSaveButton closes the column and gives the content
 * to the scroll area. Until that last step the scroll area has no widget to show. showState can
 * then be called on each change, since it derives the texts afresh from the edited name and the
 * saving flag.
 */
#include "ui/masters/inventory_form_page.h"

#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

// m_column is built on m_content, so the class must keep declaring m_content first.
InventoryFormPage::InventoryFormPage(
    const QString &noun, const QString &namePrefix, QWidget *parent)
    : QScrollArea(parent)
    , m_noun(noun)
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_column->setSpacing(16);
    m_title = new GlyphLabel(m_content);
    m_title->setObjectName(namePrefix + "FormTitle");
    TextLook::set(m_title, TypeScale::Size::Title, "text", true);
    m_subtitle = new GlyphLabel(m_content);
    m_subtitle->setObjectName(namePrefix + "FormSubtitle");
    m_editingTag = new GlyphLabel(m_content);
    m_editingTag->setObjectName(namePrefix + "EditingTag");
    m_editingTag->setProperty("ink", "warning");
    m_editingTag->setProperty("textWeight", "600");
    m_column->addWidget(m_title);
    m_column->addWidget(m_subtitle);
    m_column->addWidget(m_editingTag);
}

QPushButton *InventoryFormPage::addSaveButton(const QString &objectName)
{
    m_save = new QPushButton(m_content);
    m_save->setObjectName(objectName);
    m_save->setMinimumHeight(44);
    m_column->addWidget(m_save);
    // The stretch keeps the sections packed at the top of a tall window. The search below finds
    // only fields that already exist, so later ones would miss the fixed height.
    m_column->addStretch();
    // Fields keep their height; a short window scrolls the form instead of squeezing it.
    for (auto *field : m_content->findChildren<CentralizedTextField *>())
        field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setWidget(m_content);
    return m_save;
}

void InventoryFormPage::showState(const std::optional<QString> &editingName, bool saving)
{
    const QString lower = m_noun.toLower();
    if (editingName) {
        m_title->setText(QStringLiteral("Edit %1").arg(m_noun));
        m_subtitle->setText(QStringLiteral("Update %1 details and save changes").arg(lower));
        // An empty name still means editing and reads "Editing: Unknown"; only an absent name
        // means a new record.
        m_editingTag->setText(
            QStringLiteral("Editing: %1")
                .arg(editingName->isEmpty() ? QStringLiteral("Unknown") : *editingName));
        m_editingTag->show();
    } else {
        m_title->setText(QStringLiteral("Create New %1").arg(m_noun));
        m_subtitle->setText(QStringLiteral("Add a new %1 with complete details").arg(lower));
        m_editingTag->hide();
    }
    // The heading may be set before the button exists.
    if (!m_save)
        return;
    if (saving)
        m_save->setText(editingName ? "Updating..." : "Saving...");
    else
        m_save->setText(QString(editingName ? "Update %1" : "Save %1").arg(m_noun));
    // Disabled while saving, so a second click cannot submit the record again.
    m_save->setEnabled(!saving);
}

} // namespace torvane
