/*
 * Builds one Qt style sheet for the whole application, together with the palette that goes with
 * it, and puts both in place for a light or a dark look. Rule templates carry tokens for colours,
 * sizes and font families; generated hue rules are added to them, one pass replaces the tokens,
 * and the result is kept for each pair of look and text factor. Widgets choose their rules through
 * dynamic properties such as look, ink and hue, so a changed property needs a new polish. The kept
 * sheets, the window holding the sheet and the pages with a look of their own are unlocked
 * function statics, to be used from the GUI thread. Among rules of equal weight the later one
 * wins, so the order in which the parts are joined is part of the result.
 */
#include "ui/foundation/app_style_sheet.h"

#include "ui/foundation/app_font.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/text_scale.h"
#include "ui/foundation/type_scale.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace torvane {

namespace {

using StyleRole = AppTheme::Role;
using StyleSize = TypeScale::Size;

// The selectors, with ${role} for a colour, ${role/alpha} for the role's colour at an alpha of
// 0 to 255 (a tint that reads on either look), @{size} for a font size in px, and @{family} for
// a font family with the fonts symbols and emoji are drawn from.
// A look's rules name the classes that wear it (QLabel[look="muted"]): Qt matches a widget
// against the rules that name one of its classes and against every rule that names none, so a
// look that names none costs every widget. It names none where plain widgets wear it, or where
// the class would outweigh a rule that must win over it (a class weighs as much as a rule 256
// places later). The catalogue's screens are checked for a wearer of a class its look does not
// name.
const char *const kAppSheet = R"(
*[look="text"] { color: ${text}; }
QLabel[look="muted"] { color: ${mutedText}; }
QLabel[look="mutedBold"] { color: ${mutedText}; font-weight: bold; }
QLabel[look="strong"] { color: ${text}; font-weight: 600; }
QLabel[look="caption"] { color: ${mutedText}; font-size: @{caption}; }
QLabel[look="error"] { color: ${negative}; font-size: @{small}; }
QLabel[look="positive"] { color: ${positive}; }
QLabel[look="negative"], QPushButton[look="negative"] { color: ${negative}; }
QLabel[look="warning"] { color: ${warning}; }
QLabel[look="title"] { color: ${text}; font-size: @{title}; font-weight: bold; }
QLabel[look="sheetTitle"] { color: ${text}; font-size: @{subtitle}; font-weight: bold; }
QLabel[look="headline"] { color: ${text}; font-size: @{headline}; font-weight: bold; }
QLabel[look="bodyText"] { color: ${text}; font-size: @{subtitle}; }
QLabel[look="glyph"] { font-size: @{headline}; }
QLabel[look="mutedGlyph"] { color: ${mutedText}; font-size: @{glyph}; }
QLabel[look="onFill"] { color: ${onFill}; background: transparent; }

*[look="card"] { background: ${card}; border: 1px solid ${border}; border-radius: 12px; }
*[look="divider"] { background: ${border}; }
*[look="handle"] { background: ${outline}; border-radius: 2px; }
QLabel[look="picture"] { border: 1px solid ${outline}; border-radius: 8px; }
QScrollArea[look="black"] { background: ${onNotice}; }
QLabel[look="countBadge"] { background: ${brand}; color: ${onFill}; border-radius: 9px;
    padding: 1px 8px; font-weight: bold; }
QLabel[look="linkBadge"] { background: ${positiveSoft}; color: ${positive}; border-radius: 6px;
    padding: 2px 6px; }
QLabel[look="sampleBadge"] { background: ${warningFill}; color: ${onNotice}; border-radius: 8px;
    padding: 2px 8px; font-weight: bold; }
QLabel[look="sampleTag"] { background: ${warningSoft}; color: ${warningOnSoft}; border-radius: 8px;
    padding: 2px 8px; font-size: @{caption}; font-weight: 700; }
QLabel[look="shortcutLabel"] { background: ${notice}; color: ${onNotice}; border-radius: 16px;
    padding: 24px 40px; }

QLabel[look="rowTitle"] { color: ${text}; }
QLabel[look="rowTitle"][selected="true"] { font-weight: bold; }
QLabel[look="check"] { color: ${brandText}; font-size: @{title}; }
QLabel[look="blocked"] { color: ${mutedText}; font-size: @{title}; }
*[look="focusRow"] { border: 2px solid transparent; }
*[look="focusRow"][focused="true"] { border: 2px solid ${brandText}; border-radius: 10px;
    background: ${brandTint}; }
QLabel[look="sectionStrip"] { color: ${link}; font-weight: bold; padding: 8px; }
QLabel[look="sectionStrip"][tone="positive"] { color: ${positive}; }
QLabel[look="valueCell"] { background: ${control}; border-radius: 6px; padding: 6px;
    color: ${text}; }
QLabel[look="valueCell"][blank="true"] { color: ${mutedText}; }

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
QLabel[look="selectionText"] { color: ${selection}; font-size: @{title}; font-weight: bold; }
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
QFrame[look="analysisCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 16px; }
QFrame[look="analysisPanel"] { background: ${card}; border-radius: 16px; }
QFrame[look="analysisRow"] { background: ${surface}; border-radius: 12px; }
QFrame[look="analysisRule"] { border: none; border-bottom: 1px solid ${border}; }
QFrame[look="analysisBar"] { background: ${border}; border-radius: 8px; }
QLabel[look="analysisTitle"] { color: ${text}; font-size: @{subtitle}; font-weight: 700; }
QLabel[look="analysisHeading"] { color: ${text}; font-size: @{title}; font-weight: 700; }
QLabel[look="analysisCaption"] { color: ${mutedText}; font-size: @{caption}; }
QLabel[look="analysisLabel"] { color: ${mutedText}; font-size: @{small}; }
*[look="analysisValue"] { color: ${text}; font-size: @{headline}; font-weight: 800; }
*[look="analysisFigure"] { color: ${text}; font-size: @{subtitle}; font-weight: 800; }
QLabel[look="analysisGlyph"] { font-size: @{title}; background: transparent; }
QFrame[look="analysisTile"] { font-size: @{subtitle}; }
QFrame[look="analysisTile"][size="large"] { font-size: @{title}; }
QLabel[look="analysisEmptyGlyph"] { background: ${raised}; border-radius: 40px;
    font-size: @{display}; }
QLabel[look="analysisBigGlyph"] { color: ${outline}; font-size: @{display}; }
QLabel[tone="positive"] { color: ${positive}; }
QLabel[tone="negative"] { color: ${negative}; }
QLabel[tone="warning"] { color: ${warning}; }
QLabel[tone="accent"] { color: ${analyticsAccentInk}; }
QLabel[tone="link"] { color: ${link}; }
QLabel[tone="brand"] { color: ${brandText}; }
QFrame[look="analysisHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisHero}, stop:1 ${analysisHeroEnd}); border-radius: 20px; }
QFrame[look="analysisTint"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisTintFrom}, stop:1 ${analysisTintTo}); border-radius: 12px; }
QFrame[look="analysisTintCard"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisTintFrom}, stop:1 ${analysisTintTo}); border-radius: 16px; }
QFrame[look="analysisChoice"] { background: ${surface}; border-radius: 10px; }
*[look="analysisChoice"] QPushButton { border: none; border-radius: 8px; padding: 6px 12px;
    color: ${mutedText}; background: transparent; font-weight: 600; }
*[look="analysisChoice"] QPushButton:checked { background: ${accent}; color: ${on:accent}; }
QPushButton[look="periodSwitch"] { background: transparent; color: ${mutedText}; font-weight: 500;
    border: none; border-radius: 10px; padding: 10px; }
QPushButton[look="periodSwitch"][chosen="true"] { background: ${analyticsAccentFill};
    color: ${on:analyticsAccentFill}; font-weight: 600; }
QPushButton[look="periodSwitch"][chosen="true"][accent="productAccent"] { background: ${productAccent};
    color: ${on:productAccent}; }
QPushButton[look="periodSwitch"][chosen="true"][accent="bankAccent"] { background: ${bankAccent};
    color: ${on:bankAccent}; }
QPushButton[look="periodSwitch"][chosen="true"][accent="accent"] { background: ${accent};
    color: ${on:accent}; }
QFrame[look="periodStrip"] { background: ${control}; border-radius: 12px; }
QFrame[look="periodDates"] { background: ${card}; border-radius: 12px; }
QPushButton[look="periodDate"] { background: ${card}; border: 1px solid ${border};
    border-radius: 10px; text-align: left; }
QLabel[look="periodDateValue"] { color: ${mutedText}; }
QLabel[look="periodDateValue"][chosen="true"] { color: ${text}; font-weight: 600; }
*[look="analysisScreen"] { background: ${surface}; }
#screenAppBar[look="analysisAppBar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${analysisBarFrom}, stop:1 ${analysisBarTo}); border-radius: 12px; }
#screenAppBar[look="analysisAppBar"] #screenAppBarTitle { color: ${onFill}; font-weight: bold; }
#screenAppBar[look="analysisAppBar"] #screenDrawerButton { color: ${onFill}; }
QLabel[look="heroKicker"] { color: rgba(255, 255, 255, 170); font-size: @{caption};
    letter-spacing: 3px; }
QLabel[look="heroTitle"] { color: ${onFill}; font-size: @{headline}; font-weight: 800; }
QLabel[look="heroBadge"] { background: rgba(255, 255, 255, 30); color: ${onFill};
    border-radius: 12px;
    padding: 6px 12px; font-weight: 700; }
QTabBar[look="analysisTabs"]::tab { color: ${mutedText}; padding: 8px 14px; border: none;
    border-radius: 10px; }
QTabBar[look="analysisTabs"]::tab:selected { background: ${analysisHero}; color: ${onFill}; }
QLabel[look="toneChip"] { border-radius: 10px; padding: 3px 10px; font-size: @{caption};
    font-weight: 600; }
QLabel[look="sideBadge"] { border-radius: 6px; padding: 1px 6px; font-size: @{caption};
    font-weight: 700; }
QLabel[look="analysisSmall"] { font-size: @{small}; }
QLabel[look="analysisEmoji"] { font-size: @{display}; }
*[look="analysisStat"] { color: ${text}; font-size: @{title}; font-weight: 800; }
QLabel[look="onFillBold"] { color: ${onFill}; background: transparent; font-weight: 700; }
*[look="clear"] { background: transparent; }
QLabel[look="pickerEmblem"] { background: ${selectionSoft}; border-radius: 12px;
    font-size: @{headline};
    padding: 8px; }
#screenAppBar[look="plainAppBar"] { background: ${card}; border-radius: 12px; }
#screenAppBar[look="plainAppBar"] #screenAppBarTitle { color: ${text}; }
QLineEdit[look="searchField"] { background: ${card}; color: ${text}; border: 1px solid ${border};
    border-radius: 12px; padding: 10px; font-size: @{body}; }
QPushButton[look="accountCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 14px; text-align: left; }
QPushButton[look="accountCard"]:hover { border-color: ${analysisIndigo}; }
QLabel[look="analysisLabel"][tone="link"] { color: ${link}; }
QLabel[look="toneBadge"] { border-radius: 8px; padding: 2px 8px; font-size: @{caption};
    font-weight: 700; }
QLabel[look="toneBadge"][tone="positive"] { background: ${positiveSoft}; color: ${positive}; }
QLabel[look="toneBadge"][tone="negative"] { background: ${negativeSoft}; color: ${negative}; }
QLabel[look="doneChip"] { color: ${positive}; border: 1px solid ${positive}; border-radius: 8px;
    padding: 2px 6px; background: ${positiveSoft}; }
QLabel[look="analysisSmallText"] { color: ${text}; font-size: @{small}; }
QLabel[look="emptyNote"] { color: ${mutedText}; padding: 24px; }
*[look="salesScreen"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 ${analyticsAccentSoft}, stop:1 ${surface}); }
QFrame[look="salesHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analyticsAccentFill}, stop:1 ${analyticsAccentFillEnd}); border-radius: 20px; }
*[look="salesHero"] QLabel { color: ${on:analyticsAccentFillEnd}; }
*[look="heroNote"] { color: rgba(255, 255, 255, 200); }
*[look="heroCaption"] { color: rgba(255, 255, 255, 190); font-size: @{small}; }
*[look="heroFigure"] { color: ${onFill}; font-size: @{title}; font-weight: 800; }
QFrame[look="salesControls"] { background: ${card}; border-radius: 16px; }
*[look="salesControls"] QComboBox { border: 1px solid ${border}; border-radius: 10px;
    padding: 6px 10px; }
*[look="salesControls"] QPushButton { background: ${surface}; color: ${analyticsAccentInk};
    border: none; border-radius: 14px; padding: 6px 14px; font-weight: 600; }
*[look="salesControls"] QPushButton:checked { background: ${analyticsAccentFill};
    color: ${on:analyticsAccentFill}; }
QFrame[look="analysisControls"] { background: ${card}; border-radius: 16px; }
*[look="analysisControls"] QComboBox { border: 1px solid ${border}; border-radius: 10px;
    padding: 6px 10px; }
QPushButton[look="filterChip"] { background: ${surface}; color: ${link}; border: none;
    border-radius: 14px; padding: 6px 14px; font-weight: 600; }
QPushButton[look="filterChip"]:checked { background: ${linkFill}; color: ${onFill}; }
QLabel[look="toneBadge"][tone="link"] { background: ${selectionSoft}; color: ${link}; }
*[look="purchaseScreen"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 ${surface}, stop:1 ${analysisTintFrom}); }
QFrame[look="purchaseHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${brand}, stop:1 ${linkFill}); border-radius: 20px; }
QScrollArea[look="chatPane"] { background: ${surface}; border: 1px solid ${border};
    border-radius: 12px; }
QLabel[look="flowStep"] { color: ${onFill}; font-size: @{headline}; }
QFrame[look="analysisItem"] { background: ${surface}; border: 1px solid ${border};
    border-radius: 10px; }
QLabel[look="growthBadge"] { border-radius: 8px; padding: 2px 8px; font-weight: 700; }
QLabel[look="infoNote"] { background: ${selectionSoft}; color: ${link}; border-radius: 8px;
    padding: 8px; }
QLabel[look="warmNote"] { background: ${analyticsAccentSoft}; color: ${warningOnSoft};
    border-radius: 8px;
    padding: 8px; }
QLabel[look="analysisDisplay"] { color: ${text}; font-size: @{display}; font-weight: 800; }
QPushButton[look="brandButton"] { background: ${brand}; color: ${onFill}; border: none;
    border-radius: 10px; padding: 8px 16px; font-weight: 600; }
QLabel[look="paddedTile"] { border-radius: 10px; padding: 8px; font-size: @{title}; }
QLabel[look="toneChip"][tone="positive"] { background: ${positiveSoft}; color: ${positive}; }
QLabel[look="toneChip"][tone="negative"] { background: ${negativeSoft}; color: ${negative}; }
QLabel[look="countChip"] { border-radius: 10px; padding: 3px 10px; font-weight: 600; }
QLabel[look="countChip"][tone="positive"], QLabel[look="stateChip"][tone="positive"],
    QLabel[look="flowArrow"][tone="positive"] { background: ${positiveSoft}; color: ${positive}; }
*[look="stateChip"] { background: ${neutral}; color: ${mutedText}; border-radius: 8px;
    padding: 2px 8px; }
QLabel[look="flowArrow"] { border-radius: 8px; padding: 6px 10px; font-weight: 700; }
QLabel[look="flowArrow"][tone="negative"] { background: ${negativeSoft}; color: ${negative}; }
QLabel[look="rankBadge"] { color: ${onFill}; min-width: 22px; min-height: 22px;
    qproperty-alignment: AlignCenter; font-weight: 700; }
QLabel[look="rankMedal"] { color: ${onFill}; min-width: 28px; min-height: 28px;
    qproperty-alignment: AlignCenter; font-weight: 700; }
QLabel[look="smallPaddedTile"] { padding: 6px; }
QProgressBar[look="shareBar"] { background: ${border}; border: none; border-radius: 3px; }
QPushButton[look="bankButton"] { background: ${bankAccent}; color: ${on:bankAccent}; border: none;
    border-radius: 10px; padding: 10px; font-weight: 600; }
QPushButton[look="analysisLink"][tone="positive"] { color: ${positive}; }
QLabel[look="mutedTitle"] { color: ${mutedText}; font-size: @{subtitle}; }
QFrame[look="expenseCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 14px; }
QPushButton[look="viewSwitch"] { border: none; padding: 6px 12px; color: ${mutedText};
    background: transparent; }
QPushButton[look="viewSwitch"]:checked { background: ${accent}; color: ${on:accent};
    border-radius: 8px; }
QPushButton[look="liveToggle"] { background: ${control}; color: ${mutedText};
    border: 1px solid ${outline}; border-radius: 14px; padding: 6px 14px; }
QPushButton[look="liveToggle"][on="true"] { background: ${successFill}; color: ${on:successFill};
    border: 1px solid ${successFill}; }
QLabel[look="impactBadge"] { color: ${onFill}; border-radius: 8px; padding: 2px 8px;
    font-size: @{caption}; font-weight: 700; }
QFrame[look="expenseItem"] { background: ${surface}; border-radius: 10px; }
QFrame[look="expenseItem"][tone="negative"] { background: ${negativeSoft};
    border: 1px solid ${negative}; }
QFrame[look="expenseItem"][tone="warning"] { background: ${warningSoft}; }
*[look="groupHeading"] { color: ${accent}; font-weight: 700; padding: 4px 0; }
*[look="italicText"] { color: ${text}; font-style: italic; }
QComboBox[look="accentList"] { color: ${analyticsAccentInk}; font-weight: 600; }
QPushButton[look="refreshButton"] { background: ${positiveFill}; color: ${onFill}; border: none;
    border-radius: 8px; font-size: @{subtitle}; }
QLabel[look="actionBadge"] { color: ${onFill}; border-radius: 8px; padding: 3px 8px;
    font-size: @{caption}; font-weight: 600; }
QFrame[look="productHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${productHeroFrom}, stop:1 ${productHeroTo}); border-radius: 20px; }
*[look="productHero"] QLabel { color: ${onFill}; }
QFrame[look="glassPanel"] { background: rgba(255, 255, 255, 40); border-radius: 14px; }
*[look="glassPanel"] QComboBox { color: ${text}; }
QFrame[look="whitePanel"] { background: ${card}; border-radius: 16px; }
QLabel[look="heroBadgeText"] { font-size: @{caption}; font-weight: 700; }
QLabel[look="sampleNote"] { color: ${warningOnSoft}; font-size: @{caption}; }
QLabel[look="signTile"] { border-radius: 12px; font-size: @{display}; font-weight: 800; }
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
QLabel[look="fillCaption"] { color: rgba(255, 255, 255, 204); font-size: @{caption};
    background: transparent; }
QLabel[look="fillLabel"] { color: rgba(255, 255, 255, 204); font-size: @{small};
    background: transparent; }
QLabel[look="fillStrong"] { color: ${onFill}; font-weight: 600; background: transparent; }
QLabel[look="fillFigure"] { color: ${onFill}; font-size: @{headline}; font-weight: 700;
    background: transparent; }
QFrame[look="glassTile"] { background: rgba(255, 255, 255, 51); border-radius: 10px;
    font-size: @{title}; }
QLabel[look="bodyTile"] { font-size: @{body}; }
QLabel[look="executiveMark"] { font-size: @{glyph}; border-radius: 16px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${executiveCyan},
    stop:1 ${executiveMarkTo}); }
QPushButton[look="executiveClose"] { color: ${onFill}; background: rgba(255, 255, 255, 25);
    border: none; border-radius: 20px; font-size: @{subtitle}; }
QLabel[look="hubLoading"] { color: ${purpleAccent}; font-size: @{subtitle}; font-weight: 600; }
QTabBar[look="hubTabs"]::tab { padding: 8px 16px; color: ${mutedText}; border: none; }
QTabBar[look="hubTabs"]::tab:selected { color: ${onFill}; border-radius: 10px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${hubFill}, stop:1 ${hubFillEnd}); }
QLabel[look="transactionsLoading"] { color: ${indigo}; font-size: @{title}; font-weight: 700; }
QFrame[look="transactionsHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${indigoFill}, stop:1 ${analysisBarTo}); border-radius: 16px; }
*[look="transactionsHero"] QLabel { color: ${onFill}; }
QPushButton[look="outlineToggle"] { border: 1px solid ${indigo}; border-radius: 12px;
    padding: 4px 12px; color: ${indigo}; background: transparent; }
QPushButton[look="outlineToggle"]:checked { background: ${indigoFill}; color: ${onFill}; }
QPushButton[look="chartKind"]:checked { background: ${indigoFill}; border-radius: 8px; }
*[look="cashbookScreen"], *[look="cashbookPage"] { background: ${page}; }
QFrame[look="cashbookCard"] { background: ${card}; border-radius: 12px;
    border: 1px solid ${border}; }
QLabel[look="cashbookRange"] { font-size: @{subtitle}; font-weight: 600; }
QPushButton[look="analysisLink"][tone="link"] { color: ${link}; }
QFrame[look="assistantBox"] { background: ${card}; border-radius: 16px;
    border: 1px solid ${analyticsAccentEdge}; }
QLabel[look="userBubble"] { background: ${linkFill}; color: ${onFill}; border-radius: 12px;
    padding: 8px; }
QLabel[look="replyBubble"] { background: ${analyticsAccentSoft}; color: ${text};
    border-radius: 12px;
    padding: 8px; }
QLabel[look="analysisLargeGlyph"] { font-size: @{headline}; }
QPushButton[look="accentButton"] { background: ${analyticsAccentFill};
    color: ${on:analyticsAccentFill}; border: none;
    border-radius: 10px; padding: 8px 16px; font-weight: 600; }
QPushButton[look="analysisLink"] { color: ${analysisIndigo}; font-weight: 600; border: none;
    background: transparent; }
*[look="executivePage"] { background: ${executivePage}; }
QFrame[look="analysisFigureCard"] { border-radius: 12px; }
QLabel[look="metricEmblem"] { color: ${onFill}; border-radius: 10px; font-size: @{subtitle}; }
QLabel[look="metricEmblem"][hue="successFill"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${positive}, stop:1 ${positiveFill}); }
QLabel[look="metricEmblem"][hue="negativeFill"] { background: qlineargradient(x1:0, y1:0, x2:1,
    y2:1,
    stop:0 ${negative}, stop:1 ${negativeFill}); }
QLabel[look="metricEmblem"][hue="accent"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${link}, stop:1 ${linkFill}); }
QLabel[look="metricEmblem"][hue="warningFill"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${warning}, stop:1 ${warningFill}); }
QLabel[look="metricEmblem"][hue="brandText"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${brandText}, stop:1 ${brand}); }
QLabel[look="healthCircle"] { border-radius: 40px; }
QLabel[look="fillBadge"] { font-weight: 700; border-radius: 10px; padding: 4px 10px; }
QFrame[look="hubFigure"] { border-radius: 12px; }
QLabel[look="heatCell"] { background: ${control}; border-radius: 4px; }
QLabel[look="heatCell"][heat="1"] { background: ${accent/64}; }
QLabel[look="heatCell"][heat="2"] { background: ${accent/128}; }
QLabel[look="heatCell"][heat="3"] { background: ${accent/191}; }
QLabel[look="heatCell"][heat="4"] { background: ${accent}; }
QLabel[look="flowName"] { font-weight: 600; }
QFrame[look="forecastCard"] { border-radius: 14px; }
QLabel[look="chatBubble"] { color: ${text}; border-radius: 10px; padding: 8px; }
QFrame[look="plPanel"] { border-radius: 12px; }
QFrame[look="plPanel"][hue="analyticsAccent"] { background: qlineargradient(x1:0, y1:0, x2:1,
    y2:1, stop:0 ${analyticsAccentFill}, stop:1 ${analyticsAccentFillEnd}); }
*[look="plPanel"][hue="analyticsAccent"] QLabel { color: ${on:analyticsAccentFillEnd}; }
QFrame[look="plPanel"][hue="successFill"] { background: qlineargradient(x1:0, y1:0, x2:1,
    y2:1, stop:0 ${successFill}, stop:1 ${successFillEnd}); }
*[look="plPanel"][hue="successFill"] QLabel { color: ${on:successFillEnd}; }
QFrame[look="plPanel"][hue="accent"] { background: ${accent}; }
*[look="plPanel"][hue="accent"] QLabel { color: ${on:accent}; }
QFrame[look="plPanel"][hue="analysisPurple"] { background: ${analysisPurple}; }
*[look="plPanel"][hue="analysisPurple"] QLabel { color: ${on:analysisPurple}; }
QLabel[look="plSign"] { background: ${neutral}; border-radius: 8px; }
QLabel[look="plSwatchDot"] { border-radius: 2px; }
QLabel[look="plTag"] { border-radius: 10px; padding: 4px 10px; }
QFrame[look="executivePanel"] { border-radius: 20px; border: 1px solid transparent;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${executivePanelFrom},
    stop:1 ${executivePanelTo}); }
