#include "app_theme.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <array>

namespace torvane {

namespace {

struct ThemeRoleValue
{
    AppTheme::Role role;
    const char *name;
    QRgb light;
    QRgb dark;
};

// Where light and dark differ only for legibility, the dark value is the lighter tone of the same
// hue, so text in it still reads on the dark cards.
constexpr std::array<ThemeRoleValue, AppTheme::kRoleCount> kThemeRoles {{
    {AppTheme::Role::Text, "text", 0xFF1F2937, 0xFFFFFFFF},
    {AppTheme::Role::MutedText, "mutedText", 0xFF6B7280, 0xFFA0AEC0},
    {AppTheme::Role::Page, "page", 0xFFFFFFFF, 0xFF1A1A1A},
    {AppTheme::Role::Surface, "surface", 0xFFF8FAFC, 0xFF1A1A1A},
    {AppTheme::Role::Card, "card", 0xFFFFFFFF, 0xFF2D2D2D},
    {AppTheme::Role::Raised, "raised", 0xFFF8FAFC, 0xFF404040},
    {AppTheme::Role::Border, "border", 0xFFE5E7EB, 0xFF404040},
    {AppTheme::Role::Outline, "outline", 0xFFBDBDBD, 0xFF5A5A5A},
    {AppTheme::Role::Neutral, "neutral", 0xFFEEEEEE, 0xFF3A3A3A},
    {AppTheme::Role::Control, "control", 0xFFF5F5F5, 0xFF2D2D2D},
    {AppTheme::Role::TitleBar, "titleBar", 0xFFFFFFFF, 0xFF1E1E1E},
    {AppTheme::Role::Notice, "notice", 0xFFFFFFFF, 0xFFFFFFFF},
    {AppTheme::Role::OnNotice, "onNotice", 0xFF000000, 0xFF000000},
    {AppTheme::Role::Accent, "accent", 0xFF2196F3, 0xFF2196F3},
    {AppTheme::Role::Brand, "brand", 0xFF7C3AED, 0xFF7C3AED},
    {AppTheme::Role::BrandText, "brandText", 0xFF7C3AED, 0xFFA78BFA},
    {AppTheme::Role::Selection, "selection", 0xFF1A237E, 0xFF7986CB},
    {AppTheme::Role::SelectionSoft, "selectionSoft", 0xFFE8EAF6, 0xFF2E3350},
    {AppTheme::Role::SelectionPale, "selectionPale", 0xFFF5F7FF, 0xFF262A3B},
    {AppTheme::Role::BrandTint, "brandTint", 0x147C3AED, 0x28A78BFA},
    {AppTheme::Role::OnFill, "onFill", 0xFFFFFFFF, 0xFFFFFFFF},
    {AppTheme::Role::Link, "link", 0xFF1976D2, 0xFF64B5F6},
    {AppTheme::Role::LinkFill, "linkFill", 0xFF1976D2, 0xFF1976D2},
    {AppTheme::Role::Positive, "positive", 0xFF2E7D32, 0xFF66BB6A},
    {AppTheme::Role::PositiveFill, "positiveFill", 0xFF2E7D32, 0xFF2E7D32},
    {AppTheme::Role::PositiveSoft, "positiveSoft", 0xFFE8F5E9, 0xFF1F3A23},
    {AppTheme::Role::Negative, "negative", 0xFFE53935, 0xFFEF5350},
    {AppTheme::Role::NegativeFill, "negativeFill", 0xFFF44336, 0xFFF44336},
    {AppTheme::Role::Warning, "warning", 0xFFEF6C00, 0xFFFFA726},
    {AppTheme::Role::WarningSoft, "warningSoft", 0xFFFEF3C7, 0xFF4A3B12},
    {AppTheme::Role::WarningOnSoft, "warningOnSoft", 0xFF92400E, 0xFFFCD34D},
    {AppTheme::Role::SuccessFill, "successFill", 0xFF4CAF50, 0xFF4CAF50},
    {AppTheme::Role::WarningFill, "warningFill", 0xFFFF9800, 0xFFFF9800},
    {AppTheme::Role::InfoFill, "infoFill", 0xFF0088CC, 0xFF0088CC},
    // analytics: each screen's accent and the hues its cards' tiles take
    {AppTheme::Role::AnalyticsAccent, "analyticsAccent", 0xFFFF6B35, 0xFFFF8A65},
    {AppTheme::Role::ProductAccent, "productAccent", 0xFF667EEA, 0xFF8C9EFF},
    {AppTheme::Role::BankAccent, "bankAccent", 0xFF10B981, 0xFF34D399},
    {AppTheme::Role::PurpleAccent, "purpleAccent", 0xFF6A0DAD, 0xFFB388FF},
    {AppTheme::Role::AnalysisPurple, "analysisPurple", 0xFF9C27B0, 0xFFCE93D8},
    // The purple as a fill, alike in both looks under white text.
    {AppTheme::Role::PurpleFill, "purpleFill", 0xFF9C27B0, 0xFF9C27B0},
    {AppTheme::Role::AnalysisTeal, "analysisTeal", 0xFF009688, 0xFF4DB6AC},
    {AppTheme::Role::AnalysisBrown, "analysisBrown", 0xFF795548, 0xFFA1887F},
    {AppTheme::Role::AnalysisIndigo, "analysisIndigo", 0xFF6366F1, 0xFF818CF8},
    {AppTheme::Role::AnalysisPink, "analysisPink", 0xFFEC4899, 0xFFF472B6},
    {AppTheme::Role::AnalysisCyan, "analysisCyan", 0xFF00BCD4, 0xFF4DD0E1},
    // The slate header is dark in both looks, under white text.
    {AppTheme::Role::AnalysisHero, "analysisHero", 0xFF1E293B, 0xFF1E293B},
    {AppTheme::Role::AnalysisHeroEnd, "analysisHeroEnd", 0xFF334155, 0xFF334155},
    {AppTheme::Role::AnalysisTintFrom, "analysisTintFrom", 0xFFEEF2FF, 0xFF2A2D45},
    {AppTheme::Role::AnalysisTintTo, "analysisTintTo", 0xFFF3E8FF, 0xFF35264A},
    {AppTheme::Role::AnalysisBarFrom, "analysisBarFrom", 0xFF3949AB, 0xFF3949AB},
    {AppTheme::Role::AnalysisBarTo, "analysisBarTo", 0xFF8E24AA, 0xFF8E24AA},
    {AppTheme::Role::NegativeSoft, "negativeSoft", 0xFFFEE2E2, 0xFF3F1F1F},
    {AppTheme::Role::AnalyticsAccentFill, "analyticsAccentFill", 0xFFFF6B35, 0xFFFF6B35},
    {AppTheme::Role::AnalyticsAccentFillEnd, "analyticsAccentFillEnd", 0xFFFF8A65, 0xFFFF8A65},
    {AppTheme::Role::AnalyticsAccentSoft, "analyticsAccentSoft", 0xFFFFF7ED, 0xFF3A2A1E},
    {AppTheme::Role::AnalyticsAccentEdge, "analyticsAccentEdge", 0xFFFFE0D1, 0xFF5A3A2A},
    {AppTheme::Role::SuccessFillEnd, "successFillEnd", 0xFF66BB6A, 0xFF66BB6A},
    {AppTheme::Role::HubFill, "hubFill", 0xFF6A0DAD, 0xFF6A0DAD},
    {AppTheme::Role::HubFillEnd, "hubFillEnd", 0xFF8A2BE2, 0xFF8A2BE2},
    {AppTheme::Role::ProductHeroFrom, "productHeroFrom", 0xFF667EEA, 0xFF667EEA},
    {AppTheme::Role::ProductHeroTo, "productHeroTo", 0xFF764BA2, 0xFF764BA2},
    // The executive profit and loss view is dark in both looks.
    {AppTheme::Role::ExecutivePage, "executivePage", 0xFF0A0E27, 0xFF0A0E27},
    {AppTheme::Role::ExecutiveCyan, "executiveCyan", 0xFF00F5FF, 0xFF00F5FF},
    {AppTheme::Role::ExecutiveGreen, "executiveGreen", 0xFF00FF88, 0xFF00FF88},
    {AppTheme::Role::ExecutiveAmber, "executiveAmber", 0xFFFFB800, 0xFFFFB800},
    {AppTheme::Role::ExecutiveCoral, "executiveCoral", 0xFFFF6B6B, 0xFFFF6B6B},
    {AppTheme::Role::ExecutivePanelFrom, "executivePanelFrom", 0xFF1A1D3A, 0xFF1A1D3A},
    {AppTheme::Role::ExecutivePanelTo, "executivePanelTo", 0xFF2D3561, 0xFF2D3561},
    {AppTheme::Role::ExecutiveMarkTo, "executiveMarkTo", 0xFF0080FF, 0xFF0080FF},
    // The accent's orange as text: deeper on the light look, where the accent itself is too light
    // to read on a card or on its own tint.
    {AppTheme::Role::AnalyticsAccentInk, "analyticsAccentInk", 0xFFD84315, 0xFFFF8A65},
    // dashboard: the owner's profile header is deep indigo in both looks
    {AppTheme::Role::ProfileHeroEnd, "profileHeroEnd", 0xFF283593, 0xFF283593},
    // housekeeping
    {AppTheme::Role::StrongFill, "strongFill", 0xFF1F2937, 0xFF4B5563},
    {AppTheme::Role::HeroStart, "heroStart", 0xFF667EEA, 0xFF0F0F23},
    {AppTheme::Role::HeroEnd, "heroEnd", 0xFF764BA2, 0xFF1A1A3E},
    {AppTheme::Role::Indigo, "indigo", 0xFF3F51B5, 0xFF9FA8DA},
    {AppTheme::Role::IndigoFill, "indigoFill", 0xFF3F51B5, 0xFF3F51B5},
    // signin: the dashboard's banner, blue on light and grey on dark
    {AppTheme::Role::BannerStart, "bannerStart", 0xFF2196F3, 0xFF2D2D2D},
    {AppTheme::Role::BannerMid, "bannerMid", 0xFF1976D2, 0xFF1E1E1E},
    {AppTheme::Role::BannerEnd, "bannerEnd", 0xFF0D47A1, 0xFF1A1A1A},
    // shell: the splash screen and the idle overlay
    {AppTheme::Role::SplashPage, "splashPage", 0xFFF0F4F8, 0xFF1A1A1A},
    {AppTheme::Role::SplashBlue, "splashBlue", 0xFF4A90E2, 0xFF4A90E2},
    {AppTheme::Role::SplashTeal, "splashTeal", 0xFF50E3C2, 0xFF50E3C2},
    {AppTheme::Role::IdleStart, "idleStart", 0xFF0D47A1, 0xFF0D47A1},
    {AppTheme::Role::IdleEnd, "idleEnd", 0xFF00897B, 0xFF00897B},
    // navigation: the sidebar settings page, dark in both looks
    {AppTheme::Role::ManagerFrom, "managerFrom", 0xFF1A1F2E, 0xFF1A1F2E},
    {AppTheme::Role::ManagerTo, "managerTo", 0xFF0D3B3B, 0xFF0D3B3B},
    // notes: the credit note's greens, the debit note's badge and the form's page; the greens
    // are a shade deeper than the form's own, so white text reads on them
    {AppTheme::Role::NoteCredit, "noteCredit", 0xFF2F855A, 0xFF2F855A},
    {AppTheme::Role::NoteCreditEnd, "noteCreditEnd", 0xFF276749, 0xFF276749},
    {AppTheme::Role::NoteBadge, "noteBadge", 0xFFFFD89B, 0xFFFFD89B},
    {AppTheme::Role::NoteBadgeEnd, "noteBadgeEnd", 0xFF19547B, 0xFF19547B},
    {AppTheme::Role::NotePageFrom, "notePageFrom", 0xFFF5F7FA, 0xFF1A1A1A},
    {AppTheme::Role::NotePageTo, "notePageTo", 0xFFC3CFE2, 0xFF2A2D45},
    // tables: the section body, a shade below a card in the dark look
    {AppTheme::Role::SectionBody, "sectionBody", 0xFFFFFFFF, 0xFF1E1E1E},
    // tally: the sync's green, the debit pink and the blue-grey of counts
    {AppTheme::Role::Emerald, "emerald", 0xFF047857, 0xFF34D399},
    {AppTheme::Role::EmeraldFill, "emeraldFill", 0xFF047857, 0xFF047857},
    {AppTheme::Role::Pink, "pink", 0xFFE91E63, 0xFFF06292},
    {AppTheme::Role::BlueGrey, "blueGrey", 0xFF607D8B, 0xFF90A4AE},
    {AppTheme::Role::BlueGreyFill, "blueGreyFill", 0xFF607D8B, 0xFF607D8B},
    {AppTheme::Role::DeepOrange, "deepOrange", 0xFFFF5722, 0xFFFF8A65},
    // onboarding: the wizard's deep purple, and the deep red that ends the error header
    {AppTheme::Role::DeepPurple, "deepPurple", 0xFF5E35B1, 0xFFB39DDB},
    {AppTheme::Role::DeepPurpleFill, "deepPurpleFill", 0xFF5E35B1, 0xFF5E35B1},
    {AppTheme::Role::DeepPurpleLight, "deepPurpleLight", 0xFF7E57C2, 0xFF7E57C2},
    {AppTheme::Role::DeepPurplePale, "deepPurplePale", 0xFFB39DDB, 0xFF5A4A80},
    {AppTheme::Role::DeepPurpleSoft, "deepPurpleSoft", 0xFFEDE7F6, 0xFF2E2640},
    {AppTheme::Role::DeepPurpleEnd, "deepPurpleEnd", 0xFF311B92, 0xFF311B92},
    {AppTheme::Role::NegativeDeep, "negativeDeep", 0xFFB71C1C, 0xFFB71C1C},
    // community: the screen has its own light and dark palettes, switched by its own dark-mode
    // flag, so each value is the same in either application look
    {AppTheme::Role::CommunityInk, "communityInk", 0xFF0F172A, 0xFF0F172A},
    {AppTheme::Role::CommunityNightInk, "communityNightInk", 0xFFF1F5F9, 0xFFF1F5F9},
    {AppTheme::Role::CommunityMuted, "communityMuted", 0xFF64748B, 0xFF64748B},
    {AppTheme::Role::CommunityFaint, "communityFaint", 0xFF94A3B8, 0xFF94A3B8},
    {AppTheme::Role::CommunitySoftInk, "communitySoftInk", 0xFF475569, 0xFF475569},
    {AppTheme::Role::CommunityNightSoftInk, "communityNightSoftInk", 0xFFCBD5E1, 0xFFCBD5E1},
    {AppTheme::Role::CommunityPaper, "communityPaper", 0xFFFFFFFF, 0xFFFFFFFF},
    {AppTheme::Role::CommunityNightPaper, "communityNightPaper", 0xFF1E293B, 0xFF1E293B},
    {AppTheme::Role::CommunityNightBubble, "communityNightBubble", 0xFF334155, 0xFF334155},
    {AppTheme::Role::CommunityPageFrom, "communityPageFrom", 0xFFEEF2FF, 0xFFEEF2FF},
    {AppTheme::Role::CommunityPageMid, "communityPageMid", 0xFFF8FAFC, 0xFFF8FAFC},
    {AppTheme::Role::CommunityPageTo, "communityPageTo", 0xFFF5F3FF, 0xFFF5F3FF},
    {AppTheme::Role::CommunityNightPageTo, "communityNightPageTo", 0xFF312E81, 0xFF312E81},
    {AppTheme::Role::CommunityGreenEnd, "communityGreenEnd", 0xFF059669, 0xFF059669},
    {AppTheme::Role::CommunityNightGreen, "communityNightGreen", 0xFF34D399, 0xFF34D399},
    {AppTheme::Role::RedFill, "redFill", 0xFFEF4444, 0xFFEF4444},
    {AppTheme::Role::CommunityRedEnd, "communityRedEnd", 0xFFDC2626, 0xFFDC2626},
    {AppTheme::Role::CommunityOkGround, "communityOkGround", 0xFFDCFCE7, 0xFFDCFCE7},
    {AppTheme::Role::CommunityOkInk, "communityOkInk", 0xFF166534, 0xFF166534},
    {AppTheme::Role::CommunityNightOkGround, "communityNightOkGround", 0xFF064E3B, 0xFF064E3B},
    {AppTheme::Role::CommunityAlertGround, "communityAlertGround", 0xFFFEE2E2, 0xFFFEE2E2},
    {AppTheme::Role::CommunityAlertInk, "communityAlertInk", 0xFF991B1B, 0xFF991B1B},
    {AppTheme::Role::CommunityNightAlertGround, "communityNightAlertGround", 0xFF7F1D1D,
        0xFF7F1D1D},
    {AppTheme::Role::CommunitySampleInk, "communitySampleInk", 0xFF6D4C41, 0xFF6D4C41},
    {AppTheme::Role::CommunitySampleGround, "communitySampleGround", 0xFFFFECB3, 0xFFFFECB3},
    // rentals: the agreements' purple, and the amber a timeline passes through past half way
    {AppTheme::Role::Amber, "amber", 0xFFFFC107, 0xFFFFC107},
    // reports: the financial year report's deep purple; as a fill it stays under white text
    {AppTheme::Role::ReportAccent, "reportAccent", 0xFF6A1B9A, 0xFFCE93D8},
    {AppTheme::Role::ReportAccentFill, "reportAccentFill", 0xFF6A1B9A, 0xFF6A1B9A},
    // reports: the balance sheet's hues, lighter on the dark look; its fills stay as they are
    {AppTheme::Role::ReportRed, "reportRed", 0xFFEF4444, 0xFFF87171},
    {AppTheme::Role::ReportBlue, "reportBlue", 0xFF2563EB, 0xFF60A5FA},
    {AppTheme::Role::ReportBlueFill, "reportBlueFill", 0xFF2563EB, 0xFF2563EB},
    {AppTheme::Role::ReportNavy, "reportNavy", 0xFF1E40AF, 0xFF1E40AF},
    {AppTheme::Role::ReportAmber, "reportAmber", 0xFFF59E0B, 0xFFFBBF24},
    {AppTheme::Role::ReportCyan, "reportCyan", 0xFF06B6D4, 0xFF22D3EE},
    {AppTheme::Role::ReportViolet, "reportViolet", 0xFF8B5CF6, 0xFFA78BFA},
    {AppTheme::Role::ReportLime, "reportLime", 0xFF84CC16, 0xFFA3E635},
    {AppTheme::Role::ReportOrange, "reportOrange", 0xFFF97316, 0xFFFB923C},
    // reports: a profit and a loss as the profit-and-loss page states them
    {AppTheme::Role::ResultGreen, "resultGreen", 0xFF059669, 0xFF34D399},
    {AppTheme::Role::ResultRed, "resultRed", 0xFFDC2626, 0xFFF87171},
    // organization: the pale sky behind the profile and the links, and the profile's own
    // night panel, dark in both looks under white text
    {AppTheme::Role::OrgSkyFrom, "orgSkyFrom", 0xFFE3F2FD, 0xFF1A237E},
    {AppTheme::Role::OrgSkyTo, "orgSkyTo", 0xFFF3E5F5, 0xFF121212},
    {AppTheme::Role::OrgNight, "orgNight", 0xFF1E1E2E, 0xFF1E1E2E},
    // masters: the far end of the purple buttons and tabs, under white text in both looks
    {AppTheme::Role::MasterPurpleEnd, "masterPurpleEnd", 0xFFA855F7, 0xFFA855F7},
    // desk: the node boxes stay pastel under dark ink in both looks
    {AppTheme::Role::NodeBodyFrom, "nodeBodyFrom", 0xFFA1C4FD, 0xFFA1C4FD},
    {AppTheme::Role::NodeBodyMid, "nodeBodyMid", 0xFFC2E9FB, 0xFFC2E9FB},
    {AppTheme::Role::NodeBodyTo, "nodeBodyTo", 0xFFFBC2EB, 0xFFFBC2EB},
    {AppTheme::Role::NodeEdge, "nodeEdge", 0xFFCBD5E1, 0xFF5A5A5A},
    {AppTheme::Role::NodeSelectedEdge, "nodeSelectedEdge", 0xFF7F9CF5, 0xFF7F9CF5},
    {AppTheme::Role::NodeInk, "nodeInk", 0xFF2D3748, 0xFF2D3748},
    {AppTheme::Role::NodeInput, "nodeInput", 0xFFF6E05E, 0xFFF6E05E},
    {AppTheme::Role::NodeInputEdge, "nodeInputEdge", 0xFFD69E2E, 0xFFD69E2E},
    {AppTheme::Role::NodeOutput, "nodeOutput", 0xFF68D391, 0xFF68D391},
    {AppTheme::Role::NodeOutputEdge, "nodeOutputEdge", 0xFF38A169, 0xFF38A169},
    // assistant: the track of a switch that is off, under a white knob
    {AppTheme::Role::SwitchOff, "switchOff", 0xFF757575, 0xFF5A5A5A},
    // A note's inks are stored with its text, so they are one colour in either look.
    {AppTheme::Role::NoteInk, "noteInk", 0xFF374151, 0xFF374151},
    // Purple, green, orange, red, teal, indigo; lighter on the dark look.
    {AppTheme::Role::Series1, "series1", 0xFF7C3AED, 0xFFA78BFA},
    {AppTheme::Role::Series2, "series2", 0xFF2E7D32, 0xFF66BB6A},
    {AppTheme::Role::Series3, "series3", 0xFFFB8C00, 0xFFFFA726},
    {AppTheme::Role::Series4, "series4", 0xFFE53935, 0xFFEF5350},
    {AppTheme::Role::Series5, "series5", 0xFF00897B, 0xFF4DB6AC},
    {AppTheme::Role::Series6, "series6", 0xFF1A237E, 0xFF7986CB},
}};

constexpr bool themeRolesInOrder()
{
    for (int i = 0; i < AppTheme::kRoleCount; ++i) {
        if (int(kThemeRoles[i].role) != i)
            return false;
    }
    return true;
}
static_assert(themeRolesInOrder(), "the role table follows the order of AppTheme::Role");

const ThemeRoleValue &themeRole(AppTheme::Role role)
{
    return kThemeRoles[size_t(role)];
}

QLinearGradient gradient(QPointF start, QPointF end, const QColor &from, const QColor &to)
{
    QLinearGradient gradient(start, end);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

QLinearGradient diagonal(const QColor &from, const QColor &to)
{
    return gradient({0, 0}, {1, 1}, from, to);
}

QLinearGradient across(const QColor &from, const QColor &to)
{
    return gradient({0, 0.5}, {1, 0.5}, from, to);
}

// The look's gradient: diagonal on dark, across on light.
QLinearGradient lookGradient(bool dark, AppTheme::Role from, AppTheme::Role to)
{
    const QColor start = AppTheme::color(from, dark);
    const QColor end = AppTheme::color(to, dark);
    return dark ? diagonal(start, end) : across(start, end);
}

AppTheme::Shadow blackShadow(double opacity, qreal down, qreal blur)
{
    QColor color(Qt::black);
    color.setAlphaF(opacity);
    return {color, QPointF(0, down), blur};
}

} // namespace

bool AppTheme::isDark(const QWidget *context)
{
    const QPalette palette = context ? context->palette() : QApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor AppTheme::color(Role role, bool dark)
{
    const ThemeRoleValue &value = themeRole(role);
    return QColor::fromRgba(dark ? value.dark : value.light);
}

QColor AppTheme::color(Role role, const QWidget *context)
{
    return color(role, isDark(context));
}

QColor AppTheme::color(Role role)
{
    return color(role, isDark(nullptr));
}

QString AppTheme::css(Role role, bool dark)
{
    const QColor value = color(role, dark);
    if (value.alpha() == 255)
        return value.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(value.red())
        .arg(value.green())
        .arg(value.blue())
        .arg(value.alpha());
}

QString AppTheme::name(Role role)
{
    return QString::fromLatin1(themeRole(role).name);
}

AppTheme::Role AppTheme::ink(Role hue)
{
    switch (hue) {
    case Role::SuccessFill:
        return Role::Positive;
    case Role::NegativeFill:
        return Role::Negative;
    case Role::Accent:
        return Role::Link;
    case Role::WarningFill:
        return Role::WarningOnSoft;
    case Role::BankAccent:
        return Role::Emerald;
    case Role::AnalyticsAccent:
    case Role::AnalyticsAccentFill:
        return Role::AnalyticsAccentInk;
    default:
        return hue;
    }
}

QColor AppTheme::getTextColor(const QWidget *context)
{
    return color(Role::Text, context);
}

QColor AppTheme::getSecondaryTextColor(const QWidget *context)
{
    return color(Role::MutedText, context);
}

QColor AppTheme::getBackgroundColor(const QWidget *context)
{
    return color(Role::Page, context);
}

QColor AppTheme::getSurfaceColor(const QWidget *context)
{
    return color(Role::Surface, context);
}

QColor AppTheme::getCardColor(const QWidget *context)
{
    return color(Role::Card, context);
}

QLinearGradient AppTheme::getBackgroundGradient(const QWidget *context)
{
    const bool dark = isDark(context);
    return lookGradient(dark, Role::Page, dark ? Role::Page : Role::Surface);
}

QLinearGradient AppTheme::getSurfaceGradient(const QWidget *context)
{
    const bool dark = isDark(context);
    return lookGradient(dark, Role::Surface, dark ? Role::Card : Role::Page);
}

QLinearGradient AppTheme::getCardGradient(const QWidget *context)
{
    return lookGradient(isDark(context), Role::Card, Role::Raised);
}

QList<QColor> AppTheme::getChartColors(const QWidget *context)
{
    const bool dark = isDark(context);
    QList<QColor> colors;
    for (Role role : chartRoles())
        colors.append(color(role, dark));
    return colors;
}

QList<AppTheme::Role> AppTheme::chartRoles()
{
    return {
        Role::Series1, Role::Series2, Role::Series3, Role::Series4, Role::Series5, Role::Series6};
}

QColor AppTheme::getGridLineColor(const QWidget *context)
{
    return color(Role::Border, context);
}

AppTheme::Shadow AppTheme::getCardShadow(const QWidget *context)
{
    return isDark(context) ? blackShadow(0.5, 8, 20) : blackShadow(0.08, 8, 20);
}

QList<AppTheme::Shadow> AppTheme::getCardShadows(const QWidget *context)
{
    return {isDark(context) ? blackShadow(0.6, 10, 25) : blackShadow(0.08, 8, 20)};
}

} // namespace torvane
