/*
 * Fills three combo boxes from lists of texts and reports the chosen texts through a callback. The
 * constructor cleans the lists, builds each combo through addSection() and wires the buttons.
 * Apply and clear both end in finishWith(), which closes the sheet before it runs the callback;
 * the close button finishes the sheet with an empty QVariant and runs no callback. The cleaned
 * lists stay in m_options because the clear button reads their first entries when it is clicked.
 */
#include "ui/pickers/filter_bottom_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Keeps a caller's broken list usable: no empty list, no text twice.
QStringList cleaned(const QStringList &options)
{
    // The first occurrence of a text keeps its place: A, B, A becomes A, B. The result has at
    // least one entry, which the first() calls in the clear handler depend on.
    QStringList out;
    for (const QString &o : options)
        if (!out.contains(o))
            out << o;
    if (out.isEmpty())
        out << QStringLiteral("All");
    return out;
}

} // namespace

BottomSheet *FilterBottomSheet::show(QWidget *context, const Options &options, ApplyFn onApply)
{
    return BottomSheet::open(context, new FilterBottomSheet(options, std::move(onApply)));
}

FilterBottomSheet::FilterBottomSheet(const Options &options, ApplyFn onApply, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_onApply(std::move(onApply))
{
    setObjectName("filterBottomSheet");
    // Replaces the lists copied in by the initializer before a combo is filled, so the combos and
    // the clear handler work from the same texts.
    m_options.filterOptions = cleaned(options.filterOptions);
    m_options.statusOptions = cleaned(options.statusOptions);
    m_options.sortOptions = cleaned(options.sortOptions);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 24);
    auto *header = new QHBoxLayout;
    auto *title = new GlyphLabel(m_options.title);
    title->setObjectName("filterTitle");
    title->setProperty("look", "title");
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName("filterClose");
    close->setFlat(true);
    header->addWidget(title, 1);
    header->addWidget(close);
    column->addLayout(header);

    m_filter = addSection(QStringLiteral("Filter"), "filterSection", m_options.filterOptions,
        m_options.currentFilter);
    m_status = addSection(QStringLiteral("Status"), "statusSection", m_options.statusOptions,
        m_options.currentStatus);
    m_sort = addSection(
        QStringLiteral("Sort By"), "sortSection", m_options.sortOptions, m_options.currentSort);

    auto *buttons = new QHBoxLayout;
    auto *clear = new QPushButton(QStringLiteral("Clear Filter"));
    clear->setObjectName("filterClear");
    auto *apply = new QPushButton(QStringLiteral("Apply Filter"));
    apply->setObjectName("filterApply");
    apply->setProperty("look", "primary");
    buttons->addWidget(clear, 1);
    buttons->addWidget(apply, 1);
    column->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(QVariant());
    });
    connect(apply, &QPushButton::clicked, this, [this] {
        finishWith(m_filter->currentText(), m_status->currentText(), m_sort->currentText());
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        finishWith(m_options.filterOptions.first(), m_options.statusOptions.first(),
            m_options.sortOptions.first());
    });
}

// Needs the column layout to be set on this widget already, since layout() is where the caption
// and combo go. The order of the calls is the order on screen.
QComboBox *FilterBottomSheet::addSection(const QString &label, const QString &objectName,
    const QStringList &options, const QString &current)
{
    auto *caption = new GlyphLabel(label);
    caption->setProperty("look", "strong");
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->addItems(options);
    // A current value missing from the list falls back to the first option.
    combo->setCurrentIndex(qMax(0, options.indexOf(current)));
    layout()->addWidget(caption);
    layout()->addWidget(combo);
    return combo;
}

void FilterBottomSheet::finishWith(
    const QString &filter, const QString &status, const QString &sortBy)
{
    BottomSheet *sheet = BottomSheet::of(this);
    // The local copy lets the callback run after finish() without reading a member of this widget.
    // It runs even when no enclosing sheet is found.
    const ApplyFn apply = m_onApply;
    if (sheet)
        sheet->finish(true);
    if (apply)
        apply(filter, status, sortBy);
}

QString FilterBottomSheet::iconNameFor(const QString &option)
{
    static const QHash<QString, QString> icons {
        {"all", "infinity"},
        {"user", "person"},
        {"system", "gear"},
        {"active", "check-circle"},
        {"inactive", "crossed-circle"},
        {"name a-z", "sort-az"},
        {"name z-a", "sort-az"},
        {"created date", "clock"},
        {"parent group", "account-tree"},
        {"sales", "cart"},
        {"draft", "drafts"},
        {"amount high-low", "trend-down"},
        {"amount low-high", "trend-up"},
        {"date new-old", "schedule"},
        {"date old-new", "history"},
    };
    // The keys are lower case, so the case of the option does not matter: "Name A-Z" is looked up
    // as "name a-z" and gives "sort-az".
    return icons.value(option.toLower(), QStringLiteral("circle"));
}

} // namespace torvane
