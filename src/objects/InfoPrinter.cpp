/*
 * Holds the one current printer, which starts as one that discards its lines. The pointer is never
 * null, so callers of InfoPrinter() need no check, even after SetInfoPrinter(nullptr).
 */
#include "objects/InfoPrinter.h"

namespace
{
class DroppingPrinter : public IInfoPrinter
{
  public:
    void AddInfoText(const std::string&, bool) override {}
    void AddInfoFloat(const std::string&, float, bool) override {}
    void AddInfoInt(const std::string&, int, bool) override {}
    void AddInfoBool(const std::string&, bool, bool) override {}
    void AddInfoVector(const std::string&, float, float, float, bool) override {}
};

DroppingPrinter dropping;
IInfoPrinter* current = &dropping;
} // namespace

IInfoPrinter& InfoPrinter()
{
    return *current;
}
void SetInfoPrinter(IInfoPrinter* printer)
{
    current = printer ? printer : &dropping;
}
