#include "ui/foundation/app_style_sheet.h"

#include "ui/foundation/app_font.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/look_markup.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/role_table_item.h"
#include "ui/foundation/text_scale.h"
#include "ui/foundation/type_scale.h"

#include "support/sheet_looks.h"
#include "support/text_contrast.h"

#include <QApplication>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Role = AppTheme::Role;

QColor inkOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return test::drawnColours(image, image.rect()).ink;
}

TEST(TypeScale, SizesFollowTheTextScaleWithinItsBounds)
{
    struct Case
    {
        TypeScale::Size size;
        double factor;
        int pixels;
    } cases[] = {{TypeScale::Size::Body, 1.0, 14}, {TypeScale::Size::Title, 1.2, 22},
        {TypeScale::Size::Caption, 0.8, 9}, {TypeScale::Size::Title, 1.5, 22},
        {TypeScale::Size::Display, 0.5, 22}};
    for (const Case &c : cases)
        EXPECT_EQ(TypeScale::pixels(c.size, c.factor), c.pixels) << c.factor;
}

TEST(AppStyleSheet, TheSheetIsWhollyFilledAndItsFontSizesAreTheScales)
{
    for (bool dark : {false, true}) {
        for (double factor : {1.0, 1.2}) {
            const QString sheet = AppStyleSheet::styleSheet(dark, factor);
            EXPECT_FALSE(sheet.contains("${")) << dark;
            EXPECT_FALSE(sheet.contains("@{")) << dark;
            QSet<int> allowed;
            for (auto size : {TypeScale::Size::Caption, TypeScale::Size::Small,
                     TypeScale::Size::Body, TypeScale::Size::Subtitle, TypeScale::Size::Title,
                     TypeScale::Size::Headline, TypeScale::Size::Display, TypeScale::Size::Glyph})
                allowed.insert(TypeScale::pixels(size, factor));
            const QRegularExpression fontSize(QStringLiteral("font-size:\\s*(\\d+)px"));
            int seen = 0;
            for (const auto &match : fontSize.globalMatch(sheet)) {
                ++seen;
                EXPECT_TRUE(allowed.contains(match.captured(1).toInt()))
                    << match.captured(0).toStdString();
            }
            EXPECT_GT(seen, 0);
        }
    }
}

