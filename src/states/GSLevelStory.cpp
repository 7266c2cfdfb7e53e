#include "states/GSLevelStory.h"

#include "graphics/GraphicsManager.h"

void GSLevelStory::OnEnter(const std::string&) {}

// Draws its own frame; the rest of its update comes with the screen.
void GSLevelStory::Update()
{
    graphicsManager.Render();
}

void GSLevelStory::OnExit(const std::string&) {}

void GSLevelStory::OnOverride(const std::string&) {}

void GSLevelStory::OnResume(const std::string&) {}
