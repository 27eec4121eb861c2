#include "ui/foundation/app_style_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/text_scale.h"
#include "ui/foundation/type_scale.h"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QWidget>

namespace torvane {

namespace {

using StyleRole = AppTheme::Role;
using StyleSize = TypeScale::Size;

// The selectors, with ${role} for a colour, ${role/alpha} for the role's colour at an alpha of
// 0 to 255 (a tint that reads on either look), and @{size} for a font size in px.
const char *const kAppSheet = R"(
*[look="text"] { color: ${text}; }
*[look="muted"] { color: ${mutedText}; }
*[look="mutedBold"] { color: ${mutedText}; font-weight: bold; }
*[look="strong"] { color: ${text}; font-weight: 600; }
*[look="caption"] { color: ${mutedText}; font-size: @{caption}; }
*[look="error"] { color: ${negative}; font-size: @{small}; }
*[look="positive"] { color: ${positive}; }
*[look="negative"] { color: ${negative}; }
*[look="warning"] { color: ${warning}; }
*[look="title"] { color: ${text}; font-size: @{title}; font-weight: bold; }
*[look="sheetTitle"] { color: ${text}; font-size: @{subtitle}; font-weight: bold; }
*[look="headline"] { color: ${text}; font-size: @{headline}; font-weight: bold; }
*[look="bodyText"] { color: ${text}; font-size: @{subtitle}; }
*[look="glyph"] { font-size: @{headline}; }
*[look="mutedGlyph"] { color: ${mutedText}; font-size: @{glyph}; }
*[look="onFill"] { color: ${onFill}; background: transparent; }

*[look="card"] { background: ${card}; border: 1px solid ${border}; border-radius: 12px; }
*[look="divider"] { background: ${border}; }
*[look="handle"] { background: ${outline}; border-radius: 2px; }
*[look="picture"] { border: 1px solid ${outline}; border-radius: 8px; }
*[look="black"] { background: ${onNotice}; }
*[look="countBadge"] { background: ${brand}; color: ${onFill}; border-radius: 9px;
    padding: 1px 8px; font-weight: bold; }
*[look="linkBadge"] { background: ${positiveSoft}; color: ${positive}; border-radius: 6px;
    padding: 2px 6px; }
*[look="sampleBadge"] { background: ${warningFill}; color: ${onFill}; border-radius: 8px;
    padding: 2px 8px; font-weight: bold; }
*[look="sampleTag"] { background: ${warningSoft}; color: ${warningOnSoft}; border-radius: 8px;
    padding: 2px 8px; font-size: @{caption}; font-weight: 700; }
*[look="shortcutLabel"] { background: ${notice}; color: ${onNotice}; border-radius: 16px;
    padding: 24px 40px; }

*[look="rowTitle"] { color: ${text}; }
*[look="rowTitle"][selected="true"] { font-weight: bold; }
*[look="check"] { color: ${brandText}; font-size: @{title}; }
*[look="blocked"] { color: ${mutedText}; font-size: @{title}; }
*[look="focusRow"] { border: 2px solid transparent; }
*[look="focusRow"][focused="true"] { border: 2px solid ${brandText}; border-radius: 10px;
    background: ${brandTint}; }
*[look="sectionStrip"] { color: ${link}; font-weight: bold; padding: 8px; }
*[look="sectionStrip"][tone="positive"] { color: ${positive}; }
*[look="valueCell"] { background: ${control}; border-radius: 6px; padding: 6px; color: ${text}; }
*[look="valueCell"][blank="true"] { color: ${mutedText}; }

*[look="fieldBox"] { background: ${card}; border: 1px solid ${border}; border-radius: 6px; }
*[look="fieldBox"][readOnly="true"] { background: ${surface}; }
*[look="fieldBox"][focused="true"] { border: 1px solid ${brand}; }
*[look="fieldBox"] #fieldEditor { background: transparent; color: ${text}; }
QLineEdit[look="dateInput"] { border: 1px solid ${outline}; border-radius: 8px; padding: 6px; }
QLineEdit[look="dateInput"][error="true"] { border: 2px solid ${negative}; color: ${negative}; }

QPushButton[look="primary"] { background: ${brand}; color: ${onFill}; font-weight: bold;
    border: none; border-radius: 10px; padding: 10px; }
QPushButton[look="primary"][tone="negative"] { background: ${negative}; }
QPushButton[look="primary"][tone="warning"] { background: ${warningFill}; }
QPushButton[look="secondary"] { background: ${card}; color: ${mutedText};
    border: 1px solid ${outline}; border-radius: 10px; padding: 10px; }
QPushButton[look="outlined"] { background: ${card}; color: ${brandText};
    border: 1px solid ${brandText}; border-radius: 10px; padding: 10px; }
QPushButton[look="chip"] { background: ${neutral}; color: ${text}; border: none;
    border-radius: 12px; padding: 4px 12px; }
QPushButton[look="chip"][chosen="true"] { background: ${brand}; color: ${onFill}; }
QPushButton[look="countTile"] { background: ${control}; color: ${text};
    border: 1px solid ${outline}; border-radius: 8px; }
QPushButton[look="countTile"][chosen="true"] { background: ${brand}; color: ${onFill};
    font-weight: bold; border: none; }
QPushButton[look="switch"] { background: ${control}; color: ${mutedText}; border-radius: 8px;
    padding: 8px; }
QPushButton[look="switch"][on="true"] { background: ${linkFill}; color: ${onFill};
    font-weight: bold; }
QPushButton[look="switch"][on="true"][tone="positive"] { background: ${positiveFill}; }
QPushButton[look="onBlack"] { color: ${onFill}; background: transparent;
    font-size: @{headline}; }
QToolButton[look="bare"] { border: none; background: transparent; }
QChartView[look="bare"] { background: transparent; }
QToolButton[look="fillAction"] { border: none; background: transparent; color: ${onFill};
    font-weight: bold; }

*[look="selectionCard"] { background: ${selectionPale}; border-radius: 12px; }
*[look="selectionText"] { color: ${selection}; font-size: @{title}; font-weight: bold; }
QPushButton[look="selectionButton"] { background: ${selection}; color: ${onFill};
    border-radius: 10px; padding: 10px; }
QPushButton[look="rangeEnd"][editing="true"] { background: ${selection}; color: ${onFill};
    border-radius: 8px; padding: 6px; }
QPushButton[look="dayCell"] { background: ${card}; color: ${text}; border: none;
    border-radius: 16px; }
QPushButton[look="dayCell"]:disabled { color: ${outline}; }
QPushButton[look="dayCell"][present="true"] { color: ${selection}; font-weight: bold;
    border: 2px solid ${selection}; }
QPushButton[look="dayCell"][inRange="true"] { background: ${selectionSoft}; color: ${selection}; }
QPushButton[look="dayCell"][selected="true"] { background: ${selection}; color: ${onFill};
    font-weight: bold; }
/* analytics */
*[look="analysisCard"] { background: ${card}; border: 1px solid ${border}; border-radius: 16px; }
*[look="analysisPanel"] { background: ${card}; border-radius: 16px; }
*[look="analysisRow"] { background: ${surface}; border-radius: 12px; }
*[look="analysisRule"] { border: none; border-bottom: 1px solid ${border}; }
*[look="analysisBar"] { background: ${border}; border-radius: 8px; }
*[look="analysisTitle"] { color: ${text}; font-size: @{subtitle}; font-weight: 700; }
*[look="analysisHeading"] { color: ${text}; font-size: @{title}; font-weight: 700; }
*[look="analysisCaption"] { color: ${mutedText}; font-size: @{caption}; }
*[look="analysisLabel"] { color: ${mutedText}; font-size: @{small}; }
*[look="analysisValue"] { color: ${text}; font-size: @{headline}; font-weight: 800; }
*[look="analysisFigure"] { color: ${text}; font-size: @{subtitle}; font-weight: 800; }
*[look="analysisGlyph"] { font-size: @{title}; background: transparent; }
*[look="analysisTile"] { font-size: @{subtitle}; }
*[look="analysisTile"][size="large"] { font-size: @{title}; }
*[look="analysisEmptyGlyph"] { background: ${raised}; border-radius: 40px; font-size: @{display}; }
*[look="analysisBigGlyph"] { color: ${outline}; font-size: @{display}; }
QLabel[tone="positive"] { color: ${positive}; }
QLabel[tone="negative"] { color: ${negative}; }
QLabel[tone="warning"] { color: ${warning}; }
QLabel[tone="accent"] { color: ${analyticsAccent}; }
QLabel[tone="link"] { color: ${link}; }
QLabel[tone="brand"] { color: ${brandText}; }
*[look="analysisHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisHero}, stop:1 ${analysisHeroEnd}); border-radius: 20px; }
*[look="analysisTint"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisTintFrom}, stop:1 ${analysisTintTo}); border-radius: 12px; }
*[look="analysisTintCard"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisTintFrom}, stop:1 ${analysisTintTo}); border-radius: 16px; }
*[look="analysisChoice"] { background: ${surface}; border-radius: 10px; }
*[look="analysisChoice"] QPushButton { border: none; border-radius: 8px; padding: 6px 12px;
    color: ${mutedText}; background: transparent; font-weight: 600; }
