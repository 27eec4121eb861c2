#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QGridLayout;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class AddFolderSheet;

// The Folder tab of the organization profile: the organization's document folders as cards,
// a refresh, and the add-folder sheet. A protected folder's password is stored only as a hash.
class ProfileFoldersTab : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileFoldersTab(const std::optional<QString> &kbzId, QWidget *parent = nullptr);

    void load();
    void openAddFolder();
    bool isLoading() const { return m_loading; }
    const RowList &folders() const { return m_folders; }
    static int columnsFor(int windowWidth); // 4 above 1400 px, else 3

signals:
    void loaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    QWidget *emptyView();
    QWidget *card(const Row &folder);
    void create(AddFolderSheet *sheet);

    std::optional<QString> m_kbzId;
    RowList m_folders;
    bool m_loading = true;
    int m_columns = 3;
    QPushButton *m_refresh;
    QVBoxLayout *m_body;
};

} // namespace torvane
