// An information printer for tests: keeps each line as label and value, numbers rounded, flags
// as 1 or 0.
#pragma once

#include "objects/InfoPrinter.h"

#include <cmath>
#include <string>
#include <vector>

// Appends every printed item to lines in call order, so a test can compare a whole printout with
// one list. The last bool of each call is dropped, so tests cannot check it.
class RecordingPrinter : public IInfoPrinter
{
  public:
    void AddInfoText(const std::string& text, bool) override { lines.push_back(text); }
    void AddInfoFloat(const std::string& label, float value, bool) override
    {
        // Halves round away from zero: 0.5 is kept as 1, 0.4 as 0.
        lines.push_back(label + std::to_string(std::lround(value)));
    }
    void AddInfoInt(const std::string& label, int value, bool) override
    {
        lines.push_back(label + std::to_string(value));
    }
    void AddInfoBool(const std::string& label, bool value, bool) override
    {
        lines.push_back(label + (value ? "1" : "0"));
    }
    void AddInfoVector(const std::string& label, float x, float y, float z, bool) override
    {
        lines.push_back(label + std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y)) + "," +
                        std::to_string(std::lround(z)));
    }
    std::vector<std::string> lines;
};