*[look="analysisChoice"] QPushButton:checked { background: ${accent}; color: ${onFill}; }
QPushButton[look="periodSwitch"] { background: transparent; color: ${mutedText}; font-weight: 500;
    border: none; border-radius: 10px; padding: 10px; }
QPushButton[look="periodSwitch"][chosen="true"] { background: ${analyticsAccentFill};
    color: ${onFill}; font-weight: 600; }
QPushButton[look="periodSwitch"][chosen="true"][accent="productAccent"] { background: ${productAccent}; }
QPushButton[look="periodSwitch"][chosen="true"][accent="bankAccent"] { background: ${bankAccent}; }
QPushButton[look="periodSwitch"][chosen="true"][accent="accent"] { background: ${accent}; }
*[look="periodStrip"] { background: ${control}; border-radius: 12px; }
*[look="periodDates"] { background: ${card}; border-radius: 12px; }
QPushButton[look="periodDate"] { background: ${card}; border: 1px solid ${border};
    border-radius: 10px; text-align: left; }
*[look="periodDateValue"] { color: ${mutedText}; }
*[look="periodDateValue"][chosen="true"] { color: ${text}; font-weight: 600; }
*[look="analysisScreen"] { background: ${surface}; }
#screenAppBar[look="analysisAppBar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${analysisBarFrom}, stop:1 ${analysisBarTo}); border-radius: 12px; }
#screenAppBar[look="analysisAppBar"] #screenAppBarTitle { color: ${onFill}; font-weight: bold; }
#screenAppBar[look="analysisAppBar"] #screenDrawerButton { color: ${onFill}; }
*[look="heroKicker"] { color: rgba(255, 255, 255, 170); font-size: @{caption}; letter-spacing: 3px; }
*[look="heroTitle"] { color: ${onFill}; font-size: @{headline}; font-weight: 800; }
*[look="heroBadge"] { background: rgba(255, 255, 255, 30); color: ${onFill}; border-radius: 12px;
    padding: 6px 12px; font-weight: 700; }
QTabBar[look="analysisTabs"]::tab { color: ${mutedText}; padding: 8px 14px; border: none;
    border-radius: 10px; }
QTabBar[look="analysisTabs"]::tab:selected { background: ${analysisHero}; color: ${onFill}; }
*[look="toneChip"] { border-radius: 10px; padding: 3px 10px; font-size: @{caption}; font-weight: 600; }
*[look="sideBadge"] { border-radius: 6px; padding: 1px 6px; font-size: @{caption};
    font-weight: 700; }
*[look="analysisSmall"] { font-size: @{small}; }
*[look="analysisEmoji"] { font-size: @{display}; }
*[look="analysisStat"] { color: ${text}; font-size: @{title}; font-weight: 800; }
*[look="onFillBold"] { color: ${onFill}; background: transparent; font-weight: 700; }
*[look="clear"] { background: transparent; }
*[look="pickerEmblem"] { background: ${selectionSoft}; border-radius: 12px; font-size: @{headline};
    padding: 8px; }
#screenAppBar[look="plainAppBar"] { background: ${card}; border-radius: 12px; }
#screenAppBar[look="plainAppBar"] #screenAppBarTitle { color: ${text}; }
QLineEdit[look="searchField"] { background: ${card}; color: ${text}; border: 1px solid ${border};
    border-radius: 12px; padding: 10px; font-size: @{body}; }
