#include "states/GSLevel.h"

void GSLevel::OnEnter(const std::string&) {}

void GSLevel::Update() {}

void GSLevel::OnExit(const std::string&) {}

void GSLevel::OnOverride(const std::string&) {}

void GSLevel::OnResume(const std::string&) {}
