#include "states/GSLevelTransition.h"

void GSLevelTransition::OnEnter(const std::string&) {}

void GSLevelTransition::Update() {}

void GSLevelTransition::OnExit(const std::string&) {}

void GSLevelTransition::OnOverride(const std::string&) {}

void GSLevelTransition::OnResume(const std::string&) {}
