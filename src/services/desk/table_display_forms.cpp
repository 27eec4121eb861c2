#include "services/desk/table_display_forms.h"

#include "core/date_format.h"
#include "core/number_text.h"

#include <QStringList>

#include <stdexcept>

namespace torvane {

QString TableDisplayForms::formatDate(const QString &text)
{
    QDateTime time = DateFormat::parseIso(text);
    if (!time.isValid())
        return QStringLiteral("N/A");
    // A time that names its zone is shown by its UTC day; one without stays as written.
    if (time.timeSpec() == Qt::UTC || time.timeSpec() == Qt::OffsetFromUTC)
        time = time.toUTC();
    const QDate day = time.date();
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

double TableDisplayForms::number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = false;
    const double out = value.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument("not a number");
    return out;
}

bool TableDisplayForms::isFlagSet(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("1") || text == QLatin1String("true");
    }
    return value.toDouble() == 1;
}

QString TableDisplayForms::flag(const QVariant &value)
{
    return isFlagSet(value) ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString TableDisplayForms::textForm(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText::shortForm(value.toDouble());
    case QMetaType::QVariantList: {
        QStringList parts;
        for (const QVariant &item : value.toList())
            parts << textForm(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QMetaType::QVariantMap: {
        QStringList parts;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << it.key() + QStringLiteral(": ") + textForm(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    default:
        return value.toString();
    }
}

QString TableDisplayForms::storedNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("0");
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText::shortForm(value.toDouble());
    case QMetaType::QString:
        return NumberText::isNumber(value.toString()) ? value.toString().trimmed()
                                                      : QString::number(number(value));
    default:
        return value.toString();
    }
}

} // namespace torvane
