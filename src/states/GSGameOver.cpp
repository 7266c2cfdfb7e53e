#include "states/GSGameOver.h"

void GSGameOver::OnEnter(const std::string&) {}

void GSGameOver::Update() {}

void GSGameOver::OnExit(const std::string&) {}

void GSGameOver::OnOverride(const std::string&) {}

void GSGameOver::OnResume(const std::string&) {}