TEST(AppStyleSheet, AFillReadsEveryFormOfTokenAndLeavesWhatNamesNothingAsWritten)
{
    const QColor text = AppTheme::color(Role::Text, false);
    const QString body
        = QStringLiteral("%1px").arg(TypeScale::pixels(TypeScale::Size::Body, TextScale::factor()));
    struct Case
    {
        QString text;
        bool dark;
        QString filled;
    } cases[] = {
        {"{ color: ${text}; }", false, "{ color: " + AppTheme::css(Role::Text, false) + "; }"},
        {"${mutedText}${mutedText}", true,
            AppTheme::css(Role::MutedText, true) + AppTheme::css(Role::MutedText, true)},
        {"${text/40}", false,
            QStringLiteral("rgba(%1,%2,%3,40)").arg(text.red()).arg(text.green()).arg(text.blue())},
        {"${text*130}", false, text.darker(130).name()},
        {"font-size: @{body};", false, "font-size: " + body + ";"},
        {"${noSuchRole} ${on:noSuchRole} ${on:text/40} @{noSuchSize} {}", false,
            "${noSuchRole} ${on:noSuchRole} ${on:text/40} @{noSuchSize} {}"},
        {"${text", false, "${text"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppStyleSheet::fill(c.text, c.dark).toStdString(), c.filled.toStdString())
            << c.text.toStdString();
}

// A family the sheet names keeps the symbol and emoji fonts after it, and an alias is named by
// the font it resolves to, since Qt passes over an alias in a list for the next family.
TEST(AppStyleSheet, AFamilyItNamesIsFollowedByTheSymbolAndEmojiFonts)
{
    const QString mono = QFontInfo(QFont(QStringLiteral("monospace"))).family();
    const QRegularExpression declaration(QStringLiteral("font-family:\\s*([^;}]+)"));
    int seen = 0;
    for (const auto &match : declaration.globalMatch(AppStyleSheet::styleSheet(false, 1.0))) {
        ++seen;
        const QString families = match.captured(1).trimmed();
        EXPECT_TRUE(families.endsWith(QStringLiteral("\"Noto Color Emoji\", \"DejaVu Serif\"")))
            << families.toStdString();
        EXPECT_FALSE(families.startsWith(QStringLiteral("\"monospace\"")))
            << families.toStdString();
    }
    EXPECT_GT(seen, 0);

    AppStyleSheet::apply(false);
    QLabel code(QStringLiteral("KBZ-0042 🏢"));
    code.setProperty("look", "monoText");
    code.ensurePolished();
    EXPECT_EQ(code.font().families(), AppFont::families(QStringLiteral("monospace")));
    EXPECT_EQ(QFontInfo(code.font()).family().toStdString(), mono.toStdString());
    EXPECT_TRUE(QFontInfo(code.font()).fixedPitch());
}

TEST(AppStyleSheet, ALookFollowsTheSwitchAndAStateChangeRestylesAtOnce)
{
    QLabel label(QStringLiteral("Opening balance"));
    label.setProperty("look", "muted");
    // Large and bold, so whole pixels of the text carry its colour.
    QFont font = label.font();
    font.setPixelSize(28);
    font.setBold(true);
    label.setFont(font);
    label.resize(320, 40);
    for (bool dark : {false, true, false}) {
        AppStyleSheet::apply(dark);
        EXPECT_EQ(inkOf(&label), AppTheme::color(Role::MutedText, dark)) << dark;
    }

    QLabel amount(QStringLiteral("1,250.00"));
    amount.setProperty("look", "rowTitle");
    amount.ensurePolished();
    EXPECT_FALSE(amount.font().bold());
    AppStyleSheet::setState(&amount, "selected", true);
    EXPECT_TRUE(amount.font().bold());
}

// A figure's hue keeps its colour as a fill in both looks; what is written on it is white where
// white stands out from it by 3:1 and black where it does not.
TEST(AppStyleSheet, AFillKeepsItsHueAndTakesTheTextThatReadsOnIt)
{
    const QColor white(Qt::white), black(Qt::black);
    const struct
    {
        Role role;
        bool dark;
        QColor text;
    } cases[] = {
        {Role::NegativeFill, false, white},
        {Role::SuccessFill, false, black},
        {Role::AnalysisTeal, false, white},
        {Role::AnalysisTeal, true, black},
        {Role::AnalyticsAccentFill, true, black},
    };
    for (const auto &c : cases) {
        AppStyleSheet::apply(c.dark);
        QLabel badge(QStringLiteral("12"));
        badge.resize(60, 30);
        AppStyleSheet::setHue(&badge, "fill", c.role);
        badge.ensurePolished();
        const QImage image = badge.grab().toImage();
        EXPECT_EQ(
            test::drawnColours(image, image.rect()).background, AppTheme::color(c.role, c.dark))
            << AppTheme::name(c.role).toStdString() << c.dark;
        EXPECT_EQ(badge.palette().color(QPalette::WindowText), c.text)
            << AppTheme::name(c.role).toStdString() << c.dark;
    }
    // The hues leave the tones the sheet named before them in their order: white ink asked for
    // on a warning fill still gives way to the fill's black.
    QLabel number(QStringLiteral("1"));
    number.setProperty("ink", "onFill");
    number.setProperty("fill", "warning");
    number.ensurePolished();
    EXPECT_EQ(number.palette().color(QPalette::WindowText), black);
    AppStyleSheet::apply(false);
}

// Large and bold, so whole pixels of the text carry its colour.
template <typename Widget> std::unique_ptr<Widget> boldly(const QString &text)
{
    auto widget = std::make_unique<Widget>(text);
    QFont font = widget->font();
    font.setPixelSize(28);
    font.setBold(true);
    widget->setFont(font);
    return widget;
}

// A colour that depends on the data (a tool's hue, an account type, a chip of a table) is named
// by a property the sheet paints, so a switch of look takes it from the role's light value to
// its dark one and back without the widget being built again.
TEST(AppStyleSheet, AColourNamedByAPropertyFollowsTheSwitchFromLightToDarkAndBack)
{
    struct Case
    {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> make;
        Role role;
    } cases[] = {
        {"a tool's green text",
            [] {
                auto label = boldly<QLabel>("Resolved");
                label->setProperty("look", "caInk");
                label->setProperty("hue", "green");
                return label;
            },
            Role::Positive},
        {"a picker line's tone",
            [] {
                auto label = boldly<QLabel>("Balance");
                label->setProperty("ink", "negative");
                return label;
            },
            Role::Negative},
        {"an account type's option",
            [] {
                auto button = boldly<QPushButton>("Income");
                button->setProperty("look", "typeOption");
                button->setProperty("hue", "positive");
                return button;
            },
            Role::Positive},
        {"a table chip",
            [] {
                auto button = boldly<QPushButton>("Details");
                button->setProperty("look", "tableChip");
                button->setProperty("hue", "purpleAccent");
                return button;
            },
            Role::PurpleAccent},
        {"a purchase's voucher number",
            [] {
                auto label = boldly<QLabel>("Voucher: P-1");
                label->setProperty("look", "panelVoucher");
                label->setProperty("side", "purchase");
                return label;
            },
            Role::AnalysisTeal},
        {"a role inside rich text",
            [] {
                auto label = boldly<QLabel>(QString());
                LookMarkup::set(label.get(), "<span style='color:${link}'>Pricing</span>");
                return label;
            },
            Role::Link},
        {"a line icon shown on a label",
            [] {
                auto label = std::make_unique<QLabel>();
                RoleIcon::show(
                    label.get(), LineIcon::icon(LineIcon::Kind::Check, Role::Negative), 48);
                return label;
            },
            Role::Negative},
        {"a table cell's ink",
            [] {
                auto table = std::make_unique<QTableWidget>(1, 1);
                table->horizontalHeader()->hide();
                table->verticalHeader()->hide();
                table->setShowGrid(false);
                table->setFrameShape(QFrame::NoFrame);
                table->setColumnWidth(0, 300);
                table->setRowHeight(0, 60);
                auto *item = new RoleTableItem(QStringLiteral("Income"));
                item->setInk(Role::Positive);
                QFont font = item->font();
                font.setPixelSize(28);
                font.setBold(true);
                item->setFont(font);
                table->setItem(0, 0, item);
                return table;
            },
            Role::Positive},
    };
    for (const Case &c : cases) {
        AppStyleSheet::apply(false);
        // On the page's own colour: a look may leave its background to what lies beneath.
        QWidget page;
        page.setAttribute(Qt::WA_StyledBackground);
        page.setProperty("look", "pageBase");
        auto *row = new QHBoxLayout(&page);
        row->addWidget(c.make().release());
        page.resize(400, 64);
        for (bool dark : {false, true, false}) {
            AppStyleSheet::apply(dark);
            EXPECT_EQ(inkOf(&page), AppTheme::color(c.role, dark))
                << c.what << (dark ? " in the dark look" : " in the light look");
        }
    }
}

// What a user typed goes into markup as typed, even where it looks like a role or a size.
TEST(LookMarkup, TypedTextIsShownAsTypedBesideTheRolesOfTheMarkup)
{
    const QString typed = QStringLiteral("Cost ${text} & @{body} <b>");
    QLabel label;
    LookMarkup::set(&label,
        QStringLiteral("<span style='color:${positive}'>%1</span>")
            .arg(LookMarkup::escaped(typed)));
    QTextDocument shown;
    shown.setHtml(label.text());
    EXPECT_EQ(shown.toPlainText(), typed);
    EXPECT_TRUE(label.text().contains(AppTheme::color(Role::Positive, false).name()))
        << label.text().toStdString();
}

// A page with a look of its own draws what it holds in that look, whatever the application's.
TEST(AppStyleSheet, APageWithALookOfItsOwnKeepsItUnderEitherApplicationLook)
{
    for (bool pageDark : {false, true}) {
        QWidget page;
        AppStyleSheet::setPageLook(&page, pageDark);
        auto *row = new QHBoxLayout(&page);
        auto *label = new QLabel(QStringLiteral("Release Date"));
        label->setProperty("look", "infoText");
        label->setProperty("hue", "mutedText");
        QFont font = label->font();
        font.setPixelSize(28);
        font.setBold(true);
        label->setFont(font);
        row->addWidget(label);
        page.resize(360, 60);
        for (bool appDark : {false, true}) {
            AppStyleSheet::apply(appDark);
            label->style()->unpolish(label);
            label->style()->polish(label);
            EXPECT_EQ(inkOf(label), AppTheme::color(Role::MutedText, pageDark))
                << (pageDark ? "dark page" : "light page")
                << (appDark ? " in the dark application" : " in the light one");
        }
    }
    AppStyleSheet::apply(false);
}

TEST(AppStyleSheet, AStateSetBeforeAWidgetIsFirstStyledHoldsOnceItIs)
{
    AppStyleSheet::apply(false);
    struct Case
    {
        QList<bool> states; // set one after the other before the first styling
        bool bold;
    };
    const Case cases[] = {{{true}, true}, {{true, false}, false}, {{false, true}, true}};
    for (const Case &c : cases) {
        QWidget window;
        auto *row = new QLabel(QStringLiteral("Cash"), &window);
        row->setProperty("look", "rowTitle");
        for (bool state : c.states)
            AppStyleSheet::setState(row, "selected", state);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(row->font().bold(), c.bold) << c.states.size();
        AppStyleSheet::setState(row, "selected", !c.bold);
        EXPECT_EQ(row->font().bold(), !c.bold) << "and restyles at once afterwards";
    }
}

// A part polished apart, where no sheet holds, takes the window's look when it joins, as a part
// that joins unpolished does: its colours, its weight and a state set before it joined.
TEST(AppStyleSheet, APartPolishedApartTakesTheWindowsLookWhenItJoins)
{
    AppStyleSheet::apply(false);
    QWidget window;
    AppStyleSheet::setWindow(&window);
    auto *column = new QVBoxLayout(&window);
    window.resize(360, 200);
    window.show();
    const auto part = [] {
        auto *box = new QWidget;
        auto *lines = new QVBoxLayout(box);
        for (const char *look : {"muted", "rowTitle"}) {
            auto *label = new QLabel(QStringLiteral("Opening balance"));
            label->setObjectName(QLatin1String(look));
            label->setProperty("look", look);
            QFont font = label->font();
            font.setPixelSize(28);
            label->setFont(font);
            lines->addWidget(label);
        }
        AppStyleSheet::setState(box->findChild<QLabel *>("rowTitle"), "selected", true);
        return box;
    };
    for (bool apart : {false, true}) {
        QWidget *box = part();
        EXPECT_FALSE(box->findChild<QLabel *>("rowTitle")->font().bold());
        if (apart)
            AppStyleSheet::polishApart(box);
        column->addWidget(box);
        QApplication::processEvents();
        EXPECT_EQ(inkOf(box->findChild<QLabel *>("muted")), AppTheme::color(Role::MutedText, false))
            << apart;
        EXPECT_TRUE(box->findChild<QLabel *>("rowTitle")->font().bold()) << apart;
    }
    AppStyleSheet::setWindow(nullptr);
}

// The guard the test program's style runs on every widget: a look, hue or size whose rules all
// name classes outside the widget's chain is reported with the class, property and value.
TEST(SheetLooks, AValueStyledOnlyForOtherClassesIsReportedWithItsWearer)
{
    const test::SheetLooks looks(QStringLiteral(
        "QLabel[ink=\"caseInk\"] { color: red; }\n"
        "/* *[ink=\"caseInk\"] { color: blue; } */\n"
        "QFrame[look=\"caseCard\"] QLabel, QPushButton[fill=\"caseFill\"] { color: red; }\n"
        "*[tint=\"caseTint\"][textSize=\"caseSize\"] { color: red; }\n"
        "QLabel[look=\"caseCard\"][radius=\"12\"] { border-radius: 12px; }"));
    struct Case
    {
        const char *property;
        const char *value;
        QString unstyledLabel;
        QString unstyledButton;
    };
    const QString none;
    const Case cases[] = {
        {"ink", "caseInk", none,
            QStringLiteral("QPushButton carries ink=\"caseInk\", styled for: QLabel")},
        {"fill", "caseFill",
            QStringLiteral("QLabel carries fill=\"caseFill\", styled for: QPushButton"), none},
        // A QLabel is a QFrame, and a rule that names no class styles every wearer.
        {"look", "caseCard", none,
            QStringLiteral("QPushButton carries look=\"caseCard\", styled for: QFrame, QLabel")},
        {"tint", "caseTint", none, none},
        {"textSize", "caseSize", none, none},
        {"radius", "12", none,
            QStringLiteral("QPushButton carries radius=\"12\", styled for: QLabel")},
        // A value no rule styles is not the guard's to report.
        {"ink", "otherInk", none, none},
    };
    for (const Case &c : cases) {
        QLabel label;
        QPushButton button;
        label.setProperty(c.property, QString::fromLatin1(c.value));
        button.setProperty(c.property, QString::fromLatin1(c.value));
        EXPECT_EQ(looks.unstyled(&label), c.unstyledLabel) << c.property << "=" << c.value;
        EXPECT_EQ(looks.unstyled(&button), c.unstyledButton) << c.property << "=" << c.value;
    }
    QPushButton both;
    both.setProperty("ink", QStringLiteral("caseInk"));
    both.setProperty("radius", QStringLiteral("12"));
    EXPECT_EQ(looks.unstyled(&both),
        QStringLiteral("QPushButton carries ink=\"caseInk\", styled for: QLabel; QPushButton "
                       "carries radius=\"12\", styled for: QLabel"));
}

} // namespace
} // namespace torvane
