#include "states/GSWorldBuilder.h"

void GSWorldBuilder::OnEnter(const std::string&) {}

void GSWorldBuilder::Update() {}

void GSWorldBuilder::OnExit(const std::string&) {}

void GSWorldBuilder::OnOverride(const std::string&) {}

void GSWorldBuilder::OnResume(const std::string&) {}
