#include "states/GSLevelClear.h"

void GSLevelClear::OnEnter(const std::string&) {}

void GSLevelClear::Update() {}

void GSLevelClear::OnExit(const std::string&) {}

void GSLevelClear::OnOverride(const std::string&) {}

void GSLevelClear::OnResume(const std::string&) {}
