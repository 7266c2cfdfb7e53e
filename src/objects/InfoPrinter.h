// Where components queue the lines of their debug information blocks. The text manager installs
// itself as the printer; until then the lines are dropped.
#pragma once

#include <string>

class IInfoPrinter
{
  public:
    virtual ~IInfoPrinter() = default;
    // With newLine set the block moves to its next line first.
    virtual void AddInfoText(const std::string& text, bool newLine) = 0;
    virtual void AddInfoFloat(const std::string& label, float value, bool newLine) = 0;
    virtual void AddInfoInt(const std::string& label, int value, bool newLine) = 0;
    virtual void AddInfoBool(const std::string& label, bool value, bool newLine) = 0;
    virtual void AddInfoVector(const std::string& label, float x, float y, float z, bool newLine) = 0;
};

IInfoPrinter& InfoPrinter();
// nullptr goes back to dropping the lines. The printer is not owned.
void SetInfoPrinter(IInfoPrinter* printer);
