#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPointF>
#include <QString>

class QWidget;

namespace torvane {

// The one table of colour roles, each with its light and its dark value, and the gradients and
// card shadows built from them. The look in force at a widget is the brightness of the palette
// the widget sees, so a locally overridden palette wins over the application's mode.
class AppTheme
{
public:
    enum class Role {
        Text,
        MutedText,
        Page,
        Surface,
        Card,
        Raised,
        Border,
        Outline,
        Neutral,
        Control,
        TitleBar,
        Notice,
        OnNotice,
        Accent,
        Brand,
        BrandText,
        Selection,
        SelectionSoft,
        SelectionPale,
        BrandTint,
        OnFill,
        Link,
        LinkFill,
        Positive,
        PositiveFill,
        PositiveSoft,
        Negative,
        NegativeFill,
        Warning,
        WarningSoft,
        WarningOnSoft,
        SuccessFill,
        WarningFill,
        InfoFill,
        // analytics
        AnalyticsAccent,
        ProductAccent,
        BankAccent,
        PurpleAccent,
        AnalysisPurple,
        PurpleFill,
        AnalysisTeal,
        AnalysisBrown,
        AnalysisIndigo,
        AnalysisPink,
        AnalysisCyan,
        AnalysisHero,
        AnalysisHeroEnd,
        AnalysisTintFrom,
        AnalysisTintTo,
        AnalysisBarFrom,
        AnalysisBarTo,
        NegativeSoft,
        AnalyticsAccentFill,
        AnalyticsAccentFillEnd,
        AnalyticsAccentSoft,
        AnalyticsAccentEdge,
        SuccessFillEnd,
        HubFill,
        HubFillEnd,
        ProductHeroFrom,
        ProductHeroTo,
        ExecutivePage,
        ExecutiveCyan,
        ExecutiveGreen,
        ExecutiveAmber,
        ExecutiveCoral,
        ExecutivePanelFrom,
        ExecutivePanelTo,
        ExecutiveMarkTo,
        AnalyticsAccentInk,
        // dashboard
        ProfileHeroEnd,
        // housekeeping
        StrongFill,
        HeroStart,
        HeroEnd,
        Indigo,
        IndigoFill,
        // signin: the dashboard's banner, blue on light and grey on dark
        BannerStart,
        BannerMid,
        BannerEnd,
        // shell: the splash screen and the idle overlay
        SplashPage,
        SplashBlue,
        SplashTeal,
        IdleStart,
        IdleEnd,
        // navigation: the sidebar settings page, dark in both looks
        ManagerFrom,
        ManagerTo,
        // notes: the credit note's greens, the debit note's badge and the form's page
        NoteCredit,
        NoteCreditEnd,
        NoteBadge,
        NoteBadgeEnd,
        NotePageFrom,
        NotePageTo,
        // tables: the section body, a shade below a card in the dark look
        SectionBody,
        // tally
        Emerald,
        EmeraldFill,
        Pink,
        BlueGrey,
        BlueGreyFill,
        DeepOrange,
        // onboarding
        DeepPurple,
        DeepPurpleFill,
        DeepPurpleLight,
        DeepPurplePale,
        DeepPurpleSoft,
        DeepPurpleEnd,
        NegativeDeep,
        // community
        CommunityInk,
        CommunityNightInk,
        CommunityMuted,
        CommunityFaint,
        CommunitySoftInk,
        CommunityNightSoftInk,
        CommunityPaper,
        CommunityNightPaper,
        CommunityNightBubble,
        CommunityPageFrom,
        CommunityPageMid,
        CommunityPageTo,
        CommunityNightPageTo,
        CommunityGreenEnd,
        CommunityNightGreen,
        RedFill,
        CommunityRedEnd,
        CommunityOkGround,
        CommunityOkInk,
        CommunityNightOkGround,
        CommunityAlertGround,
        CommunityAlertInk,
        CommunityNightAlertGround,
        CommunitySampleInk,
        CommunitySampleGround,
        // rentals
        Amber,
        // reports
        ReportAccent,
        ReportAccentFill,
        ReportRed,
        ReportBlue,
        ReportBlueFill,
        ReportNavy,
        ReportAmber,
        ReportCyan,
        ReportViolet,
        ReportLime,
        ReportOrange,
        ResultGreen,
        ResultRed,
        // organization
        OrgSkyFrom,
        OrgSkyTo,
        OrgNight,
        // masters
        MasterPurpleEnd,
        // desk: the node editor's pastel boxes and ports, alike in both looks
        NodeBodyFrom,
        NodeBodyMid,
        NodeBodyTo,
        NodeEdge,
        NodeSelectedEdge,
        NodeInk,
        NodeInput,
        NodeInputEdge,
        NodeOutput,
        NodeOutputEdge,
        // assistant: the track of a switch that is off, under a white knob
        SwitchOff,
        NoteInk,
        Series1,
        Series2,
        Series3,
        Series4,
        Series5,
        Series6,
    };
    static constexpr int kRoleCount = int(Role::Series6) + 1;

    struct Shadow
    {
        QColor color;
        QPointF offset;
        qreal blurRadius = 0;
    };

    static bool isDark(const QWidget *context);

    static QColor color(Role role, bool dark);
    static QColor color(Role role, const QWidget *context);
    // In the application's look.
    static QColor color(Role role);
    // For style sheets: "#rrggbb", or rgba() where the role is translucent.
    static QString css(Role role, bool dark);
    // The role's name as the style sheet and the tests call it ("mutedText").
    static QString name(Role role);
    // The role of text in `hue`: one that reads on a card and on the hue's own wash in both
    // looks, where the hue itself is too light.
    static Role ink(Role hue);

    static QColor getTextColor(const QWidget *context);
    static QColor getSecondaryTextColor(const QWidget *context);
    static QColor getBackgroundColor(const QWidget *context);
    static QColor getSurfaceColor(const QWidget *context);
    static QColor getCardColor(const QWidget *context);

    // Gradients in object-bounding coordinates: they stretch over whatever they fill.
    static QLinearGradient getBackgroundGradient(const QWidget *context);
    static QLinearGradient getSurfaceGradient(const QWidget *context);
    static QLinearGradient getCardGradient(const QWidget *context);

    // The colours chart series take in turn, and their roles.
    static QList<QColor> getChartColors(const QWidget *context);
    static QList<Role> chartRoles();
    static QColor getGridLineColor(const QWidget *context);

    static Shadow getCardShadow(const QWidget *context);
    static QList<Shadow> getCardShadows(const QWidget *context);
};

} // namespace torvane