QPushButton[look="accountCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 14px; text-align: left; }
QPushButton[look="accountCard"]:hover { border-color: ${analysisIndigo}; }
*[look="analysisLabel"][tone="link"] { color: ${link}; }
*[look="toneBadge"] { border-radius: 8px; padding: 2px 8px; font-size: @{caption};
    font-weight: 700; }
*[look="toneBadge"][tone="positive"] { background: ${positiveSoft}; color: ${positive}; }
*[look="toneBadge"][tone="negative"] { background: ${negativeSoft}; color: ${negative}; }
*[look="doneChip"] { color: ${positive}; border: 1px solid ${positive}; border-radius: 8px;
    padding: 2px 6px; background: ${positiveSoft}; }
*[look="analysisSmallText"] { color: ${text}; font-size: @{small}; }
*[look="emptyNote"] { color: ${mutedText}; padding: 24px; }
*[look="salesScreen"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 ${analyticsAccentSoft}, stop:1 ${surface}); }
*[look="salesHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analyticsAccentFill}, stop:1 ${analyticsAccentFillEnd}); border-radius: 20px; }
*[look="heroNote"] { color: rgba(255, 255, 255, 200); }
*[look="heroCaption"] { color: rgba(255, 255, 255, 190); font-size: @{small}; }
*[look="heroFigure"] { color: ${onFill}; font-size: @{title}; font-weight: 800; }
*[look="salesControls"] { background: ${card}; border-radius: 16px; }
*[look="salesControls"] QComboBox { border: 1px solid ${border}; border-radius: 10px;
    padding: 6px 10px; }
*[look="salesControls"] QPushButton { background: ${surface}; color: ${analyticsAccent};
    border: none; border-radius: 14px; padding: 6px 14px; font-weight: 600; }
*[look="salesControls"] QPushButton:checked { background: ${analyticsAccentFill}; color: ${onFill}; }
*[look="analysisControls"] { background: ${card}; border-radius: 16px; }
*[look="analysisControls"] QComboBox { border: 1px solid ${border}; border-radius: 10px;
    padding: 6px 10px; }
QPushButton[look="filterChip"] { background: ${surface}; color: ${link}; border: none;
    border-radius: 14px; padding: 6px 14px; font-weight: 600; }
QPushButton[look="filterChip"]:checked { background: ${linkFill}; color: ${onFill}; }
*[look="toneBadge"][tone="link"] { background: ${selectionSoft}; color: ${link}; }
*[look="purchaseScreen"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 ${surface}, stop:1 ${analysisTintFrom}); }
*[look="purchaseHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${brand}, stop:1 ${linkFill}); border-radius: 20px; }
*[look="chatPane"] { background: ${surface}; border: 1px solid ${border}; border-radius: 12px; }
*[look="flowStep"] { color: ${onFill}; font-size: @{headline}; }
*[look="analysisItem"] { background: ${surface}; border: 1px solid ${border};
    border-radius: 10px; }
*[look="growthBadge"] { border-radius: 8px; padding: 2px 8px; font-weight: 700; }
*[look="infoNote"] { background: ${selectionSoft}; color: ${link}; border-radius: 8px; padding: 8px; }
*[look="warmNote"] { background: ${analyticsAccentSoft}; color: ${warningOnSoft}; border-radius: 8px;
    padding: 8px; }
*[look="analysisDisplay"] { color: ${text}; font-size: @{display}; font-weight: 800; }
QPushButton[look="brandButton"] { background: ${brand}; color: ${onFill}; border: none;
    border-radius: 10px; padding: 8px 16px; font-weight: 600; }
*[look="paddedTile"] { border-radius: 10px; padding: 8px; font-size: @{title}; }
*[look="toneChip"][tone="positive"] { background: ${positiveSoft}; color: ${positive}; }
*[look="toneChip"][tone="negative"] { background: ${negativeSoft}; color: ${negative}; }
*[look="countChip"] { border-radius: 10px; padding: 3px 10px; font-weight: 600; }
*[look="countChip"][tone="positive"], *[look="stateChip"][tone="positive"],
    *[look="flowArrow"][tone="positive"] { background: ${positiveSoft}; color: ${positive}; }
*[look="stateChip"] { background: ${neutral}; color: ${mutedText}; border-radius: 8px;
    padding: 2px 8px; }
*[look="flowArrow"] { border-radius: 8px; padding: 6px 10px; font-weight: 700; }
*[look="flowArrow"][tone="negative"] { background: ${negativeSoft}; color: ${negative}; }
*[look="rankBadge"] { color: ${onFill}; min-width: 22px; min-height: 22px;
    qproperty-alignment: AlignCenter; font-weight: 700; }
*[look="rankMedal"] { color: ${onFill}; min-width: 28px; min-height: 28px;
    qproperty-alignment: AlignCenter; font-weight: 700; }
*[look="smallPaddedTile"] { padding: 6px; }
QProgressBar[look="shareBar"] { background: ${border}; border: none; border-radius: 3px; }
QPushButton[look="bankButton"] { background: ${bankAccent}; color: ${onFill}; border: none;
    border-radius: 10px; padding: 10px; font-weight: 600; }
QPushButton[look="analysisLink"][tone="positive"] { color: ${positive}; }
*[look="mutedTitle"] { color: ${mutedText}; font-size: @{subtitle}; }
*[look="expenseCard"] { background: ${card}; border: 1px solid ${border}; border-radius: 14px; }
QPushButton[look="viewSwitch"] { border: none; padding: 6px 12px; color: ${mutedText};
    background: transparent; }
QPushButton[look="viewSwitch"]:checked { background: ${accent}; color: ${onFill}; border-radius: 8px; }
QPushButton[look="liveToggle"] { background: ${control}; color: ${mutedText};
    border: 1px solid ${outline}; border-radius: 14px; padding: 6px 14px; }
QPushButton[look="liveToggle"][on="true"] { background: ${successFill}; color: ${onFill};
    border: 1px solid ${successFill}; }
*[look="impactBadge"] { color: ${onFill}; border-radius: 8px; padding: 2px 8px;
    font-size: @{caption}; font-weight: 700; }
*[look="expenseItem"] { background: ${surface}; border-radius: 10px; }
*[look="expenseItem"][tone="negative"] { background: ${negativeSoft}; border: 1px solid ${negative}; }
*[look="expenseItem"][tone="warning"] { background: ${warningSoft}; }
*[look="groupHeading"] { color: ${accent}; font-weight: 700; padding: 4px 0; }
*[look="italicText"] { color: ${text}; font-style: italic; }
QComboBox[look="accentList"] { color: ${analyticsAccent}; font-weight: 600; }
QPushButton[look="refreshButton"] { background: ${positiveFill}; color: ${onFill}; border: none;
    border-radius: 8px; font-size: @{subtitle}; }
*[look="actionBadge"] { color: ${onFill}; border-radius: 8px; padding: 3px 8px;
    font-size: @{caption}; font-weight: 600; }
*[look="productHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${productHeroFrom}, stop:1 ${productHeroTo}); border-radius: 20px; }
*[look="productHero"] QLabel { color: ${onFill}; }
*[look="glassPanel"] { background: rgba(255, 255, 255, 40); border-radius: 14px; }
*[look="glassPanel"] QComboBox { color: ${text}; }
*[look="whitePanel"] { background: ${card}; border-radius: 16px; }
*[look="heroBadgeText"] { font-size: @{caption}; font-weight: 700; }
*[look="sampleNote"] { color: ${warningOnSoft}; font-size: @{caption}; }
*[look="signTile"] { border-radius: 12px; font-size: @{display}; font-weight: 800; }
QProgressBar[look="accentBusy"]::chunk { background: ${analyticsAccentFill}; }
QLabel[textSize="caption"] { font-size: @{caption}; }
QLabel[textSize="small"] { font-size: @{small}; }
QLabel[textSize="body"] { font-size: @{body}; }
QLabel[textSize="subtitle"] { font-size: @{subtitle}; }
QLabel[textSize="title"] { font-size: @{title}; }
QLabel[textSize="headline"] { font-size: @{headline}; }
QLabel[textSize="display"] { font-size: @{display}; }
QLabel[textSize="glyph"] { font-size: @{glyph}; }
QLabel[textWeight="500"] { font-weight: 500; }
QLabel[textWeight="600"] { font-weight: 600; }
QLabel[textWeight="700"] { font-weight: 700; }
QLabel[textWeight="800"] { font-weight: 800; }
*[look="fillCaption"] { color: rgba(255, 255, 255, 204); font-size: @{caption}; background: transparent; }
*[look="fillLabel"] { color: rgba(255, 255, 255, 204); font-size: @{small}; background: transparent; }
*[look="fillStrong"] { color: ${onFill}; font-weight: 600; background: transparent; }
*[look="fillFigure"] { color: ${onFill}; font-size: @{headline}; font-weight: 700;
    background: transparent; }
*[look="glassTile"] { background: rgba(255, 255, 255, 51); border-radius: 10px; font-size: @{title}; }
*[look="bodyTile"] { font-size: @{body}; }
*[look="executiveMark"] { font-size: @{glyph}; border-radius: 16px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${executiveCyan},
    stop:1 ${executiveMarkTo}); }
QPushButton[look="executiveClose"] { color: ${onFill}; background: rgba(255, 255, 255, 25);
    border: none; border-radius: 20px; font-size: @{subtitle}; }
*[look="hubLoading"] { color: ${hubAccent}; font-size: @{subtitle}; font-weight: 600; }
QTabBar[look="hubTabs"]::tab { padding: 8px 16px; color: ${mutedText}; border: none; }
QTabBar[look="hubTabs"]::tab:selected { color: ${onFill}; border-radius: 10px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${hubFill}, stop:1 ${hubFillEnd}); }
*[look="transactionsLoading"] { color: ${transactionsAccent}; font-size: @{title}; font-weight: 700; }
*[look="transactionsHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${transactionsFill}, stop:1 ${analysisBarTo}); border-radius: 16px; }
*[look="transactionsHero"] QLabel { color: ${onFill}; }
QPushButton[look="outlineToggle"] { border: 1px solid ${transactionsAccent}; border-radius: 12px;
    padding: 4px 12px; color: ${transactionsAccent}; background: transparent; }
QPushButton[look="outlineToggle"]:checked { background: ${transactionsFill}; color: ${onFill}; }
QPushButton[look="chartKind"]:checked { background: ${transactionsFill}; border-radius: 8px; }
*[look="cashbookScreen"], *[look="cashbookPage"] { background: ${page}; }
*[look="cashbookScreen"] QLabel { color: ${text}; }
*[look="cashbookScreen"] QLabel[look="muted"] { color: ${mutedText}; }
*[look="cashbookCard"] { background: ${card}; border-radius: 12px; border: 1px solid ${border}; }
*[look="cashbookRange"] { font-size: @{subtitle}; font-weight: 600; }
QPushButton[look="analysisLink"][tone="link"] { color: ${link}; }
*[look="assistantBox"] { background: ${card}; border-radius: 16px;
    border: 1px solid ${analyticsAccentEdge}; }
*[look="userBubble"] { background: ${linkFill}; color: ${onFill}; border-radius: 12px;
    padding: 8px; }
*[look="replyBubble"] { background: ${analyticsAccentSoft}; color: ${text}; border-radius: 12px;
    padding: 8px; }
*[look="analysisLargeGlyph"] { font-size: @{headline}; }
QPushButton[look="accentButton"] { background: ${analyticsAccentFill}; color: ${onFill}; border: none;
    border-radius: 10px; padding: 8px 16px; font-weight: 600; }
QPushButton[look="analysisLink"] { color: ${analysisIndigo}; font-weight: 600; border: none;
    background: transparent; }
/* dashboard */
*[look="dashboardCard"] { background: ${card}; border-radius: 12px; }
*[look="shimmer"] { background: ${neutral}; }
*[look="ownerPage"] { background: ${surface}; }
QPushButton[look="ownerBack"] { color: ${text}; font-size: @{title}; border: none;
    background: transparent; }
*[look="ownerHeading"] { color: ${text}; font-size: @{headline}; font-weight: 600; }
*[look="ownerHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisBarFrom}, stop:1 ${profileHeroEnd}); }
*[look="ownerInitial"] { background: ${onFill}; color: ${analysisBarFrom}; border-radius: 50px;
    font-size: @{display}; font-weight: bold; }
*[look="ownerName"] { color: ${onFill}; font-size: @{headline}; font-weight: bold; }
*[look="ownerCard"] { background: ${card}; border-radius: 16px; }
*[look="ownerGlyph"] { background: ${selectionSoft}; color: ${selection}; border-radius: 8px;
    padding: 6px; font-size: @{subtitle}; }
*[look="ownerTitle"] { color: ${text}; font-size: @{title}; font-weight: 600; }
*[look="ownerLabel"] { color: ${mutedText}; font-weight: 500; }
*[look="ownerMissing"] { color: ${mutedText}; font-size: @{title}; }

/* housekeeping */
/* Tones: `ink` colours text, `fill` fills behind text in the fill colour, `tint` washes a card
   with its tone and edges it, `wash` and `stripe` wash a row strongly or faintly. */
*[look="page"] { background: ${surface}; }
*[look="panel"] { background: ${raised}; border: 1px solid ${border}; border-radius: 10px; }
*[look="plainCard"] { background: ${card}; border: none; border-radius: 16px; }
*[look="displayTitle"] { color: ${text}; font-size: @{display}; font-weight: bold; }
*[look="positiveGlyph"] { color: ${positive}; font-size: @{glyph}; }
*[look="pill"] { border-radius: 8px; padding: 2px 8px; font-weight: bold; }
*[look="dot"] { background: ${negative}; border-radius: 3px; }
*[look="iconTile"] { border-radius: 8px; }
*[look="toneCard"] { background: ${card}; border: 1px solid ${border}; border-radius: 12px; }
QPushButton[look="toneCard"] { text-align: left; border-radius: 10px; }
*[look="toneCard"][ink="positive"] { border-color: ${positive}; }
*[look="toneCard"][ink="negative"] { border-color: ${negative}; }
*[look="toneCard"][ink="warning"] { border-color: ${warning}; }
*[look="toneCard"][ink="link"] { border-color: ${link}; }
*[look="toneCard"][ink="brand"] { border-color: ${brandText}; }
QToolButton[look="noteHead"] { color: ${text}; text-align: left; }
QToolButton[look="noteHead"]::menu-indicator { image: none; }
*[look="noteDetail"] { color: ${mutedText}; padding-left: 18px; }
QPushButton[look="primary"][tone="strong"] { background: ${strongFill}; }
QPushButton[look="primary"][tone="link"] { background: ${linkFill}; }
QPushButton[look="primary"][tone="positive"] { background: ${positiveFill}; }
QPushButton[look="primary"][tone="indigo"] { background: ${indigoFill}; }
QPushButton[look="outlineChip"] { border: 1px solid ${outline}; border-radius: 14px;
    padding: 4px 14px; background: ${card}; color: ${text}; }
QPushButton[look="outlineChip"]:checked { background: ${strongFill}; color: ${onFill};
    border: none; }
QScrollArea[look="clearScroll"], QScrollArea[look="clearScroll"] > QWidget > QWidget {
    background: transparent; }
*[look="syncBar"] { background: ${card/230}; border-bottom: 1px solid ${border}; }
*[look="syncCard"] { background: ${card/242}; border: 1px solid ${border}; border-radius: 20px; }
*[look="tintBox"] { border-radius: 12px; }
*[look="tintChip"] { border-radius: 14px; }
*[look="tintTile"] { border-radius: 16px; }
*[look="syncTab"] { background: ${neutral}; color: ${mutedText}; border: none;
    border-radius: 10px; }
QPushButton[look="barTab"] { background: transparent; color: ${text}; border: none;
    padding: 8px 14px; }
QPushButton[look="barTab"][chosen="true"] { background: ${indigoFill}; color: ${onFill};
    border-radius: 10px; }
*[look="syncHeroIcon"] { color: ${onFill}; font-size: @{glyph}; border-radius: 24px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent}, stop:1 ${linkFill}); }
*[look="blueBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent},
    stop:1 ${linkFill}); border-radius: 16px; }
