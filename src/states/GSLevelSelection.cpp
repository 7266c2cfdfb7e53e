#include "states/GSLevelSelection.h"

#include "graphics/GraphicsManager.h"

void GSLevelSelection::OnEnter(const std::string&) {}

// Draws its own frame; the rest of its update comes with the screen.
void GSLevelSelection::Update()
{
    graphicsManager.Render();
}

void GSLevelSelection::OnExit(const std::string&) {}

void GSLevelSelection::OnOverride(const std::string&) {}

void GSLevelSelection::OnResume(const std::string&) {}