QLabel[look="executiveChip"] { border-radius: 10px; padding: 3px 8px; }
QFrame[look="executiveFlow"] { border-radius: 10px; }
QFrame[look="executiveBox"] { border-radius: 14px; }
QProgressBar[look="executiveBar"] { background: ${onFill/26}; border: none; border-radius: 3px; }
*[look="executiveChart"] { background: transparent; color: ${onFill/178}; }
*[ink="onFillFaint"] { color: ${onFill/178}; }
QFrame[look="bankTopBox"] { border-radius: 12px; }
QFrame[look="bankTopBox"][hue="bankAccent"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 ${bankAccent/20}, stop:1 ${card}); }
QFrame[look="bankTopBox"][hue="accent"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 ${accent/20}, stop:1 ${card}); }
QFrame[look="bankTopBox"][hue="brandText"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 ${brandText/20}, stop:1 ${card}); }
QFrame[look="bankTopBox"][hue="warningFill"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 ${warningFill/20}, stop:1 ${card}); }
QFrame[look="bankTopBox"][hue="negativeFill"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 ${negativeFill/20}, stop:1 ${card}); }
QFrame[look="bankItem"] { background: ${surface}; border: 1px solid ${border};
    border-radius: 10px; }
QPushButton[look="bankAction"] { text-align: left; border: none; border-radius: 10px;
    padding: 12px; font-weight: 600; }
QFrame[look="cashbookBand"] { border-radius: 12px; }
QLabel[look="cashbookStrip"] { font-weight: 700; padding: 10px 14px; border-top-left-radius: 12px;
    border-top-right-radius: 12px; }
QLabel[look="insightHeadline"] { font-weight: 800; }
QFrame[look="productTile"] { border-radius: 12px; }
QLabel[look="betaBadge"] { font-size: @{caption}; font-weight: 700; padding: 1px 4px; }
/* dashboard */
*[look="dashboardCard"] { background: ${card}; border-radius: 12px; }
*[look="shimmer"] { background: ${neutral}; }
*[look="ownerPage"] { background: ${surface}; }
QPushButton[look="ownerBack"] { color: ${text}; font-size: @{title}; border: none;
    background: transparent; }
QLabel[look="ownerHeading"] { color: ${text}; font-size: @{headline}; font-weight: 600; }
QFrame[look="ownerHero"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisBarFrom}, stop:1 ${profileHeroEnd}); }
QLabel[look="ownerInitial"] { background: ${onFill}; color: ${analysisBarFrom}; border-radius: 50px;
    font-size: @{display}; font-weight: bold; }
QLabel[look="ownerName"] { color: ${onFill}; font-size: @{headline}; font-weight: bold; }
QFrame[look="ownerCard"] { background: ${card}; border-radius: 16px; }
QLabel[look="ownerGlyph"] { background: ${selectionSoft}; color: ${selection}; border-radius: 8px;
    padding: 6px; font-size: @{subtitle}; }
QLabel[look="ownerTitle"] { color: ${text}; font-size: @{title}; font-weight: 600; }
QLabel[look="ownerLabel"] { color: ${mutedText}; font-weight: 500; }
QLabel[look="ownerMissing"] { color: ${mutedText}; font-size: @{title}; }

/* housekeeping */
/* Tones: `ink` colours text, `fill` fills behind text in the fill colour, `tint` washes a card
   with its tone and edges it, `wash` and `stripe` wash a row strongly or faintly. */
*[look="page"] { background: ${surface}; }
QFrame[look="panel"] { background: ${raised}; border: 1px solid ${border}; border-radius: 10px; }
*[look="plainCard"] { background: ${card}; border: none; border-radius: 16px; }
QLabel[look="displayTitle"] { color: ${text}; font-size: @{display}; font-weight: bold; }
QLabel[look="positiveGlyph"] { color: ${positive}; font-size: @{glyph}; }
*[look="pill"] { border-radius: 8px; padding: 2px 8px; font-weight: bold; }
QLabel[look="dot"] { background: ${negative}; border-radius: 3px; }
QLabel[look="iconTile"] { border-radius: 8px; }
*[look="toneCard"] { background: ${card}; border: 1px solid ${border}; border-radius: 12px; }
QPushButton[look="toneCard"] { text-align: left; border-radius: 10px; }
*[look="toneCard"][ink="positive"] { border-color: ${positive}; }
*[look="toneCard"][ink="negative"] { border-color: ${negative}; }
*[look="toneCard"][ink="warning"] { border-color: ${warning}; }
*[look="toneCard"][ink="link"] { border-color: ${link}; }
*[look="toneCard"][ink="brand"] { border-color: ${brandText}; }
QToolButton[look="noteHead"] { color: ${text}; text-align: left; }
QToolButton[look="noteHead"]::menu-indicator { image: none; }
QLabel[look="noteDetail"] { color: ${mutedText}; padding-left: 18px; }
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
QFrame[look="syncBar"] { background: ${card/230}; border-bottom: 1px solid ${border}; }
QFrame[look="syncCard"] { background: ${card/242}; border: 1px solid ${border};
    border-radius: 20px; }
*[look="tintBox"] { border-radius: 12px; }
QFrame[look="tintChip"] { border-radius: 14px; }
QFrame[look="tintTile"], QPushButton[look="tintTile"] { border-radius: 16px; }
QPushButton[look="syncTab"] { background: ${neutral}; color: ${mutedText}; border: none;
    border-radius: 10px; }
QPushButton[look="barTab"] { background: transparent; color: ${text}; border: none;
    padding: 8px 14px; }
QPushButton[look="barTab"][chosen="true"] { background: ${indigoFill}; color: ${onFill};
    border-radius: 10px; }
QLabel[look="syncHeroIcon"] { color: ${onFill}; font-size: @{glyph}; border-radius: 24px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent}, stop:1 ${linkFill}); }
QFrame[look="blueBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent},
    stop:1 ${linkFill}); border-radius: 16px; }
QFrame[look="heroBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${heroStart},
    stop:1 ${heroEnd}); border-radius: 20px; }
QFrame[look="dangerBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${negative/230}, stop:1 ${negativeFill/230}); border-radius: 20px; }
QFrame[look="glassTile"] { background: ${onFill/26}; border: 1px solid ${onFill/51};
    border-radius: 12px; }
QPushButton[look="onBannerButton"] { background: ${onFill}; color: ${linkFill};
    border-radius: 10px; padding: 10px 20px; font-weight: bold; }
QPushButton[look="onBannerButton"][tone="negative"] { color: ${negative}; }
QPushButton[look="onBannerOutline"] { color: ${onFill}; border: 2px solid ${onFill};
    border-radius: 10px; padding: 10px; font-weight: bold; background: transparent; }
QToolButton[look="onBannerIcon"], QPushButton[look="onBannerIcon"] { color: ${onFill};
    font-size: @{title}; background: transparent; border: none; padding: 4px; }
QLabel[look="infoLogo"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${indigoFill},
    stop:1 ${brand}); color: ${onFill}; border-radius: 20px; font-size: @{glyph}; }
QLabel[look="smallBadge"] { border-radius: 4px; padding: 1px 6px; font-size: @{caption};
    font-weight: bold; }
QFrame[look="brandBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${brand},
    stop:1 ${indigoFill}); border-radius: 16px; }
QFrame[look="chatHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${accent},
    stop:1 ${linkFill}); border-top-left-radius: 20px; border-top-right-radius: 20px; }
QLabel[look="updateHeroIcon"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${accent},
    stop:1 ${linkFill}); color: ${onFill}; border-radius: 20px; font-size: @{glyph}; }
*[look="glassBar"] { background: ${onFill/26}; border-bottom: 1px solid ${onFill/40}; }
QPushButton[look="glassTab"] { color: ${onFill}; padding: 8px 16px; border-radius: 8px;
    background: transparent; border: 1px solid transparent; }
QPushButton[look="glassTab"][chosen="true"] { background: ${onNotice/38};
    border-color: ${onFill/77}; }
QFrame[look="infoCard"][radius="8"] { border-radius: 8px; }
QFrame[look="infoCard"][radius="12"] { border-radius: 12px; }
QFrame[look="infoCard"][radius="16"] { border-radius: 16px; }
QFrame[look="infoCard"][radius="24"] { border-radius: 24px; }
QPushButton[look="infoCardButton"][radius="12"] { border-radius: 12px; }
QLabel[look="infoTile"][radius="9"] { border-radius: 9px; }
QLabel[look="infoTile"][radius="10"] { border-radius: 10px; }
QLabel[look="infoTile"][radius="11"] { border-radius: 11px; }
QLabel[look="infoTile"][radius="14"] { border-radius: 14px; }
QPushButton[look="infoButton"] { border: none; border-radius: 8px; padding: 8px 16px;
    font-weight: 600; }
QToolButton[look="infoSquare"] { border: none; border-radius: 6px; }
QLabel[look="infoMark"] { border-radius: 10px; }
QLabel[look="infoStatus"] { border-radius: 10px; padding: 3px 10px; font-weight: 700; }
QLabel[look="infoBannerBadge"] { background: ${onFill/60}; color: ${onFill}; border-radius: 8px;
    padding: 4px 10px; }
QLabel[look="infoBannerBadge"][required="true"] { background: ${negativeFill/200}; }
QLabel[look="infoGradientTile"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${accent}, stop:1 ${linkFill}); color: ${onFill}; border-radius: 14px; }
QLabel[textWeight="900"] { font-weight: 900; }
QLabel[look="softPill"] { background: ${selectionSoft}; color: ${indigo}; border-radius: 10px;
    padding: 2px 8px; }
QPushButton[look="outlineChip"][tone="indigo"]:checked { background: ${indigoFill}; }
QFrame[look="titleBar"] { background: ${indigoFill}; }
*[look="titleBar"] QToolButton { color: ${onFill}; font-size: @{headline}; border: none;
    padding: 4px 10px; background: transparent; }
QFrame[look="settingsCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 8px; }
QFrame[look="rule"] { color: ${border}; }
QFrame[look="choiceBox"] { background: ${card}; border: 1px solid ${outline}; border-radius: 10px; }
QFrame[look="choiceBox"][chosen="link"] { background: ${accent/30}; border: 2px solid ${accent}; }
QFrame[look="choiceBox"][chosen="negative"] { background: ${negative/30};
    border: 2px solid ${negative}; }
QFrame[look="stepBar"] { background: ${border}; border-radius: 6px; }
QFrame[look="stepBar"][done="true"] { background: ${accent}; }
QFrame[look="softBox"] { background: ${raised}; border-radius: 10px; }
QLineEdit[look="passwordField"] { lineedit-password-character: 8226; border: 1px solid ${outline};
    border-radius: 8px; padding: 0 12px; font-size: @{body}; }
QLabel[look="deletionGlyph"] { font-size: @{glyph}; }
QPushButton[look="deletionButton"] { background: ${card}; color: ${text};
    border: 1px solid ${outline}; border-radius: 8px; padding: 0 20px; }
QPushButton[look="deletionButton"][fill="accent"] { background: ${accent}; color: ${onFill};
    border: none; font-weight: bold; }
QPushButton[look="deletionButton"][fill="negative"] { background: ${negative}; color: ${onFill};
    border: none; font-weight: bold; }
QPushButton[look="deletionButton"][fill="accent"]:disabled,
QPushButton[look="deletionButton"][fill="negative"]:disabled { background: ${outline}; }
*[look="pageBase"] { background: ${page}; }
QFrame[look="aboutCard"] { background: ${page}; border-radius: 16px;
    border: 1px solid ${mutedText/40}; }
QLabel[look="aboutTile"] { background: ${selectionSoft}; border-radius: 12px; }
QFrame[look="segmentBar"] { background: ${mutedText/30}; border-radius: 8px; }
QPushButton[look="segment"] { background: transparent; color: ${text}; border: none; }
QPushButton[look="segment"][chosen="true"] { background: ${accent}; color: ${onFill};
    font-weight: bold; border-radius: 8px; }
*[look="tintEntry"] { border-radius: 8px; }
QLabel[look="toneDot"] { border-radius: 6px; }
QPushButton[look="contactCard"] { background: ${mutedText/20}; border: none; border-radius: 12px;
    text-align: left; }
QFrame[look="graphCard"] { border-radius: 8px; }
QLabel[look="graphDot"] { border: 1px solid ${onFill}; border-radius: 5px; }
/* imports */
QPushButton[look="primary"][tone="warning"] { color: ${onNotice}; }
QPushButton[look="dangerText"] { color: ${negative}; border: none; background: transparent; }
QLabel[look="miniCell"] { background: ${control}; color: ${text}; border-radius: 6px; padding: 2px;
    font-size: @{caption}; }
QLabel[look="importTile"] { font-size: @{display}; border-radius: 12px; background: qlineargradient(
    x1:0, y1:0, x2:1, y2:1, stop:0 ${successFill}, stop:1 ${positiveFill}); }
QLabel[look="fieldFace"], QPushButton[look="fieldFace"] { padding: 8px 14px;
    border: 1px solid ${border}; border-radius: 10px;
    background: ${raised}; color: ${text}; }
QPushButton[look="fieldFace"] { text-align: left; }
QFrame[look="outlineBox"] { border: 1px solid ${border}; border-radius: 12px; }
QLabel[look="softIcon"] { font-size: @{headline}; background: ${positiveSoft}; border-radius: 10px;
    padding: 6px; }
QLabel[look="statusDot"] { border-radius: 4px; }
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
QLabel[look="lineCountBadge"] { background: ${positiveSoft}; color: ${positive}; border-radius: 8px;
    padding: 0 6px; font-size: @{caption}; }
QPushButton[look="viewChip"] { background: ${card}; color: ${mutedText};
    border: 1px solid ${border}; border-radius: 14px; padding: 4px 12px; }
QPushButton[look="viewChip"]:checked { background: ${positive}; color: ${onFill}; border: none; }
QFrame[look="outlineNote"] { border: 1px solid ${border}; border-radius: 10px; padding: 10px; }
QLabel[look="ringBadge"] { border: 1px solid; border-radius: 10px; padding: 3px 10px; }
QLabel[look="recordsChip"] { background: ${linkFill}; color: ${onFill}; border-radius: 10px;
    padding: 3px 10px; font-weight: 600; }
QLabel[look="summaryChip"] { border-radius: 10px; padding: 3px 10px; }
QPushButton[look="choiceCard"] { text-align: left; padding: 8px 14px; background: ${card};
    color: ${text}; border: 1px solid ${border}; border-radius: 12px; }
QPushButton[look="choiceCard"][edge="positive"] { border: 2px solid ${positive};
    font-weight: bold; }
QPushButton[look="choiceCard"][edge="link"] { border: 2px solid ${link}; font-weight: bold; }
QPushButton[look="choiceCard"][edge="brand"] { border: 2px solid ${brandText}; font-weight: bold; }
QPushButton[look="choiceCard"][edge="warning"] { border: 2px solid ${warning}; font-weight: bold; }
QPushButton[look="choiceCard"][edge="indigo"] { border: 2px solid ${indigo}; font-weight: bold; }
QFrame[look="checkBox"] { border: 1px solid ${border}; border-radius: 8px; }
QFrame[look="checkBox"][edge="positive"] { border-color: ${successFill}; }
QFrame[look="checkBox"][edge="negative"] { border-color: ${negativeFill}; }
QFrame[look="checkBox"][edge="muted"] { border-color: ${mutedText}; }
QLabel[look="checkMark"] { border-radius: 8px; padding: 0 5px; }
QLabel[look="checkTag"] { font-weight: bold; border-radius: 6px; padding: 2px 8px; }
QLabel[look="passedNote"] { color: ${positive}; font-weight: bold; border: 1px solid ${successFill};
    border-radius: 8px; padding: 8px; }
QLabel[look="percentPill"] { color: ${onFill}; background: ${successFill}; border-radius: 10px;
    padding: 2px 10px; }
QProgressBar[look="importBar"] { background: ${neutral}; border: none; border-radius: 4px; }
QProgressBar[look="importBar"]::chunk { background: ${successFill}; border-radius: 4px; }
*[look="docInfo"] { background: ${surface}; border: 1px solid ${border}; border-radius: 8px; }
QFrame[look="docHeader"] { background: ${strongFill}; }
QLabel[look="docTitle"] { color: ${onFill}; font-size: @{title}; font-weight: bold; }
QLabel[look="docSubtitle"] { color: ${onFill/200}; }
QFrame[look="docLine"] { background: ${card}; border-bottom: 1px solid ${border}; }
QFrame[look="docLine"][odd="true"] { background: ${raised}; }
QLabel[look="docSide"] { border-radius: 4px; padding: 2px 6px; font-weight: bold; }
QFrame[look="docTable"] { border: 1px solid ${border}; }
QFrame[look="docTableHead"] { background: ${strongFill}; }
QLabel[look="docHeadCell"] { color: ${onFill}; font-weight: bold; }
QFrame[look="docTotal"] { background: ${positiveSoft}; border-radius: 8px; }
QLabel[look="docTotalAmount"] { color: ${positive}; font-size: @{headline}; font-weight: bold; }
QLabel[look="debit"] { color: ${brandText}; }
QLabel[look="journalHeading"] { background: ${strongFill}; color: ${onFill}; font-weight: bold;
    padding: 6px; }
QFrame[look="journalHeadLine"] { background: ${border}; }
QFrame[look="outlineBill"] { border: 1px solid ${border}; border-radius: 8px; }
QLabel[look="kindTag"] { background: ${selectionSoft}; color: ${link}; border-radius: 6px;
    padding: 4px 8px; font-weight: bold; }
QFrame[look="infoNotice"] { background: ${link/26}; border: 1px solid ${link/102};
    border-radius: 12px; }
QFrame[look="dropZone"] { background: ${control}; border: 1px solid ${outline};
    border-radius: 12px; }
QLabel[look="cloudTile"] { font-size: @{headline}; color: ${onFill}; background: ${positiveFill};
    border-radius: 8px; padding: 2px 8px; }
QFrame[look="formatRow"] { border-radius: 10px; }
QFrame[look="mappingHead"] { background: ${positiveSoft}; border-radius: 8px; }
QPushButton[look="mappingBox"] { text-align: left; padding: 6px 10px; border: 1px solid ${border};
    border-radius: 8px; color: ${text}; }
QPushButton[look="mappingBox"][blank="true"] { color: ${mutedText}; }
QLabel[look="sampleBox"] { padding: 6px 10px; border-radius: 8px; background: ${selectionSoft};
    color: ${text}; }
QLabel[look="sampleBox"][blank="true"] { background: ${control}; color: ${mutedText}; }
QFrame[look="previewBox"] { background: ${control}; border-radius: 12px; }
QHeaderView[look="mappingHeader"]::section { background: ${positiveSoft}; color: ${positive};
    font-weight: 600; }
*[look="toneCard"][ink="indigo"] { border-color: ${indigo}; }
*[look="toneCard"][ink="muted"] { border-color: ${mutedText}; }
QPushButton[look="dangerOutline"] { color: ${negative}; background: transparent;
    border: 1px solid ${negative}; border-radius: 10px; }
QPushButton[look="hubButton"] { border: none; border-radius: 10px; padding: 0 18px;
    font-weight: 600; }
QPushButton[look="hubButton"]:disabled { background: ${outline}; color: ${onFill}; }
*[look="sourceTab"] { background: transparent; border: 1px solid ${border}; border-radius: 10px;
    padding: 0 14px; }
QPushButton[look="sourceTab"][chosen="true"] { border: none; font-weight: 600; }
QLabel[look="sourceLogo"] { border-radius: 14px; }
*[look="featureTile"] { background: ${card}; border: 1px solid ${border}; border-radius: 10px; }
*[look="valueBox"] { background: ${card}; color: ${text}; border: 1px solid ${border};
    border-radius: 6px; padding: 6px; }
QPushButton[look="fieldFace"][blank="true"] { color: ${mutedText}; }
QPushButton[look="choiceCard"]:disabled { background: ${control}; color: ${mutedText}; }
QFrame[look="floatingCard"] { background: ${card}; border: 2px solid ${border};
    border-radius: 12px; }
QFrame[look="floatingCard"][edge="positive"] { border-color: ${positive}; }
QFrame[look="floatingCard"][edge="negative"] { border-color: ${negative}; }
/* scanner */
QFrame[look="scannerCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 16px; }
*[look="scannerSheet"] { background: ${card}; }
QPushButton[look="scannerButton"] { border: none; border-radius: 10px; padding: 0 16px; }
QPushButton[look="scannerOutline"] { background: transparent; color: ${link};
    border: 1px solid ${accent};
    border-radius: 10px; padding: 0 16px; }
QFrame[look="productsHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${accent},
    stop:1 ${indigoFill}); border-top-left-radius: 16px; border-top-right-radius: 16px; }
*[look="productsHeader"] QLabel, *[look="productsHeader"] QToolButton { color: ${onFill};
    background: transparent; border: none; font-size: @{subtitle}; }
QFrame[look="qrGenerating"] { background: ${selectionSoft}; border: 1px solid ${border};
    border-radius: 16px; }
QLabel[look="noQrTag"] { background: ${warningSoft}; border-radius: 8px; padding: 2px 8px; }
QPushButton[look="smallButton"] { border: none; border-radius: 8px; padding: 0 10px; }
QFrame[look="qrDetailsHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${heroStart}, stop:1 ${heroEnd}); border-top-left-radius: 25px;
    border-top-right-radius: 25px; }
*[look="qrDetailsHeader"] QLabel, *[look="qrDetailsHeader"] QToolButton { color: ${onFill};
    background: transparent; border: none; }
QLabel[look="qrNumberChip"] { background: ${selectionSoft}; color: ${brandText};
    border-radius: 10px;
    padding: 4px 12px; }
QLabel[look="monoText"] { font-family: @{monospace}; }
QPushButton[look="heroOutline"] { background: transparent; color: ${text};
    border: 1px solid ${heroStart};
    border-radius: 10px; }
QPushButton[look="heroButton"] { background: ${heroStart}; color: ${onFill}; border: none;
    border-radius: 10px; }
QLabel[look="productChip"] { background: ${selectionSoft}; border-radius: 8px; padding: 2px 8px; }
QPushButton[look="productChoice"] { text-align: left; padding: 6px 12px; border: none;
    border-bottom: 1px solid ${border}; background: transparent; color: ${text}; }
*[look="sharingPreview"] { background: ${card}; border: 1px solid ${border}; border-radius: 12px; }
*[look="pageDot"] { border: none; border-radius: 4px; background: ${border}; }
*[look="pageDot"][chosen="true"] { background: ${accent}; }
QFrame[look="qrFrame"] { border: 1px solid ${outline}; background: ${notice}; }
*[look="paperLabel"] { background: ${notice}; border: 1px solid ${onNotice}; border-radius: 8px; }
*[look="paperLabel"] QLabel { color: ${onNotice}; }
*[look="paperLabel"] QLabel[look="labelPrice"] { background: ${successFill}; color: ${onFill};
    border-radius: 8px; padding: 2px 8px; }
QPushButton[look="quickTile"] { font-size: @{caption}; font-weight: 600; border: none;
    border-radius: 15px; }
QPushButton[look="plainButton"] { background: ${card}; color: ${text}; border: 1px solid ${outline};
    border-radius: 10px; padding: 0 12px; }
QFrame[look="scannerTopBar"] { background: ${card}; border-bottom: 1px solid ${border}; }
*[look="scannerTopBar"] QToolButton { border: none; font-size: @{headline}; color: ${text};
    background: transparent; }
*[look="scannerTopBar"] QToolButton[look="flashButton"] { color: ${mutedText}; }
*[look="scannerTopBar"] QToolButton[look="flashButton"][lit="true"] { color: ${warning}; }
QPushButton[look="modeButton"] { background: ${card}; color: ${text}; border: none;
    border-radius: 10px; }
QPushButton[look="modeButton"]:checked { background: ${accent}; color: ${onFill}; }
QFrame[look="scannerBottomBar"] { background: ${card}; border-top: 1px solid ${border}; }
QFrame[look="detailTopBar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${accent},
    stop:1 ${brand}); }
*[look="detailTopBar"] QLabel, *[look="detailTopBar"] QToolButton { color: ${onFill};
    font-size: @{title}; background: transparent; border: none; }
QLabel[look="foundChip"] { background: ${positiveSoft}; color: ${positive}; border-radius: 12px;
    padding: 4px 12px; }
QLabel[look="noQrNote"] { background: ${warningSoft}; color: ${warning}; border-radius: 10px;
    padding: 16px; }
QLabel[look="qrBox"] { border: 1px solid ${border}; padding: 8px; }
QLabel[look="qrText"] { font-family: @{monospace}; font-size: @{subtitle}; background: ${control};
    color: ${text}; padding: 8px; }
QFrame[look="stockCard"] { border-radius: 16px; }
QPushButton[look="detailButton"] { border: none; border-radius: 10px; }
QPushButton[look="detailOutline"] { background: transparent; color: ${text};
    border: 1px solid ${outline};
    border-radius: 10px; }
/* assistant */
QFrame[look="assistantPanel"] { background: ${card}; border: 1px solid ${selectionSoft};
    border-radius: 16px; }
QLabel[look="assistantScore"] { padding: 4px 8px; }
QLabel[look="assistantScoreBadge"] { border-radius: 28px; font-size: @{headline};
    font-weight: bold; }
QLabel[look="assistantGlyph"] { font-size: @{display}; }
QLabel[look="assistantAvatar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${accent},
    stop:1 ${brand}); border-radius: 28px; font-size: @{display}; }
QLabel[look="assistantDisc"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent},
    stop:1 ${brand}); border-radius: 48px; font-size: @{glyph}; }
