#pragma once

#include <QMap>
#include <QString>

#include <optional>

class QObject;

namespace torvane {

// Keeps what the user typed into the organization creation wizard for the rest of the run (the
// application context's lifetime), so the wizard can fill its fields again when it is opened
// anew. Nothing reaches the disk.
class OrganizationDataPreservation
{
public:
    using TextMap = QMap<QString, QString>;

    static void preserveFormData(const QString &key, const TextMap &data);
    static std::optional<TextMap> getPreservedFormData(const QString &key);
    static bool hasPreservedData(const QString &key);

    static void preserveControllerData(const QString &fieldName, const QString &text);
    static std::optional<QString> getPreservedControllerData(const QString &fieldName);
    // Sets the field's "text" property when a non-empty text is kept for it.
    static void restoreController(QObject *field, const QString &fieldName);
};

} // namespace torvane
