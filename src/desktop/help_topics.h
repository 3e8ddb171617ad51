#pragma once
// Topics of the program's help, as Platform::showHelp takes them. A window's
// topic is the window's name, so F1 in a window opens that window's page.

#include <QString>

namespace HelpTopic {
inline const QString Contents;                            // Help > Contents
inline const QString Search = QStringLiteral(":search");  // Help > Search For Help On...
inline const QString MainWindow = QStringLiteral("frm_spoke_len");
inline const QString Explorer = QStringLiteral("frmWheelDraw");
inline const QString DiameterCalculator = QStringLiteral("frm_diameter");
inline const QString RimCompression = QStringLiteral("frm_rim_compression");
inline const QString SpokeElongation = QStringLiteral("frm_spoke");
inline const QString TorsionalStiffness = QStringLiteral("frm_stiffspoke");
inline const QString ThermalExpansion = QStringLiteral("frm_expansion");
inline const QString TensionCheck = QStringLiteral("frmTensionCheck");
inline const QString PartsLibrary = QStringLiteral("frmPartsLibrary");
inline const QString About = QStringLiteral("frm_about");
}  // namespace HelpTopic

// The contents page of the help folder.
inline const QString kHelpContentsPage = QStringLiteral("contents.html");

// The page that shows topic: a window's page for a window name, the page
// itself for a page name ("calculation.html", "calculation.html#example"),
// and the contents page for anything else.
inline QString helpPageForTopic(const QString& topic) {
    struct Entry {
        const QString& topic;
        const char* page;
    };
    const Entry pages[] = {
        {HelpTopic::MainWindow, "main_window.html"},      {HelpTopic::Explorer, "explorer.html"},
        {HelpTopic::DiameterCalculator, "diameter.html"}, {HelpTopic::RimCompression, "rim_compression.html"},
        {HelpTopic::SpokeElongation, "elongation.html"},  {HelpTopic::TorsionalStiffness, "stiffness.html"},
        {HelpTopic::ThermalExpansion, "expansion.html"},  {HelpTopic::About, "about.html"},
        {HelpTopic::TensionCheck, "tension_check.html"},  {HelpTopic::PartsLibrary, "parts_library.html"},
    };
    for (const Entry& e : pages)
        if (topic.compare(e.topic, Qt::CaseInsensitive) == 0) return QString::fromLatin1(e.page);
    if (topic.section(QLatin1Char('#'), 0, 0).endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        return topic;
    return kHelpContentsPage;
}