QLabel[look="assistantMiniAvatar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${indigoFill}, stop:1 ${brand}); border-radius: 28px; font-size: @{display}; }
QFrame[look="assistantSidebar"] { background: ${card}; border-radius: 16px; }
QFrame[look="assistantSidebar"][edge="square"] { border-radius: 0; }
QPushButton[look="assistantItem"] { text-align: left; padding: 10px; border: none;
    background: transparent; color: ${text}; }
QPushButton[look="assistantItem"]:hover { background: ${neutral}; border-radius: 10px; }
QPushButton[look="assistantItem"][chosen="true"], QPushButton[look="assistantRow"][chosen="true"] {
    background: ${selectionPale}; border: 1px solid ${accent}; border-radius: 10px;
    color: ${link}; font-weight: bold; }
QPushButton[look="assistantRow"] { text-align: left; padding: 10px; background: ${surface};
    border: 1px solid ${border}; border-radius: 10px; color: ${text}; }
QFrame[look="assistantUserBubble"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${accent}, stop:1 ${linkFill}); border-radius: 16px; }
QFrame[look="assistantReplyBubble"] { background: ${surface}; border: 1px solid ${border};
    border-radius: 16px; }
QLabel[look="assistantBubbleText"] { color: ${text}; font-size: @{body}; }
QLabel[look="assistantBubbleText"][user="true"] { color: ${onFill}; }
QLabel[look="assistantTyping"] { color: ${mutedText}; font-style: italic; }
QPushButton[look="assistantYes"] { background: ${linkFill}; color: ${onFill}; border: none;
    padding: 6px 14px; border-radius: 6px; }
*[look="assistantScreen"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${surface}, stop:1 ${analysisTintFrom}); }
QScrollArea[look="assistantConversation"] { background: ${card}; border-radius: 16px;
    border: none; }
*[look="assistantList"] { background: ${card}; }
QPushButton[look="assistantShade"] { background: rgba(0, 0, 0, 90); border: none; }
QLabel[look="assistantDot"] { background: ${successFill}; border-radius: 5px; }
QFrame[look="assistantInputBar"] { background: ${card}; border: 1px solid ${border};
    border-radius: 24px; }
*[look="assistantInputBar"] QLineEdit { border: none; background: transparent; color: ${text};
    font-size: @{body}; }
QPushButton[look="assistantSend"] { background: ${linkFill}; color: ${onFill}; border: none;
    border-radius: 20px; }
QLabel[look="assistantMode"] { color: ${mutedText}; }
QLabel[look="assistantMode"][on="true"] { color: ${link}; font-weight: bold; }
QPushButton[look="assistantTrack"] { border: none; border-radius: 12px; color: ${onFill};
    background: ${switchOff}; }
QPushButton[look="assistantTrack"][on="true"] { background: ${linkFill}; }
QLabel[look="assistantTips"] { padding: 12px; border-radius: 12px; background: ${neutral};
    color: ${text}; }
QLabel[look="assistantTips"][on="true"] { background: ${selectionSoft}; }
QLabel[look="assistantFlying"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${indigoFill}, stop:1 ${brand}); color: ${onFill}; border-radius: 14px;
    padding: 6px 12px; }
*[look="assistantCorner"] QPushButton { background: ${card/215}; color: ${text};
    border: 1px solid ${selectionSoft}; border-radius: 20px; font-size: @{subtitle}; }
QFrame[look="assistantTopBar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${indigoFill/225}, stop:1 ${brand/225}); border-radius: 30px; }
*[look="assistantTopBar"] QPushButton { background: transparent; color: ${onFill}; border: none;
    font-size: @{title}; }
QLabel[look="assistantMiniMode"] { color: ${onFill/140}; }
QLabel[look="assistantMiniMode"][on="true"] { color: ${onFill}; font-weight: 700; }
QFrame[look="assistantMiniSidebar"] { background: ${card/240}; border: 1px solid ${selectionSoft};
    border-radius: 20px; }
*[look="assistantMiniSidebar"] QPushButton { text-align: left; padding: 10px 14px; border: none;
    border-radius: 10px; background: transparent; color: ${selection}; }
*[look="assistantMiniSidebar"] QPushButton[active="true"] { background: ${selectionSoft};
    font-weight: 700; }
QLabel[look="assistantMiniTitle"] { color: ${selection}; font-size: @{title}; font-weight: 700; }
QLabel[look="assistantWelcome"] { background: ${analysisTintFrom}; color: ${text};
    border-radius: 14px;
    padding: 10px; }
QFrame[look="assistantCapsule"] { background: ${card/235}; border: 1px solid ${indigo/102};
    border-radius: 28px; }
*[look="assistantCapsule"] QLineEdit { border: none; background: transparent; color: ${text}; }
QPushButton[look="assistantMiniSend"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${indigoFill}, stop:1 ${brand}); color: ${onFill}; border: none; border-radius: 20px; }
/* banking */
QLabel[look="bankHeader"] { color: ${text}; font-size: @{body}; font-weight: 700; }
QLabel[look="bankBold"] { font-weight: 700; }
QLabel[look="bankLink"] { color: ${link}; }
QLabel[look="bankHint"] { color: ${mutedText}; font-size: @{body}; }
*[look="bankNote"] { color: ${mutedText}; font-size: @{caption}; font-style: italic; }
QFrame[look="bankMatchCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 8px; }
QFrame[look="bankMatchCard"][matched="true"] { background: ${positiveSoft};
    border-color: ${positive}; }
QPushButton[look="bankSelector"] { text-align: left; padding: 10px; }
QPushButton[look="bankPanelButton"] { border: none; border-radius: 8px; padding: 8px 16px; }
QPushButton[look="bankWarnOutline"] { background: transparent; color: ${warning};
    border: 1px solid ${warning}; padding: 6px 12px; border-radius: 6px; }
QLabel[look="bankEditBadge"] { font-weight: 700; padding: 4px 10px; border-radius: 10px; }
QLabel[look="bankTotal"] { color: ${selection}; font-weight: 700; }
QLabel[look="bankFormHeading"] { color: ${selection}; font-size: @{subtitle}; font-weight: 700; }
QLabel[look="bankDefaultBadge"] { background: ${selectionSoft}; color: ${selection};
    border-radius: 6px; padding: 2px 6px; font-size: @{caption}; }
QLabel[look="bankCount"] { background: ${selectionSoft}; color: ${selection}; border-radius: 8px;
    padding: 2px 8px; }
*[look="bankFormCard"], *[look="bankingPanel"] { background: ${card}; border-radius: 12px; }
*[look="bankingPanel"] { border-radius: 16px; }
QLabel[look="bankSectionTitle"] { color: ${text}; font-size: @{subtitle}; font-weight: 700; }
QLabel[look="bankIconTile"] { border-radius: 8px; padding: 6px; font-size: @{title}; }
QLabel[look="bankFigure"] { color: ${text}; font-size: @{headline}; font-weight: 700; }
QPushButton[look="bankSmallButton"] { background: transparent; border: 1px solid ${link};
    border-radius: 6px; }
QPushButton[look="bankSmallButton"][tone="negative"] { border-color: ${negative}; }
QPushButton[look="bankSmallButton"][tone="warning"] { border-color: ${warning}; }
QPushButton[look="bankSmallButton"][tone="positive"] { border-color: ${positive}; }
QLabel[look="chequeChip"] { color: ${link}; border: 1px solid ${link}; border-radius: 8px;
    padding: 2px 8px; }
QLabel[look="chequeChip"][tone="positive"] { color: ${positive}; border-color: ${positive}; }
QLabel[look="chequeChip"][tone="negative"] { color: ${negative}; border-color: ${negative}; }
QLabel[look="chequeChip"][tone="warning"] { color: ${warning}; border-color: ${warning}; }
QLabel[look="chequeChip"][tone="muted"] { color: ${mutedText}; border-color: ${mutedText}; }
QProgressBar[look="chequeUsage"]::chunk { background: ${positiveFill}; }
QProgressBar[look="chequeUsage"][tone="warning"]::chunk { background: ${warningFill}; }
QProgressBar[look="chequeUsage"][tone="negative"]::chunk { background: ${negativeFill}; }
QLabel[look="bankSampleBadge"] { background: ${warningSoft}; color: ${warningOnSoft};
    border-radius: 6px; padding: 2px 8px; }
QLabel[look="bankSampleCard"] { border: 1px solid ${border}; border-radius: 8px; padding: 8px; }
QPushButton[look="bankTile"] { background: ${card}; color: ${selection};
    border: 1px solid ${link}; border-radius: 8px; }
QPushButton[look="bankTile"]:disabled { background: ${control}; color: ${mutedText};
    border-color: ${outline}; }
*[look="bankingBanner"] { border-radius: 12px; background: qlineargradient(x1:0, y1:0, x2:1,
    y2:0, stop:0 ${profileHeroEnd}, stop:1 ${linkFill}); }
*[look="bankingBanner"] QLabel { color: ${onFill}; }
QPushButton[look="bankingRefresh"] { color: ${onFill}; background: ${onFill/40}; border: none;
    border-radius: 10px; padding: 4px 12px; }
QLabel[look="bankEmptyGlyph"] { font-size: @{glyph}; }
QLabel[look="bankEmptyTitle"] { font-size: @{title}; font-weight: 700; }
/* budgets */
*[ink="hub"] { color: ${purpleAccent}; }
*[fill="hub"] { background: ${hubFill}; color: ${onFill}; }
QDialog[look="budgetDialog"] { background: ${control}; }
QFrame[look="budgetCard"] { background: ${card}; border-radius: 12px; }
QLabel[look="budgetCardIcon"] { background: ${hubFill/26}; color: ${purpleAccent};
    border-radius: 8px;
    padding: 6px; font-size: @{title}; }
QLabel[look="budgetCardTitle"] { color: ${text}; font-size: @{headline}; font-weight: 600; }
QFrame[look="budgetTile"] { border: 1px solid ${border}; border-radius: 10px; }
QFrame[look="budgetTile"][edge="hub"] { border-color: ${purpleAccent}; }
QFrame[look="budgetTile"][edge="warning"] { border-color: ${warning}; }
QFrame[look="budgetTile"][edge="positive"] { border-color: ${positive}; }
QFrame[look="budgetTile"][edge="negative"] { border-color: ${negative}; }
QLabel[look="budgetTileGlyph"] { font-size: @{headline}; }
QLabel[look="budgetTileValue"] { font-size: @{title}; font-weight: bold; }
QLabel[look="budgetTotalValue"] { font-size: @{subtitle}; font-weight: bold; }
QLabel[look="budgetSmallMuted"] { color: ${mutedText}; font-size: @{small}; }
*[look="budgetMovement"] { border: 1px solid ${neutral}; border-radius: 10px; }
*[look="budgetMovementIcon"] { border-radius: 8px; padding: 8px; }
*[look="budgetMovementLabel"] { color: ${text}; font-size: @{body}; font-weight: 600; }
*[look="budgetBold"] { font-weight: bold; }
QLabel[look="budgetValue"] { color: ${text}; font-weight: 500; }
QFrame[look="budgetHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${hubFill},
    stop:1 ${hubFillEnd}); border-top-left-radius: 16px; border-top-right-radius: 16px; }
QLabel[look="budgetHeaderIcon"] { background: ${onFill/51}; border-radius: 10px; padding: 10px;
    font-size: @{headline}; }
QLabel[look="budgetHeaderName"] { color: ${onFill}; font-size: @{headline}; font-weight: bold; }
QLabel[look="budgetHeaderNote"] { color: ${onFill/204}; }
QPushButton[look="budgetHeaderClose"] { color: ${onFill}; font-size: @{headline}; border: none;
    background: transparent; }
QLabel[look="budgetCount"] { background: ${hubFill}; color: ${onFill}; border-radius: 10px;
    padding: 2px 10px; }
QFrame[look="budgetTotals"] { background: ${control}; border-radius: 10px; }
QLabel[look="budgetEmpty"] { color: ${mutedText}; font-size: @{body}; }
QProgressBar[look="budgetBar"], QProgressBar[look="budgetThickBar"] { background: ${neutral};
    border: none; border-radius: 2px; }
QProgressBar[look="budgetThickBar"] { border-radius: 4px; }
QProgressBar[look="budgetBar"]::chunk, QProgressBar[look="budgetThickBar"]::chunk {
    background: ${positiveFill}; border-radius: 2px; }
QProgressBar[look="budgetThickBar"]::chunk { border-radius: 4px; }
QProgressBar[look="budgetBar"][tone="negative"]::chunk,
QProgressBar[look="budgetThickBar"][tone="negative"]::chunk { background: ${negativeFill}; }
QPushButton[look="budgetEntry"] { background: ${card}; border: 1px solid ${border};
    border-radius: 12px; text-align: left; }
QLabel[look="budgetIconTile"] { background: ${hubFill/26}; color: ${purpleAccent};
    border-radius: 8px; }
QToolButton[look="budgetRound"] { border: none; border-radius: 16px; }
QLabel[look="budgetName"] { color: ${text}; font-size: @{body}; font-weight: 600; }
QPushButton[look="budgetButton"] { background: ${card}; color: ${purpleAccent};
    border: 1px solid ${purpleAccent}; border-radius: 8px; padding: 0 18px; font-weight: 600; }
QPushButton[look="budgetButton"][filled="true"] { background: ${hubFill}; color: ${onFill};
    border: none; }
QLabel[look="budgetPlaceholder"] { background: ${control}; border-radius: 8px; color: ${mutedText};
    font-size: @{body}; }
/* signin */
QLabel[look="signinTitle"] { color: ${text}; font-size: @{title}; font-weight: 600; }
QLabel[look="signinHeadline"] { color: ${text}; font-size: @{headline}; font-weight: 600; }
QLabel[look="signinStrong"] { font-weight: 600; }
QLabel[look="signinProblem"] { color: ${negative}; font-weight: 600; }
QPushButton[look="signinChoice"] { text-align: left; padding: 8px; }
QLineEdit[look="digitBox"] { border: 2px solid ${outline}; border-radius: 8px; }
QLineEdit[look="digitBox"][error="true"] { border-color: ${negative}; }
QLabel[look="signinStatus"] { border-radius: 4px; }
QLabel[look="signinError"] { background: ${negativeSoft}; color: ${negative}; padding: 8px; }
QLabel[look="signinError"][rounded="true"] { border-radius: 6px; }
QLabel[look="signinError"][edged="true"] { border: 1px solid ${negative}; }
QLabel[look="signinSentIcon"] { color: ${positive}; background: ${positiveSoft};
    border-radius: 12px;
    padding: 12px; font-size: @{glyph}; }
QPushButton[look="signinGo"] { background: ${positiveFill}; color: ${onFill}; padding: 8px; }
QPushButton[look="profileSwitcher"] { border: 1px solid ${indigo}; border-radius: 14px;
    padding: 4px 10px; }
QPushButton[look="profileCard"] { text-align: left; border: 1px solid ${border}; padding: 8px; }
QPushButton[look="profileCard"][chosen="true"] { border: 2px solid ${indigo}; color: ${indigo};
    font-weight: 600; }
QLabel[look="organizationTitle"] { color: ${accent}; font-size: @{headline}; font-weight: 700; }
QPushButton[look="organizationCard"] { background: ${card}; color: ${text};
    border: 1px solid ${outline}; border-radius: 12px; text-align: left; padding: 12px; }
QPushButton[look="organizationCard"]:hover { border-color: ${analysisBarFrom}; }
QLabel[look="welcomePageTitle"] { color: ${text}; background: ${analysisTintFrom};
    font-size: @{subtitle}; font-weight: 600; padding: 8px; }
QLabel[look="planLogo"] { color: ${accent}; }
QFrame[look="dashboardBanner"] { border-radius: 16px; background: qlineargradient(x1:0, y1:0, x2:1,
    y2:1, stop:0 ${bannerStart}, stop:0.5 ${bannerMid}, stop:1 ${bannerEnd}); }
QFrame[look="insightsBand"] { border-radius: 12px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${bannerStart}, stop:1 ${bannerMid}); }
QLabel[look="bannerChip"] { background: ${onFill/40}; color: ${onFill}; border-radius: 10px;
    padding: 4px 12px; font-weight: bold; }
QPushButton[look="quickActionTile"] { text-align: left; padding: 12px; border-radius: 12px;
    border: 1px solid ${successFill/77}; background: ${card}; color: ${text}; }
QPushButton[look="quickActionTile"][tone="purple"] { border-color: ${analysisPurple/77}; }
QPushButton[look="quickActionTile"][tone="accent"] { border-color: ${accent/77}; }
QPushButton[look="quickActionTile"][tone="orange"] { border-color: ${analyticsAccentFill/77}; }
QFrame[look="dashboardFooter"] { border-radius: 12px; background: ${control}; }
QPushButton[look="websiteButton"] { background: ${accent}; color: ${onFill}; border: none;
    padding: 10px; border-radius: 8px; font-weight: bold; }
/* shell */
QLabel[look="titleBarMuted"] { color: ${mutedText}; }
*[look="titleSearchBox"] { background: ${text/28}; border-radius: 12px; }
*[look="titleSearchBox"] QLineEdit { background: transparent; color: ${text}; }
QPushButton[look="titleResetConfirm"] { background: ${negativeFill}; color: ${onFill};
    border: none; border-radius: 8px; padding: 8px 16px; }
QLabel[look="sheetHeadline"] { color: ${text}; font-size: @{headline}; font-weight: bold; }
QLabel[look="closeMessage"] { color: ${mutedText}; font-size: @{body}; }
QPushButton[look="closeCancel"] { color: ${text}; background: transparent;
    border: 1px solid ${outline}; border-radius: 10px; font-size: @{body}; font-weight: 600; }
QPushButton[look="closeConfirm"] { color: ${onFill}; background: ${negativeFill}; border: none;
    border-radius: 10px; font-size: @{body}; font-weight: 600; }
QPushButton[look="launchButton"] { color: ${onFill}; font-size: @{subtitle}; font-weight: bold;
    letter-spacing: 0.5px; border: none; border-radius: 14px; background: qlineargradient(x1:0,
    y1:0, x2:1, y2:0, stop:0 ${splashBlue}, stop:1 ${splashTeal}); }
*[look="launchingIndicator"] { background: ${splashBlue/30}; border-radius: 18px; }
*[look="launchingIndicator"] QLabel { color: ${splashBlue}; font-size: @{body}; font-weight: 600;
    background: transparent; }
/* vouchers */
*[look="budgetCheckPanel"] { background: ${control}; border: 1px solid ${border};
    border-radius: 12px; }
QLabel[look="budgetCheckIcon"] { border-radius: 10px; }
QLabel[look="budgetCheckTitle"] { font-size: @{title}; font-weight: 700; }
QLabel[look="voucherEmptyIcon"] { font-size: @{glyph}; background: ${brand/26}; border-radius: 40px;
    padding: 16px; }
QLabel[look="voucherCount"] { background: ${brand/26}; color: ${brandText}; padding: 2px 8px;
    border-radius: 10px; }
*[look="voucherTotalBox"] { border-radius: 10px; }
QLabel[look="voucherTotal"] { background: transparent; font-size: @{headline}; font-weight: 700; }
*[look="voucherErrorBanner"] { background: ${negativeSoft}; border-radius: 8px; }
*[look="voucherErrorBanner"] QLabel { color: ${negative}; background: transparent; }
*[look="voucherEntry"] { border-radius: 8px; }
QPushButton[look="entryAccount"] { text-align: left; padding: 6px 8px; border: 1px solid ${border};
    border-radius: 6px; }
QPushButton[look="sideHalf"] { border: none; font-weight: 700; color: ${mutedText};
    background: ${neutral}; }
QPushButton[look="sideHalf"][edge="left"] { border-top-left-radius: 6px;
    border-bottom-left-radius: 6px; }
QPushButton[look="sideHalf"][edge="right"] { border-top-right-radius: 6px;
    border-bottom-right-radius: 6px; }
QPushButton[look="sideHalf"][chosen="true"] { color: ${onFill}; background: ${positiveFill}; }
QPushButton[look="sideHalf"][chosen="true"][tone="negative"] { background: ${negativeFill}; }
*[look="validationSheet"] { background: ${card}; }
*[look="validationHeader"] { background: ${negativeSoft}; border-top-left-radius: 20px;
    border-top-right-radius: 20px; }
QPushButton[look="validationOk"] { background: ${negativeFill}; color: ${onFill}; border: none;
    border-radius: 10px; font-weight: 600; margin: 0 20px; }
*[look="voucherCard"] { background: ${card}; border-radius: 14px; }
QLabel[look="voucherFormIcon"] { background: ${brand/26}; border-radius: 24px; }
/* ledgers */
*[look="ledgerTile"] { border-radius: 8px; }
QLabel[look="ledgerTileCaption"] { font-size: @{caption}; }
QLabel[look="ledgerTileFigure"] { font-size: @{body}; font-weight: bold; }
QPushButton[look="ledgerButton"] { border-radius: 8px; padding: 6px 10px; }
*[look="ledgerBadge"] { border-radius: 12px; padding: 2px 4px; }
QLabel[look="ledgerTotal"] { font-weight: bold; }
*[look="duesAvatar"] { font-weight: bold; border: 2px solid; border-radius: 14px; padding: 4px 9px; }
QLabel[look="ledgerBold"] { font-weight: bold; }
QLabel[look="ledgerHeading"] { color: ${text}; font-size: @{subtitle}; font-weight: bold; }
QLabel[look="ledgerSubtitle"] { font-size: @{subtitle}; }
QLabel[look="ledgerHeadline"] { color: ${text}; font-size: @{headline}; font-weight: bold; }
QLabel[look="ledgerGlyph"] { font-size: @{glyph}; }
QPushButton[look="ledgerChoice"] { text-align: left; padding: 6px; }
QPushButton[look="ledgerChoice"][chosen="true"] { font-weight: bold; }
QFrame[look="duesTile"] { background: ${card}; border: 1px solid ${border}; border-radius: 10px; }
QFrame[look="duesTile"][overdue="true"] { background: ${negativeSoft};
    border-color: ${negativeFill}; }
*[look="duesOverdue"] { background: ${negativeFill}; color: ${onFill}; border-radius: 8px; padding: 2px 8px; }
*[look="ledgerTile"][tone="positive"] { background: ${successFill/26}; }
QLabel[look="ledgerTileCaption"][tone="positive"],
    QLabel[look="ledgerTileFigure"][tone="positive"], *[look="ledgerAmount"][tone="positive"],
    QLabel[look="ledgerTotal"][tone="positive"] { color: ${positive}; }
QPushButton[look="ledgerButton"][tone="positive"] { color: ${positive}; background: ${successFill/20};
    border: 1px solid ${successFill/102}; }
*[look="ledgerBadge"][tone="positive"] { background: ${successFill}; }
*[look="ledgerTile"][tone="negative"] { background: ${negativeFill/26}; }
QLabel[look="ledgerTileCaption"][tone="negative"],
    QLabel[look="ledgerTileFigure"][tone="negative"], *[look="ledgerAmount"][tone="negative"],
    QLabel[look="ledgerTotal"][tone="negative"] { color: ${negative}; }
QPushButton[look="ledgerButton"][tone="negative"] { color: ${negative}; background: ${negativeFill/20};
    border: 1px solid ${negativeFill/102}; }
*[look="ledgerBadge"][tone="negative"] { background: ${negativeFill}; }
*[look="ledgerTile"][tone="link"] { background: ${accent/26}; }
QLabel[look="ledgerTileCaption"][tone="link"], QLabel[look="ledgerTileFigure"][tone="link"],
    *[look="ledgerAmount"][tone="link"],
    QLabel[look="ledgerTotal"][tone="link"] { color: ${link}; }
QPushButton[look="ledgerButton"][tone="link"] { color: ${link}; background: ${accent/20};
    border: 1px solid ${accent/102}; }
*[look="ledgerBadge"][tone="link"] { background: ${accent}; }
*[look="ledgerTile"][tone="warning"] { background: ${warningFill/26}; }
QLabel[look="ledgerTileCaption"][tone="warning"], QLabel[look="ledgerTileFigure"][tone="warning"],
    *[look="ledgerAmount"][tone="warning"],
    QLabel[look="ledgerTotal"][tone="warning"] { color: ${warning}; }
QPushButton[look="ledgerButton"][tone="warning"] { color: ${warningOnSoft}; background: ${warningFill/20};
    border: 1px solid ${warningFill/102}; }
QLabel[look="ledgerTileCaption"][tone="warning"], QLabel[look="ledgerTileFigure"][tone="warning"] {
    color: ${warningOnSoft}; }
*[look="ledgerBadge"][tone="warning"] { background: ${warningFill}; }
*[look="ledgerTile"][tone="purple"] { background: ${analysisPurple/26}; }
QLabel[look="ledgerTileCaption"][tone="purple"], QLabel[look="ledgerTileFigure"][tone="purple"],
    *[look="ledgerAmount"][tone="purple"],
    QLabel[look="ledgerTotal"][tone="purple"] { color: ${analysisPurple}; }
QPushButton[look="ledgerButton"][tone="purple"] { color: ${analysisPurple}; background: ${analysisPurple/20};
    border: 1px solid ${analysisPurple/102}; }
*[look="ledgerBadge"][tone="purple"] { background: ${analysisPurple}; }
*[look="ledgerTile"][tone="teal"] { background: ${analysisTeal/26}; }
QLabel[look="ledgerTileCaption"][tone="teal"], QLabel[look="ledgerTileFigure"][tone="teal"],
    *[look="ledgerAmount"][tone="teal"],
    QLabel[look="ledgerTotal"][tone="teal"] { color: ${analysisTeal}; }
QPushButton[look="ledgerButton"][tone="teal"] { color: ${analysisTeal}; background: ${analysisTeal/20};
    border: 1px solid ${analysisTeal/102}; }
