#pragma once
// The small pictures beside the main window's menu items: fixed ones from the
// desktop's icon theme (drawn here when the theme is not installed), and the
// ones drawn from the current design and side colours each time a menu opens.

#include <QImage>
#include <QString>
#include <cstdint>

struct LacingWheel;

// The fixed pictures, by their control names.
enum class MenuPicture {
    imgOpen,
    imgSave,
    imgExit,
    imgFlame,
    imgHelp,
    imgHelpAbout,
    imgWorld,
    imgComplaints,
    imgBike,
    imgHome,
    imgBug,
    imgBin,
    imgBinoculars,
    imgPrint,  // the build sheet's items
    imgPdf
};

// Side of the drawn pictures, in pixels (180 twips at 15 twips a pixel).
inline constexpr int kMenuPictureSize = 12;

// Where the icon theme's files are looked for; tests point it elsewhere.
QString& MenuIconThemeFolder();

// A fixed picture: the theme's 16-pixel icon when there is one, otherwise a drawing of our own.
QImage FixedMenuPicture(MenuPicture picture);
// The drawing of our own for picture, whatever the theme has.
QImage DrawnMenuPicture(MenuPicture picture);

// The Edit menu's arrows in the side colours (0x00BBGGRR) on a transparent ground:
// swap (left arrow in the right colour under a right arrow in the left colour),
// copy right to left, copy left to right.
QImage SwapPicture(std::uint32_t nearColour, std::uint32_t farColour);
QImage CopyRightToLeftPicture(std::uint32_t farColour);
QImage CopyLeftToRightPicture(std::uint32_t nearColour);

// The wheel beside "Spoke Pattern Explorer", on the given background colour.
QImage WheelPicture(const LacingWheel& wheel, std::uint32_t backColour);
