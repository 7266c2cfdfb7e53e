/*
 * Builds the paths of the pause screens' pictures from one folder prefix and hands them to the
 * texture manager ahead of use.
 */
#include "states/PauseMenuArt.h"

#include "graphics/TextureManager.h"

namespace PauseArt
{
std::string Path(const char* picture)
{
    return std::string(Folder) + picture;
}

// The files count from 1, so index 0 gives QLW_HowToPlay_1.png and index 7 gives
// QLW_HowToPlay_8.png; the index is not checked.
std::string PagePath(int index)
{
    return std::string(Folder) + "How to play\\Half Screen\\QLW_HowToPlay_" + std::to_string(index + 1) +
           ".png";
}
} // namespace PauseArt

void PreloadPauseTextures()
{
    using namespace PauseArt;
    TextureManager* textures = TextureManager::Instance();
    for (int page = 0; page < PageCount; ++page)
        textures->GetOrLoad(PagePath(page));
    // In the order the options screen creates them: the panel, then each volume's four pictures.
    textures->GetOrLoad(Path(OptionsPanel));
    // The second round asks for the same four paths, so it only finds what the first one loaded.
    for (int volume = 0; volume < 2; ++volume)
        for (const char* picture : {Slider, Knob, PlusButton, MinusButton})
            textures->GetOrLoad(Path(picture));
    for (const char* picture : {FullScreenButton, BackButton, PausePicture, ResumeButton, HowToPlayButton,
                                OptionsButton, ExitButton})
        textures->GetOrLoad(Path(picture));
}
