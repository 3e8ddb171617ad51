#pragma once
// Window positions kept in the settings file, in twips, in the section named
// after the window.

#include <QList>
#include <QRectF>
#include <QString>
#include <functional>

class IniFile;
class NumberText;

enum class BorderStyle {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5
};
enum class WindowState { Normal, Minimized, Maximized };

// What the placement routines need of a window.
class FormPlacement {
  public:
    virtual ~FormPlacement() = default;
    virtual QString name() const = 0;
    virtual double top() const = 0;  // twips
    virtual double left() const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void setTop(double twips) = 0;
    virtual void setLeft(double twips) = 0;
    virtual void setWidth(double twips) = 0;
    virtual void setHeight(double twips) = 0;
    virtual BorderStyle borderStyle() const = 0;
    virtual WindowState windowState() const = 0;
    virtual bool isVisible() const = 0;
    // The screens' areas open to windows, in twips; none known keeps every position.
    virtual QList<QRectF> screenAreas() const { return {}; }
    // The height of the title bar at the top of the outer frame, in twips (by
    // which the user grabs the window); the whole window when it has none.
    virtual double titleBarHeight() const { return height(); }
    // A window whose frame the window manager has not drawn yet has only a
    // guess of its title bar: `again` then runs once the frame is known, with
    // the window as it will stand there. A window with its frame never calls it.
    virtual void onceFramed(std::function<void(FormPlacement&)> again) { (void)again; }
};

// A window whose title bar would lie wholly outside every screen goes to the
// default position instead, so that it can never be lost or out of reach; one
// whose title bar shows in part stays. Every restore of a window's position
// ends with this; a window not yet framed is judged again by its real title bar.
void KeepOnScreen(FormPlacement& window, double defaultLeft, double defaultTop);

// A stored position or size as the settings file keeps it (with "."); text that
// is no finite number gives the fallback.
double StoredPositionOr(const QString& text, double fallback);

void RestoreFormPlacement(FormPlacement& window, const QString& file, const QString& widthDefault,
                          const QString& heightDefault, const NumberText& numbers);
void SaveFormPlacement(const FormPlacement& window, const QString& file, const NumberText& numbers);

// The same from and into a settings file already loaded; saving only sets the
// values, the caller's IniFile::save writes them with the window's other keys.
void RestoreFormPlacement(FormPlacement& window, const IniFile& ini, const QString& widthDefault,
                          const QString& heightDefault, const NumberText& numbers);
void SaveFormPlacement(const FormPlacement& window, IniFile& ini, const NumberText& numbers);
