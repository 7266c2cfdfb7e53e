// The pictures of the pause menu and its how-to-play and options screens, and their preload.
#pragma once

#include <string>

namespace PauseArt
{
inline constexpr const char* Folder = "Art Assets\\Textures\\GOLD GUI ASSETS HERE\\";

inline constexpr const char* PausePicture = "Pause\\QLW_HowToPlay_Pause2.png";
inline constexpr const char* ResumeButton = "Pause\\QLW_MainMenu_ResumeBtn.PNG";
inline constexpr const char* HowToPlayButton = "Pause\\QLW_MainMenu_HowToPlayBtn.PNG";
inline constexpr const char* OptionsButton = "Pause\\QLW_MainMenu_OptionsBtn.PNG";
inline constexpr const char* ExitButton = "Pause\\QLW_MainMenu_ExitBtn.PNG";

inline constexpr int PageCount = 8;
inline constexpr const char* NextButton = "Main Menu\\New How to Play\\NewMainMenu_NextBtn.PNG";
inline constexpr const char* PrevButton = "Main Menu\\New How to Play\\NewMainMenu_PrevBtn.PNG";
inline constexpr const char* BackButton = "Main Menu\\Buttons\\QLW_BackBtn.PNG";

inline constexpr const char* OptionsPanel = "Pause\\Half Screen Options\\QLW_Options.png";
inline constexpr const char* Slider = "Pause\\Half Screen Options\\VolumeSliderBg.png";
inline constexpr const char* Knob = "Pause\\Half Screen Options\\SliderKnob.png";
inline constexpr const char* PlusButton = "Options\\VolBtnPlusAni.PNG";
inline constexpr const char* MinusButton = "Options\\VolBtnMinusAni.PNG";
inline constexpr const char* FullScreenButton = "Pause\\Half Screen Options\\KnobButton_1.png";

// The full path of a picture named above.
std::string Path(const char* picture);
// The how-to-play page of this index, 0 to 7.
std::string PagePath(int index);
} // namespace PauseArt

// Loads every picture above into the texture manager once, at start-up, so opening the pause
// menu never waits for a file. Pictures it already holds are only looked up.
void PreloadPauseTextures();
