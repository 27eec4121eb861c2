#include "services/desk/table_display_forms.h"

#include "core/date_format.h"
#include "core/number_text.h"
#include "services/masters/master_flag.h"

#include <QStringList>

#include <stdexcept>
#include <utility>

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
    return !value.isValid() || value.isNull() || MasterFlag::isOn(value);
}

QString TableDisplayForms::flag(const QVariant &value)
{
    return isFlagSet(value) ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString TableDisplayForms::textForm(const QVariant &value)
{
    QString out;
    appendTextForm(out, value);
    return out;
}

void TableDisplayForms::appendTextForm(QString &out, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        out += QLatin1String("null");
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        out += value.toString();
        return;
    case QMetaType::Bool:
        out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out += NumberText::shortForm(value.toDouble());
        return;
    case QMetaType::QVariantList: {
        out += QLatin1Char('[');
        bool first = true;
        for (const QVariant &item : value.toList()) {
            if (!std::exchange(first, false))
                out += QLatin1String(", ");
            appendTextForm(out, item);
        }
        out += QLatin1Char(']');
        return;
    }
    case QMetaType::QVariantMap: {
        out += QLatin1Char('{');
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it != map.cbegin())
                out += QLatin1String(", ");
            out += it.key();
            out += QLatin1String(": ");
            appendTextForm(out, it.value());
        }
        out += QLatin1Char('}');
        return;
    }
    default:
        out += value.toString();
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
