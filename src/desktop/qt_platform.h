/*
 * Declares the Qt implementation of Platform. It covers message boxes, locale and folder queries,
 * pixel-to-twip scales, screen areas, file, text and colour dialogs, printing, launching programs
 * and URLs, and a help window. Copying is deleted, and the open help window is held through a
 * guarded pointer.
 */
#pragma once
// The platform as Qt provides it on this desktop.

#include <QPointer>

#include "desktop/help_viewer.h"
#include "platform/platform.h"

class QtPlatform : public Platform {
  public:
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    MsgResult message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;
    MsgResult detailedMessage(const QString& text, const QString& details, MsgIcon icon,
                              MsgButtons buttons) override;
    void beep() override;
    QString userLocaleName() override;
    QString legacyLocaleFile() override;
    QString paperLocaleName() override;
    QString paperSizeFile() override;
    QString exeName() override;
    QString programFolder() override;
    QString userFolder() override;
    bool canWriteFolder(const QString& folder) override;
    QString documentsFolder() override;
    // WidgetPlacement multiplies pixel positions and sizes by these scales to get twips, and
    // converts twips back to pixels with them.
    double twipsPerPixelX() override;
    double twipsPerPixelY() override;
    // RoomOnScreen picks the area holding most of a window's frame, and returns no size limit when
    // this list is empty.
    QList<QRect> screenAreas() override;
    // The dialogs give their answers as std::optional, so an absent answer stays distinct from an
    // empty string.
    std::optional<QString> openFileName(const QString& title, const QString& folder, const QString& fileName,
                                        const QString& filter, const QString& defaultSuffix) override;
    std::optional<QString> saveFileName(const QString& title, const QString& folder, const QString& fileName,
                                        const QString& filter, const QString& defaultSuffix) override;
    std::optional<QString> askText(const QString& prompt, const QString& initial) override;
    std::optional<std::uint32_t> chooseColour(std::uint32_t initial) override;
    bool printDialog(QPrinter& printer) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QString& url) override;
    void showHelp(const QString& helpFile, const QString& topic) override;
    void closeHelp() override;
    // The help window while it is open, else null.
    HelpViewer* helpViewer() const { return help_.data(); }

  private:
    // QPointer turns null when the viewer is destroyed by any means, so helpViewer() never returns
    // a dangling pointer.
    QPointer<HelpViewer> help_;
};
