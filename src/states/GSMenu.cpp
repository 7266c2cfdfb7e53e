#include "states/GSMenu.h"

void GSMenu::OnEnter(const std::string&) {}

void GSMenu::Update() {}

void GSMenu::OnExit(const std::string&) {}

void GSMenu::OnOverride(const std::string&) {}

void GSMenu::OnResume(const std::string&) {}
