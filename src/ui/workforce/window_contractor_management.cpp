/*
 * Runs the two contractor tabs: a form that adds a contractor and a list that is built on demand.
 * Loading, saving, deleting and composing the agreement go through runAsync, and their result
 * handlers update the widgets and emit a signal that the step has ended. The last rows read and
 * the loading flag are kept in the screen, so a list built late can catch up with loads that began
 * before it. A successful save clears the form, shows an overlay, then reloads the contractors and
 * turns to the list tab.
 */
#include "ui/workforce/window_contractor_management.h"

#include "services/documents/contractor_agreement_document.h"
#include "services/masters/contractor_service.h"
#include "services/stock/product_service.h"
#include "ui/documents/pdf_print_preview.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/loans/loan_success_overlay.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/workforce/contractor_form.h"
#include "ui/workforce/contractor_list.h"

#include <QPrintPreviewDialog>

namespace torvane {

WindowContractorManagement::WindowContractorManagement(const Row &organization, QWidget *parent)
    : LedgerMasterScreen(organization, parent)
    , m_form(new ContractorForm(organization))
{
    setObjectName("windowContractorManagement");
    // The first page is a ready widget, while the second is a null widget with a function that
    // supplies it, so its list is made only when list() is called.
    setUpPages({"Add New Contractor", {}, m_form, "🏢", "addTab"},
        {"Existing Contractors", {}, nullptr, "👷", "listTab", [this] { return list(); }},
        {.shortTitle = "Contractor Management", .wideMargin = 24});
    m_success = new LoanSuccessOverlay(this);
    connect(m_form, &ContractorForm::saveRequested, this, [this] { saveContractor(); });
    connect(m_form, &ContractorForm::previewRequested, this, [this] { previewAgreement(); });
    connect(m_form, &ContractorForm::productsRefreshRequested, this, [this] { loadProducts(); });
    connect(m_form, &ContractorForm::cancelRequested, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    // The loads start after the signals are connected and may end before the list exists, which is
    // why their handlers test m_list first.
    loadContractors();
    loadProducts();
}

// Creates the list on the first call and returns the same one afterwards. Both the tab's builder
// and performDelete come through here, so neither may assume that the other has run.
ContractorList *WindowContractorManagement::list()
{
    if (m_list)
        return m_list;
    m_list = new ContractorList;
    connect(m_list, &ContractorList::refreshRequested, this, [this] { loadContractors(); });
    connect(m_list, &ContractorList::deleteRequested, this,
        [this](const Row &contractor) { deleteContractor(contractor); });
    // Shows what the loads so far have read, before it joins its tab.
    if (m_loadingContractors)
        m_list->setLoading(true);
    else
        m_list->setContractors(m_contractors);
    // Index 1 is the second page passed to setUpPages; the two must stay in step if the pages are
    // reordered.
    m_tabs->keepBuilt(1, m_list);
    return m_list;
}

bool WindowContractorManagement::hasOrganization() const
{
    // An organization without a "dataPath" reads as an empty string and counts as none.
    return !m_organization.value("dataPath").toString().isEmpty();
}

// contractorsLoaded tells that a load has ended, not that it succeeded: it is also emitted after
// an error and when no organization is open. An error leaves the earlier rows in m_contractors,
// while a missing organization empties them.
void WindowContractorManagement::loadContractors()
{
    if (!hasOrganization()) {
        m_contractors.clear();
        if (m_list)
            m_list->setContractors({});
        emit contractorsLoaded();
        return;
    }
    // Set even when there is no list yet, so that one built during the load starts out in its
    // loading state.
    m_loadingContractors = true;
    if (m_list)
        m_list->setLoading(true);
    runAsync(
        this, [] { return ContractorService::loadContractors(); },
        [this](const AsyncResult<RowList> &result) {
            m_loadingContractors = false;
            if (result.ok()) {
                m_contractors = result.value();
                if (m_list)
                    m_list->setContractors(m_contractors);
            } else {
                if (m_list)
                    m_list->setLoading(false);
                MessageComponent::error(
                    this, QStringLiteral("Error loading contractors: %1").arg(result.error()));
            }
            emit contractorsLoaded();
        });
}

void WindowContractorManagement::loadProducts()
{
    if (!hasOrganization())
        return;
    runAsync(
        this, [] { return ProductService::getAllProducts(); },
        [this](const AsyncResult<RowList> &result) {
            RowList products;
            // A failed read counts as an empty one: the form then gets no products, no message
            // appears, and productsLoaded is still emitted.
            for (const Row &row : result.valueOr({}))
                products.append(ContractorForm::productEntry(row));
            m_form->setProducts(products);
            emit productsLoaded();
        });
}

void WindowContractorManagement::saveContractor()
{
    // A second request during a running save is dropped before validation. Neither this nor an
    // invalid form emits saveFinished.
    if (m_saving || !m_form->validate())
        return;
    if (!hasOrganization()) {
        MessageComponent::warning(
            this, QStringLiteral("No organization is open, so the contractor was not saved"));
        emit saveFinished(false);
        return;
    }
    m_saving = true;
    m_form->setSaving(true);
    // The input is read once and copied into the work function, which then touches no widget. The
    // name is taken from the same copy because finishSave clears the form.
    const Row input = m_form->input();
    runAsync(
        this, [input] { ContractorService::saveContractor(input); },
        [this, name = input.value("name").toString()](const AsyncResult<void> &result) {
            // The saving state ends before the result is examined, so after an error the form can
            // be used again with what was typed still in it.
            m_saving = false;
            m_form->setSaving(false);
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error adding contractor: %1").arg(result.error()));
                emit saveFinished(false);
                return;
            }
            finishSave(name);
        });
}

void WindowContractorManagement::finishSave(const QString &name)
{
    m_form->clear();
    Navigator *navigator = Navigator::of(this);
    // The overlay runs on the navigator's clock when there is one, otherwise on the system clock.
    // The reload comes before the tab switch, so a list first built by that switch already shows
    // that it is loading.
    m_success->show(QStringLiteral("Contractor \"%1\" and account added successfully!").arg(name),
        navigator ? navigator->clock() : Clock::system(), [this] {
            loadContractors();
            m_tabs->setCurrentIndex(1);
        });
    emit saveFinished(true);
}

void WindowContractorManagement::deleteContractor(const Row &contractor)
{
    ConfirmationSheet::showDelete(this, QStringLiteral("Delete Contractor"),
        QStringLiteral("Are you sure you want to delete \"%1\"? This will also delete the "
                       "associated account.")
            .arg(contractor.value("name").toString()),
        [this, contractor] { performDelete(contractor); });
}

void WindowContractorManagement::performDelete(const Row &contractor)
{
    if (!hasOrganization())
        return;
    const QVariant id = contractor.value("id");
    runAsync(
        this, [id] { ContractorService::deleteContractor(id.toLongLong()); },
        [this, id, name = contractor.value("name").toString()](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error deleting contractor: %1").arg(result.error()));
                emit deleteFinished(false);
                return;
            }
            // The row leaves the list only after the service has deleted the contractor, and
            // without a reload; a failed delete leaves the list as it was. The id stays a QVariant
            // for this match and is turned into a number only for the service.
            list()->removeContractor(id);
            MessageComponent::success(
                this, QStringLiteral("Contractor \"%1\" deleted successfully").arg(name));
            emit deleteFinished(true);
        });
}

void WindowContractorManagement::previewAgreement()
{
    // Takes the typed values without calling validate(), so a partly filled form can be previewed.
    // Nothing is saved, and the saving flag plays no part.
    const Row form = m_form->typed();
    const Row organization = m_organization;
    runAsync(
        this,
        [form, organization] {
            return ContractorAgreementDocument::render(
                form, organization, QDateTime::currentDateTime());
        },
        [this, form](const AsyncResult<QByteArray> &composed) {
            if (!composed.ok()) {
                MessageComponent::error(this,
                    QStringLiteral("Could not compose the agreement: %1").arg(composed.error()));
                emit previewFinished(false);
                return;
            }
            QPrintPreviewDialog *dialog = PdfPrintPreview::open(
                this, composed.value(), ContractorAgreementDocument::documentName(form));
            // The dialog's finished signal comes however it is closed, so true means that the
            // preview was shown and closed, not that anything was printed.
            connect(dialog, &QDialog::finished, this, [this] { emit previewFinished(true); });
        });
}

} // namespace torvane
