#include "states/GSInGameMenu.h"

void GSInGameMenu::OnEnter(const std::string&) {}

void GSInGameMenu::Update() {}

void GSInGameMenu::OnExit(const std::string&) {}

void GSInGameMenu::OnOverride(const std::string&) {}

void GSInGameMenu::OnResume(const std::string&) {}