*[look="heroBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${heroStart},
    stop:1 ${heroEnd}); border-radius: 20px; }
*[look="dangerBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${negative/230}, stop:1 ${negativeFill/230}); border-radius: 20px; }
*[look="glassTile"] { background: ${onFill/26}; border: 1px solid ${onFill/51};
    border-radius: 12px; }
QPushButton[look="onBannerButton"] { background: ${onFill}; color: ${linkFill};
    border-radius: 10px; padding: 10px 20px; font-weight: bold; }
QPushButton[look="onBannerButton"][tone="negative"] { color: ${negative}; }
QPushButton[look="onBannerOutline"] { color: ${onFill}; border: 2px solid ${onFill};
    border-radius: 10px; padding: 10px; font-weight: bold; background: transparent; }
QToolButton[look="onBannerIcon"], QPushButton[look="onBannerIcon"] { color: ${onFill};
    font-size: @{title}; background: transparent; border: none; padding: 4px; }
*[look="infoLogo"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${indigoFill},
    stop:1 ${brand}); color: ${onFill}; border-radius: 20px; font-size: @{glyph}; }
*[look="smallBadge"] { border-radius: 4px; padding: 1px 6px; font-size: @{caption};
    font-weight: bold; }
*[look="brandBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${brand},
    stop:1 ${indigoFill}); border-radius: 16px; }
*[look="chatHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${accent},
    stop:1 ${linkFill}); border-top-left-radius: 20px; border-top-right-radius: 20px; }
*[look="updateHeroIcon"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent},
    stop:1 ${linkFill}); color: ${onFill}; border-radius: 20px; font-size: @{glyph}; }
*[look="glassBar"] { background: ${onFill/26}; border-bottom: 1px solid ${onFill/40}; }
QPushButton[look="glassTab"] { color: ${onFill}; padding: 8px 16px; border-radius: 8px;
    background: transparent; border: 1px solid transparent; }
QPushButton[look="glassTab"][chosen="true"] { background: ${onFill/51};
    border-color: ${onFill/77}; }
*[look="softPill"] { background: ${selectionSoft}; color: ${indigo}; border-radius: 10px;
    padding: 2px 8px; }
QPushButton[look="outlineChip"][tone="indigo"]:checked { background: ${indigoFill}; }
*[look="titleBar"] { background: ${indigoFill}; }
*[look="titleBar"] QToolButton { color: ${onFill}; font-size: @{headline}; border: none;
    padding: 4px 10px; background: transparent; }
*[look="settingsCard"] { background: ${card}; border: 1px solid ${border}; border-radius: 8px; }
QFrame[look="rule"] { color: ${border}; }
*[look="choiceBox"] { background: ${card}; border: 1px solid ${outline}; border-radius: 10px; }
*[look="choiceBox"][chosen="link"] { background: ${accent/30}; border: 2px solid ${accent}; }
*[look="choiceBox"][chosen="negative"] { background: ${negative/30};
    border: 2px solid ${negative}; }
*[look="stepBar"] { background: ${border}; border-radius: 6px; }
*[look="stepBar"][done="true"] { background: ${accent}; }
*[look="softBox"] { background: ${raised}; border-radius: 10px; }
QLineEdit[look="passwordField"] { lineedit-password-character: 8226; border: 1px solid ${outline};
    border-radius: 8px; padding: 0 12px; font-size: @{body}; }
*[look="deletionGlyph"] { font-size: @{glyph}; }
QPushButton[look="deletionButton"] { background: ${card}; color: ${text};
    border: 1px solid ${outline}; border-radius: 8px; padding: 0 20px; }
QPushButton[look="deletionButton"][fill="accent"] { background: ${accent}; color: ${onFill};
    border: none; font-weight: bold; }
QPushButton[look="deletionButton"][fill="negative"] { background: ${negative}; color: ${onFill};
    border: none; font-weight: bold; }
QPushButton[look="deletionButton"][fill="accent"]:disabled,
QPushButton[look="deletionButton"][fill="negative"]:disabled { background: ${outline}; }
*[look="pageBase"] { background: ${page}; }
*[look="aboutCard"] { background: ${page}; border-radius: 16px; border: 1px solid ${mutedText/40}; }
*[look="aboutTile"] { background: ${selectionSoft}; border-radius: 12px; }
*[look="segmentBar"] { background: ${mutedText/30}; border-radius: 8px; }
QPushButton[look="segment"] { background: transparent; color: ${text}; border: none; }
QPushButton[look="segment"][chosen="true"] { background: ${accent}; color: ${onFill};
    font-weight: bold; border-radius: 8px; }
*[look="tintEntry"] { border-radius: 8px; }
*[look="toneDot"] { border-radius: 6px; }
QPushButton[look="contactCard"] { background: ${mutedText/20}; border: none; border-radius: 12px;
    text-align: left; }
*[look="graphCard"] { border-radius: 8px; }
*[look="graphDot"] { border: 1px solid ${onFill}; border-radius: 5px; }
/* imports */
QPushButton[look="primary"][tone="warning"] { color: ${onNotice}; }
QPushButton[look="dangerText"] { color: ${negative}; border: none; background: transparent; }
*[look="miniCell"] { background: ${control}; color: ${text}; border-radius: 6px; padding: 2px;
    font-size: @{caption}; }
*[look="importTile"] { font-size: @{display}; border-radius: 12px; background: qlineargradient(
    x1:0, y1:0, x2:1, y2:1, stop:0 ${successFill}, stop:1 ${positiveFill}); }
*[look="fieldFace"] { padding: 8px 14px; border: 1px solid ${border}; border-radius: 10px;
    background: ${raised}; color: ${text}; }
QPushButton[look="fieldFace"] { text-align: left; }
*[look="outlineBox"] { border: 1px solid ${border}; border-radius: 12px; }
*[look="softIcon"] { font-size: @{headline}; background: ${positiveSoft}; border-radius: 10px;
    padding: 6px; }
*[look="statusDot"] { border-radius: 4px; }
QPushButton[look="greyButton"] { background: ${mutedText}; color: ${onFill}; border: none;
    border-radius: 10px; }
QPushButton[look="greyButton"]:disabled { background: ${border}; }
QPushButton[look="goButton"] { background: ${successFill}; color: ${onFill}; border: none;
    border-radius: 10px; font-weight: bold; }
QPushButton[look="goButton"]:disabled { background: ${successFill/110}; }
QPushButton[look="linkCell"] { border: none; background: transparent; text-align: left;
    text-decoration: underline; }
