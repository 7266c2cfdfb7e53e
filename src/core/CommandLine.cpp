#include "core/CommandLine.h"

#include <cstdlib>

namespace
{
bool ToLong(const std::string& text, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

bool ToDouble(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

bool ToPassFile(const std::string& text, PassFile& value)
{
    const size_t colon = text.find(':');
    long pass = 0;
    if (colon == std::string::npos || !ToLong(text.substr(0, colon), pass) || pass < 0 || colon + 1 >= text.size())
        return false;
    value.pass = static_cast<int>(pass);
    value.path = text.substr(colon + 1);
    return true;
}
} // namespace

bool ParseCommandLine(const std::vector<std::string>& args, GameOptions& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
            {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--windowed")
            options.fullscreen = false;
        else if (arg == "--fullscreen")
            options.fullscreen = true;
        else if (arg == "--headless")
            options.headless = true;
        else if (arg == "--answer-cancel")
            options.answerCancel = true;
        else if (arg == "--no-draw")
            options.noDraw = true;
        else if (arg == "--trace-messages")
            options.traceMessages = true;
        else if (arg == "--frames")
        {
            if (!value(v) || !ToLong(v, options.frames) || options.frames < 0)
                return error = "--frames takes a whole number of passes", false;
        }
        else if (arg == "--fixed-step")
        {
            if (!value(v) || !ToDouble(v, options.fixedStep) || !(options.fixedStep > 0.0))
                return error = "--fixed-step takes a positive number of seconds", false;
        }
        else if (arg == "--seed")
        {
            long seed = 0;
            if (!value(v) || !ToLong(v, seed) || seed < 0)
                return error = "--seed takes a whole number", false;
            options.seed = static_cast<unsigned>(seed);
        }
        else if (arg == "--level")
        {
            long level = 0;
            if (!value(v) || !ToLong(v, level) || level < 0)
                return error = "--level takes a level number", false;
            options.level = static_cast<int>(level);
        }
        else if (arg == "--input")
        {
            if (!value(options.inputScript))
                return false;
        }
        else if (arg == "--data")
        {
            if (!value(options.dataDir))
                return false;
        }
        else if (arg == "--screenshot-at" || arg == "--dump-at")
        {
            PassFile at;
            if (!value(v) || !ToPassFile(v, at))
                return error = arg + " takes N:FILE", false;
            (arg == "--dump-at" ? options.dumps : options.screenshots).push_back(at);
        }
        else
        {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::string CommandLineUsage()
{
    return "usage: quillwick [--windowed | --fullscreen] [--headless] [--frames N] [--fixed-step S]\n"
           "                 [--seed N] [--input FILE] [--screenshot-at N:FILE.png]... [--dump-at N:FILE.json]...\n"
           "                 [--level N] [--answer-cancel] [--no-draw] [--data DIR] [--trace-messages]\n";
}
