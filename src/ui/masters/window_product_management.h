#pragma once

#include "core/row.h"
#include "ui/masters/product_form_state.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace torvane {

class CentralizedExistingTab;
class CentralizedTabBarView;
class ProductEntryForm;
class WorkingScreenFrame;

// The product master: an "Add Product" form that also edits, and the "Product List" with its
// detail sheets, QR codes and deletion, in the working-screen frame.
//
//   Navigator::of(this)->push(new WindowProductManagement(organization));
class WindowProductManagement : public QWidget
{
    Q_OBJECT
public:
    explicit WindowProductManagement(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();
    // The error a refused deletion shows: the in-use text when the refusal names a foreign key.
    static QString deleteErrorText(const QString &name, const QString &message);

    // True while a load, save, deletion or QR generation is under way (tests wait on it).
    bool isBusy() const { return m_pending > 0; }
    const RowList &products() const { return m_products; }
    RowList filteredProducts() const;
    const std::optional<Row> &selectedProduct() const { return m_selected; }
    const ProductFormState &formState() const { return m_form; }
    CentralizedTabBarView *tabs() const { return m_tabs; }
    ProductEntryForm *entryForm() const;
    CentralizedExistingTab *listTab() const;

    void submit();
    void selectProduct(const Row &product);
    void editProduct(const Row &product);
    void editSelectedProduct();
    void deleteProduct(const Row &product);
    void generateQrCode(const Row &product);
    void loadProducts(std::function<void()> then = {});

private:
    void loadPickLists(bool withCenters, std::function<void()> then = {});
    void loadForEditing(const Row &product);
    void refreshList();
    void refreshForm();
    void registerShortcuts();
    QString ownerIdForInsert() const;
    template <typename Work, typename Done> void track(Work work, Done done);

    Row m_organization;
    ProductFormState m_form;
    RowList m_products;
    QString m_search;
    QString m_sortKey;
    bool m_sortAscending = true;
    std::optional<Row> m_selected;
    int m_loadGeneration = 0;
    int m_selectedGeneration = -1;
    int m_pending = 0;
    WorkingScreenFrame *m_frame = nullptr;
    CentralizedTabBarView *m_tabs = nullptr;
    QPointer<ProductEntryForm> m_entry;
    QPointer<CentralizedExistingTab> m_list;
};

} // namespace torvane