*[look="ledgerBadge"][tone="teal"] { background: ${analysisTeal}; }
*[look="ledgerTile"][tone="brown"] { background: ${analysisBrown/26}; }
QLabel[look="ledgerTileCaption"][tone="brown"], QLabel[look="ledgerTileFigure"][tone="brown"],
    *[look="ledgerAmount"][tone="brown"],
    QLabel[look="ledgerTotal"][tone="brown"] { color: ${analysisBrown}; }
QPushButton[look="ledgerButton"][tone="brown"] { color: ${analysisBrown}; background: ${analysisBrown/20};
    border: 1px solid ${analysisBrown/102}; }
*[look="ledgerBadge"][tone="brown"] { background: ${analysisBrown}; }
*[look="ledgerTile"][tone="indigo"] { background: ${indigoFill/26}; }
QLabel[look="ledgerTileCaption"][tone="indigo"], QLabel[look="ledgerTileFigure"][tone="indigo"],
    *[look="ledgerAmount"][tone="indigo"],
    QLabel[look="ledgerTotal"][tone="indigo"] { color: ${indigo}; }
QPushButton[look="ledgerButton"][tone="indigo"] { color: ${indigo}; background: ${indigoFill/20};
    border: 1px solid ${indigoFill/102}; }
*[look="ledgerBadge"][tone="indigo"] { background: ${indigoFill}; }
*[look="ledgerTile"][tone="muted"] { background: ${mutedText/26}; }
QLabel[look="ledgerTileCaption"][tone="muted"], QLabel[look="ledgerTileFigure"][tone="muted"],
    *[look="ledgerAmount"][tone="muted"],
    QLabel[look="ledgerTotal"][tone="muted"] { color: ${mutedText}; }
QPushButton[look="ledgerButton"][tone="muted"] { color: ${mutedText}; background: ${mutedText/20};
    border: 1px solid ${mutedText/102}; }
*[look="ledgerBadge"][tone="muted"] { background: ${mutedText}; }
/* gst */
QLabel[look="gstSampleBadge"] { background: ${warningSoft}; color: ${warningOnSoft};
    border-radius: 8px;
    padding: 2px 8px; font-weight: bold; }
QFrame[look="gstHelpTexts"] { background: ${control}; border-radius: 8px; }
QPushButton[look="gstDone"] { background: ${hubFill}; color: ${onFill}; border: none;
    padding: 8px 16px; border-radius: 8px; }
QPushButton[look="gstField"] { text-align: left; padding: 10px; border: 1px solid ${outline};
    border-radius: 8px; background: ${card}; color: ${text}; }
QLabel[look="gstNote"] { font-style: italic; color: ${mutedText}; }
QPushButton[look="gstAction"] { border: none; padding: 10px; border-radius: 8px;
    font-weight: bold; }
QPushButton[look="gstAction"]:disabled { background: ${outline}; }
QToolButton[look="gstHelp"] { color: ${mutedText}; font-weight: bold; font-size: @{subtitle}; }
QLabel[look="toneChip"][tone="warning"] { background: ${warningSoft}; color: ${warningOnSoft}; }
QLabel[look="toneChip"][tone="link"] { background: ${selectionSoft}; color: ${link}; }
QFrame[look="taxFigureCard"] { background: ${card}; border-radius: 12px;
    border: 1px solid ${border}; }
QFrame[look="taxFigureCard"][tone="positive"] { border-color: ${successFill/51}; }
QFrame[look="taxFigureCard"][tone="negative"] { border-color: ${negativeFill/51}; }
QFrame[look="taxFigureCard"][tone="warning"] { border-color: ${warningFill/51}; }
QFrame[look="taxFigureCard"][tone="link"] { border-color: ${accent/51}; }
QLabel[look="taxFigureIcon"] { font-size: @{glyph}; }
QLabel[look="taxMuted"] { color: ${mutedText}; font-size: @{body}; }
QLabel[look="taxFigure"] { color: ${text}; font-size: @{headline}; font-weight: bold; }
QLabel[look="taxRowIcon"] { font-size: @{headline}; }
QLabel[look="taxRowTitle"] { color: ${text}; font-size: @{body}; }
*[look="taxListBand"] { background: ${control}; border-top-left-radius: 12px;
    border-top-right-radius: 12px; }
QLabel[look="taxAmount"] { color: ${text}; font-size: @{subtitle}; font-weight: 600; }
QLabel[look="taxSmallMuted"] { color: ${mutedText}; font-size: @{small}; }
QLabel[look="taxDaysText"] { font-size: @{small}; font-weight: 600; }
*[look="taxHeaderBand"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${successFill/26}, stop:1 ${successFill/13}); border-top-left-radius: 12px;
    border-top-right-radius: 12px; }
QLabel[look="taxHeaderTile"] { font-size: @{glyph}; color: ${positive}; background: ${card};
    border-radius: 12px; padding: 10px; }
QLabel[look="taxHeaderLine"] { color: ${mutedText}; font-size: @{subtitle}; font-weight: 500; }
QFrame[look="taxBodyCard"] { background: ${card}; border-radius: 12px; }
QLabel[tone="muted"] { color: ${mutedText}; }
/* navigation */
QFrame[look="headerCard"] { border-radius: 20px; background: ${card}; }
QLabel[look="headerBadge"] { background: ${negativeFill}; color: ${onFill}; border-radius: 6px;
    font-size: @{caption}; padding: 1px; }
QLabel[look="headerDetailCaption"] { font-size: @{caption}; letter-spacing: 1px; }
QLabel[look="headerDetailValue"] { font-size: @{body}; font-weight: 600; }
*[look="stockAlertsPanel"] { background: ${card}; border-radius: 16px; }
*[look="stockAlertsTitle"] { font-weight: bold; color: ${onFill}; padding: 8px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${analyticsAccentFill},
    stop:1 ${warningFill}); }
*[look="stockAlertCard"] { border: 1px solid ${warningFill}; border-radius: 8px; }
*[look="stockAlertCard"][tone="negative"] { border-color: ${negative}; }
*[look="stockAlertCard"][tone="critical"] { border-color: ${analyticsAccentFill}; }
*[look="stockAlertStatus"] { color: ${warning}; }
*[look="stockAlertStatus"][tone="negative"] { color: ${negative}; }
*[look="stockAlertStatus"][tone="critical"] { color: ${analyticsAccent}; }
QPushButton[look="sidebarSectionToggle"] { text-align: left; font-weight: 600; }
QPushButton[look="sidebarOption"] { text-align: left; padding: 4px 8px; font-weight: 600;
    border: none; border-left: 3px solid ${accent}; }
QPushButton[look="sidebarOption"][chosen="true"] { font-weight: bold; color: ${series5}; }
QPushButton[look="sidebarOption"][hue="0"] { border-left-color: ${accent}; }
QPushButton[look="sidebarOption"][hue="1"] { border-left-color: ${successFill}; }
QPushButton[look="sidebarOption"][hue="2"] { border-left-color: ${warningFill}; }
QPushButton[look="sidebarOption"][hue="3"] { border-left-color: ${analysisPurple}; }
QPushButton[look="sidebarOption"][hue="4"] { border-left-color: ${negativeFill}; }
QPushButton[look="sidebarOption"][hue="5"] { border-left-color: ${analysisCyan}; }
QPushButton[look="sidebarOption"][hue="6"] { border-left-color: ${analysisBrown}; }
QPushButton[look="sidebarOption"][hue="7"] { border-left-color: ${mutedText}; }
QPushButton[look="sidebarOption"][hue="8"] { border-left-color: ${analysisPink}; }
QPushButton[look="sidebarOption"][hue="9"] { border-left-color: ${indigoFill}; }
QPushButton[look="sidebarOption"][hue="10"] { border-left-color: ${successFillEnd}; }
QPushButton[look="sidebarOption"][hue="11"] { border-left-color: ${analyticsAccentFill}; }
QPushButton[look="sidebarResult"] { text-align: left; background: ${warningSoft};
    color: ${text}; border-radius: 8px; padding: 6px; }
*[look="sidebarManager"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${managerFrom}, stop:1 ${managerTo}); }
*[look="sidebarManager"] QLabel, *[look="sidebarManager"] QCheckBox { color: ${onFill}; }
*[look="managerCardTitle"] { font-weight: bold; font-size: @{body}; color: ${onFill}; }
*[look="showcaseAppBar"] { background: ${card}; }
*[look="showcaseCard"] { background: ${card}; border-radius: 12px; }
QLabel[look="frameTitle"] { font-size: @{title}; font-weight: 600; }
QPushButton[look="drawerScrim"] { background: rgba(0, 0, 0, 90); border: none; }
QPushButton[look="calcMode"] { padding: 8px; border: none; }
QLabel[look="calcDisplay"] { color: ${text}; font-size: @{display}; font-weight: bold; }
QPushButton[look="calcKey"] { background: ${series5/40}; color: ${text}; font-weight: bold; }
*[look="refreshingVeil"] { background: rgba(0, 0, 0, 77); }
*[look="refreshingChip"] { background: ${card}; border-radius: 12px; }
*[look="fullScreenFrame"] { background: ${control}; }
/* notes */
*[look="noteScreen"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${notePageFrom}, stop:1 ${notePageTo}); }
*[look="noteCard"] { background: ${card}; border-radius: 16px; }
*[look="noteCard"] QLineEdit, *[look="noteCard"] QPlainTextEdit, *[look="noteCard"] QComboBox {
    border: 1px solid ${outline}; border-radius: 6px; padding: 4px 6px; background: ${card};
    color: ${text}; }
*[look="noteCard"][note="credit"] QLineEdit:focus, *[look="noteCard"][note="credit"] QPlainTextEdit:focus,
    *[look="noteCard"][note="credit"] QComboBox:focus { border: 2px solid ${noteCredit}; }
*[look="noteCard"][note="debit"] QLineEdit:focus, *[look="noteCard"][note="debit"] QPlainTextEdit:focus,
    *[look="noteCard"][note="debit"] QComboBox:focus { border: 2px solid ${productHeroFrom}; }
*[look="noteHeader"] { border-top-left-radius: 16px; border-top-right-radius: 16px; }
*[look="noteHeader"][note="credit"], *[look="noteGrandBand"][note="credit"],
    QLabel[look="noteStatus"][note="credit"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${noteCredit}, stop:1 ${noteCreditEnd}); }
*[look="noteHeader"][note="debit"], *[look="noteGrandBand"][note="debit"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${productHeroFrom}, stop:1 ${productHeroTo}); }
QLabel[look="noteStatus"][note="debit"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${noteBadge}, stop:1 ${noteBadgeEnd}); }
*[look="noteHeader"] QLabel { color: ${onFill}; background: transparent; }
QToolButton[look="noteBack"] { color: ${onFill}; border: none; background: transparent;
    font-size: @{headline}; }
*[look="noteSection"] { background: ${card}; border: 1px solid ${border}; border-radius: 12px; }
QLabel[look="noteStatus"] { color: ${onFill}; font-weight: bold; border-radius: 10px;
    padding: 4px 14px; }
QPushButton[look="noteAdd"], QPushButton[look="noteAction"] { background: ${noteCredit};
    color: ${onFill}; border: none; border-radius: 8px; padding: 8px 18px; }
QPushButton[look="noteAction"] { padding: 10px 22px; }
QPushButton[look="noteAdd"][note="debit"], QPushButton[look="noteAction"][note="debit"] {
    background: ${productHeroFrom}; }
QLabel[look="noteAmount"] { color: ${text}; font-weight: bold; padding: 0 6px; }
QLabel[look="noteAmount"][note="credit"] { color: ${positive}; }
QLabel[look="noteAmount"][note="debit"] { color: ${productAccent}; }
*[look="noteGrandBand"] { border-radius: 8px; }
*[look="noteGrandBand"] QLabel { color: ${onFill}; font-size: @{subtitle}; font-weight: bold;
    background: transparent; }
*[look="noteWordsPanel"] { background: ${surface}; border: 1px solid ${border}; border-radius: 8px; }
/* tables */
QPushButton[look="tableChip"] { color: ${link}; border: 1px solid ${link}; border-radius: 12px;
    padding: 2px 10px; background: transparent; }
QPushButton[look="tableChip"][hue="purpleAccent"] { color: ${purpleAccent}; border-color: ${purpleAccent}; }
QPushButton[look="tableChip"][hue="positive"] { color: ${positive}; border-color: ${positive}; }
QPushButton[look="tableChip"][hue="link"] { color: ${link}; border-color: ${link}; }
QPushButton[look="tableChip"][hue="mutedText"] { color: ${mutedText}; border-color: ${mutedText}; }
QPushButton[look="tableChip"][hue="warning"] { color: ${warning}; border-color: ${warning}; }
QTabBar[look="centralTabs"]::tab { color: ${mutedText}; padding: 8px 18px; border-radius: 10px;
    margin: 4px; }
QTabBar[look="centralTabs"]::tab:selected { background: ${brand}; color: ${onFill}; }
*[look="sectionBody"] { background: ${sectionBody}; border-radius: 12px; }
*[look="dataTableTotals"] { background: ${brand/20}; border-top: 2px solid ${brand}; }
/* mail */
QLabel[look="gmailHeading"] { font-size: @{title}; font-weight: 700; }
*[look="gmailStatusCard"][tone="teal"] { background: ${series5}; }
*[look="gmailStatusCard"][tone="teal"] QLabel { color: ${onFill}; }
*[look="gmailStatusCard"][tone="warning"] { background: ${warningFill}; }
*[look="gmailStatusCard"][tone="warning"] QLabel { color: ${onNotice}; }
QLabel[look="gmailSampleMark"] { color: ${warningOnSoft}; background: ${warningSoft};
    border-radius: 6px;
    padding: 1px 6px; font-size: @{caption}; font-weight: 700; }
QLabel[look="gmailFigure"] { font-size: @{headline}; font-weight: 700; }
/* pickers */
QLabel[look="pickerRowIcon"] { border-radius: 8px; font-size: @{title}; }
QLabel[look="pickerRowTag"] { border-radius: 6px; padding: 1px 6px; font-size: @{caption}; }
QLabel[look="pickerBand"] { border-radius: 8px; padding: 8px; }
QLabel[look="pickerBand"][tone="positive"] { background: ${positiveSoft}; color: ${positive}; }
QLabel[look="pickerBand"][tone="warning"] { background: ${warningSoft}; color: ${warningOnSoft}; }
QLabel[look="pickerBand"][tone="brand"] { background: ${brandTint}; color: ${brandText}; }
*[look="pricingCalculation"] { background: ${brandTint}; border-radius: 10px; }
QLabel[look="pricingCalcTitle"] { font-weight: bold; }
*[look="pricingDivider"] { background: ${brandText/77}; }
QLabel[look="pricingTotal"] { font-weight: bold; color: ${brandText}; }
QLabel[look="rentalPeriodTitle"] { font-size: @{subtitle}; font-weight: bold; }
QLabel[look="confirmationBadge"] { border-radius: 32px; }
QLabel[look="entrySheetIcon"] { background: ${brandText/30}; color: ${brandText};
    border-radius: 10px;
    font-size: @{headline}; }
/* foundation */
QLabel[look="chartEmptyState"] { color: ${mutedText}; background: ${card}; }
/* dashboard */
*[look="shimmer"][radius="4"] { border-radius: 4px; }
*[look="shimmer"][radius="8"] { border-radius: 8px; }
*[look="shimmer"][radius="12"] { border-radius: 12px; }
QLabel[look="dashboardChip"], QLabel[look="dashboardPaleChip"] { font-weight: bold;
    border-radius: 10px;
    padding: 3px 10px; }
QLabel[look="dashboardChip"] { color: ${onFill}; }
QLabel[look="dashboardChip"][hue="green"] { background: ${successFill}; }
QLabel[look="dashboardChip"][hue="orange"] { background: ${warningFill}; color: ${onNotice}; }
QLabel[look="dashboardChip"][hue="red"] { background: ${negativeFill}; }
QLabel[look="dashboardChip"][hue="blue"] { background: ${accent}; }
QLabel[look="dashboardChip"][hue="purple"] { background: ${analysisPurple}; }
QLabel[look="dashboardChip"][hue="muted"] { background: ${mutedText}; }
QLabel[look="dashboardPaleChip"][hue="green"] { background: ${successFill/38}; color: ${positive}; }
QLabel[look="dashboardPaleChip"][hue="orange"] { background: ${warningFill/38}; color: ${warning}; }
QLabel[look="dashboardPaleChip"][hue="red"] { background: ${negativeFill/38}; color: ${negative}; }
QLabel[look="dashboardPaleChip"][hue="blue"] { background: ${accent/38}; color: ${link}; }
QLabel[look="dashboardPaleChip"][hue="purple"] { background: ${analysisPurple/38};
    color: ${brandText}; }
QLabel[look="dashboardPaleChip"][hue="muted"] { background: ${mutedText/38}; color: ${mutedText}; }
QLabel[look="dashboardTile"] { border-radius: 10px; color: ${onFill}; }
QLabel[look="dashboardTile"][hue="green"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${successFill}, stop:1 ${positive}); }
QLabel[look="dashboardTile"][hue="orange"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${warningFill}, stop:1 ${warning}); }
QLabel[look="dashboardTile"][hue="red"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${negativeFill}, stop:1 ${negative}); }
QLabel[look="dashboardTile"][hue="blue"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${accent}, stop:1 ${linkFill}); }
QLabel[look="dashboardTile"][hue="purple"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisPurple}, stop:1 ${brand}); }
QLabel[look="dashboardTile"][hue="muted"] { background: ${mutedText}; }
*[look="dashboardTint"] { border-radius: 10px; }
*[look="dashboardTint"][hue="orange"] *[ink="warning"] { color: ${warningOnSoft}; }
*[look="dashboardTint"][hue="green"] { border: 1px solid ${successFill/77};
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${successFill/51}, stop:1 ${card}); }
*[look="dashboardTint"][hue="orange"] { border: 1px solid ${warningFill/77};
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${warningFill/51}, stop:1 ${card}); }
*[look="dashboardTint"][hue="red"] { border: 1px solid ${negativeFill/77};
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${negativeFill/51}, stop:1 ${card}); }
*[look="dashboardTint"][hue="blue"] { border: 1px solid ${accent/77};
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${accent/51}, stop:1 ${card}); }
*[look="dashboardTint"][hue="purple"] { border: 1px solid ${analysisPurple/77};
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${analysisPurple/51}, stop:1 ${card}); }
*[look="dashboardTint"][hue="muted"] { border: 1px solid ${mutedText/77};
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${mutedText/51}, stop:1 ${card}); }
*[ink="onFillSoft"] { color: ${onFill/220}; }
/* organization */
QPushButton[look="formToggle"] { padding: 6px 12px; color: ${onFill}; background: ${brand}; }
QPushButton[look="formToggle"][on="true"] { background: ${positiveFill}; }
QFrame[look="counterCard"] { border: 1px solid ${border}; border-radius: 10px; padding: 10px; }
QFrame[look="counterCard"][edge="link"] { border-color: ${link}; }
QFrame[look="counterCard"][edge="positive"] { border-color: ${positive}; }
QFrame[look="counterCard"][edge="warning"] { border-color: ${warning}; }
QFrame[look="counterCard"][edge="brand"] { border-color: ${brandText}; }
QFrame[look="counterCard"][edge="negative"] { border-color: ${negative}; }
*[look="securityLock"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${brand},
    stop:1 ${indigoFill}); }
QLabel[look="partnerTile"] { border-radius: 10px; font-size: @{headline}; }
QLabel[look="countBubble"] { border-radius: 10px; font-size: @{caption}; font-weight: bold; }
QPushButton[look="requestTab"] { background: ${neutral}; color: ${mutedText}; border: none;
    border-radius: 10px; }
QPushButton[look="requestTab"][chosen="true"] { background: ${linkFill}; color: ${onFill};
    font-weight: bold; }
*[look="quoteBox"] { font-style: italic; background: ${control}; color: ${text}; border: none;
    border-radius: 8px; padding: 8px; }
QPushButton[look="solidButton"] { border: none; border-radius: 8px; }
QLabel[look="outlineTag"] { border: 1px solid; border-radius: 6px; padding: 2px 6px;
    font-size: @{caption}; }
*[look="accountRow"] { border-radius: 10px; }
*[look="orgSkyPage"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${orgSkyFrom}, stop:1 ${orgSkyTo}); }
*[look="profileBar"] { background: ${card/179}; }
*[look="profileBar"] QLabel, *[look="profileBar"] QPushButton { color: ${text}; }
*[look="profileBar"][panel="night"] { background: ${orgNight/217}; }
*[look="profileBar"][panel="night"] QLabel,
    *[look="profileBar"][panel="night"] QPushButton { color: ${onFill}; }
*[look="profileOverview"] { background: ${card}; border-radius: 24px; }
*[look="profileOverview"] QLabel { color: ${text}; }
*[look="profileOverview"] QLabel[look="caption"] { color: ${mutedText}; }
*[look="profileOverview"][panel="night"] { background: ${orgNight}; }
*[look="profileOverview"][panel="night"] QLabel { color: ${onFill}; }
*[look="profileOverview"][panel="night"] QLabel[look="caption"] { color: ${onFill/170}; }
QPushButton[look="profileTab"] { background: transparent; border: none; padding: 0 12px; }
QPushButton[look="profileTab"][chosen="true"] { background: ${card/89}; border: 1px solid ${card/204};
    border-radius: 18px; font-weight: bold; }
*[look="orgProfileCard"] { border: 1px solid ${border}; border-radius: 16px; }
*[look="orgProfileCard"][edge="positive"] { border-color: ${positive}; }
*[look="orgProfileCard"][edge="indigo"] { border-color: ${indigo}; }
*[look="orgProfileCard"][edge="warning"] { border-color: ${warning}; }
QLabel[look="profileName"] { font-family: @{Inter}; font-size: @{glyph}; font-weight: 800; }
*[look="folderGlyph"] { border-radius: 8px; padding: 6px; }
QPushButton[look="pickerLine"] { text-align: left; padding: 8px; }
QPushButton[look="linkTopButton"] { background: ${card/217}; color: ${text}; border: none;
    border-radius: 10px; padding: 0 12px; }
QPushButton[look="linkTopButton"][chosen="true"] { background: qlineargradient(x1:0, y1:0, x2:1,
    y2:0, stop:0 ${linkFill}, stop:1 ${brand}); color: ${onFill}; font-weight: bold; }
QLabel[look="linkTitle"] { background: ${card}; color: ${text}; font-size: @{title};
    font-weight: bold;
    border-radius: 10px; padding: 8px 14px; }
QLineEdit[look="linkField"], QLineEdit[look="linkInput"] { background: ${control}; color: ${text};
    border: 1px solid ${border}; border-radius: 10px; padding: 0 10px; }
QLineEdit[look="linkInput"] { background: ${card}; }
QPushButton[look="hubLink"] { border: none; border-radius: 10px; padding: 0 14px; }
QPushButton[look="hubAction"] { border: none; border-radius: 12px; }
QLabel[look="trendBadge"] { border-radius: 6px; padding: 1px 5px; }
/* audit */
QFrame[look="auditBand"] { background: ${analyticsAccentFill/26}; border-top-left-radius: 12px;
    border-top-right-radius: 12px; }
QLabel[look="auditEmblem"] { background: ${card}; border-radius: 8px; padding: 8px;
    font-size: @{headline}; }
QFrame[look="auditKpi"] { border: 1px solid ${border}; border-radius: 12px; }
QFrame[look="auditKpi"][edge="negative"] { border-color: ${negative}; }
QFrame[look="auditKpi"][edge="warning"] { border-color: ${warning}; }
QFrame[look="auditKpi"][edge="link"] { border-color: ${link}; }
QFrame[look="auditKpi"][edge="brand"] { border-color: ${brandText}; }
QFrame[look="auditKpi"][edge="positive"] { border-color: ${positive}; }
*[look="auditKpi"] QLabel[ink="warning"] { color: ${warningOnSoft}; }
QTabBar[look="auditTabs"] { background: ${card}; border-bottom: 1px solid ${border}; }
QTabBar[look="auditTabs"]::tab { color: ${mutedText}; padding: 10px 14px; border: none; }
QTabBar[look="auditTabs"]::tab:selected { color: ${analyticsAccent};
    border-bottom: 3px solid ${analyticsAccent}; }
*[look="toneCard"][ink="teal"] { border-color: ${series5}; }
QLabel[look="auditChip"] { border-radius: 10px; padding: 2px 10px; font-weight: bold; }
QLabel[look="auditGlyph"] { border-radius: 8px; padding: 6px; }
QLabel[look="auditRoundGlyph"] { border-radius: 16px; padding: 6px; }
QLabel[look="auditCardHead"] { padding: 12px; border-top-left-radius: 12px;
    border-top-right-radius: 12px; }
QLabel[look="auditCell"] { border: 1px solid ${border}; padding: 8px; }
QPushButton[look="auditFab"] { background: ${analyticsAccentFill}; color: ${onFill}; border: none;
    border-radius: 28px; font-size: @{display}; }
