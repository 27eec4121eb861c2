#pragma once

#include "ui/foundation/app_theme.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// The add-on store of the system information page: eight example packages and the category
// chips that filter them. None of them can be installed in this version.
class AddOnCatalogue
{
public:
    struct Package
    {
        QString name;
        QString description;
        QString version;
        QString size;
        QString category; // the id of a chip, or "international", which no chip has
        QString downloads;
        double rating = 0;
        QString icon;
        AppTheme::Role color;
        QStringList features;
        QStringList platforms;
        bool isNew = false;
        bool isPremium = false;
    };
    struct Category
    {
        QString id;
        QString name;
        QString icon;
    };

    static QList<Package> packages();
    static QList<Category> categories();
    // The packages of `category` in catalogue order; "all" gives every one.
    static QList<Package> filtered(const QString &category);
    static QString notInstallableText(const QString &name);
};

} // namespace torvane
