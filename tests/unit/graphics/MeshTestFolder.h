// A scratch game folder (one per process, as tests run in parallel) for the mesh tests: "Art Assets/Models/"
// with the mesh fixtures and small pictures; the test runs inside it and the working directory is restored
// afterwards.
#pragma once

#include "platform/os/Platform.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

class MeshTestFolder
{
  public:
    explicit MeshTestFolder(const std::string& name)
        : previous(std::filesystem::current_path()),
          root(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Art Assets" / "Models");
        const std::filesystem::path fixtures =
            std::filesystem::path(QW_SOURCE_DIR) / "tests" / "fixtures" / "meshes";
        for (const auto& entry : std::filesystem::directory_iterator(fixtures))
            std::filesystem::copy_file(entry.path(),
                                       root / "Art Assets" / "Models" / entry.path().filename());
        std::filesystem::current_path(root);
    }
    ~MeshTestFolder()
    {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // A picture of one colour (RGBA bytes), width x height, at a path inside the folder.
    void WritePicture(const std::string& path, int width, int height, const unsigned char rgba[4]) const
    {
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = rgba[i % 4];
        std::filesystem::create_directories((root / path).parent_path());
        os::WritePng((root / path).string(), width, height, pixels.data());
    }

  private:
    std::filesystem::path previous;
    std::filesystem::path root;
};
