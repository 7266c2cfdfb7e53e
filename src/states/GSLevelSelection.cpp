#include "states/GSLevelSelection.h"

void GSLevelSelection::OnEnter(const std::string&) {}

void GSLevelSelection::Update() {}

void GSLevelSelection::OnExit(const std::string&) {}

void GSLevelSelection::OnOverride(const std::string&) {}

void GSLevelSelection::OnResume(const std::string&) {}
