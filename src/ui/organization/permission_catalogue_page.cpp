/*
 * Builds a fixed list of categories, each a toggle button with a hidden block of check boxes
 * beneath it, and puts the whole column in a scrolled page. Everything happens in the constructor;
 * afterwards the only moving part is the toggled handler, which shows or hides one block and turns
 * its arrow. The categories open independently of each other.
 */
#include "permission_catalogue_page.h"

#include "ui/foundation/scrolled_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

PermissionCataloguePage::PermissionCataloguePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("permissionCataloguePage"));
    const QList<std::pair<QString, QStringList>> catalogue {
        {"Accounts", {"View Accounts", "Create Accounts", "Edit Accounts", "Delete Accounts"}},
        {"Transactions",
            {"View Transactions", "Create Vouchers", "Edit Vouchers", "Delete Vouchers"}},
        {"Reports", {"View Reports", "Export Reports", "Financial Reports", "GST Reports"}},
        {"Inventory", {"View Stock", "Stock Adjustment", "Product Management"}},
        {"Settings", {"Company Settings", "User Management", "System Configuration"}},
    };
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    for (const auto &[category, permissions] : catalogue) {
        auto *toggle = new QToolButton(content);
        toggle->setObjectName(QStringLiteral("permissionCategory"));
        toggle->setText(category);
        toggle->setCheckable(true);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setArrowType(Qt::RightArrow);
        toggle->setProperty("look", "bare");
        toggle->setProperty("bold", true);
        auto *list = new QWidget(content);
        auto *rows = new QVBoxLayout(list);
        for (const QString &permission : permissions) {
            auto *box = new QCheckBox(permission, list);
            // A catalogue to read: a click never ticks a box.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Without focus a box cannot be reached with the keyboard either, so the space bar
            // does not tick it.
            box->setFocusPolicy(Qt::NoFocus);
            rows->addWidget(box);
        }
        // The button starts unchecked and toggled fires only on a change, so the closed state has
        // to be set by hand to match it.
        list->hide();
        connect(toggle, &QToolButton::toggled, list, [toggle, list](bool open) {
            list->setVisible(open);
            toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
        column->addWidget(toggle);
        column->addWidget(list);
    }
    // The stretch takes up the spare height, keeping the categories together at the top.
    column->addStretch(1);
    setScrolledContent(this, content);
}

} // namespace torvane