QProgressBar[look="auditBar"] { background: ${neutral}; border: none; }
QProgressBar[look="auditBar"]::chunk { background: ${linkFill}; }
QProgressBar[look="auditBar"][tone="positive"]::chunk { background: ${positiveFill}; }
QProgressBar[look="auditGauge"] { border: none; }
QProgressBar[look="auditGauge"][tone="negative"] { background: ${negativeFill/51}; }
QProgressBar[look="auditGauge"][tone="negative"]::chunk { background: ${negativeFill}; }
QProgressBar[look="auditGauge"][tone="warning"] { background: ${warningFill/51}; }
QProgressBar[look="auditGauge"][tone="warning"]::chunk { background: ${warningFill}; }
QProgressBar[look="auditGauge"][tone="positive"] { background: ${positiveFill/51}; }
QProgressBar[look="auditGauge"][tone="positive"]::chunk { background: ${positiveFill}; }
QFrame[look="caCard"] { background: ${card}; border-radius: 12px; }
QFrame[look="caSection"] { background: ${card}; border-radius: 16px; }
QFrame[look="caClientPill"] { background: ${card}; border: 1px solid ${successFill};
    border-radius: 14px; }
QPushButton[look="caAccentButton"] { background: ${hubFill}; color: ${onFill}; border: none;
    border-radius: 8px; padding: 8px 16px; }
QLabel[look="caAccentTile"] { color: ${purpleAccent}; background: ${purpleAccent/26};
    border-radius: 10px;
    padding: 10px; font-size: @{headline}; }
QLabel[look="caBigGlyph"] { color: ${purpleAccent}; font-size: @{glyph}; }
QTabBar[look="caTabs"] { background: ${card}; border-bottom: 1px solid ${border}; }
QTabBar[look="caTabs"]::tab { color: ${mutedText}; padding: 10px 14px; border: none;
    font-size: @{body}; font-weight: 500; }
QTabBar[look="caTabs"]::tab:selected { color: ${purpleAccent}; border-bottom: 3px solid ${purpleAccent};
    font-weight: 600; }
QFrame[look="caConfirm"] { border-radius: 8px; }
QFrame[look="caNotSelected"] { background: ${warningFill/20}; border: 1px solid ${warningFill};
    border-radius: 12px; }
*[look="caClientChip"] { background: ${successFill/31}; border-radius: 14px; }
QFrame[look="caNotice"] { background: ${purpleAccent/26}; border-radius: 8px; }
*[look="caNotice"] QLabel { color: ${purpleAccent}; }
QPushButton[look="caEditButton"] { background: ${card}; color: ${purpleAccent};
    border-radius: 8px; padding: 6px; }
QLabel[look="caIcon"] { border-radius: 8px; padding: 6px; }
QLabel[look="caBadge"] { border-radius: 10px; padding: 2px 8px; font-weight: 600; }
QLabel[look="caDot"] { border-radius: 4px; }
QLabel[look="caSquare"] { background: ${card}; border-radius: 12px; padding: 10px; }
QFrame[look="caWash"], QPushButton[look="caWash"] { border: none; text-align: left; }
QFrame[look="caWash"][radius="12"], QPushButton[look="caWash"][radius="12"] { border-radius: 12px; }
QFrame[look="caWash"][radius="16"], QPushButton[look="caWash"][radius="16"] { border-radius: 16px; }
QFrame[look="caWash"][bordered="true"] { border: 1px solid ${border}; }
QPushButton[look="caRow"] { border-radius: 12px; text-align: left; }
QPushButton[look="caDocumentRow"] { background: rgba(158, 158, 158, 5);
    border: 1px solid rgba(158, 158, 158, 26); border-radius: 12px; text-align: left; }
QPushButton[look="caDocumentRow"]:pressed { background: rgba(0, 0, 0, 15); }
QFrame[look="caPill"] { border-radius: 14px; }
QFrame[look="caStrip"] { border-top-left-radius: 16px; border-top-right-radius: 16px; }
QProgressBar[look="caBar"] { background: ${neutral}; border: none; border-radius: 3px; }
QLabel[look="caKpiChange"] { border-radius: 8px; padding: 2px 8px; font-weight: 600;
    color: ${positive}; background: ${successFill/38}; }
QLabel[look="caKpiChange"][rise="false"] { color: ${negative}; background: ${negativeFill/38}; }
/* masters */
QPushButton[look="purpleButton"] { color: ${onFill}; font-weight: 600; border: none;
    border-radius: 12px; padding: 8px 16px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${brand}, stop:1 ${masterPurpleEnd}); }
QPushButton[look="purpleButton"]:disabled { background: ${brand/110}; }
QPushButton[look="noticeButton"] { border: none; border-radius: 12px; font-weight: 600; }
QTabBar[look="masterTabs"]::tab { color: ${mutedText}; padding: 10px; border: none;
    border-radius: 12px; margin: 4px; }
QTabBar[look="masterTabs"]::tab:selected { color: ${onFill}; font-weight: 600;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${brand}, stop:1 ${masterPurpleEnd}); }
QLabel[look="editingChip"] { color: ${warningOnSoft}; background: ${warningSoft};
    border-radius: 8px;
    padding: 4px 10px; font-weight: 600; }
QPushButton[look="lineButton"] { border: 1px solid; border-radius: 8px; padding: 6px 14px;
    background: transparent; }
QPushButton[look="signSwitch"] { border-radius: 14px; border: none; color: ${onFill};
    font-size: @{subtitle}; background: ${outline}; }
QPushButton[look="signSwitch"][on="true"] { background: ${brand}; }
QPushButton[look="typeOption"] { text-align: left; padding: 8px; border: none;
    border-bottom: 1px solid ${border}; background: transparent; }
/* an account type's option in its type's hue, the fills in the ink of their hue */
QPushButton[look="typeOption"][hue="successFill"] { color: ${positive}; }
QPushButton[look="typeOption"][hue="analysisCyan"] { color: ${series5}; }
QPushButton[look="typeOption"][hue="analysisPink"] { color: ${analysisPink}; }
QPushButton[look="typeOption"][hue="analysisPurple"] { color: ${analysisPurple}; }
QPushButton[look="typeOption"][hue="warningFill"] { color: ${warning}; }
QPushButton[look="typeOption"][hue="analysisTeal"] { color: ${analysisTeal}; }
QPushButton[look="typeOption"][hue="negativeFill"] { color: ${negative}; }
QPushButton[look="typeOption"][hue="indigo"] { color: ${indigo}; }
QPushButton[look="typeOption"][hue="positive"] { color: ${positive}; }
QPushButton[look="typeOption"][hue="analysisBrown"] { color: ${analysisBrown}; }
QPushButton[look="typeOption"][hue="analyticsAccent"] { color: ${deepOrange}; }
QPushButton[look="typeOption"][hue="accent"] { color: ${link}; }
QLabel[look="dangerNote"] { background: ${negativeSoft}; color: ${text}; border-radius: 8px;
    padding: 10px; }
QPushButton[look="dialogButton"] { border: none; border-radius: 8px; padding: 8px 16px; }
QPushButton[look="uploadBox"] { border: 2px dashed ${outline}; border-radius: 12px;
    color: ${mutedText}; background: transparent; }
*[look="outlinedBox"] { border: 1px solid ${outline}; border-radius: 10px; }
QPushButton[look="removeDot"] { background: ${negative}; color: ${onFill}; border: none;
    border-radius: 11px; }
QPushButton[look="ledgerSubmit"] { background: ${brand}; color: ${onFill}; border: none;
    border-radius: 8px; font-weight: 600; }
QPushButton[look="ledgerSubmit"]:disabled { background: ${brand/110}; }
QLabel[look="figureMark"] { border-radius: 4px; }
QFrame[look="yearRow"] { background: ${card}; border-radius: 8px; border: 1px solid ${border}; }
QFrame[look="yearRow"][current="true"] { background: ${positiveFill/40}; }
QLabel[look="currentChip"] { background: ${positiveFill}; color: ${onFill}; border-radius: 10px;
    padding: 4px 10px; }
QLabel[look="brandNote"] { background: ${selectionSoft}; color: ${text}; border-radius: 10px;
    padding: 10px; }
QLabel[look="plainNote"] { background: ${control}; color: ${text}; border-radius: 10px;
    padding: 10px; }
QPushButton[look="brokerChip"] { border: 1px solid; border-radius: 10px; padding: 2px 8px; background: ${card}; }
QProgressBar[look="capacityBar"]::chunk { background: ${positiveFill}; }
QProgressBar[look="capacityBar"][tone="warning"]::chunk { background: ${warningFill}; }
QProgressBar[look="capacityBar"][tone="negative"]::chunk { background: ${negativeFill}; }
QPushButton[look="balanceSide"] { background: ${control}; color: ${text}; border: none; }
QPushButton[look="balanceSide"][chosen="true"] { background: ${brand}; color: ${onFill}; }
QLabel[look="warningBadge"] { background: ${warningFill}; color: ${onFill}; border-radius: 32px;
    font-size: @{display}; }
QLabel[look="warningOutline"] { border: 1px solid ${warningFill/128}; border-radius: 8px;
    padding: 8px; }
QPushButton[look="typeCard"] { text-align: left; padding: 10px; border-radius: 8px;
    border: 1px solid ${border}; background: ${card}; color: ${text}; }
QPushButton[look="typeCard"][chosen="true"] { border-color: ${brand}; background: ${brand/26};
    font-weight: 700; }
/* loans */
*[look="loanHeader"] { border-radius: 14px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${hubFill}, stop:1 ${hubFillEnd}); }
*[look="loanHeader"] QLabel { color: ${onFill}; }
QToolButton[look="loanAction"] { background: ${notice/230}; border: none; border-radius: 10px;
    padding: 8px; font-size: @{subtitle}; color: ${hubFill}; }
QToolButton[look="loanAction"][tone="negative"] { color: ${negativeFill}; }
QToolButton[look="loanAction"][tone="warning"] { color: ${warningFill}; }
QLabel[look="loanFigureCaption"] { font-size: @{caption}; }
QLabel[look="loanFigureCaption"][tone="blue"] { color: ${accent}; }
QLabel[look="loanFigureCaption"][tone="green"] { color: ${successFill}; }
QLabel[look="loanFigureCaption"][tone="orange"] { color: ${warningFill}; }
QLabel[look="loanFigureCaption"][tone="purple"] { color: ${analysisPurple}; }
*[look="loanStatTile"] { background: ${purpleAccent/26}; border-radius: 12px; }
QLabel[look="loanGlyph"] { color: ${purpleAccent}; font-size: @{title}; }
*[look="loanCard"] { background: ${card}; border: 1px solid ${border}; border-radius: 14px; }
*[look="loanCard"][chosen="true"] { background: ${purpleAccent/26}; border: 2px solid ${purpleAccent}; }
QLabel[look="loanVoucher"] { color: ${text}; font-size: @{subtitle}; font-weight: 700; }
QLabel[look="loanVoucher"][chosen="true"] { color: ${purpleAccent}; }
QLabel[look="loanSelected"] { background: ${hubFill}; color: ${onFill}; border-radius: 6px;
    padding: 2px 6px; font-size: @{caption}; }
QLabel[look="loanTypeChip"] { border-radius: 6px; padding: 2px 6px; color: ${purpleAccent};
    background: ${purpleAccent/40}; }
QLabel[look="loanTypeChip"][tone="blue"] { color: ${accent}; background: ${accent/40}; }
QLabel[look="loanTypeChip"][tone="green"] { color: ${successFill}; background: ${successFill/40}; }
QLabel[look="loanTypeChip"][tone="red"] { color: ${negative}; background: ${negativeFill/40}; }
QLabel[look="loanTypeChip"][tone="purple"] { color: ${analysisPurple};
    background: ${analysisPurple/40}; }
QLabel[look="loanTypeChip"][tone="orange"] { color: ${warning}; background: ${warningFill/40}; }
QLabel[look="loanTypeChip"][tone="pink"] { color: ${analysisPink}; background: ${analysisPink/40}; }
QLabel[look="loanTypeChip"][tone="amber"] { color: ${warningOnSoft}; background: ${warningSoft}; }
QLabel[look="loanStatusBadge"] { border-radius: 8px; padding: 4px 10px; }
QLabel[look="loanDetails"] { background: ${raised}; color: ${text}; border-radius: 8px;
    padding: 8px; }
QLabel[look="loanEmptyGlyph"] { color: ${outline}; font-size: @{glyph}; }
*[look="loanEmiCard"] { background: ${purpleAccent/26}; border: 1px solid ${purpleAccent/110};
    border-radius: 12px; }
QLabel[look="loanEmiValue"] { font-size: @{headline}; font-weight: 700; color: ${purpleAccent}; }
QLabel[look="loanEmiValue"][tone="positive"] { color: ${positive}; }
QLabel[look="loanRule"] { background: ${purpleAccent/110}; }
QPushButton[look="loanSwitch"] { background: ${neutral}; color: ${mutedText}; border: none;
    border-radius: 10px; padding: 10px; }
QPushButton[look="loanSwitch"][on="true"] { background: ${hubFill}; color: ${onFill};
    font-weight: 600; }
*[look="loanPreviewSection"] { background: ${control}; color: ${text}; border-radius: 10px;
    padding: 12px; }
*[look="loanSuccessCard"] { background: ${card}; border-radius: 20px; }
QLabel[look="loanSuccessCheck"] { background: ${successFill}; color: ${onFill}; border-radius: 50px;
    font-size: @{glyph}; font-weight: 700; }
/* workforce */
*[ink="hub"] { color: ${purpleAccent}; }
QPushButton[look="hubOutline"] { background: transparent; color: ${purpleAccent};
    border: 1px solid ${purpleAccent};
    border-radius: 8px; padding: 10px; }
QFrame[look="contractorCard"] { background: ${card}; border: 1px solid ${mutedText};
    border-radius: 10px; }
QFrame[look="contractorCard"][selected="true"] { background: ${purpleAccent/20};
    border: 2px solid ${purpleAccent}; }
QLabel[look="perDayFigure"] { background: ${control}; color: ${positive}; border-radius: 8px;
    padding: 12px; font-weight: 600; }
QFrame[look="serviceHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent},
    stop:1 ${linkFill}); border-top-left-radius: 12px; border-top-right-radius: 12px; }
QLabel[look="serviceGlyph"] { background: ${onFill/51}; border-radius: 10px;
    font-size: @{headline}; }
QPushButton[look="serviceCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 16px; text-align: left; }
QPushButton[look="serviceCard"]:hover { background: ${control}; }
QLabel[look="serviceIcon"] { border-radius: 10px; font-size: @{headline}; }
QLabel[look="serviceIcon"][hue="accent"] { background: ${accent/26}; }
QLabel[look="serviceIcon"][hue="analysisCyan"] { background: ${analysisCyan/26}; }
QLabel[look="serviceIcon"][hue="warningFill"] { background: ${warningFill/26}; }
QLabel[look="serviceIcon"][hue="analysisPurple"] { background: ${analysisPurple/26}; }
QLabel[look="serviceIcon"][hue="successFill"] { background: ${successFill/26}; }
QLabel[look="serviceIcon"][hue="negativeFill"] { background: ${negativeFill/26}; }
QTabBar[look="billTabs"]::tab { color: ${mutedText}; padding: 10px; border: none;
    border-radius: 10px; margin: 4px; font-size: @{subtitle}; }
QTabBar[look="billTabs"]::tab:selected { color: ${onFill}; font-weight: 600;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${accent}, stop:1 ${linkFill}); }
QPushButton[look="billDefaults"] { background: ${positiveFill}; color: ${onFill}; border: none;
    border-radius: 8px; padding: 8px 14px; }
QPushButton[look="billSubmit"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${accent}, stop:1 ${linkFill}); color: ${onFill}; border: none; border-radius: 8px;
    font-weight: 600; }
QLabel[look="billCaption"] { color: ${mutedText}; border-top: 1px solid ${border};
    border-bottom: 1px solid ${border}; padding: 4px; }
QFrame[look="billsBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${accent},
    stop:1 ${linkFill}); border-radius: 12px; }
*[look="billsBanner"] QLabel { color: ${onFill}; }
QTabWidget[look="salaryTabs"] QTabBar::tab { color: ${mutedText}; padding: 8px 20px; }
QTabWidget[look="salaryTabs"] QTabBar::tab:selected { color: ${analysisIndigo}; }
QLabel[look="salaryMark"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisIndigo}, stop:1 ${brand}); color: ${onFill}; border-radius: 10px; }
QLabel[look="salaryAvatar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${analysisIndigo}, stop:1 ${brand}); color: ${onFill}; border-radius: 16px;
    font-size: @{headline}; font-weight: bold; }
QFrame[look="salaryPerformance"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${indigoFill}, stop:1 ${brand}); border-radius: 16px; }
QPushButton[look="attendanceDay"] { background: ${card}; color: ${mutedText};
    border: 1px solid ${outline}; border-radius: 6px; }
QPushButton[look="attendanceDay"][status="Present"] { color: ${positive}; border-color: ${positive}; }
QPushButton[look="attendanceDay"][status="Absent"] { color: ${negative}; border-color: ${negative}; }
QPushButton[look="attendanceDay"][status="Late"] { color: ${warning}; border-color: ${warning}; }
/* documents */
QLabel[look="voucherTile"] { border-radius: 10px; }
QFrame[look="voucherAmountTile"] { background: ${card}; border-radius: 10px; }
*[look="voucherSummary"] { border-radius: 16px; }
QLabel[look="voucherDateChip"] { background: ${card}; color: ${text}; border-radius: 12px;
    padding: 6px 10px; }
QLabel[look="mutedItalic"] { color: ${mutedText}; font-style: italic; }
QFrame[look="voucherLine"] { border-radius: 8px; }
QFrame[look="voucherLine"][tone="positive"] { background: ${positiveFill/13};
    border: 1px solid ${positiveFill/51}; }
QFrame[look="voucherLine"][tone="negative"] { background: ${negativeFill/13};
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
QLabel[look="proBadge"] { background: ${warningFill}; color: ${onNotice}; font-weight: bold;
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
QFrame[look="templateHeader"] { border-radius: 16px; }
QLabel[look="templateTile"] { border-radius: 12px; }
QLabel[look="templateHint"] { border-radius: 8px; padding: 10px; }
/* desk */
*[look="nodeTitleBar"] { background: ${accent}; }
*[look="nodeTitleBar"] QLabel, *[look="nodeTitleBar"] QToolButton { color: ${onFill}; }
*[look="nodePalette"] { background: ${card}; border-right: 1px solid ${border}; }
*[look="nodeStatusBar"] { background: ${surface}; border-top: 1px solid ${border}; }
QLabel[look="nodeReady"] { color: ${productAccent}; font-weight: 600; }
QToolButton[look="nodeTool"] { background: ${card}; color: ${mutedText}; border: 1px solid ${border};
    border-radius: 8px; }
QToolButton[look="nodeTool"][on="true"] { background: ${productHeroFrom}; color: ${onFill};
    border: none; }
QFrame[look="nodeItem"] { background: ${surface}; border: 1px solid ${border};
    border-radius: 10px; }
QToolButton[look="noteToggle"]:checked { color: ${onFill}; background: ${accent}; }
*[look="noteCard"] { background: ${card}; border: 1px solid ${border}; border-radius: 10px; }
QLabel[look="noteMark"] { border-radius: 16px; padding: 6px; background: ${selectionSoft}; }
QLabel[look="noteMark"][pinned="true"] { background: ${warningSoft}; }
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
QLabel[look="recordEmpty"] { background: ${control}; color: ${text}; font-style: italic;
    padding: 12px; }
*[look="recordChip"] { border-radius: 12px; padding: 4px 10px; font-size: @{subtitle}; }
QLabel[look="recordPlaceholder"] { background: ${neutral}; color: ${mutedText}; border-radius: 8px;
    font-size: @{display}; }
*[look="recordHeader"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 ${brand},
    stop:1 ${hubFillEnd}); }
*[tint="warning"][ink="warning"] { color: ${warningOnSoft}; }
QLabel[look="nodeMark"] { color: ${onFill}; font-weight: 700; border-radius: 8px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${productHeroFrom},
    stop:1 ${productHeroTo}); }
/* assets */
*[look="assetTile"] { background: ${control}; border-radius: 8px; }
QLabel[look="assetBadge"] { border-radius: 8px; padding: 3px 10px; font-weight: 700; }
*[wash="warning"][ink="warning"] { color: ${warningOnSoft}; }
QLabel[look="assetGlyph"] { font-size: @{headline}; background: ${purpleAccent/30};
    border-radius: 8px;
    padding: 6px; color: ${purpleAccent}; }
QLabel[look="assetHint"] { color: ${purpleAccent}; background: ${purpleAccent/30};
    border-radius: 8px;
    padding: 2px 8px; font-size: @{caption}; }
QLabel[look="assetAmount"] { color: ${purpleAccent}; background: ${purpleAccent/30};
    border-radius: 8px;
    padding: 4px 10px; font-weight: 700; }
*[look="assetPanel"] { background: ${purpleAccent/30}; border-radius: 10px; }
QPushButton[look="assetAction"] { background: ${hubFill}; color: ${onFill}; border: none;
    border-radius: 10px; padding: 8px 16px; }
QPushButton[look="assetAction"]:disabled { background: ${outline}; }
QLabel[look="assetGainLoss"] { font-weight: 700; border-radius: 8px; padding: 8px; }
QLabel[look="assetGainLoss"][tone="positive"] { color: ${positive}; background: ${positiveSoft}; }
QLabel[look="assetGainLoss"][tone="negative"] { color: ${negative}; background: ${negativeSoft}; }
QLabel[look="assetNote"] { border-radius: 8px; padding: 8px; color: ${text}; }
QLabel[look="assetNote"][tone="link"] { background: ${selectionSoft}; color: ${selection}; }
QLabel[look="assetNote"][tone="positive"] { background: ${positiveSoft}; color: ${positive}; }
QLabel[look="assetNote"][tone="warning"] { background: ${warningSoft}; color: ${warningOnSoft}; }
QLabel[look="assetNote"][tone="negativeWash"] { background: ${negativeSoft}; }
/* stock: the tones that come from the figures are lent to each widget (lendColor) */
QLabel[look="stockTile"] { border-radius: 8px; font-size: @{title}; }
*[look="stockMetric"] { background: ${surface}; border-radius: 8px; }
QLabel[look="stockFigure"] { font-size: @{title}; font-weight: bold; }
*[look="stockBandCard"] { border-radius: 12px; }
QLabel[look="stockCost"] { font-size: @{subtitle}; font-weight: bold; }
QProgressBar[look="stockShareBar"] { background: ${neutral}; border: none; }
*[look="guideHeading"] { font-weight: bold; margin-top: 6px; }
QProgressBar[look="stockEfficiencyBar"] { background: ${neutral}; border: none; border-radius: 3px; }
QPushButton[look="stockButton"] { background: ${linkFill}; color: ${onFill}; border: none;
    border-radius: 8px; padding: 8px 14px; }
QPushButton[look="stockButton"][fill="brand"] { background: ${brand}; }
QPushButton[look="stockButton"]:disabled { background: ${outline}; }
QFrame[look="transferRow"] { background: ${card}; border: 1px solid ${border}; border-radius: 8px; }
QFrame[look="transferRow"][selected="true"] { background: ${linkFill/26};
    border-color: ${linkFill}; }
*[look="stockSummary"] { border-radius: 14px; }
QLabel[look="stockMark"] { color: ${onFill}; border-radius: 8px; }
*[look="stockTotalCard"] { border-radius: 12px; }
QLabel[look="stockTotalMark"] { font-size: @{headline}; }
QLabel[look="stockTotalValue"] { font-size: @{headline}; font-weight: bold; }
QLabel[look="stockCell"] { background: ${card}; color: ${text}; border: 1px solid ${border};
    font-size: @{small}; }
QLabel[look="stockCell"][head="true"] { background: ${control}; color: ${brandText};
    font-size: @{body};
    font-weight: bold; }
QLabel[look="stockChip"] { border-radius: 8px;
    padding: 2px 8px; font-size: @{small}; font-weight: 600; }
*[look="stockRank"] { color: ${onFill}; border-radius: 8px;
    font-weight: bold; }
QLabel[look="stockChip"][tone="positive"] { color: ${positive}; background: ${successFill/31}; }
QLabel[look="stockChip"][tone="negative"] { color: ${negative}; background: ${negativeFill/31}; }
QLabel[look="stockChip"][tone="warning"] { color: ${warningOnSoft}; background: ${warningFill/31}; }
QLabel[look="stockChip"][tone="muted"] { color: ${mutedText}; background: ${mutedText/31}; }
QProgressBar[look="stockEfficiencyBar"][tone="positive"]::chunk { background: ${successFill};
    border-radius: 3px; }
QProgressBar[look="stockEfficiencyBar"][tone="warning"]::chunk { background: ${warningFill};
    border-radius: 3px; }
QProgressBar[look="stockEfficiencyBar"][tone="negative"]::chunk { background: ${negativeFill};
    border-radius: 3px; }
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
/* tally */
*[ink="emerald"] { color: ${emerald}; }
*[ink="pink"] { color: ${pink}; }
*[ink="blueGrey"] { color: ${blueGrey}; }
QPushButton[look="tallyAction"], QPushButton[look="tallySheetButton"] { color: ${onFill};
    border: none; border-radius: 8px; padding: 10px; font-weight: 600; }
QPushButton[look="tallySheetButton"] { padding: 10px 18px; }
QPushButton[look="tallyAction"]:disabled { background: ${outline}; }
QPushButton[look="tallyAction"][tone="link"], QPushButton[look="tallySheetButton"][tone="link"] {
    background: ${linkFill}; }
QPushButton[look="tallyAction"][tone="emerald"] { background: ${emeraldFill}; }
QPushButton[look="tallySheetButton"][tone="negative"] { background: ${negative}; }
QLabel[look="tallyBadge"] { background: ${emeraldFill}; color: ${onFill}; border-radius: 10px;
    font-size: @{headline}; }
