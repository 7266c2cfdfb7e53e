#include "states/GSPauseSubHTP.h"

void GSPauseSubHTP::OnEnter(const std::string&) {}

void GSPauseSubHTP::Update() {}

void GSPauseSubHTP::OnExit(const std::string&) {}

void GSPauseSubHTP::OnOverride(const std::string&) {}

void GSPauseSubHTP::OnResume(const std::string&) {}