QPushButton[look="plainCell"] { border: none; background: transparent; text-align: left; }
*[look="lineGroupBar"] { background: ${positive}; }
*[look="lineGroupBar"][cap="top"] { border-top-left-radius: 2px; border-top-right-radius: 2px; }
*[look="lineGroupBar"][cap="bottom"] { border-bottom-left-radius: 2px;
    border-bottom-right-radius: 2px; }
*[look="lineGroupBar"][cap="topbottom"] { border-radius: 2px; }
*[look="lineCountBadge"] { background: ${positiveSoft}; color: ${positive}; border-radius: 8px;
    padding: 0 6px; font-size: @{caption}; }
QPushButton[look="viewChip"] { background: ${card}; color: ${mutedText};
    border: 1px solid ${border}; border-radius: 14px; padding: 4px 12px; }
QPushButton[look="viewChip"]:checked { background: ${positive}; color: ${onFill}; border: none; }
*[look="outlineNote"] { border: 1px solid ${border}; border-radius: 10px; padding: 10px; }
*[look="ringBadge"] { border: 1px solid; border-radius: 10px; padding: 3px 10px; }
*[look="recordsChip"] { background: ${linkFill}; color: ${onFill}; border-radius: 10px;
    padding: 3px 10px; font-weight: 600; }
*[look="summaryChip"] { border-radius: 10px; padding: 3px 10px; }
QPushButton[look="choiceCard"] { text-align: left; padding: 8px 14px; background: ${card};
    color: ${text}; border: 1px solid ${border}; border-radius: 12px; }
QPushButton[look="choiceCard"][edge="positive"] { border: 2px solid ${positive};
    font-weight: bold; }
QPushButton[look="choiceCard"][edge="link"] { border: 2px solid ${link}; font-weight: bold; }
QPushButton[look="choiceCard"][edge="brand"] { border: 2px solid ${brandText}; font-weight: bold; }
QPushButton[look="choiceCard"][edge="warning"] { border: 2px solid ${warning}; font-weight: bold; }
QPushButton[look="choiceCard"][edge="indigo"] { border: 2px solid ${indigo}; font-weight: bold; }
*[look="checkBox"] { border: 1px solid ${border}; border-radius: 8px; }
*[look="checkBox"][edge="positive"] { border-color: ${successFill}; }
*[look="checkBox"][edge="negative"] { border-color: ${negativeFill}; }
*[look="checkBox"][edge="muted"] { border-color: ${mutedText}; }
*[look="checkMark"] { border-radius: 8px; padding: 0 5px; }
*[look="checkTag"] { font-weight: bold; border-radius: 6px; padding: 2px 8px; }
*[look="passedNote"] { color: ${positive}; font-weight: bold; border: 1px solid ${successFill};
    border-radius: 8px; padding: 8px; }
*[look="percentPill"] { color: ${onFill}; background: ${successFill}; border-radius: 10px;
    padding: 2px 10px; }
QProgressBar[look="importBar"] { background: ${neutral}; border: none; border-radius: 4px; }
QProgressBar[look="importBar"]::chunk { background: ${successFill}; border-radius: 4px; }
*[look="docInfo"] { background: ${surface}; border: 1px solid ${border}; border-radius: 8px; }
*[look="docHeader"] { background: ${strongFill}; }
*[look="docTitle"] { color: ${onFill}; font-size: @{title}; font-weight: bold; }
*[look="docSubtitle"] { color: ${onFill/200}; }
*[look="docLine"] { background: ${card}; border-bottom: 1px solid ${border}; }
*[look="docLine"][odd="true"] { background: ${raised}; }
*[look="docSide"] { border-radius: 4px; padding: 2px 6px; font-weight: bold; }
*[look="docTable"] { border: 1px solid ${border}; }
*[look="docTableHead"] { background: ${strongFill}; }
*[look="docHeadCell"] { color: ${onFill}; font-weight: bold; }
*[look="docTotal"] { background: ${positiveSoft}; border-radius: 8px; }
*[look="docTotalAmount"] { color: ${positive}; font-size: @{headline}; font-weight: bold; }
*[look="debit"] { color: ${brandText}; }
*[look="journalHeading"] { background: ${strongFill}; color: ${onFill}; font-weight: bold;
    padding: 6px; }
*[look="journalHeadLine"] { background: ${border}; }
*[look="outlineBill"] { border: 1px solid ${border}; border-radius: 8px; }
*[look="kindTag"] { background: ${selectionSoft}; color: ${link}; border-radius: 6px;
    padding: 4px 8px; font-weight: bold; }
*[look="infoNotice"] { background: ${link/26}; border: 1px solid ${link/102}; border-radius: 12px; }
*[look="dropZone"] { background: ${control}; border: 1px solid ${outline}; border-radius: 12px; }
*[look="cloudTile"] { font-size: @{headline}; color: ${onFill}; background: ${successFill};
    border-radius: 8px; padding: 2px 8px; }
*[look="formatRow"] { border-radius: 10px; }
*[look="mappingHead"] { background: ${positiveSoft}; border-radius: 8px; }
QPushButton[look="mappingBox"] { text-align: left; padding: 6px 10px; border: 1px solid ${border};
    border-radius: 8px; color: ${text}; }
QPushButton[look="mappingBox"][blank="true"] { color: ${mutedText}; }
*[look="sampleBox"] { padding: 6px 10px; border-radius: 8px; background: ${selectionSoft};
    color: ${text}; }
*[look="sampleBox"][blank="true"] { background: ${control}; color: ${mutedText}; }
*[look="previewBox"] { background: ${control}; border-radius: 12px; }
QHeaderView[look="mappingHeader"]::section { background: ${positiveSoft}; color: ${positive};
    font-weight: 600; }
*[look="toneCard"][ink="indigo"] { border-color: ${indigo}; }
*[look="toneCard"][ink="muted"] { border-color: ${mutedText}; }
QPushButton[look="dangerOutline"] { color: ${negative}; background: transparent;
    border: 1px solid ${negative}; border-radius: 10px; }
*[look="hubButton"] { border: none; border-radius: 10px; padding: 0 18px; font-weight: 600; }
*[look="hubButton"]:disabled { background: ${outline}; color: ${onFill}; }
*[look="sourceTab"] { background: transparent; border: 1px solid ${border}; border-radius: 10px;
    padding: 0 14px; }
*[look="sourceTab"][chosen="true"] { border: none; font-weight: 600; }
*[look="sourceLogo"] { border-radius: 14px; }
*[look="featureTile"] { background: ${card}; border: 1px solid ${border}; border-radius: 10px; }
*[look="valueBox"] { background: ${card}; color: ${text}; border: 1px solid ${border};
    border-radius: 6px; padding: 6px; }
QPushButton[look="fieldFace"][blank="true"] { color: ${mutedText}; }
QPushButton[look="choiceCard"]:disabled { background: ${control}; color: ${mutedText}; }
*[look="floatingCard"] { background: ${card}; border: 2px solid ${border}; border-radius: 12px; }
*[look="floatingCard"][edge="positive"] { border-color: ${positive}; }
*[look="floatingCard"][edge="negative"] { border-color: ${negative}; }
/* scanner */
*[look="scannerCard"] { background: ${card}; border: 1px solid ${border}; border-radius: 16px; }
*[look="scannerSheet"] { background: ${card}; }
*[look="scannerButton"] { border: none; border-radius: 10px; padding: 0 16px; }
*[look="scannerOutline"] { background: transparent; color: ${link}; border: 1px solid ${accent};
    border-radius: 10px; padding: 0 16px; }
*[look="productsHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${accent},
    stop:1 ${indigoFill}); border-top-left-radius: 16px; border-top-right-radius: 16px; }
*[look="productsHeader"] QLabel, *[look="productsHeader"] QToolButton { color: ${onFill};
    background: transparent; border: none; font-size: @{subtitle}; }
*[look="qrGenerating"] { background: ${selectionSoft}; border: 1px solid ${border};
    border-radius: 16px; }
*[look="noQrTag"] { background: ${warningSoft}; border-radius: 8px; padding: 2px 8px; }
*[look="smallButton"] { border: none; border-radius: 8px; padding: 0 10px; }
*[look="qrDetailsHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${heroStart}, stop:1 ${heroEnd}); border-top-left-radius: 25px;
    border-top-right-radius: 25px; }
*[look="qrDetailsHeader"] QLabel, *[look="qrDetailsHeader"] QToolButton { color: ${onFill};
    background: transparent; border: none; }
*[look="qrNumberChip"] { background: ${selectionSoft}; color: ${brandText}; border-radius: 10px;
    padding: 4px 12px; }
*[look="monoText"] { font-family: monospace; }
*[look="heroOutline"] { background: transparent; color: ${text}; border: 1px solid ${heroStart};
    border-radius: 10px; }
*[look="heroButton"] { background: ${heroStart}; color: ${onFill}; border: none;
    border-radius: 10px; }