QLabel[look="tallyStatus"] { border-radius: 8px; padding: 10px; }
QLabel[look="tallyStatus"][tone="positive"] { color: ${positive}; background: ${positiveSoft};
    border: 1px solid ${positive}; }
QLabel[look="tallyStatus"][tone="warning"] { color: ${warningOnSoft}; background: ${warningSoft};
    border: 1px solid ${warning}; }
QLabel[look="tallyHint"] { background: ${control}; color: ${mutedText}; border-radius: 8px;
    padding: 16px; }
QFrame[look="tallyBox"] { background: ${raised}; border: 1px solid ${border}; border-radius: 8px; }
QPushButton[look="tallyField"] { background: ${card}; color: ${text}; border: 1px solid ${outline};
    border-radius: 6px; padding: 6px 12px; }
QPushButton[look="tallyChoice"] { text-align: left; padding: 12px; border: none;
    border-bottom: 1px solid ${border}; background: ${card}; color: ${text}; }
QPushButton[look="tallyChoice"]:hover { background: ${control}; }
QPushButton[look="tallyYear"] { background: ${control}; color: ${text}; border: none;
    border-radius: 8px; padding: 8px; }
QPushButton[look="tallyYear"]:checked { background: ${linkFill}; color: ${onFill}; }
QFrame[look="tallyHead"] { background: ${control}; border-radius: 6px; }
*[look="tallyHead"] QLabel { font-weight: 600; }
*[look="tallyStep"] { border-radius: 10px; }
QLabel[look="tallyStepBadge"] { border-radius: 14px; font-weight: bold; }
QPushButton[look="tallyLink"] { border: none; background: transparent; color: ${blueGrey};
    font-weight: 600; text-decoration: underline; text-align: left; }
QPushButton[look="tallyView"] { background: ${card}; color: ${mutedText}; border: 1px solid ${border};
    border-radius: 14px; padding: 4px 12px; }
QPushButton[look="tallyView"]:checked { background: ${emeraldFill}; color: ${onFill}; border: none; }
QLabel[look="tallyCount"] { color: ${onFill}; border-radius: 10px; padding: 3px 10px;
    font-weight: 600; }
QLabel[look="tallyCount"][tone="emerald"] { background: ${emeraldFill}; }
QLabel[look="tallyCount"][tone="blueGrey"] { background: ${blueGreyFill}; }
QLabel[look="tallyCount"][tone="link"] { background: ${linkFill}; }
QLabel[look="tallyChip"] { background: ${selectionSoft}; color: ${link}; border-radius: 10px;
    padding: 3px 10px; }
/* onboarding */
*[ink="deepPurple"] { color: ${deepPurple}; }
QLabel[look="onboardingStrip"] { background: ${control}; color: ${text}; font-weight: 600;
    padding: 10px 16px; border-top-left-radius: 12px; border-top-right-radius: 12px; }
*[look="onboardingScrim"] { background: rgba(0, 0, 0, 128); }
QFrame[look="onboardingLoading"] { background: ${card}; border-radius: 16px; }
QPushButton[look="onboardingPrimary"] { background: ${deepPurpleFill}; color: ${onFill};
    border: none; padding: 12px; border-radius: 8px; font-weight: 600; }
QPushButton[look="onboardingPrimary"][size="small"] { padding: 10px; font-weight: normal; }
QPushButton[look="onboardingPrimary"]:disabled { background: ${deepPurplePale}; }
QPushButton[look="onboardingAdd"] { background: ${deepPurpleSoft}; color: ${deepPurple};
    border: none; padding: 12px; border-radius: 8px; font-weight: 600; }
QPushButton[look="onboardingRemove"] { color: ${negative}; border: none; padding: 6px 16px;
    background: transparent; }
QPushButton[look="onboardingChoice"] { text-align: left; padding: 12px; }
QLabel[look="onboardingErrorTitle"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${negative}, stop:1 ${negativeDeep}); color: ${onFill}; font-size: @{title};
    font-weight: 700; padding: 16px; border-radius: 12px; }
QLabel[look="onboardingNote"] { padding: 12px; border-radius: 8px; color: ${text}; }
QLabel[look="onboardingNote"][tone="negative"] { background: ${negativeSoft}; }
QLabel[look="onboardingNote"][tone="link"] { background: ${selectionSoft}; }
QLabel[look="onboardingDetails"] { font-family: @{monospace}; background: ${raised}; color: ${text};
    padding: 8px; }
QPushButton[look="onboardingRetry"] { background: ${negative}; color: ${onFill}; border: none;
    padding: 8px; }
*[look="onboardingBanner"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${deepPurpleFill}, stop:1 ${deepPurpleEnd}); border-radius: 16px; }
*[look="onboardingBanner"] QLabel { color: ${onFill}; }
QLabel[look="onboardingBannerId"] { font-family: @{monospace}; background: ${onFill/40};
    border-radius: 8px; padding: 4px 10px; }
QLabel[look="onboardingHeading"] { color: ${deepPurple}; font-weight: 700; font-size: @{subtitle}; }
QProgressBar[look="onboardingBar"] { background: ${border}; border: none; border-radius: 4px; }
QProgressBar[look="onboardingBar"]::chunk { border-radius: 4px; background: qlineargradient(
    x1:0, y1:0, x2:1, y2:0, stop:0 ${deepPurpleLight}, stop:1 ${deepPurpleFill}); }
QTableWidget[look="onboardingTable"] { background: ${card}; color: ${text}; border-radius: 12px;
    gridline-color: ${border}; }
QLabel[look="onboardingDone"] { background: ${positiveSoft}; color: ${positive}; padding: 12px;
    border-radius: 8px; font-weight: 600; }
/* community: `communityMode="dark"` on the screen switches its own palette */
*[look="communityScreen"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${communityPageFrom}, stop:0.5 ${communityPageMid}, stop:1 ${communityPageTo}); }
*[look="communityScreen"][communityMode="dark"] { background: qlineargradient(x1:0, y1:0, x2:1,
    y2:1, stop:0 ${communityInk}, stop:0.5 ${communityNightPaper}, stop:1 ${communityNightPageTo}); }
QFrame[look="communityCard"] { background: ${communityPaper}; border-radius: 16px; }
*[communityMode="dark"] QFrame[look="communityCard"] { background: ${communityNightPaper}; }
*[look="communityCard"] QToolButton { color: ${communityInk}; }
*[communityMode="dark"] *[look="communityCard"] QToolButton { color: ${communityNightInk}; }
QLabel[look="communityInk"] { color: ${communityInk}; }
*[communityMode="dark"] QLabel[look="communityInk"] { color: ${communityNightInk}; }
QLabel[look="communitySoftInk"] { color: ${communitySoftInk}; }
*[communityMode="dark"] QLabel[look="communitySoftInk"] { color: ${communityNightSoftInk}; }
QLabel[look="communityEmpty"] { color: ${communityMuted}; }
*[communityMode="dark"] QLabel[look="communityEmpty"] { color: ${communityFaint}; }
QLabel[look="communityMuted"] { color: ${communityMuted}; }
QLabel[look="communityTime"] { color: ${communityFaint}; font-size: @{caption}; }
QLabel[look="communityHue"][hue="green"] { color: ${emeraldFill}; }
*[communityMode="dark"] QLabel[look="communityHue"][hue="green"] { color: ${communityNightGreen}; }
QLabel[look="communityHue"][hue="red"] { color: ${redFill}; }
QLabel[look="communityHue"][hue="violet"] { color: ${productHeroFrom}; }
QLabel[look="communityAvatar"] { color: ${onFill}; font-weight: 700; }
QLabel[look="communityAvatar"][hue="green"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${emeraldFill}, stop:1 ${communityGreenEnd}); }
QLabel[look="communityAvatar"][hue="red"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${redFill}, stop:1 ${communityRedEnd}); }
QLabel[look="communityAvatar"][hue="violet"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${productHeroFrom}, stop:1 ${productHeroTo}); }
QLabel[look="communityAvatar"][corner="18"] { border-radius: 18px; }
QLabel[look="communityAvatar"][corner="20"] { border-radius: 20px; }
QLabel[look="communityAvatar"][corner="48"] { border-radius: 48px; font-size: @{glyph}; }
QLabel[look="communityBadge"] { color: ${onFill}; border-radius: 16px; font-weight: 600; }
QLabel[look="communityBadge"][hue="green"] { background: ${emeraldFill}; }
QLabel[look="communityBadge"][hue="violet"] { background: ${productHeroFrom}; }
QLabel[look="communityStatus"] { background: ${communityOkGround}; color: ${communityOkInk};
    border-radius: 8px; padding: 2px 8px; font-size: @{caption}; }
QLabel[look="communityStatus"][hue="red"] { background: ${communityAlertGround};
    color: ${communityAlertInk}; }
*[communityMode="dark"] QLabel[look="communityStatus"] { background: ${communityNightOkGround};
    color: ${communityNightGreen}; }
*[communityMode="dark"] QLabel[look="communityStatus"][hue="red"] {
    background: ${communityNightAlertGround}; color: ${redFill}; }
QLabel[look="communityOnline"] { background: ${communityOkGround}; color: ${communityOkInk};
    border-radius: 10px; padding: 4px 12px; }
QPushButton[look="communityJoin"] { color: ${onFill}; border-radius: 8px; padding: 8px; }
QPushButton[look="communityJoin"][hue="green"] { background: ${emeraldFill}; }
QPushButton[look="communityJoin"][hue="red"] { background: ${redFill}; }
QPushButton[look="communityJoin"][hue="violet"] { background: ${productHeroFrom}; }
QPushButton[look="communitySend"] { background: ${productHeroFrom}; color: ${onFill};
    border-radius: 8px; padding: 8px 14px; }
QPushButton[look="communityTab"] { color: ${communityMuted}; }
QPushButton[look="communityTab"][chosen="true"] { color: ${productHeroFrom}; font-weight: 600; }
QLabel[look="communitySample"] { color: ${communitySampleInk}; background: ${communitySampleGround};
    border-radius: 6px; padding: 1px 6px; font-size: @{caption}; font-weight: 700; }
QLabel[look="communityBubble"] { font-size: @{body}; padding: 10px 14px;
    border-top-left-radius: 18px;
    border-top-right-radius: 18px; }
QLabel[look="communityBubble"][own="true"] { background: ${productHeroFrom}; color: ${onFill};
    border-bottom-left-radius: 18px; border-bottom-right-radius: 4px; }
QLabel[look="communityBubble"][own="false"] { background: ${communityNightInk};
    color: ${communityInk};
    border-bottom-left-radius: 4px; border-bottom-right-radius: 18px; }
*[communityMode="dark"] QLabel[look="communityBubble"][own="false"] {
    background: ${communityNightBubble}; color: ${communityNightInk}; }
QMenu[look="communityDelete"]::item { color: ${redFill}; min-height: 48px; }
*[look="communityBar"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${productHeroFrom}, stop:1 ${productHeroTo}); }
*[look="communityBar"] QLabel, *[look="communityBar"] QToolButton { color: ${onFill}; }
*[look="communityProfile"] { background: ${communityPageMid}; }
/* rentals */
*[ink="rental"] { color: ${purpleAccent}; }
QLabel[look="rentalValue"] { background: ${control}; color: ${text}; padding: 6px;
    border-radius: 6px; }
QLabel[look="rentalReadOnly"], QLineEdit[look="rentalReadOnly"] { background: ${neutral};
    color: ${text}; }
QLabel[look="rentalReadOnly"] { padding: 8px; }
QLabel[look="rentalChip"] { border-radius: 10px; padding: 2px 8px; }
QLabel[look="rentalCountdown"] { font-family: @{monospace}; border-radius: 8px; padding: 2px 8px; }
QLabel[look="rentalLedgerCell"] { background: ${card}; padding: 6px 4px;
    border-bottom: 1px solid ${border}; }
QProgressBar[look="rentalBar"] { background: ${neutral}; border: none; border-radius: 4px; }
QProgressBar[look="rentalBar"]::chunk { border-radius: 4px; background: ${successFill}; }
QProgressBar[look="rentalBar"][band="warning"]::chunk { background: ${warningFill}; }
QProgressBar[look="rentalBar"][band="negative"]::chunk { background: ${negativeFill}; }
QProgressBar[look="rentalTimeline"] { background: ${border}; border: none; border-radius: 4px; }
QProgressBar[look="rentalTimeline"]::chunk { border-radius: 4px; background: qlineargradient(
    x1:0, y1:0, x2:1, y2:0, stop:0 ${successFill}, stop:1 ${accent}); }
QProgressBar[look="rentalTimeline"][band="warning"]::chunk { background: qlineargradient(
    x1:0, y1:0, x2:1, y2:0, stop:0 ${amber}, stop:1 ${warningFill}); }
QProgressBar[look="rentalTimeline"][band="negative"]::chunk { background: qlineargradient(
    x1:0, y1:0, x2:1, y2:0, stop:0 ${warningFill}, stop:1 ${negativeFill}); }
QPushButton[look="rentalConfirm"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${hubFill}, stop:1 ${hubFillEnd}); color: ${onFill}; padding: 10px; }
QPushButton[look="rentalConfirm"]:disabled { background: ${outline}; }
QPushButton[look="rentalDanger"] { background: ${negative}; color: ${onFill}; padding: 10px; }
QPushButton[look="rentalCreate"] { background: ${hubFill}; color: ${onFill}; padding: 8px 16px;
    border-radius: 8px; }
QPushButton[look="rentalCreate"][size="large"] { padding: 10px 24px; }
QPushButton[look="rentalSelector"] { text-align: left; padding: 8px; }
/* reports */
QTabWidget[look="reportTabs"] QTabBar::tab { color: ${mutedText}; padding: 8px 18px;
    border-radius: 16px; }
QTabWidget[look="reportTabs"] QTabBar::tab:selected { color: ${onFill};
    background: ${reportAccentFill}; }
QLabel[look="reportNote"] { background: ${accent/20}; color: ${text}; padding: 8px;
    border-radius: 6px; }
QLabel[look="reportCount"] { background: ${reportAccentFill/26}; color: ${text}; padding: 4px 10px;
    border-radius: 10px; }
QPushButton[look="reportGenerate"] { background: ${reportAccentFill}; color: ${onFill};
    padding: 12px; border-radius: 8px; }
QPushButton[look="reportField"] { text-align: left; padding: 8px; }
*[look="adjustmentPage"] { background: ${surface}; }
QLabel[look="adjustmentIcon"] { font-size: @{headline}; padding: 6px; border-radius: 8px;
    background: ${reportAccentFill/26}; }
QTabWidget[look="adjustmentTabs"] QTabBar::tab { color: ${mutedText}; padding: 8px 16px; }
*[look="dayCard"] { background: ${card}; border-radius: 14px; }
*[look="dayCard"][edge="positive"] { border: 1px solid ${positiveFill/51}; }
*[look="dayCard"][edge="negative"] { border: 1px solid ${negativeFill/51}; }
*[look="dayCard"][edge="warning"] { border: 1px solid ${warningFill/51}; }
*[look="dayCard"][edge="indigo"] { border: 1px solid ${indigoFill/51}; }
QLabel[look="dayIcon"] { border-radius: 10px; font-size: @{title}; }
QLabel[look="dayBadge"] { border-radius: 8px; padding: 2px 6px; }
QLabel[look="dayArrow"] { border-radius: 8px; font-weight: 700; }
QLabel[look="dayKey"] { border-radius: 3px; }
*[ink="reportRed"] { color: ${reportRed}; }
*[ink="reportBlue"] { color: ${reportBlue}; }
*[ink="reportAmber"] { color: ${reportAmber}; }
*[ink="reportCyan"] { color: ${reportCyan}; }
*[ink="reportViolet"] { color: ${reportViolet}; }
QFrame[look="bsSection"] { border-radius: 8px; background: ${reportBlueFill}; }
QFrame[look="bsSection"][hue="emerald"] { background: ${emeraldFill}; }
*[look="bsSection"] QLabel { color: ${onFill}; font-weight: bold; }
QFrame[look="bsRow"] { background: transparent; border: 1px solid transparent; border-radius: 6px; }
QFrame[look="bsRow"][subTotal="true"] { background: ${reportBlueFill/16}; }
QFrame[look="bsRow"][clickable="true"]:hover { background: ${reportBlueFill/13};
    border: 1px solid ${reportBlueFill/77}; }
*[look="bsArrow"] { color: ${reportBlue}; font-weight: bold; }
*[look="bsBadge"] { color: ${onFill}; border-radius: 4px; padding: 1px 6px;
    font-size: @{caption}; font-weight: bold; background: ${emeraldFill}; }
*[look="bsBadge"][hue="reportRed"] { background: ${redFill}; }
*[look="bsAmount"] { font-family: @{monospace}; }
*[look="bsPlaceholder"] { border-radius: 4px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${border}, stop:0.5 ${neutral}, stop:1 ${border}); }
QLabel[look="bsSubSection"] { background: ${control}; border-left: 3px solid ${reportBlue};
    padding: 4px 8px; font-weight: bold; color: ${text}; }
QLabel[look="bsIcon"] { font-size: @{display}; color: ${reportBlue}; }
QFrame[look="bsBox"] { border: 1px solid ${border}; border-radius: 8px; }
QLabel[look="bsFigure"] { font-family: @{monospace}; font-size: @{title}; font-weight: bold; }
*[look="bsDifference"] { color: ${negative}; background: ${negativeSoft};
    border: 1px solid ${reportRed}; border-radius: 8px; padding: 8px; font-weight: bold; }
QLabel[look="bsHint"] { color: ${mutedText}; margin-left: 24px; }
*[look="bsBanner"] { border-radius: 12px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,
    stop:0 ${reportBlueFill}, stop:1 ${reportNavy}); }
*[look="bsBanner"] QLabel { color: ${onFill}; }
*[look="bsBanner"] QLabel[look="bsLive"] { background: ${onFill/50}; border-radius: 8px;
    padding: 2px 10px; font-weight: bold; }
*[look="bsBanner"] QLabel[look="bsBannerNote"] { color: rgba(255, 255, 255, 220); }
QLabel[look="bsMono"] { font-family: @{monospace}; }
*[look="bsTint"] { border-radius: 10px; border: 1px solid ${border}; }
*[look="bsTint"][wide="true"] { border-width: 2px; border-radius: 12px; }
*[look="bsTint"][hue="emerald"] { border-color: ${emerald}; background: ${emerald/20}; }
*[look="bsTint"][hue="reportRed"] { border-color: ${reportRed}; background: ${reportRed/20}; }
*[look="bsTint"][hue="reportBlue"] { border-color: ${reportBlue}; background: ${reportBlue/20}; }
*[look="bsTint"][hue="reportAmber"] { border-color: ${reportAmber}; background: ${reportAmber/20}; }
QProgressBar[look="bsBar"] { background: ${border}; border: none; border-radius: 4px; }
QProgressBar[look="bsBar"]::chunk { border-radius: 4px; }
QProgressBar[look="bsBar"][hue="emerald"]::chunk { background: qlineargradient(x1:0, y1:0, x2:1,
    y2:0, stop:0 ${emerald}, stop:1 ${emerald/178}); }
QProgressBar[look="bsBar"][hue="reportRed"]::chunk { background: qlineargradient(x1:0, y1:0,
    x2:1, y2:0, stop:0 ${reportRed}, stop:1 ${reportRed/178}); }
QProgressBar[look="bsBar"][hue="reportBlue"]::chunk { background: qlineargradient(x1:0, y1:0,
    x2:1, y2:0, stop:0 ${reportBlue}, stop:1 ${reportBlue/178}); }
QProgressBar[look="bsBar"][hue="reportCyan"]::chunk { background: qlineargradient(x1:0, y1:0,
    x2:1, y2:0, stop:0 ${reportCyan}, stop:1 ${reportCyan/178}); }
QProgressBar[look="bsBar"][hue="reportViolet"]::chunk { background: qlineargradient(x1:0, y1:0,
    x2:1, y2:0, stop:0 ${reportViolet}, stop:1 ${reportViolet/178}); }
*[look="bsEquals"] { color: ${onFill}; background: ${emeraldFill}; border-radius: 20px;
    font-size: @{headline}; font-weight: bold; }
*[ink="resultGreen"] { color: ${resultGreen}; }
*[ink="resultRed"] { color: ${resultRed}; }
QFrame[look="plBand"] { border-radius: 6px; background: ${reportBlueFill}; }
QFrame[look="plBand"][hue="reportRed"] { background: ${redFill}; }
QFrame[look="plBand"][hue="emerald"] { background: ${emeraldFill}; }
*[look="plBand"] QLabel { color: ${onFill}; font-weight: bold; }
QPushButton[look="plRow"] { text-align: left; border: none; background: transparent; }
QPushButton[look="plRow"]:hover { background: ${control}; }
QPushButton[look="plRow"][total="true"] { background: ${control}; border-radius: 6px; }
QPushButton[look="plRow"][total="true"] QLabel { font-weight: bold; }
QFrame[look="plTile"] { border-radius: 10px; }
QFrame[look="plTile"][hue="emerald"] { background: ${emerald/20}; }
QFrame[look="plTile"][hue="reportRed"] { background: ${reportRed/20}; }
QFrame[look="plTile"][hue="reportBlue"] { background: ${reportBlue/20}; }
QFrame[look="plTile"][hue="reportAmber"] { background: ${reportAmber/20}; }
QFrame[look="plTile"][hue="resultGreen"] { background: ${resultGreen/20}; }
QFrame[look="plTile"][hue="resultRed"] { background: ${resultRed/20}; }
QLabel[look="plFigure"] { font-size: @{headline}; font-weight: bold; font-family: @{monospace}; }
QPushButton[look="plSwitch"] { border: 1px solid ${border}; padding: 6px 12px;
    color: ${mutedText}; background: ${card}; }
QPushButton[look="plSwitch"]:checked { background: ${reportBlueFill}; color: ${onFill}; }
*[ink="reportLime"] { color: ${reportLime}; }
*[ink="reportOrange"] { color: ${reportOrange}; }
QLabel[look="plSwatch"] { min-width: 16px; max-width: 16px; min-height: 16px; max-height: 16px;
    border-radius: 3px; }
QLabel[look="plSwatch"][hue="emerald"] { background: ${emerald}; }
QLabel[look="plSwatch"][hue="reportRed"] { background: ${reportRed}; }
QLabel[look="plSwatch"][hue="reportBlue"] { background: ${reportBlue}; }
QLabel[look="plSwatch"][hue="reportAmber"] { background: ${reportAmber}; }
QLabel[look="plSwatch"][hue="reportViolet"] { background: ${reportViolet}; }
QLabel[look="plSwatch"][hue="reportCyan"] { background: ${reportCyan}; }
QLabel[look="plSwatch"][hue="reportLime"] { background: ${reportLime}; }
QLabel[look="plSwatch"][hue="reportOrange"] { background: ${reportOrange}; }
QTabWidget[look="adjustmentTabs"] QTabBar::tab:selected { color: ${reportAccent};
    border-bottom: 2px solid ${reportAccent}; }
/* trade */
*[look="tradeGrandTotal"] { background: ${brandTint}; border-radius: 8px; }
*[look="tradeGrandTotal"] QLabel { font-weight: bold; }
QLabel[look="tradeEmptyGlyph"] { background: ${brandTint}; border-radius: 48px;
    font-size: @{glyph}; }
*[look="tradeOption"] { border: 1px solid ${border}; border-radius: 10px; }
*[look="tradeOption"][on="true"] { background: ${brandTint}; border: 1px solid ${brandText}; }
QLabel[look="tradeOptionLabel"] { font-weight: 600; }
QLabel[look="tradeOptionLabel"][on="true"] { color: ${brandText}; }
QLabel[look="tradeSoonBadge"] { background: ${warningSoft}; color: ${warning}; border-radius: 8px;
    padding: 2px 8px; font-weight: 600; }
QPushButton[look="tradeFilterTile"] { text-align: left; padding: 10px 14px; background: ${card};
    border: 1px solid ${border}; border-radius: 10px; }
QPushButton[look="tradeFilterTile"]:hover { background: ${brandTint}; }
QLabel[look="tradeValueBox"] { border: 1px solid ${border}; border-radius: 6px; padding: 6px; }
QLabel[look="panelBadge"] { background: ${hubFill}; color: ${onFill}; border-radius: 10px;
    font-size: @{headline}; }
QLabel[look="panelBadge"][side="purchase"] { background: ${analysisTeal}; }
QLabel[look="panelVoucher"] { color: ${purpleAccent}; }
QLabel[look="panelVoucher"][side="purchase"] { color: ${analysisTeal}; }
QPushButton[look="tradeRetry"] { background: ${brand}; color: ${onFill}; border-radius: 8px;
    padding: 8px 20px; }
QFrame[look="tradePanelCard"] { background: ${card}; border: 1px solid ${border};
    border-radius: 12px; }
QLabel[look="tradePanelStrip"] { background: ${surface}; color: ${brandText}; font-weight: bold;
    padding: 10px; border-top-left-radius: 12px; border-top-right-radius: 12px; }
*[look="tradeTotals"] { background: ${surface}; border-radius: 8px; }
QPushButton[look="tradeClearFilters"] { background: ${negativeSoft}; color: ${negative};
    border-radius: 8px; padding: 10px; }
)";

