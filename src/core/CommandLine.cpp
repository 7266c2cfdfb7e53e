/*
 * Turns the argument list into GameOptions with CLI11 and supplies the usage text. Small
 * predicates, some built on ToLong and ToPassFile, check numbers and words as text, and Wants
 * wraps them as validators. ParseCommandLine binds simple options straight to the fields, then
 * fills in window mode, seed and the N:FILE lists itself once parsing has succeeded.
 */
#include "core/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>

namespace
{
// Accepts only text that is a number to its last character: "12x" stops at the x and is refused.
// The empty case needs its own test, since strtol would stop at once on the terminator and the
// text would pass as 0.
bool ToLong(const std::string& text, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

// Splits at the first colon only, so the path may hold more: "120:C:/a.png" gives pass 120 and
// path "C:/a.png". "120:" has no path and is refused. value is written only on success.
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

// Checks a value before CLI11 converts it, so the refusal says what the option wants.
CLI::Validator Wants(const std::string& what, bool (*accepts)(const std::string&))
{
    // CLI11 reads an empty string as accepted and any other as the reason for refusal.
    return CLI::Validator(
        [what, accepts](std::string& text) { return accepts(text) ? std::string() : "takes " + what; }, "", "");
}

// Refusing negatives keeps -1 free as the mark for "not given", for both frames and seed.
bool WholeNumber(const std::string& text)
{
    long value = 0;
    return ToLong(text, value) && value >= 0;
}

// As the level list allows (LevelManager::kMaxLevelOrder, a layer above).
bool LevelNumber(const std::string& text)
{
    long value = 0;
    return ToLong(text, value) && value >= 1 && value <= 9999;
}

// 0 is refused because a fixedStep of 0 stands for the real clock; NaN fails the comparison too.
bool PositiveNumber(const std::string& text)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return *end == '\0' && value > 0.0;
}

bool QualityWord(const std::string& text)
{
    return text == "low" || text == "high";
}

bool PassAndFile(const std::string& text)
{
    PassFile at;
    return ToPassFile(text, at);
}

// The results of ToPassFile can be ignored: the texts have already passed PassAndFile during
// parsing.
std::vector<PassFile> ToPassFiles(const std::vector<std::string>& texts)
{
    std::vector<PassFile> files(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        ToPassFile(texts[i], files[i]);
    return files;
}
} // namespace

bool ParseCommandLine(const std::vector<std::string>& args, GameOptions& options, std::string& error)
{
    CLI::App app("Quillwick", "quillwick");
    // The README's options and nothing else: no --help (an unknown option prints the usage), a
    // repeated option keeps its last value, and anything unknown is refused by name below.
    app.set_help_flag();
    app.allow_extras();
    // Must precede the add calls, because an option copies these defaults when it is created. The
    // two N:FILE options override the policy to keep each occurrence.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    // Neither flag is bound to a field: when both are absent, options.fullscreen stays empty
    // rather than false.
    CLI::Option* windowed = app.add_flag("--windowed");
    CLI::Option* fullscreen = app.add_flag("--fullscreen");
    app.add_flag("--headless", options.headless);
    app.add_option("--frames", options.frames)->type_name("N")->check(Wants("a whole number of passes", WholeNumber));
    app.add_option("--fixed-step", options.fixedStep)->type_name("S")->check(Wants("a positive number of seconds", PositiveNumber));
    long seed = -1;
    app.add_option("--seed", seed)->type_name("N")->check(Wants("a whole number", WholeNumber));
    app.add_option("--input", options.inputScript)->type_name("FILE");
    std::vector<std::string> screenshots, dumps;
    app.add_option("--screenshot-at", screenshots)
        ->type_name("N:FILE")
        ->check(Wants("N:FILE", PassAndFile))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--dump-at", dumps)
        ->type_name("N:FILE")
        ->check(Wants("N:FILE", PassAndFile))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--level", options.level)->type_name("N")->check(Wants("a level number from 1 to 9999", LevelNumber));
    app.add_flag("--answer-cancel", options.answerCancel);
    app.add_flag("--no-draw", options.noDraw);
    app.add_option("--data", options.dataDir)->type_name("DIR");
    app.add_flag("--trace-messages", options.traceMessages);
    app.add_option("--state", options.startState)->type_name("NAME");
    app.add_option("--quality", options.quality)
        ->type_name("low|high")
        ->check(Wants("low or high", QualityWord));

    try
    {
        std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
        app.parse(reversed);
    }
    catch (const CLI::ParseError& refused)
    {
        error = refused.what();
        return false;
    }
    // Parsing has already filled the bound fields here, so a false return does not mean options is
    // unchanged.
    const std::vector<std::string> unknown = app.remaining();
    if (!unknown.empty())
    {
        error = "unknown option " + unknown.front();
        return false;
    }

    // Of --windowed and --fullscreen, the one given last decides.
    for (const CLI::Option* given : app.parse_order())
        if (given == windowed || given == fullscreen)
            options.fullscreen = given == fullscreen;
    if (seed >= 0)
        options.seed = static_cast<unsigned>(seed);
    const std::vector<PassFile> shots = ToPassFiles(screenshots), states = ToPassFiles(dumps);
    options.screenshots.insert(options.screenshots.end(), shots.begin(), shots.end());
    options.dumps.insert(options.dumps.end(), states.begin(), states.end());
    return true;
}

// Written by hand: an option added to ParseCommandLine has to be added here too.
std::string CommandLineUsage()
{
    return "usage: quillwick [--windowed | --fullscreen] [--headless] [--frames N] [--fixed-step S]\n"
           "                 [--seed N] [--input FILE] [--screenshot-at N:FILE.png]... [--dump-at N:FILE.json]...\n"
           "                 [--level N] [--answer-cancel] [--no-draw] [--data DIR] [--trace-messages]\n"
           "                 [--state NAME] [--quality low|high]\n";
}
