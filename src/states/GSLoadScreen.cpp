#include "states/GSLoadScreen.h"

void GSLoadScreen::OnEnter(const std::string&) {}

void GSLoadScreen::Update() {}

void GSLoadScreen::OnExit(const std::string&) {}

void GSLoadScreen::OnOverride(const std::string&) {}

void GSLoadScreen::OnResume(const std::string&) {}