*[look="productChip"] { background: ${selectionSoft}; border-radius: 8px; padding: 2px 8px; }
*[look="productChoice"] { text-align: left; padding: 6px 12px; border: none;
    border-bottom: 1px solid ${border}; background: transparent; color: ${text}; }
*[look="sharingPreview"] { background: ${card}; border: 1px solid ${border}; border-radius: 12px; }
*[look="pageDot"] { border: none; border-radius: 4px; background: ${border}; }
*[look="pageDot"][chosen="true"] { background: ${accent}; }
*[look="qrFrame"] { border: 1px solid ${outline}; background: ${notice}; }
*[look="paperLabel"] { background: ${notice}; border: 1px solid ${onNotice}; border-radius: 8px; }
*[look="paperLabel"] QLabel { color: ${onNotice}; }
*[look="paperLabel"] QLabel[look="labelPrice"] { background: ${successFill}; color: ${onFill};
    border-radius: 8px; padding: 2px 8px; }
*[look="quickTile"] { font-size: @{caption}; font-weight: 600; border: none; border-radius: 15px; }
*[look="plainButton"] { background: ${card}; color: ${text}; border: 1px solid ${outline};
    border-radius: 10px; padding: 0 12px; }
*[look="scannerTopBar"] { background: ${card}; border-bottom: 1px solid ${border}; }
*[look="scannerTopBar"] QToolButton { border: none; font-size: @{headline}; color: ${text};
    background: transparent; }
*[look="scannerTopBar"] QToolButton[look="flashButton"] { color: ${outline}; }
*[look="scannerTopBar"] QToolButton[look="flashButton"][lit="true"] { color: ${warningFill}; }
QPushButton[look="modeButton"] { background: ${card}; color: ${text}; border: none;
    border-radius: 10px; }
QPushButton[look="modeButton"]:checked { background: ${accent}; color: ${onFill}; }
*[look="scannerBottomBar"] { background: ${card}; border-top: 1px solid ${border}; }
*[look="detailTopBar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${accent},
    stop:1 ${brand}); }
*[look="detailTopBar"] QLabel, *[look="detailTopBar"] QToolButton { color: ${onFill};
    font-size: @{title}; background: transparent; border: none; }
*[look="foundChip"] { background: ${positiveSoft}; color: ${positive}; border-radius: 12px;
    padding: 4px 12px; }
*[look="noQrNote"] { background: ${warningSoft}; color: ${warning}; border-radius: 10px;
    padding: 16px; }
*[look="qrBox"] { border: 1px solid ${border}; padding: 8px; }
*[look="qrText"] { font-family: monospace; font-size: @{subtitle}; background: ${control};
    color: ${text}; padding: 8px; }
*[look="stockCard"] { border-radius: 16px; }
*[look="detailButton"] { border: none; border-radius: 10px; }
*[look="detailOutline"] { background: transparent; color: ${text}; border: 1px solid ${outline};
    border-radius: 10px; }
/* workforce */
*[ink="hub"] { color: ${hubAccent}; }
*[look="hubOutline"] { background: transparent; color: ${hubAccent}; border: 1px solid ${hubAccent};
    border-radius: 8px; padding: 10px; }
*[look="contractorCard"] { background: ${card}; border: 1px solid ${mutedText}; border-radius: 10px; }
*[look="contractorCard"][selected="true"] { background: ${hubAccent/20};
    border: 2px solid ${hubAccent}; }
*[look="perDayFigure"] { background: ${control}; color: ${positive}; border-radius: 8px;
    padding: 12px; font-weight: 600; }
*[look="serviceHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent},
    stop:1 ${linkFill}); border-top-left-radius: 12px; border-top-right-radius: 12px; }
*[look="serviceGlyph"] { background: ${onFill/51}; border-radius: 10px; font-size: @{headline}; }
QPushButton[look="serviceCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 16px; text-align: left; }
QPushButton[look="serviceCard"]:hover { background: ${control}; }
*[look="serviceIcon"] { border-radius: 10px; font-size: @{headline}; }
*[look="serviceIcon"][hue="accent"] { background: ${accent/26}; }
*[look="serviceIcon"][hue="analysisCyan"] { background: ${analysisCyan/26}; }
*[look="serviceIcon"][hue="warningFill"] { background: ${warningFill/26}; }
*[look="serviceIcon"][hue="analysisPurple"] { background: ${analysisPurple/26}; }
*[look="serviceIcon"][hue="successFill"] { background: ${successFill/26}; }
*[look="serviceIcon"][hue="negativeFill"] { background: ${negativeFill/26}; }
QTabBar[look="billTabs"]::tab { color: ${mutedText}; padding: 10px; border: none;
    border-radius: 10px; margin: 4px; font-size: @{subtitle}; }
QTabBar[look="billTabs"]::tab:selected { color: ${onFill}; font-weight: 600;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${accent}, stop:1 ${linkFill}); }
QPushButton[look="billDefaults"] { background: ${positiveFill}; color: ${onFill}; border: none;
    border-radius: 8px; padding: 8px 14px; }
QPushButton[look="billSubmit"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${accent}, stop:1 ${linkFill}); color: ${onFill}; border: none; border-radius: 8px;
    font-weight: 600; }
*[look="billCaption"] { color: ${mutedText}; border-top: 1px solid ${border};
    border-bottom: 1px solid ${border}; padding: 4px; }
*[look="billsBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent},
    stop:1 ${linkFill}); border-radius: 12px; }
*[look="billsBanner"] QLabel { color: ${onFill}; }
QTabWidget[look="salaryTabs"] QTabBar::tab { color: ${mutedText}; padding: 8px 20px; }
QTabWidget[look="salaryTabs"] QTabBar::tab:selected { color: ${analysisIndigo}; }
*[look="salaryMark"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisIndigo}, stop:1 ${brand}); color: ${onFill}; border-radius: 10px; }
*[look="salaryAvatar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisIndigo}, stop:1 ${brand}); color: ${onFill}; border-radius: 16px;
    font-size: @{headline}; font-weight: bold; }
*[look="salaryPerformance"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${indigoFill}, stop:1 ${brand}); border-radius: 16px; }
QPushButton[look="attendanceDay"] { background: ${card}; color: ${mutedText};
    border: 1px solid ${outline}; border-radius: 6px; }
QPushButton[look="attendanceDay"][status="Present"] { color: ${positive}; border-color: ${positive}; }
QPushButton[look="attendanceDay"][status="Absent"] { color: ${negative}; border-color: ${negative}; }
QPushButton[look="attendanceDay"][status="Late"] { color: ${warning}; border-color: ${warning}; }
/* documents */
*[look="voucherTile"] { border-radius: 10px; }
*[look="voucherAmountTile"] { background: ${card}; border-radius: 10px; }
*[look="voucherSummary"] { border-radius: 16px; }
*[look="voucherDateChip"] { background: ${card}; color: ${text}; border-radius: 12px;
    padding: 6px 10px; }
*[look="mutedItalic"] { color: ${mutedText}; font-style: italic; }
*[look="voucherLine"] { border-radius: 8px; }
*[look="voucherLine"][tone="positive"] { background: ${positiveFill/13};
    border: 1px solid ${positiveFill/51}; }
*[look="voucherLine"][tone="negative"] { background: ${negativeFill/13};
    border: 1px solid ${negativeFill/51}; }
QPushButton[look="voucherTool"] { border: none; border-radius: 8px; }
QPushButton[look="voucherTool"]:disabled { background: ${neutral}; }
QCheckBox[look="voucherSwitch"][tone="positive"]::indicator:checked { background: ${positiveFill};
    border-radius: 3px; }
QCheckBox[look="voucherSwitch"][tone="negative"]::indicator:checked { background: ${negativeFill};
    border-radius: 3px; }
QCheckBox[look="voucherSwitch"][tone="warning"]::indicator:checked { background: ${warningFill};
    border-radius: 3px; }
QCheckBox[look="voucherSwitch"][tone="link"]::indicator:checked { background: ${linkFill};
    border-radius: 3px; }
QCheckBox[look="voucherSwitch"][tone="brand"]::indicator:checked { background: ${brand};
    border-radius: 3px; }
QCheckBox[look="voucherSwitch"][tone="teal"]::indicator:checked { background: ${series5};
    border-radius: 3px; }
QCheckBox[look="voucherSwitch"][tone="muted"]::indicator:checked { background: ${mutedText};
    border-radius: 3px; }
QPushButton[look="shareTarget"] { text-align: left; padding: 0 16px; border: 1px solid ${border};
    border-radius: 10px; background: ${card}; color: ${text}; font-size: @{subtitle}; }
QPushButton[look="sharingCard"] { background: ${card}; border: none; border-radius: 12px; }
QPushButton[look="sharingCard"]:hover { background: ${raised}; }
QPushButton[look="plainRow"] { text-align: left; padding: 0 12px; border: none; }
QPushButton[look="printOutline"] { border: 1px solid ${outline}; border-radius: 8px; padding: 6px 14px;
    background: ${card}; color: ${text}; }
