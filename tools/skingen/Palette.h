#pragma once
// The colours and picture sizes of the skin: a dark graphite theme with one cyan accent.

#include <QColor>

namespace skingen {

namespace colour {
inline const QColor kMaroon{0x80, 0x00, 0x00};       // see-through colour of the window shape, only outside it
inline const QColor kFrame{0x0E, 0x10, 0x12};        // window ground, title bar
inline const QColor kFrameLine{0x2A, 0x2F, 0x36};    // outline of the window
inline const QColor kPanel{0x17, 0x1A, 0x1E};        // sidebar, bottom strip
inline const QColor kPage{0x1A, 0x1D, 0x21};         // page pictures
inline const QColor kCard{0x21, 0x25, 0x2B};         // sunk areas inside a page
inline const QColor kRaised{0x26, 0x2B, 0x31};       // buttons at rest
inline const QColor kRaisedHover{0x33, 0x3A, 0x43};  // buttons under the pointer
inline const QColor kLine{0x36, 0x3C, 0x44};         // borders at rest
inline const QColor kLineSoft{0x2A, 0x2F, 0x35};     // separators
inline const QColor kText{0xE6, 0xEA, 0xEE};         // main text
inline const QColor kTextMuted{0x8E, 0x98, 0xA3};    // column titles, hints
inline const QColor kAccent{0x22, 0xC3, 0xE6};       // the one accent: hover edge, lit steps, marks
inline const QColor kAccentDeep{0x0F, 0x5F, 0x71};   // pressed / selected fill (light text stays legible)
inline const QColor kAccentDim{0x1A, 0x7F, 0x96};
inline const QColor kDanger{0xC8, 0x3C, 0x32};  // exit button under the pointer
inline const QColor kDangerDeep{0x9A, 0x2A, 0x22};
inline const QColor kIndicatorOff{0x5A, 0x63, 0x6E};
}  // namespace colour

struct PictureSize {
    int w;
    int h;
};

namespace size {
constexpr PictureSize kWindow{1000, 640};
constexpr PictureSize kPage{792, 500};      // Back1..Back4
constexpr PictureSize kFirePage{980, 568};  // Back5 covers the sidebar and the bottom strip as well
constexpr PictureSize kSetS{156, 36};       // page, profile and language buttons
constexpr PictureSize kBtnS{112, 34};       // command buttons, dialog buttons
constexpr PictureSize kKeyS{180, 28};       // button labels Key1..Key9
constexpr PictureSize kMacroS{124, 34};     // record and new-macro buttons
constexpr PictureSize kMacroBtnS{104, 30};  // OK / Cancel of the insert panel
constexpr PictureSize kTitleBtn{30, 26};    // exit, minimise, web
constexpr PictureSize kIndicator{18, 18};   // check and radio marks
constexpr PictureSize kBar1{22, 14};        // desktop and LED step rows
constexpr PictureSize kBar2{24, 14};        // CPI step rows
constexpr PictureSize kGun{176, 40};
constexpr PictureSize kGunMode{26, 22};
constexpr PictureSize kColF{36, 20};
constexpr PictureSize kMsg{440, 220};
constexpr PictureSize kInsertBase{256, 292};
constexpr PictureSize kMacroKind{20, 20};
constexpr PictureSize kLoading{206, 196};
constexpr int kLoadingFrames = 12;
}  // namespace size

}  // namespace skingen
