// The developer console's manager. It exists from system start-up to shutdown and keeps a
// name-keyed table that nothing fills yet.
#pragma once

#include "core/Singleton.h"

#include <map>
#include <string>

class ConsoleManager : public Singleton<ConsoleManager>
{
  public:
    std::map<std::string, std::string> entries;
};
