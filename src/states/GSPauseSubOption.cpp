#include "states/GSPauseSubOption.h"

void GSPauseSubOption::OnEnter(const std::string&) {}

void GSPauseSubOption::Update() {}

void GSPauseSubOption::OnExit(const std::string&) {}

void GSPauseSubOption::OnOverride(const std::string&) {}

void GSPauseSubOption::OnResume(const std::string&) {}
