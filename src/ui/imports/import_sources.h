#pragma once

#include <QList>
#include <QString>

namespace torvane {

// The products the import hub offers, in tab order, with what each page shows.
class ImportSources
{
public:
    struct Source
    {
        QString tabLabel;
        const char *tabTone; // a tone of the application's style sheet
        QString name;
        const char *tone;
        QString icon; // stands in for the product's logo
        QString feature1;
        QString feature2;
        bool hasDirectSync = false;
    };
    struct Feature
    {
        QString label;
        QString icon;
    };
    struct Step
    {
        QString title;
        QString description;
        QString icon;
    };

    static const QList<Source> &all();
    static QList<Feature> features(const QString &name);
    static QList<Step> steps(const QString &name);
};

} // namespace torvane
