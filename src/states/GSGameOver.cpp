#include "states/GSGameOver.h"

#include "graphics/GraphicsManager.h"

void GSGameOver::OnEnter(const std::string&) {}

// Draws its own frame; the rest of its update comes with the screen.
void GSGameOver::Update()
{
    graphicsManager.Render();
}

void GSGameOver::OnExit(const std::string&) {}

void GSGameOver::OnOverride(const std::string&) {}

void GSGameOver::OnResume(const std::string&) {}
