#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace torvane {

// The Busy import's two display panels, built from what the screen hands them: the summary of
// the picked files with the checks the screen really made, and the import's progress.
class ProgressSecurityWidgets
{
public:
    // One verification row; a check not made yet is pending.
    struct Check
    {
        QString label;
        std::optional<bool> passed;
        QString detail;
    };

    static QWidget *buildSecurityCheckPhase(const QString &estimatedRecords,
        const QString &fileSize, std::optional<bool> formatRecognized,
        const std::optional<QString> &fileText, const std::optional<QString> &extension,
        const QString &importType, const QList<Check> &checks, QWidget *parent = nullptr);
    static QWidget *buildProgressSection(double progress, QWidget *parent = nullptr);

    static QString stageText(double progress);
    // The share cut to a whole percent ("99%" for 0.996).
    static QString percentText(double progress);
    // The part after the last "/" or "\", "Not Selected" without a text.
    static QString fileNameOf(const std::optional<QString> &fileText);
    static QString fileFormatOf(
        const std::optional<QString> &extension, const std::optional<QString> &fileText);
};

} // namespace torvane