QPushButton[look="templateCard"] { background: ${card}; border: 2px solid transparent;
    border-radius: 14px; }
QPushButton[look="templateToggle"] { border: none; border-radius: 8px; padding: 6px 14px;
    background: ${control}; color: ${text}; }
*[look="proBadge"] { background: ${warningFill}; color: ${onNotice}; font-weight: bold;
    border-radius: 6px; padding: 1px 6px; font-size: @{caption}; }
/* A template's own colour is lent to each widget (AppStyleSheet::lendColor). */
QPushButton[look="templateSwatch"] { border-radius: 8px;
    border: 2px solid transparent; }
QPushButton[look="templateSwatch"][large="true"] { border: 1px solid ${border}; }
QPushButton[look="templateSwatch"]:checked { border: 2px solid ${text}; }
QPushButton[look="templateToggle"]:checked { color: ${onFill}; }
*[look="templateValue"] { font-weight: 600; }
QPushButton[look="templatePrint"] { color: ${onFill}; border: none;
    border-radius: 8px; padding: 0 16px; font-weight: 600; }
QPushButton[look="templateShare"] { border-radius: 8px; padding: 8px; }
*[look="templateHeader"] { border-radius: 16px; }
*[look="templateTile"] { border-radius: 12px; }
*[look="templateHint"] { border-radius: 8px; padding: 10px; }
/* desk */
*[look="nodeTitleBar"] { background: ${accent}; }
*[look="nodeTitleBar"] QLabel, *[look="nodeTitleBar"] QToolButton { color: ${onFill}; }
*[look="nodePalette"] { background: ${card}; border-right: 1px solid ${border}; }
*[look="nodeStatusBar"] { background: ${surface}; border-top: 1px solid ${border}; }
*[look="nodeReady"] { color: ${productAccent}; font-weight: 600; }
QToolButton[look="nodeTool"] { background: ${card}; color: ${mutedText}; border: 1px solid ${border};
    border-radius: 8px; }
QToolButton[look="nodeTool"][on="true"] { background: ${productHeroFrom}; color: ${onFill};
    border: none; }
*[look="nodeItem"] { background: ${surface}; border: 1px solid ${border}; border-radius: 10px; }
QToolButton[look="noteToggle"]:checked { color: ${onFill}; background: ${accent}; }
*[look="noteCard"] { background: ${card}; border: 1px solid ${border}; border-radius: 10px; }
*[look="noteMark"] { border-radius: 16px; padding: 6px; background: ${selectionSoft}; }
*[look="noteMark"][pinned="true"] { background: ${warningSoft}; }
*[look="sheetAppBar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${accent},
    stop:1 ${linkFill}); }
*[look="sheetAppBar"] QToolButton, *[look="sheetAppBar"] QLabel { color: ${onFill};
    font-size: @{subtitle}; }
*[look="sheetAppBar"] #sheetTitle { font-weight: 700; font-size: @{title}; }
*[look="tablesSidebar"] { border-right: 1px solid ${border}; }
QListWidget[look="tableList"] { border: none; }
QListWidget[look="tableList"]::item { padding: 8px; border-radius: 8px; }
QListWidget[look="tableList"]::item:hover { background: ${analysisIndigo/20}; padding-left: 12px; }
QListWidget[look="tableList"]::item:selected { background: ${analysisIndigo/45}; color: ${selection};
    border: 1.5px solid ${analysisIndigo}; font-weight: bold; }
QHeaderView[look="tableHeader"]::section { padding: 12px 16px; background: ${surface};
    color: ${text}; border: none; border-right: 1px solid ${border}; font-weight: 600; }
QHeaderView[look="tableHeader"]::section:hover { background: ${analysisIndigo/25};
    color: ${analysisIndigo}; font-weight: bold; }
QScrollBar[look="tableScroll"]:horizontal { height: 12px; }
QScrollBar[look="tableScroll"]::handle:horizontal { min-width: 60px; border-radius: 6px;
    background: ${mutedText}; }
*[look="recordNote"] { border-radius: 8px; padding: 12px; }
*[look="recordList"] { background: ${control}; border-radius: 8px; }
*[look="recordEmpty"] { background: ${control}; color: ${text}; font-style: italic; padding: 12px; }
*[look="recordChip"] { border-radius: 12px; padding: 4px 10px; font-size: @{subtitle}; }
*[look="recordPlaceholder"] { background: ${neutral}; color: ${mutedText}; border-radius: 8px;
    font-size: @{display}; }
*[look="recordHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${brand},
    stop:1 ${hubFillEnd}); }
*[tint="warning"][ink="warning"] { color: ${warningOnSoft}; }
*[look="nodeMark"] { color: ${onFill}; font-weight: 700; border-radius: 8px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${productHeroFrom},
    stop:1 ${productHeroTo}); }
/* assets */
*[look="assetTile"] { background: ${control}; border-radius: 8px; }
*[look="assetBadge"] { border-radius: 8px; padding: 3px 10px; font-weight: 700; }
*[wash="warning"][ink="warning"] { color: ${warningOnSoft}; }
*[look="assetGlyph"] { font-size: @{headline}; background: ${hubAccent/30}; border-radius: 8px;
    padding: 6px; color: ${hubAccent}; }
*[look="assetHint"] { color: ${hubAccent}; background: ${hubAccent/30}; border-radius: 8px;
    padding: 2px 8px; font-size: @{caption}; }
*[look="assetAmount"] { color: ${hubAccent}; background: ${hubAccent/30}; border-radius: 8px;
    padding: 4px 10px; font-weight: 700; }
*[look="assetPanel"] { background: ${hubAccent/30}; border-radius: 10px; }
QPushButton[look="assetAction"] { background: ${hubFill}; color: ${onFill}; border: none;
    border-radius: 10px; padding: 8px 16px; }
QPushButton[look="assetAction"]:disabled { background: ${outline}; }
*[look="assetGainLoss"] { font-weight: 700; border-radius: 8px; padding: 8px; }
*[look="assetGainLoss"][tone="positive"] { color: ${positive}; background: ${positiveSoft}; }
*[look="assetGainLoss"][tone="negative"] { color: ${negative}; background: ${negativeSoft}; }
*[look="assetNote"] { border-radius: 8px; padding: 8px; color: ${text}; }
*[look="assetNote"][tone="link"] { background: ${selectionSoft}; color: ${selection}; }
*[look="assetNote"][tone="positive"] { background: ${positiveSoft}; color: ${positive}; }
*[look="assetNote"][tone="warning"] { background: ${warningSoft}; color: ${warningOnSoft}; }
*[look="assetNote"][tone="negativeWash"] { background: ${negativeSoft}; }
/* stock: the tones that come from the figures are lent to each widget (lendColor) */
*[look="stockTile"] { border-radius: 8px; font-size: @{title}; }
*[look="stockMetric"] { background: ${surface}; border-radius: 8px; }
*[look="stockFigure"] { font-size: @{title}; font-weight: bold; }
*[look="stockBandCard"] { border-radius: 12px; }
*[look="stockCost"] { font-size: @{subtitle}; font-weight: bold; }
QProgressBar[look="stockShareBar"] { background: ${neutral}; border: none; }
*[look="guideHeading"] { font-weight: bold; margin-top: 6px; }
QProgressBar[look="stockEfficiencyBar"] { background: ${neutral}; border: none; border-radius: 3px; }
QPushButton[look="stockButton"] { background: ${linkFill}; color: ${onFill}; border: none;
    border-radius: 8px; padding: 8px 14px; }
QPushButton[look="stockButton"][fill="brand"] { background: ${brand}; }
QPushButton[look="stockButton"]:disabled { background: ${outline}; }
*[look="transferRow"] { background: ${card}; border: 1px solid ${border}; border-radius: 8px; }
*[look="transferRow"][selected="true"] { background: ${linkFill/26}; border-color: ${linkFill}; }
*[look="stockSummary"] { border-radius: 14px; }
*[look="stockMark"] { color: ${onFill}; border-radius: 8px; }
*[look="stockTotalCard"] { border-radius: 12px; }
*[look="stockTotalMark"] { font-size: @{headline}; }
*[look="stockTotalValue"] { font-size: @{headline}; font-weight: bold; }
*[look="stockCell"] { background: ${card}; color: ${text}; border: 1px solid ${border};
    font-size: @{small}; }
*[look="stockCell"][head="true"] { background: ${control}; color: ${brandText}; font-size: @{body};
    font-weight: bold; }
*[look="stockChip"] { border-radius: 8px;
    padding: 2px 8px; font-size: @{small}; font-weight: 600; }
*[look="stockRank"] { color: ${onFill}; border-radius: 8px;
    font-weight: bold; }
