#pragma once

#include "core/row.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QPushButton;

namespace torvane {

class AboutHero;

// The maker's about page in the usual frame: a hero card that springs in, and four tabs about
// the maker, the product's features, its technology and the maker's contact channels. A tap on
// a contact card puts its value on the clipboard.
class Brelmor : public QWidget
{
    Q_OBJECT

public:
    enum Tab { Overview, Features, Technology, Contact };

    Brelmor(const Row &organization, bool isCollapsed, std::function<void(bool)> onToggleSidebar,
        QWidget *parent = nullptr);

    static void registerDestination();
    int selectedTab() const { return m_selectedTab; }
    AboutHero *hero() const { return m_hero; }

private:
    QWidget *buildTabBar();
    void selectTab(int index);
    QWidget *buildTabContent() const;
    QWidget *buildOverviewTab() const;
    QWidget *buildFeaturesTab() const;
    QWidget *buildTechnologyTab() const;
    QWidget *buildContactTab() const;
    QWidget *buildContactCard(const QString &label, const QString &glyph, const QString &value,
        const QString &message, const QString &objectName) const;

    int m_selectedTab = Overview;
    AboutHero *m_hero = nullptr;
    QList<QPushButton *> m_tabButtons;
    QBoxLayout *m_contentColumn = nullptr;
    QWidget *m_tabContent = nullptr;
};

} // namespace torvane
