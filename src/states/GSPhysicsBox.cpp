#include "states/GSPhysicsBox.h"

#include "graphics/GraphicsManager.h"

void GSPhysicsBox::OnEnter(const std::string&) {}

// Draws its own frame; the rest of its update comes with the screen.
void GSPhysicsBox::Update()
{
    graphicsManager.Render();
}

void GSPhysicsBox::OnExit(const std::string&) {}

void GSPhysicsBox::OnOverride(const std::string&) {}

void GSPhysicsBox::OnResume(const std::string&) {}
