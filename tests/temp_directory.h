// A fresh empty directory to run a test in: the game's files land there, and the old working directory
// comes back afterwards.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// The working directory while it lives; removed with all it holds when it goes.
class TemporaryDirectory {
public:
    TemporaryDirectory() : old_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "dinopet-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    ~TemporaryDirectory() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path old_;
    std::filesystem::path dir_;
};

// A fixture whose every test runs in a TemporaryDirectory.
class InTempDirectory : public ::testing::Test {
protected:
    void SetUp() override { here_.emplace(); }
    void TearDown() override { here_.reset(); }

    static void write_file(const std::string& name, std::string_view bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read_file(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The names in the directory, sorted, joined by blanks.
    std::string listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(here_->path()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        std::string all;
        for (const auto& n : names) all += (all.empty() ? "" : " ") + n;
        return all;
    }

private:
    std::optional<TemporaryDirectory> here_;
};