// The hues of colours that come from the figures, each by its role's name so a widget painted
// in one follows a switch of look: `ink` colours its text, `fill` grounds it solidly under the
// text that reads there, `tint` washes a card and edges it, `wash` grounds a chip or a tile,
// `stripe` grounds faintly, `edge` borders and `hue` fills a bar. They come after the looks, so
// a look of one selector takes its hue from them.
constexpr StyleRole kDataHues[] = {StyleRole::SuccessFill, StyleRole::PositiveFill,
    StyleRole::PositiveSoft, StyleRole::NegativeFill, StyleRole::Accent, StyleRole::WarningFill,
    StyleRole::MutedText, StyleRole::BrandText, StyleRole::SelectionPale,
    StyleRole::AnalyticsAccent, StyleRole::AnalyticsAccentFill, StyleRole::AnalyticsAccentSoft,
    StyleRole::AnalyticsAccentEdge, StyleRole::ProductAccent, StyleRole::BankAccent,
    StyleRole::Indigo, StyleRole::PurpleAccent, StyleRole::AnalysisPurple, StyleRole::AnalysisTeal,
    StyleRole::AnalysisBrown, StyleRole::AnalysisIndigo, StyleRole::AnalysisPink,
    StyleRole::AnalysisCyan, StyleRole::ExecutiveCyan, StyleRole::ExecutiveGreen,
    StyleRole::ExecutiveAmber, StyleRole::ExecutiveCoral};
// Roles text alone takes, beside the hues above and the tones the sheet names already
// (`ink="positive"`).
constexpr StyleRole kInkHues[] = {StyleRole::WarningOnSoft, StyleRole::AnalyticsAccentInk};

// One rule to a line: dataHueRules() splits this text at its line ends and judges each line by
// what stands before its first " {", so a rule broken over two lines would be taken for two rules.
// %1 is a role's name and serves both as the value of the widget's property and inside the token.
// For accent the tint line becomes *[tint="accent"] { background: ${accent/26}; border: 1px solid
// ${accent/77}; }. paintsHue() looks for these selectors letter for letter, up to the space and
// brace, so their spacing must stay as it is.
const char *const kDataHueRules = R"(
*[ink="%1"] { color: ${%1}; }
*[fill="%1"] { background: ${%1}; color: ${on:%1}; }
*[tint="%1"] { background: ${%1/26}; border: 1px solid ${%1/77}; }
*[wash="%1"] { background: ${%1/31}; }
*[stripe="%1"] { background: ${%1/15}; }
*[edge="%1"] { border: 1px solid ${%1/77}; }
QProgressBar[hue="%1"]::chunk { background: ${%1}; border-radius: 3px; }
)";

// The stock summaries' and marks' sweeps: a fill alike in both looks, to a deeper shade of it,
// under white text.
const char *const kStockSweepRule = R"(
QWidget[look="stockSummary"][sweep="%1"], QLabel[look="stockMark"][sweep="%1"] {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ${%1}, stop:1 ${%1*130}); }
)";
// The roles that a `sweep` property may name on a stockSummary or a stockMark. A widget whose
// sweep is not listed here matches no sweep rule and keeps what its look alone gives it: rounded
// corners, and for a mark the text colour too. A role added here gets its rule without further
// work, because the darker end of the gradient is worked out from the role's own colour when the
// tokens are filled.
constexpr StyleRole kStockSweeps[] = {StyleRole::SuccessFill, StyleRole::NegativeFill,
    StyleRole::Accent, StyleRole::WarningFill, StyleRole::PurpleFill};

// A rule whose selector the sheet above already has keeps its meaning and its place there.
QString dataHueRules()
{
    // The hand-written sheet alone, decoded once because every candidate rule below is searched
    // for in it. Rules generated so far are not part of this string, so the search keeps a
    // generated rule from following a hand-written one, but it would let two equal generated rules
    // both through. The role lists and the roundings must therefore not repeat an entry.
    const QString sheet = QString::fromUtf8(kAppSheet);
    // Rules leave in the order they are added: the data hues role by role, then the two text inks,
    // the sweeps and the roundings. That order decides between rules of equal weight. A widget
    // with both a tint and a wash of accent takes its background from the wash, which stands after
    // the tint in the template, and keeps the tint's border, which the wash rule does not mention.
    QStringList rules;
    // Takes one complete rule, selector and braces together, and appends it unless the
    // hand-written sheet has its selector. The lambda works on `sheet` and `rules` by reference,
    // so what it adds lands in the list joined at the end. Sweep rules go round it, as they are
    // appended without a search.
    const auto add = [&](const QString &rule) {
        // section() with field 0 gives the text before the first " {", which is the bare selector.
        // For accent the fill rule yields *[fill="accent"], which the sheet already has with
        // ${onFill} text, so the generated one with ${on:accent} is dropped. The edge rule yields
        // *[edge="accent"], which it does not have, so that one is added. The test is a plain text
        // search: a selector that occurs inside a longer one of the sheet counts as present too.
        if (!sheet.contains(rule.section(QStringLiteral(" {"), 0, 0)))
            rules.append(rule);
    };
    // Each role here goes through the seven lines of kDataHueRules, 27 roles making 189
    // candidates. Fewer are added, since some hues are named in the sheet already: indigo has its
    // ink, fill, tint, wash and stripe there, so only its edge and its progress bar rule come from
    // this loop.
    for (StyleRole role : kDataHues) {
        // One arg() call replaces every %1 in the seven lines at once, in selectors and tokens
        // alike. What comes out still holds tokens such as ${accent/26}, not colours, so the text
        // is the same for both looks and can be kept in sheetTemplate() for as long as the program
        // runs.
        const QString all = QString::fromLatin1(kDataHueRules).arg(AppTheme::name(role));
        // The literal starts and ends with a line break, which would give an empty piece at either
        // end; skipping empty parts leaves the seven rules. Each is judged by itself, so a hue may
        // lose its fill rule to the sheet and still gain its edge rule.
        for (const QString &rule : all.split(u'\n', Qt::SkipEmptyParts))
            add(rule);
    }
    // These roles get the text rule and no other. A widget set to fill="warningOnSoft" would find
    // no rule, and paintsHue() answers false for that pair, which setHue() asserts on. To let such
    // a role ground or edge a widget as well, move it to kDataHues instead of listing it in both,
    // or its ink rule would appear twice.
    for (StyleRole role : kInkHues)
        add(QStringLiteral("*[ink=\"%1\"] { color: ${%1}; }").arg(AppTheme::name(role)));
    // The sweep template spans several lines, so it is appended whole and not split by line as the
    // hue rules are; trimmed() takes off the line breaks at its ends. For successFill the gradient
    // runs from ${successFill} to ${successFill*130}, and the second token becomes a darker shade
    // of the same colour in roleValue().
    for (StyleRole role : kStockSweeps)
        rules.append(QString::fromLatin1(kStockSweepRule).arg(AppTheme::name(role)).trimmed());
    // The roundings a tile of a data hue takes, often half its side.
    for (int radius : {8, 10, 11, 12, 14, 22, 30})
        add(QStringLiteral("*[radius=\"%1\"] { border-radius: %1px; }").arg(radius));
    // The closing line break keeps the last rule apart from whatever is joined on behind it.
    // styleSheet() puts the accountant tools' hues directly after this text.
    return rules.join(u'\n') + u'\n';
}

// The whole sheet before its roles and sizes are filled in.
const QString &sheetTemplate()
{
    // Hand-written rules first and generated ones behind them, built at the first call and kept,
    // as neither part depends on the look or the text size. Two readers share it: styleSheet()
    // fills its tokens, and paintsHue() searches it for a selector. The tool hues and the page
    // rules are not in here, so paintsHue() knows nothing of them.
    static const QString sheet = QString::fromUtf8(kAppSheet) + dataHueRules();
    return sheet;
}

// The relative luminance of a colour as the WCAG contrast formula defines it, from 0 for black to
// 1 for white. Alpha plays no part, so a see-through colour is measured as if it were solid.
// textOn() uses it for both sides of a contrast ratio, which is why the scale has to be this one
// and not a plain brightness such as QColor's lightness.
double luminance(const QColor &color)
{
    // Undoes the sRGB curve of one channel, given in 0 to 1, so the channels can be added up as
    // amounts of light. Dark values lie on the straight part of the curve and the others on the
    // power part. A full channel stays full: (1 + 0.055) / 1.055 is 1, and 1 to the power of 2.4
    // is 1. A channel at half, 0.5, comes out near 0.21, much darker than its number suggests.
    const auto channel
        = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights follow how bright the eye finds each primary, with green counting most and blue
    // least. They add up to 1, so white gives exactly the top of the scale. Pure blue gives 0.0722
    // and pure green 0.7152, which is why white text reads on the first and not on the second.
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

// The text on a ground of `role`: white where it stands out from it by 3:1, else black.
QString textOn(StyleRole role, bool dark)
{
    // The ground is measured in the look that is being filled, so the answer belongs to that look:
    // a role that is deep in one look and pale in the other can take white text in the first and
    // black in the second. This is what sets ${on:accent} apart from a fixed ${onFill}.
    const double ground = luminance(AppTheme::color(role, dark));
    // The light ink is read from the theme and not assumed to be pure white, so the test below
    // measures the very colour that the rule would use.
    const double white = luminance(AppTheme::color(StyleRole::OnFill, dark));
    // The lighter luminance goes over the darker one whichever side it is on, and the 0.05 on both
    // keeps a black ground from dividing by zero. With a pure white ink, a ground of 0.25 gives
    // 1.05 / 0.30 = 3.5, so white stays; a ground of 0.5 gives 1.05 / 0.55, about 1.9, so the text
    // turns dark. The bound of 3 is the WCAG minimum for large text, and a ratio of exactly 3
    // still counts as reading.
    const bool reads = (std::max(white, ground) + 0.05) / (std::min(white, ground) + 0.05) >= 3;
    // Both inks are theme roles, so the returned text can stand in a rule like any other colour
    // value. OnNotice is what is left once OnFill has failed; its own contrast is not measured.
    return AppTheme::css(reads ? StyleRole::OnFill : StyleRole::OnNotice, dark);
}

// A page with a light and a dark look of its own (the system information page) holds these
// rules in the look it shows; the window holds them in the application's look, for what such a
// page opens over the application (its sheets). A rule with `%hue` is made once for each role
// of kPageHues, by its name.
const char *const kPageSheet = R"(
QLabel[look="infoText"][dim="true"] { color: ${onFill/220}; }
QLabel[look="infoText"][hue="warning"] { color: ${warningOnSoft}; }
QFrame[look="infoCard"] { background: ${card/242}; border: 1px solid ${border}; }
QFrame[look="infoCard"][infoFill="panel"] { background: ${raised}; }
QFrame[look="infoCard"][infoFill="soft"] { background: ${selectionSoft}; }
QPushButton[look="infoCardButton"] { background: ${card/242}; border: 1px solid ${border};
    text-align: left; }
QFrame[look="infoRow"] { background: transparent; border: none;
    border-bottom: 1px solid ${border}; }
QFrame[look="infoRow"][odd="true"] { background: ${mutedText/15}; }
QFrame[look="rule"] { color: ${border}; }
QProgressBar[look="infoBar"] { background: ${mutedText/77}; border: none;
    border-radius: 3px; }
QLineEdit[look="infoBox"], QComboBox[look="infoBox"] {
    border: 1px solid ${mutedText/120}; border-radius: 6px; padding: 2px 6px;
    font-size: @{small}; color: ${text}; background: ${card}; }
QLineEdit[look="infoField"] { background: transparent; color: ${text}; border: none; }
QLineEdit[look="infoInput"] { background: ${card}; color: ${text};
    border: 1px solid ${outline}; border-radius: 8px; padding: 6px; }
QToolButton[look="infoQuestion"] { color: ${text}; font-weight: 600; background: transparent;
    border: none; text-align: left; padding: 12px; }
QToolButton[look="infoQuestion"]:checked { color: ${link}; }
QPushButton[look="infoLinkButton"] { color: ${link}; background: transparent; border: none;
    padding: 6px 12px; }
QPushButton[look="infoPlain"], QToolButton[look="infoPlain"] { color: ${text};
    background: ${control}; border: 1px solid ${outline}; border-radius: 8px; padding: 6px 12px; }
QPushButton[look="infoChip"] { background: ${mutedText/30}; color: ${mutedText};
    border: 1px solid ${mutedText/80}; border-radius: 16px; padding: 6px 14px; }
QPushButton[look="infoChip"][chosen="true"] { background: qlineargradient(x1:0, y1:0, x2:1,
    y2:1, stop:0 ${accent}, stop:1 ${linkFill}); color: ${onFill}; border: none; }
QLabel[look="infoBubble"] { background: ${neutral}; color: ${text}; border-radius: 12px;
    padding: 10px; }
QLabel[look="infoBubble"][mine="true"] { background: ${accent}; color: ${onFill}; }
QLabel[look="infoBubble"][mine="true"][hue="brand"] { background: ${brand}; }
QFrame[look="infoHistory"] { border: 1px solid ${border}; border-radius: 12px; }
QFrame[look="infoHistory"][current="true"] { border-color: ${link}; }
QLabel[look="infoSnack"] { background: ${strongFill}; color: ${onFill}; border-radius: 12px;
    padding: 14px 18px; font-size: @{body}; }
)";

// The rules of the information page that repeat for each hue. The placeholder is %hue and not %1
// because pageSheet() swaps it with replace(), which leaves the plain property name hue in the
// selectors alone. For accent the tile line becomes QLabel[look="infoTile"][hue="accent"] {
// background: ${accent/40}; color: ${accent}; }, whose tokens are filled afterwards. Each selector
// carries a look and a hue, so it outweighs the plain rule of the same look wherever that one
// stands.
const char *const kPageHueSheet = R"(
QLabel[look="infoText"][hue="%hue"] { color: ${%hue}; }
QLabel[look="infoTile"][hue="%hue"] { background: ${%hue/40}; color: ${%hue}; }
QLabel[look="infoNote"][hue="%hue"] { color: ${%hue}; background: ${%hue/26};
    border-radius: 8px; padding: 12px; }
QFrame[look="infoCard"][hue="%hue"] { background: ${%hue/24}; }
QPushButton[look="infoCardButton"][hue="%hue"] { border-color: ${%hue/77}; }
QProgressBar[look="infoBar"][hue="%hue"]::chunk { background: ${%hue}; border-radius: 3px; }
)";

// The roles that a `hue` property may name on the page's own looks. Each adds six rules to the
// sheet of every page with its own look and, as styleSheet() ends with the page rules, to the
// application's sheet as well. Warning is listed although kPageSheet gives its infoText a deeper
// ink: the tile, note, card and bar rules still come from here.
constexpr StyleRole kPageHues[] = {StyleRole::Text, StyleRole::MutedText, StyleRole::OnFill,
    StyleRole::Link, StyleRole::Positive, StyleRole::Negative, StyleRole::Warning,
    StyleRole::Indigo, StyleRole::BrandText, StyleRole::Series5, StyleRole::Accent,
    StyleRole::Brand, StyleRole::SuccessFill, StyleRole::WarningFill, StyleRole::NegativeFill,
    StyleRole::LinkFill, StyleRole::PositiveFill};

// The accountant tools' hues: each rule once for every hue of kToolHues, `%hue` its name,
// `%ink` the role its text takes and `%fill` the role of its tints, dots and bars.
const char *const kToolHueSheet = R"(
QLabel[look="caIcon"][hue="%hue"] { color: ${%ink}; background: ${%fill/38}; }
QLabel[look="caIcon"][hue="%hue"][soft="true"] { background: ${%fill/26}; }
QLabel[look="caInk"][hue="%hue"], QLabel[look="caSquare"][hue="%hue"] { color: ${%ink}; }
QLabel[look="caBadge"][hue="%hue"] { color: ${%ink}; background: ${%fill/26}; }
QLabel[look="caDot"][hue="%hue"] { background: ${%fill}; }
QFrame[look="caPill"][hue="%hue"] { background: ${%fill/26}; border: 1px solid ${%fill/77}; }
QFrame[look="caStrip"][hue="%hue"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 ${%fill/31}, stop:1 ${%fill/8}); }
QFrame[look="caWash"][hue="%hue"][caWash="strong"],
    QPushButton[look="caWash"][hue="%hue"][caWash="strong"] { background: qlineargradient(
    x1:0, y1:0, x2:1, y2:1, stop:0 ${%fill/26}, stop:1 ${%fill/5}); }
QFrame[look="caWash"][hue="%hue"][caWash="soft"],
    QPushButton[look="caWash"][hue="%hue"][caWash="soft"] { background: qlineargradient(
    x1:0, y1:0, x2:1, y2:1, stop:0 ${%fill/13}, stop:1 ${%fill/3}); }
QFrame[look="caWash"][hue="%hue"][edged="true"],
    QPushButton[look="caWash"][hue="%hue"][edged="true"] { border: 1px solid ${%fill/51}; }
QPushButton[look="caRow"][hue="%hue"] { background: ${%fill/13}; border: 1px solid ${%fill/26}; }
QPushButton[look="caWash"][hue="%hue"]:pressed, QPushButton[look="caRow"][hue="%hue"]:pressed {
    background: ${%fill/51}; }
QProgressBar[look="caBar"][hue="%hue"]::chunk { background: ${%fill}; border-radius: 3px; }
)";

// One row of the accountant tools' hue table. Text and ground need different roles, because a
// colour that works as a fill can be too pale to read as text. Splitting them lets one `hue` value
// on a widget choose both, where the page hues use a single role for everything.
struct ToolHue
{
    // The value a widget's `hue` property must hold, such as "deepPurple". It is the table's own
    // word and not a role's name: "green" stands for Positive text on SuccessFill tints. It is
    // read as Latin-1 and put between quotes in the selectors, so it must hold no quote of its
    // own.
    const char *name;
    // The role for text and glyphs, used as it is with no alpha, as in ${positive} for the green
    // icon.
    StyleRole ink;
    // The role for everything behind or beside the text. The template mostly adds an alpha to it,
    // from 3 for the faint end of a soft wash to 77 for a pill's edge, and uses it solid for dots
    // and the chunks of bars. In five rows of the table, such as teal and grey, it is the same
    // role as the ink.
    StyleRole fill;
};

// Text in a hue takes a role that reads on the cards of either look: the orange on a tint takes
// the warning's deep ink, cyan text the teal.
constexpr ToolHue kToolHues[] = {{"green", StyleRole::Positive, StyleRole::SuccessFill},
    {"blue", StyleRole::Link, StyleRole::Accent},
    {"orange", StyleRole::WarningOnSoft, StyleRole::WarningFill},
    {"red", StyleRole::Negative, StyleRole::NegativeFill},
    {"purple", StyleRole::AnalysisPurple, StyleRole::AnalysisPurple},
    {"deepPurple", StyleRole::BrandText, StyleRole::Brand},
    {"indigo", StyleRole::Indigo, StyleRole::IndigoFill},
    {"teal", StyleRole::AnalysisTeal, StyleRole::AnalysisTeal},
    {"cyan", StyleRole::Series5, StyleRole::AnalysisCyan},
    {"deepOrange", StyleRole::Warning, StyleRole::AnalyticsAccentFill},
    {"grey", StyleRole::MutedText, StyleRole::MutedText},
    {"accent", StyleRole::PurpleAccent, StyleRole::HubFill},
    {"brown", StyleRole::AnalysisBrown, StyleRole::AnalysisBrown},
    {"pink", StyleRole::AnalysisPink, StyleRole::AnalysisPink}};

// Writes the accountant tools' template out once for each row of kToolHues and joins the copies.
// The result still has its ${...} tokens and is the same for both looks. It is rebuilt at each
// call, which costs little because styleSheet() calls it only when a pair of look and text factor
// is asked for the first time.
QString toolHueSheet()
{
    // Kept unchanged as the master copy. replace() alters the string it is called on, so each row
    // below works on a fresh QString made from this one; otherwise the first row would use up the
    // placeholders and every later copy would be green.
    const QString rules = QString::fromUtf8(kToolHueSheet);
    // Rows follow one another in table order. That order settles nothing between hues, since a
    // widget holds one `hue` value at a time and each rule names exactly one. What matters is the
    // order inside the template.
    QString sheet;
    // The green row turns QLabel[look="caIcon"][hue="%hue"] { color: ${%ink}; background:
    // ${%fill/38}; } into QLabel[look="caIcon"][hue="green"] { color: ${positive}; background:
    // ${successFill/38}; }. None of the three placeholders begins with another, so the order of
    // the replacements does not matter. A new placeholder must keep to that, or a shorter one
    // would eat the start of a longer one.
    for (const ToolHue &hue : kToolHues)
        sheet += QString(rules)
                     .replace(QStringLiteral("%hue"), QLatin1String(hue.name))
                     .replace(QStringLiteral("%ink"), AppTheme::name(hue.ink))
                     .replace(QStringLiteral("%fill"), AppTheme::name(hue.fill));
    return sheet;
}

// Declared ahead of its body because pageSheet() calls it, while the token readers it needs come
// after pageSheet(). `dark` picks the look that the colours are read in, and `textFactor` scales
// the font sizes.
QString fillAppSheet(const QString &sheet, bool dark, double textFactor);

// The page rules in the look `dark`.
QString pageSheet(bool dark, double textFactor)
{
    // The hues first, so the page's own rules of the same weight (dimmed text) come after them.
    QString sheet;
    // The master copy of the hue rules. Each turn of the loop copies it before replacing, so the
    // placeholders are still there for the next role.
    const QString hued = QString::fromUtf8(kPageHueSheet);
    // A role's name fills both places: the selector a widget is matched by and the token its
    // colour comes from. The names must therefore be spelled as rolesByName() knows them, which
    // holds as both take them from AppTheme::name().
    for (StyleRole hue : kPageHues)
        sheet += QString(hued).replace(QStringLiteral("%hue"), AppTheme::name(hue));
    // Three cases rest on these rules coming last. A dimmed infoText takes ${onFill/220} over its
    // hue, a warning infoText takes ${warningOnSoft} over the generated ${warning}, and a card
    // with infoFill="panel" takes the raised ground over its hue's wash. In each case both
    // selectors name a class and two attributes and so weigh the same, and the later one wins.
    sheet += QString::fromUtf8(kPageSheet);
    // Filled here as one text, so callers receive finished rules. styleSheet() appends them to its
    // own filled text without a second pass, and holdPageLook() hands them to the page as they
    // are.
    return fillAppSheet(sheet, dark, textFactor);
}

// Looks up a role by the name written in a token. The map is what lets fillAppSheet() read each
// token once: the alternative would be to search the sheet for every role in turn. A name that is
// not in it is the sign of an unknown token.
const QHash<QString, StyleRole> &rolesByName()
{
    // The lambda runs at the first call and its result is kept until the program ends. Names do
    // not depend on the look, so both looks share the one map; colours are read later, for each
    // token.
    static const QHash<QString, StyleRole> roles = [] {
        // Keyed by QString, so roleValue() has to make a short string from the part of the token
        // that it looks up.
        QHash<QString, StyleRole> byName;
        // Walks the roles as whole numbers from 0 and casts each back to the enum. This needs the
        // enum to count upwards without gaps and kRoleCount to be the number of its roles. Names
        // must also differ from each other: insert() replaces an entry with the same key, so the
        // later of two like-named roles would be the one found.
        for (int i = 0; i < AppTheme::kRoleCount; ++i)
            byName.insert(AppTheme::name(StyleRole(i)), StyleRole(i));
        return byName;
    }();
    return roles;
}

// The value of a `${...}` token: "role", "on:role", "role/alpha" or "role*factor"; none for a
// token that names no role, which stays as written.
std::optional<QString> roleValue(QStringView token, bool dark)
{
    // "on:" asks for the text that reads on a role and not for the role's colour itself, so
    // ${on:accent} is the ink for an accent ground. It is remembered in a flag because the prefix
    // has to go before the name can be looked up.
    const bool on = token.startsWith(u"on:");
    // Drops the three characters of the prefix, so "on:accent" leaves "accent" to search for. The
    // view moves its start without copying anything.
    if (on)
        token = token.mid(3);
    // Finds where the role's name ends. In "accent/64" the mark is at 6, leaving "accent" before
    // it and "64" after it; the mark is -1 for a bare name.
    qsizetype mark = token.indexOf(u'/');
    // The star is looked for only when there is no slash, so a token has one kind of amount, an
    // alpha or a shade. Both kinds share the parsing below and are told apart by the character at
    // `mark`.
    if (mark < 0)
        mark = token.indexOf(u'*');
    // With no mark the index is -1, and left() returns the whole view for a negative length, so a
    // bare "accent" is looked up as it stands. The name has to match exactly, with its capitals
    // and without blanks: "${ accent}" would not be found.
    const auto found = rolesByName().constFind(token.left(mark).toString());
    // An empty result tells fillAppSheet() to leave the token in the sheet as written. This covers
    // a misspelled role and also "on:" joined with an amount: "on:accent/50" has no meaning here,
    // since the text on a ground is one of two solid inks.
    if (found == rolesByName().cend() || (on && mark >= 0))
        return std::nullopt;
    const StyleRole role = *found;
    // Answered before the amount is looked at, which the check above allows: with the prefix there
    // is no mark.
    if (on)
        return textOn(role, dark);
    // The common case, a bare role. It leaves before the code below, which reads the character at
    // `mark` and would need a valid position for that.
    if (mark < 0)
        return AppTheme::css(role, dark);
    // The number after the mark: 64 for "accent/64", 130 for "successFill*130". toInt() gives 0
    // when nothing follows or when it is no whole number, and 0 as an alpha makes the colour
    // vanish, so a mistyped alpha shows as a missing ground and not as an unfilled token.
    const int amount = token.mid(mark + 1).toInt();
    // Read as a colour and not through css(), because its channels are needed one by one for the
    // alpha form and as a whole for the darker form.
    const QColor colour = AppTheme::color(role, dark);
    // darker() takes a percentage and divides the colour's HSV value by it: 130 keeps 100/130,
    // about 77 percent, of the brightness, and 100 would change nothing. name() writes #rrggbb, so
    // the result is a solid colour even if the role's had an alpha.
    if (token.at(mark) == u'*')
        return colour.darker(amount).name();
    // The amount is the alpha on a scale of 0 to 255 and takes the place of any alpha the role
    // has. With a role of red 16, green 32 and blue 48, an amount of 64 gives rgba(16,32,48,64),
    // about a quarter opaque. The calls to arg() can be chained here because each one puts in
    // digits alone, which cannot be mistaken for a later placeholder.
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(amount);
}

