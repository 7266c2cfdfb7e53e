// A fresh empty folder that is the working directory while the object lives, for code that opens
// its fixed relative paths ("Data/...").
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

class ScratchFolder
{
  public:
    ScratchFolder() : previous(std::filesystem::current_path())
    {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("qw_objects_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~ScratchFolder()
    {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes text to a path relative to the folder, creating its folders.
    static void Write(const std::string& file, const std::string& text)
    {
        const std::filesystem::path target(file);
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << text;
    }
    static std::string Read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Names of the entries of a folder, sorted.
    static std::vector<std::string> List(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path previous;
    std::filesystem::path path;
};

// Standard output written while the object lives (printf included).
class CapturedOutput
{
  public:
    CapturedOutput() { ::testing::internal::CaptureStdout(); }
    ~CapturedOutput()
    {
        if (!taken) Text();
    }
    std::string Text()
    {
        if (taken) return text;
        std::fflush(stdout);
        text = ::testing::internal::GetCapturedStdout();
        taken = true;
        return text;
    }
    // Its lines, without their ends.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        std::istringstream stream(Text());
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

  private:
    std::string text;
    bool taken = false;
};