/* The tones come last: a look of one selector takes its tone from them. */
*[ink="text"] { color: ${text}; }
*[ink="positive"] { color: ${positive}; }
*[ink="negative"] { color: ${negative}; }
*[ink="warning"] { color: ${warning}; }
*[ink="link"] { color: ${link}; }
*[ink="brand"] { color: ${brandText}; }
*[ink="indigo"] { color: ${indigo}; }
*[ink="teal"] { color: ${series5}; }
*[ink="muted"] { color: ${mutedText}; }
*[ink="onFill"] { color: ${onFill}; }
*[fill="strong"] { background: ${strongFill}; color: ${onFill}; }
*[fill="accent"] { background: ${accent}; color: ${onFill}; }
*[fill="positive"] { background: ${positiveFill}; color: ${onFill}; }
*[fill="negative"] { background: ${negativeFill}; color: ${onFill}; }
*[fill="warning"] { background: ${warningFill}; color: ${onNotice}; }
*[fill="link"] { background: ${linkFill}; color: ${onFill}; }
*[fill="brand"] { background: ${brand}; color: ${onFill}; }
*[fill="indigo"] { background: ${indigoFill}; color: ${onFill}; }
*[fill="teal"] { background: ${series5}; color: ${onFill}; }
*[fill="muted"] { background: ${mutedText}; color: ${onFill}; }
*[tint="positive"] { background: ${positiveFill/26}; border: 1px solid ${positiveFill/77}; }
*[tint="negative"] { background: ${negativeFill/26}; border: 1px solid ${negativeFill/77}; }
*[tint="warning"] { background: ${warningFill/26}; border: 1px solid ${warningFill/77}; }
*[tint="link"] { background: ${linkFill/26}; border: 1px solid ${linkFill/77}; }
*[tint="brand"] { background: ${brand/26}; border: 1px solid ${brand/77}; }
*[tint="indigo"] { background: ${indigoFill/26}; border: 1px solid ${indigoFill/77}; }
*[tint="teal"] { background: ${series5/26}; border: 1px solid ${series5/77}; }
*[tint="muted"] { background: ${mutedText/26}; border: 1px solid ${mutedText/77}; }
*[tint="warning"] *[ink="warning"] { color: ${warningOnSoft}; }
*[wash="positive"] { background: ${positiveFill/40}; }
*[wash="negative"] { background: ${negativeFill/40}; }
*[wash="warning"] { background: ${warningFill/40}; }
*[wash="link"] { background: ${linkFill/40}; }
*[wash="brand"] { background: ${brand/40}; }
*[wash="indigo"] { background: ${indigoFill/40}; }
*[wash="teal"] { background: ${series5/40}; }
*[wash="muted"] { background: ${mutedText/40}; }
*[stripe="positive"] { background: ${positiveFill/13}; }
*[stripe="negative"] { background: ${negativeFill/13}; }
*[stripe="warning"] { background: ${warningFill/13}; }
*[stripe="link"] { background: ${linkFill/13}; }
*[stripe="brand"] { background: ${brand/13}; }
*[stripe="indigo"] { background: ${indigoFill/13}; }
*[stripe="teal"] { background: ${series5/13}; }
*[stripe="muted"] { background: ${mutedText/13}; }
*[textSize="caption"] { font-size: @{caption}; }
*[textSize="small"] { font-size: @{small}; }
*[textSize="body"] { font-size: @{body}; }
*[textSize="subtitle"] { font-size: @{subtitle}; }
*[textSize="title"] { font-size: @{title}; }
*[textSize="headline"] { font-size: @{headline}; }
*[textSize="display"] { font-size: @{display}; }
*[textSize="glyph"] { font-size: @{glyph}; }
*[bold="true"] { font-weight: bold; }
)";

QString fillAppSheet(QString sheet, bool dark, double textFactor)
{
    for (int i = 0; i < AppTheme::kRoleCount; ++i) {
        const auto role = StyleRole(i);
        const QString name = AppTheme::name(role);
        sheet.replace(QStringLiteral("${%1}").arg(name), AppTheme::css(role, dark));
        const QString tinted = QStringLiteral("${%1/").arg(name);
        for (qsizetype at = sheet.indexOf(tinted); at >= 0; at = sheet.indexOf(tinted, at)) {
            const qsizetype end = sheet.indexOf(u'}', at);
            const int alpha = sheet.mid(at + tinted.size(), end - at - tinted.size()).toInt();
            const QColor colour = AppTheme::color(role, dark);
            const QString value = QStringLiteral("rgba(%1,%2,%3,%4)")
                                      .arg(colour.red())
                                      .arg(colour.green())
                                      .arg(colour.blue())
                                      .arg(alpha);
            sheet.replace(at, end + 1 - at, value);
        }
    }
    for (StyleSize size :
        {StyleSize::Caption, StyleSize::Small, StyleSize::Body, StyleSize::Subtitle,
            StyleSize::Title, StyleSize::Headline, StyleSize::Display, StyleSize::Glyph})
        sheet.replace(QStringLiteral("@{%1}").arg(QLatin1String(TypeScale::name(size))),
            QStringLiteral("%1px").arg(TypeScale::pixels(size, textFactor)));
    return sheet;
}

} // namespace

QPalette AppStyleSheet::palette(bool dark)
{
    QPalette palette = QApplication::palette();
    const QColor text = dark ? AppTheme::color(StyleRole::Text, true) : QColor(Qt::black);
    palette.setColor(QPalette::Window, AppTheme::color(StyleRole::Page, dark));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, AppTheme::color(StyleRole::Card, dark));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, AppTheme::color(StyleRole::Control, dark));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, AppTheme::color(StyleRole::Accent, dark));
    palette.setColor(
        QPalette::PlaceholderText, dark ? QColor(255, 255, 255, 120) : QColor(0, 0, 0, 110));
    return palette;
}

QString AppStyleSheet::styleSheet(bool dark, double textFactor)
{
    return fillAppSheet(QString::fromUtf8(kAppSheet), dark, textFactor);
}

void AppStyleSheet::apply(bool dark)
{
    QApplication::setPalette(palette(dark));
    qApp->setStyleSheet(styleSheet(dark, TextScale::factor()));
}

void AppStyleSheet::lendColor(QWidget *widget, const QColor &color, const QColor &fade)
{
    // What each look draws in the lent colour (%1) and in its fade (%2); the rest of the look
    // stays in the app sheet. A selector of the widget's own look keeps what it holds unstyled.
    static const QHash<QByteArray, QString> lent = {
        {"templateSwatch", QStringLiteral("background: %1;")},
        {"templateCard", QStringLiteral(":checked { border: 2px solid %1; }")},
        {"templateToggle", QStringLiteral(":checked { background: %1; }")},
        {"templateValue", QStringLiteral("color: %1;")},
        {"templatePrint", QStringLiteral("background: %1;")},
        {"templateShare", QStringLiteral("border: 1px solid %1; color: %1;")},
        {"templateHeader",
            QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                           "stop:0 %1, stop:1 %2);")},
        {"templateTile", QStringLiteral("background: %1;")},
        {"templateHint", QStringLiteral("background: %2;")},
        {"stockTile", QStringLiteral("background: %2; color: %1;")},
        {"stockInk", QStringLiteral("color: %1;")},
        {"stockFigure", QStringLiteral("color: %1;")},
        {"stockBandCard", QStringLiteral("background: %2;")},
        {"stockCost", QStringLiteral("color: %1;")},
        {"stockShareBar", QStringLiteral("::chunk { background: %1; }")},
        {"stockEfficiencyBar", QStringLiteral("::chunk { background: %1; border-radius: 3px; }")},
        {"stockSummary",
            QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                           "stop:0 %1, stop:1 %2);")},
        {"stockMark",
            QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                           "stop:0 %1, stop:1 %2);")},
        {"stockTotalCard", QStringLiteral("background: %2; border: 1px solid %1;")},
        {"stockTotalMark", QStringLiteral("color: %1;")},
        {"stockTotalValue", QStringLiteral("color: %1;")},
        {"stockChip", QStringLiteral("color: %1; background: %2;")},
        {"stockRank", QStringLiteral("background: %1;")},
    };
    const QByteArray look = widget->property("look").toByteArray();
    const QString drawn = lent.value(look);
    if (drawn.isEmpty())
        return;
    const auto name = [](const QColor &c) { return c.name(QColor::HexArgb); };
    const QString body = drawn.arg(name(color), name(fade.isValid() ? fade : color));
    const QString selector = QStringLiteral("*[look=\"%1\"]").arg(QString::fromLatin1(look));
    // A rule that names a state or a part already holds its braces.
    widget->setStyleSheet(
        body.startsWith(u':') ? selector + body : selector + QStringLiteral(" { ") + body + u'}');
}

void AppStyleSheet::setState(QWidget *widget, const char *property, const QVariant &value)
{
    if (widget->property(property) == value)
        return;
    widget->setProperty(property, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace torvane