// Turns @{monospace} or @{Inter} into a list of quoted family names for a font-family property,
// and gives nothing for any other token. typeValue() asks here first and reads an empty answer as
// "not a family, try the sizes".
std::optional<QString> familyValue(QStringView token)
{
    // The known families are listed by name and not passed on to AppFont unseen. A size such as
    // "title" has to come back empty from here, or it would be taken for a font of that name. A
    // new family used in a rule must be added to this test.
    if (token != u"monospace" && token != u"Inter")
        return std::nullopt;
    // The names are gathered in the order AppFont gives them. Qt tries the families of a
    // font-family list from left to right, so the wanted one comes first and the ones it falls
    // back on follow.
    QStringList quoted;
    // Each name gets double quotes of its own, so a family whose name has blanks or digits is
    // still read as one name. Quoting the whole list together would make it a single name that no
    // font has.
    for (const QString &family : AppFont::families(token.toString()))
        quoted << u'"' + family + u'"';
    // A list of A and B comes out as "A", "B", ready to stand after "font-family:". The rule in
    // the sheet supplies the semicolon.
    return quoted.join(u", ");
}

// The value of an @{...} token: a family list or a font size in px. It needs no look, as fonts are
// the same in light and dark, whereas the text factor changes every size. An unknown name gives
// nothing and stays in the sheet as written.
std::optional<QString> typeValue(QStringView token, double textFactor)
{
    // The condition is true when a value is held, not when the text is non-empty. Families go
    // first and sizes after them; the order has no effect on the result as long as no size is
    // called "monospace" or "Inter".
    if (std::optional<QString> family = familyValue(token))
        return family;
    // Compares the token with the name of each size and answers with the first match, scaled by
    // the factor. A size missing from this list would leave its token in the sheet, and Qt would
    // then find a font-size it cannot read, so a new step of the scale has to be added here as
    // well. If pixels() returned 15 for body, the token would become "15px".
    for (StyleSize size : {StyleSize::Tiny, StyleSize::Caption, StyleSize::Small, StyleSize::Body,
             StyleSize::Subtitle, StyleSize::Title, StyleSize::Headline, StyleSize::Display,
             StyleSize::Glyph})
        if (token == QLatin1String(TypeScale::name(size)))
            return QStringLiteral("%1px").arg(TypeScale::pixels(size, textFactor));
    // Neither a family nor a size. The caller keeps the token's text, which makes a misspelled
    // name visible in the finished sheet.
    return std::nullopt;
}

// One pass over the sheet: each `${...}` and `@{...}` token is read once, not searched for once
// for every role.
QString fillAppSheet(const QString &sheet, bool dark, double textFactor)
{
    // The result is built in a string of its own while the source stays untouched. Values put in
    // are therefore not read again for tokens, and positions found in the source stay right
    // however long the values are.
    QString filled;
    // Values are about as long as the tokens they replace, so the source's length is a fair guess
    // for the result and spares most of the regrowing while appending. It is a hint and not a
    // limit; a longer result still fits.
    filled.reserve(sheet.size());
    // The first character of the source that has not been copied yet. Everything before it is in
    // `filled` already, either as it was or as the value of a token. It moves only when a token is
    // replaced, so plain text goes over in long runs.
    qsizetype from = 0;
    // Stops at every opening brace, those of the rules included, and looks at the character before
    // it to tell which kind it is. The next search starts one past the current brace, so the
    // position rises each time and the loop ends for any text. A text with no brace at all skips
    // the loop and is copied whole below.
    for (qsizetype open = sheet.indexOf(u'{'); open >= 0; open = sheet.indexOf(u'{', open + 1)) {
        // The character that makes a brace a token: $ for colours, @ for sizes and families. A
        // brace at the very start has nothing before it and gets a null QChar, which is neither of
        // the two; without the test, position -1 would be read.
        const QChar sigil = open > 0 ? sheet.at(open - 1) : QChar();
        // The braces of the rules themselves, as in "QLabel[look="caption"] {", have a blank
        // before them and are passed over here. They need no handling, since the text around them
        // is copied with the next run.
        if (sigil != u'$' && sigil != u'@')
            continue;
        // Tokens hold no braces of their own, so the first closing brace after the opening one
        // ends the token. In ${text}; } it is the one after "text" and not the one that closes the
        // rule.
        const qsizetype close = sheet.indexOf(u'}', open);
        // A token left open can only be the last thing of interest, since no closing brace follows
        // it anywhere. Leaving the loop lets the final append copy the rest, the open token
        // included.
        if (close < 0)
            break;
        // The text between the braces, as a view with no copy. For "color: ${text};" the opening
        // brace is at 8 and the closing one at 13, so the view starts at 9 and is 13 - 8 - 1 = 4
        // long: "text".
        const QStringView inner = QStringView(sheet).mid(open + 1, close - open - 1);
        // The sigil chooses the reader, so the same word can mean different things: ${text} is a
        // colour, while @{text} is looked for among sizes and families and not found. The second
        // reader does not get `dark`, and the first does not get the factor.
        const std::optional<QString> value
            = sigil == u'$' ? roleValue(inner, dark) : typeValue(inner, textFactor);
        // An unknown token is not an error. `from` stays where it is, so the token's own
        // characters go out unchanged with the next run of plain text.
        if (!value)
            continue;
        // Copies the plain text since the last replaced token, up to but not including the sigil,
        // which sits at open - 1. In "color: ${text};" the sigil is at 7, so mid(0, 7) gives
        // "color: ". Two tokens side by side make this run empty, which does no harm.
        filled += QStringView(sheet).mid(from, open - 1 - from);
        filled += *value;
        // The next plain text starts after the closing brace, at 14 in the same example, so that
        // only the ";" is left to copy.
        from = close + 1;
    }
    // The text after the last replaced token, or the whole sheet when nothing was replaced.
    // Without this line the closing braces of the last rule would be lost.
    filled += QStringView(sheet).mid(from);
    return filled;
}

} // namespace

// The palette for what the sheet leaves alone: parts the style draws by itself and widgets that
// read their colours from the palette. It is returned and not set, so apply() decides when it
// takes effect. Each setColor() call without a group writes the active, inactive and disabled
// colours alike.
QPalette AppStyleSheet::palette(bool dark)
{
    // Starts from the palette in force and changes the roles named below. The others carry over,
    // so after a switch from light to dark a role not set here still has the value it had before.
    QPalette palette = QApplication::palette();
    // One colour serves all three text roles. The dark look takes the theme's text colour, while
    // the light look takes plain black and not the theme's text role, so palette text and ${text}
    // in the sheet need not be the same shade in the light look.
    const QColor text = dark ? AppTheme::color(StyleRole::Text, true) : QColor(Qt::black);
    // The ground of windows and of widgets that no rule paints. It is the role behind ${page}, so
    // an unstyled window matches the screens whose looks use that token, such as cashbookScreen
    // and pageBase.
    palette.setColor(QPalette::Window, AppTheme::color(StyleRole::Page, dark));
    // The text on the window's ground, which labels without a rule of their own use.
    palette.setColor(QPalette::WindowText, text);
    // The ground of text fields, lists and other item views. With the card role an unstyled field
    // looks like part of the card it sits on, as ${card} fills the cards and most styled fields of
    // the sheet.
    palette.setColor(QPalette::Base, AppTheme::color(StyleRole::Card, dark));
    // Belongs to Base as WindowText belongs to Window. The two have to be set together, or text
    // from the former look would stand on the new ground after a switch.
    palette.setColor(QPalette::Text, text);
    // The ground of buttons the style draws itself. It is the role that ${control} names, which
    // the sheet gives to quiet tiles, value cells and unchosen switches, so plain buttons sit with
    // those.
    palette.setColor(QPalette::Button, AppTheme::color(StyleRole::Control, dark));
    // Completes the pair with Button, again so that ground and text change in the same step.
    palette.setColor(QPalette::ButtonText, text);
    // The selection in text fields and lists, in the role the sheet also uses for chosen segments
    // and tabs. The text on a selection is not set here and stays as the starting palette has it.
    palette.setColor(QPalette::Highlight, AppTheme::color(StyleRole::Accent, dark));
    // Hints in empty fields: the text colour's white or black at a lower strength, 120 of 255
    // being about 47 percent on the dark look and 110 about 43 percent on the light one. An alpha
    // and not a fixed grey lets the hint adapt to whatever ground its field has.
    palette.setColor(
        QPalette::PlaceholderText, dark ? QColor(255, 255, 255, 120) : QColor(0, 0, 0, 110));
    return palette;
}

// The finished sheet for one look and text factor, ready for setStyleSheet(). Filling goes over
// the entire text, so it is done once for each pair and then kept; the number of kept sheets is
// the number of different pairs ever asked for. The call changes no widget.
QString AppStyleSheet::styleSheet(bool dark, double textFactor)
{
    // Each look at each text size is filled once: a switch back to a look is its sheet again.
    static QHash<std::pair<bool, double>, QString> filled;
    // operator[] puts an empty string in the hash for a new pair, and the reference lets the code
    // below fill that entry in place. It stays valid because nothing called before the return adds
    // to `filled`. The factor is compared as an exact double, so two factors that differ in the
    // last digit are two entries.
    QString &sheet = filled[{dark, textFactor}];
    // Empty means not filled yet, as a filled sheet has text in any case. The parts go in the
    // order of hand-written and generated rules, tool hues, page rules. The page rules come last
    // and so win over equal selectors before them, and pageSheet() is filled apart because it
    // returns finished text.
    if (sheet.isEmpty())
        sheet = fillAppSheet(sheetTemplate() + toolHueSheet(), dark, textFactor)
            + pageSheet(dark, textFactor);
    // Gives a copy that shares the text of the kept one, so the comparison with the sheet a window
    // holds is cheap when nothing has changed.
    return sheet;
}

// Fills the tokens in a caller's own rules, for a widget that needs a sheet the common one does
// not have. The result is fixed to the look and text size of this moment: after a switch of
// either, the caller has to fill its text and set it again. Text without tokens comes back as it
// was.
QString AppStyleSheet::fill(const QString &text, bool dark)
{
    // The factor is taken from TextScale and not from the caller, so sizes agree with those
    // apply() uses. Nothing is kept here, and each call reads the text anew.
    return fillAppSheet(text, dark, TextScale::factor());
}

namespace {

// The pages that draw in a look of their own, and that look.
std::vector<std::pair<QPointer<QWidget>, bool>> &lookPages()
{
    // Each entry is a page and whether it shows its dark look. The QPointer turns null when the
    // page is deleted, so an entry may outlive its page; apply() passes over such entries, and
    // setPageLook() clears them out. The list does not own the pages.
    static std::vector<std::pair<QPointer<QWidget>, bool>> pages;
    return pages;
}

// Sets the rules `holder` holds, unless it holds them already: a widget given a sheet is
// styled again with all it holds.
void holdRules(QWidget *holder, const QString &rules)
{
    // The whole text is compared, which is far cheaper than matching the holder and everything in
    // it against the rules again. A second apply() with the same look and factor gets the same
    // kept sheet and ends here with nothing done.
    if (holder->styleSheet() != rules)
        holder->setStyleSheet(rules);
}

// The page holds its rules itself rather than the window under a selector of its look: every
// other widget would be matched against them in vain, and a widget's own holder outweighs the
// window.
void holdPageLook(QWidget *page, bool dark)
{
    // Takes the text factor of the moment, so the same call serves a new look and a new text size.
    // `dark` is the page's own look and may differ from the application's: a dark page can sit in
    // a light window. The rules are built again each time and compared afterwards by holdRules().
    holdRules(page, pageSheet(dark, TextScale::factor()));
}

// The window that holds the sheet, or null while the application holds it. It is returned by
// reference so that setWindow() can exchange it, and everything else reads it through this one
// place.
QPointer<QWidget> &sheetWindow()
{
    // Starts out null, so before setWindow() is called the sheet goes to the application. It also
    // turns null by itself when the window is deleted, and from then on holdSheet() and
    // heldSheet() work on the application again.
    static QPointer<QWidget> window;
    return window;
}

// Reads the sheet back from wherever it is held, with no copy kept beside it that could differ
// from what the widgets wear. setWindow() needs it to carry the sheet over to a new holder.
QString heldSheet()
{
    const QPointer<QWidget> &window = sheetWindow();
    // Before the first apply() this is whatever the holder has, usually an empty text, and
    // setWindow() passes that on as well as it would a full sheet.
    return window ? window->styleSheet() : qApp->styleSheet();
}

// The one place the sheet is set: on the window that holds it, or on the application.
void holdSheet(const QString &sheet)
{
    // The two holders exclude each other: with a window set, the application's sheet is not
    // touched. Both sides compare before setting, because a new sheet on either one restyles all
    // the widgets below it. An empty text takes the rules off the holder.
    if (QWidget *window = sheetWindow())
        holdRules(window, sheet);
    else if (sheet != qApp->styleSheet())
        qApp->setStyleSheet(sheet);
}

} // namespace

// Moves the sheet from its present holder to `window`. Null is allowed and moves it back to the
// application. With the sheet on a window, only that window and what it holds are matched against
// the rules. It may be called before or after apply(): when nothing is held yet, an empty text is
// moved, and the next apply() finds the new holder.
void AppStyleSheet::setWindow(QWidget *window)
{
    // Read before anything changes. The next step empties the holder, so a later read would find
    // nothing to carry over.
    const QString sheet = heldSheet();
    // Clears the former holder while sheetWindow() still names it. If the pointer were moved
    // first, the old holder would keep its rules, and widgets under both would be matched against
    // the same sheet twice.
    holdSheet(QString());
    // From here on the helpers read and write the new holder. The QPointer only watches the window
    // and does not own it.
    sheetWindow() = window;
    // Puts the saved text on the new holder, which styles all that it holds. If the same window
    // was passed again it is cleared and styled anew, so the call is not free even when nothing
    // changes.
    holdSheet(sheet);
}

// Has `part` styled now, by itself, and hands it back so that the call can stand inside the
// expression that places it. Qt matches a widget against its own sheet, those of the widgets above
// it and the application's; a part with no parent yet therefore meets no window rules in this
// polish. `part` must not be null.
QWidget *AppStyleSheet::polishApart(QWidget *part)
{
    // Polishes the widget and its children if that has not happened yet, and does nothing for one
    // already polished. The polished mark it leaves is what setHue() and setState() test, so a
    // state set after this call restyles the part at once, whereas one set before it is simply
    // read here.
    part->ensurePolished();
    return part;
}

// Switches the whole application to a look and to the current text size. The steps build on each
// other: palette, sheet, pages with their own look, a restyle where holding the sheet did not
// cause one, repaint, and the notice to widgets that read the palette. Call it again after the
// text scale changes, as the factor is read here.
void AppStyleSheet::apply(bool dark)
{
    // Comes before the sheet so that the restyle the sheet sets off already finds the new palette.
    // The other way round, widgets would be styled on the old one first.
    QApplication::setPalette(palette(dark));
    // The kept sheet for this look and factor, filled now if the pair is new. It is fetched before
    // the comparison below, which decides whether setting it will restyle the window.
    const QString sheet = styleSheet(dark, TextScale::factor());
    // Taken as a plain pointer for the test that follows. It is null when no window was set or the
    // window is gone, and then the application is the holder and counts as not restyled.
    QWidget *window = sheetWindow();
    // A window given a new sheet styles what it holds again, each widget after the one holding
    // it, so every widget reads the colours of the new look.
    const bool restyled = window && window->styleSheet() != sheet;
    // Has to follow the comparison above: once the window holds the new text, the two would always
    // be equal and the restyle would look as if it had not happened.
    holdSheet(sheet);
    // These pages keep the look they were given, whatever `dark` says, so their colours do not
    // change here. Their font sizes do: with a new text factor pageSheet() gives a different text,
    // and the page is styled with it. With the same factor the texts are equal and the page is
    // left alone. The null test passes over pages deleted since they were listed.
    for (const auto &[page, pageDark] : lookPages())
        if (page)
            holdPageLook(page, pageDark);
    // Gathered once, after the sheets are set, and used by all the loops below. It covers hidden
    // widgets and those in other windows as well as the visible ones. The entries are plain
    // pointers, so a handler that runs during these loops must not delete widgets directly;
    // deleteLater() waits until they are done.
    const QWidgetList widgets = QApplication::allWidgets();
    // True with no window, and also when the window already held this very text. With a window in
    // the light look, apply(true) changes its text and the passes are skipped; a second
    // apply(true) finds it equal and runs them, so the palette set above still reaches every
    // widget.
    if (!restyled) {
        // The application restyles its widgets in no order: a widget styled before the one
        // holding it would read a colour the old sheet had set. Unpolish all first, then polish
        // all again.
        for (QWidget *widget : widgets)
            widget->style()->unpolish(widget);
        // The style is asked of each widget again instead of being taken once from the
        // application, since a widget with a sheet of its own, such as a page or one with a lent
        // colour, can have a style object of its own.
        for (QWidget *widget : widgets)
            widget->style()->polish(widget);
    }
    // Asks for a repaint, which Qt does later and once for each widget, so this costs little even
    // where the polish has asked for one already. It reaches the widgets whose rules stayed the
    // same while a palette colour they draw with changed.
    for (QWidget *widget : widgets)
        widget->update();
    // Widgets that pick their colours from their palette look again, now that it has settled.
    for (QWidget *widget : widgets) {
        // Made on the stack and afresh for each widget, so a handler that accepts or ignores it
        // leaves no mark for the next one. sendEvent() does not take ownership, which is what
        // makes a local event right here; postEvent() would need one made with new.
        QEvent changed(QEvent::PaletteChange);
        // Delivered at once, through event filters and changeEvent(). Every widget gets it,
        // whether or not its own palette is different, and it may be a second one after those Qt
        // sends itself, so a handler has to bear being called more than once for one switch.
        QApplication::sendEvent(widget, &changed);
    }
}

// Gives a page its own light or dark look, apart from the application's, and remembers it so that
// apply() can renew the page's sizes. It can be called again at any time to switch the page. The
// page's own style sheet is replaced by these rules, so the page cannot carry another sheet beside
// them.
void AppStyleSheet::setPageLook(QWidget *page, bool dark)
{
    // A reference to the shared list. A copy would be changed here and then lost, and apply()
    // would know nothing of the page.
    auto &pages = lookPages();
    // Removes two kinds of entry in one go: pages deleted since, whose pointer is null, and an
    // earlier entry for this page. Each page therefore has at most one, and apply() cannot put a
    // former look back on it. Setting a page light and then dark leaves the single entry (page,
    // true).
    std::erase_if(pages, [page](const auto &held) { return !held.first || held.first == page; });
    // Added after the clean-up, or the entry would be removed again by it. Its place in the list
    // has no meaning, because each page holds its own rules.
    pages.emplace_back(page, dark);
    // The page changes at once and does not wait for the next apply(). If it already holds exactly
    // these rules nothing is restyled, so repeated calls with the same look are cheap.
    holdPageLook(page, dark);
}

// Draws a widget in a colour that is no theme role, by giving it a small sheet of its own with
// just the parts its look draws in that colour. It needs the `look` property to be set beforehand,
// and it replaces any sheet the widget had. The colour is fixed: a switch between light and dark
// does not change it, while the rest of the look follows the application's sheet.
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
    };
    // A property that is not set gives an empty array, which is no key of the table, so a widget
    // without a look ends at the return below.
    const QByteArray look = widget->property("look").toByteArray();
    // value() gives an empty text for a look that is not in the table and adds nothing to it. A
    // new look that is to take a lent colour needs its line above; a rule in the app sheet alone
    // is not enough.
    const QString drawn = lent.value(look);
    // An unknown look leaves the widget as it is, with whatever sheet it had, and gives the caller
    // no sign of it.
    if (drawn.isEmpty())
        return;
    // HexArgb writes #aarrggbb, so a lent colour keeps its alpha; the default form of name() would
    // drop it. A half-clear red, alpha 128, becomes #80ff0000, an order of channels that Qt's
    // style sheets read the same way.
    const auto name = [](const QColor &c) { return c.name(QColor::HexArgb); };
    // Replaced by number: arg() would give the colour to whichever placeholder is lowest.
    const QString body = QString(drawn)
                             .replace(QStringLiteral("%1"), name(color))
                             .replace(QStringLiteral("%2"), name(fade.isValid() ? fade : color));
    // The selector names the look, so children of the widget are not coloured along with it unless
    // they wear the same look. If the widget's look is changed later, the rule no longer matches
    // and the lent colour disappears. For templateSwatch in opaque red the sheet is
    // *[look="templateSwatch"] { background: #ffff0000;}, and for templateCard it is
    // *[look="templateCard"]:checked { border: 2px solid #ffff0000; }.
    const QString selector = QStringLiteral("*[look=\"%1\"]").arg(QString::fromLatin1(look));
    // A rule that names a state or a part already holds its braces.
    widget->setStyleSheet(
        body.startsWith(u':') ? selector + body : selector + QStringLiteral(" { ") + body + u'}');
}

// Tells whether the common sheet has a rule for this property and role, by writing the selector
// such a rule would have and searching for it. It depends on the sheet's text and not on a widget
// or a look. The property is one of those in kDataHueRules: ink, fill, tint, wash, stripe, edge or
// hue.
bool AppStyleSheet::paintsHue(const char *property, AppTheme::Role role)
{
    // `hue` is the one property whose rule names a class and a part, since it paints the filled
    // part of a progress bar. qstrcmp() compares the characters and not the pointers, so it does
    // not matter where the caller's string is stored.
    const bool bar = qstrcmp(property, "hue") == 0;
    // For tint and accent this gives *[tint="accent"] {, and for hue and accent
    // QProgressBar[hue="accent"]::chunk {. The brace at the end makes the match stop where the
    // selector does, so a longer selector that only begins this way does not count. All four parts
    // go in through one arg() call, which fills them in a single pass.
    const QString selector = QStringLiteral("%1[%2=\"%3\"]%4 {")
                                 .arg(bar ? QStringLiteral("QProgressBar") : QStringLiteral("*"),
                                     QLatin1String(property), AppTheme::name(role),
                                     bar ? QStringLiteral("::chunk") : QString());
    // The template is searched and not a filled sheet: selectors hold no tokens, so they are the
    // same in both, and the template needs no look. Hand-written rules count as well as generated
    // ones, which is why fill with accent is found although dataHueRules() left that rule out.
    return sheetTemplate().contains(selector);
}

// Paints a widget in a theme role through one of the hue properties. The role's name is stored and
// not its colour, so the widget follows a switch of look without another call, unlike one coloured
// by lendColor().
void AppStyleSheet::setHue(QWidget *widget, const char *property, AppTheme::Role role)
{
    // Stops a debug build at a pair no rule paints, such as fill with WarningOnSoft, and names the
    // property in the message. In a release build the check is compiled out: the property is set
    // all the same, and the widget simply shows no hue. The search over the whole template
    // therefore costs nothing there.
    Q_ASSERT_X(paintsHue(property, role), "AppStyleSheet::setHue", property);
    // A widget not styled yet takes its hue when it is first polished.
    if (widget->testAttribute(Qt::WA_WState_Polished))
        setState(widget, property, AppTheme::name(role));
    else
        widget->setProperty(property, AppTheme::name(role));
}

// Changes a property that rules select by and makes the widget show it. Qt does not match a widget
// against its sheet again when a dynamic property changes, so setProperty() alone would leave the
// old colours in place. Use this for properties such as chosen, tone or on once a widget is
// visible.
void AppStyleSheet::setState(QWidget *widget, const char *property, const QVariant &value)
{
    // Leaves early when nothing changes, which spares a full match against the sheet in code that
    // sets its states on every refresh. A property not set yet reads as an invalid QVariant, so
    // its first real value counts as a change.
    if (widget->property(property) == value)
        return;
    // Set before the polish below, which reads it to choose the rules. The value is compared as
    // text in the selectors, so a bool true matches [chosen="true"].
    widget->setProperty(property, value);
    // A widget not styled yet reads the state when it first is: styling it now would match it
    // against every rule of the sheet once more.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    // Takes off what the former state's rules gave the widget. Polishing on top of it could leave
    // a colour or font that the new state's rules do not mention.
    widget->style()->unpolish(widget);
    // Matches the widget against the rules afresh, now with the new property value. Only this
    // widget is passed, so the cost is that of one widget and not of all it holds.
    widget->style()->polish(widget);
    // Asks for the repaint that makes the new styling visible; it is done when control returns to
    // the event loop, and several states set in a row still lead to one painting.
    widget->update();
}

} // namespace torvane
