/*
 * Keeps form texts in memory so that a later caller can read them back or put them into a field.
 * Whole forms and single fields share one map, obtained from the current context store and guarded
 * by its mutex. Readers check the type of an entry before handing it out and answer nothing when
 * it does not match.
 */
#include "organization_data_preservation.h"

#include "context_store.h"

#include <QObject>
#include <QVariant>

#include <mutex>

namespace torvane {

namespace {

struct Store
{
    std::mutex mutex;
    QMap<QString, QVariant> entries;
};

Store &store()
{
    return ContextStore::current().get<Store>();
}

// The prefix keeps a field's text from replacing a form kept under the same name.
QString controllerKey(const QString &fieldName)
{
    return QStringLiteral("controller_") + fieldName;
}

} // namespace

void OrganizationDataPreservation::preserveFormData(const QString &key, const TextMap &data)
{
    std::lock_guard lock(store().mutex);
    store().entries.insert(key, QVariant::fromValue(data));
}

std::optional<OrganizationDataPreservation::TextMap>
OrganizationDataPreservation::getPreservedFormData(const QString &key)
{
    std::lock_guard lock(store().mutex);
    const QVariant value = store().entries.value(key);
    // A missing key yields an invalid variant, which fails this test just as an entry of another
    // type does.
    if (value.metaType() != QMetaType::fromType<TextMap>())
        return std::nullopt;
    return value.value<TextMap>();
}

bool OrganizationDataPreservation::hasPreservedData(const QString &key)
{
    std::lock_guard lock(store().mutex);
    // Looks for the key as given, so a single field is found only under its prefixed key.
    return store().entries.contains(key);
}

void OrganizationDataPreservation::preserveControllerData(
    const QString &fieldName, const QString &text)
{
    std::lock_guard lock(store().mutex);
    store().entries.insert(controllerKey(fieldName), text);
}

std::optional<QString> OrganizationDataPreservation::getPreservedControllerData(
    const QString &fieldName)
{
    std::lock_guard lock(store().mutex);
    const QVariant value = store().entries.value(controllerKey(fieldName));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

void OrganizationDataPreservation::restoreController(QObject *field, const QString &fieldName)
{
    const auto text = getPreservedControllerData(fieldName);
    // The lock is already released here, so code that reacts to the property change may use this
    // store again without a deadlock. An empty text leaves the field as it is.
    if (field && text && !text->isEmpty())
        field->setProperty("text", *text);
}

} // namespace torvane
