/*
 * Builds small folder trees and checks which folder ResolveAssetsFolder picks for a program at
 * bin/hoopdrop inside them. The option wins over the environment variable, which wins over
 * share/hoopdrop, which wins over assets. The environment belongs to the whole process, so the
 * fixture clears the variable before and after each test.
 */
#include "engine/files/assets_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

/// A temporary tree standing in for an installed game or a source tree with its build folder.
class AssetsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("hoopdrop-assets-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
        unsetenv("HOOPDROP_ASSETS");
    }
    void TearDown() override {
        unsetenv("HOOPDROP_ASSETS");
        fs::remove_all(root_);
    }

    // The features.json file is what makes a folder count as data here. The stream is a temporary,
    // so the file is written and closed before the path is returned.
    fs::path MakeAssets(const fs::path& relative) {
        fs::path folder = root_ / relative;
        fs::create_directories(folder);
        std::ofstream(folder / "features.json") << "{}";
        return folder;
    }

    // An empty result means a folder was found. Exceptions of other types pass through and fail
    // the test.
    std::string ErrorOf(const std::optional<fs::path>& requested) {
        try {
            engine::ResolveAssetsFolder(requested, root_ / "bin" / "hoopdrop");
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    fs::path root_;
};

TEST_F(AssetsFolderTest, InstalledDataBesideTheProgramComesBeforeASourceTree) {
    MakeAssets("assets");
    EXPECT_EQ(engine::ResolveAssetsFolder(std::nullopt, root_ / "bin" / "hoopdrop"),
              root_ / "assets");
    // The same call now gives a different answer, so the choice has to follow what is on disk at
    // that moment.
    MakeAssets("share/hoopdrop");
    EXPECT_EQ(engine::ResolveAssetsFolder(std::nullopt, root_ / "bin" / "hoopdrop"),
              root_ / "share" / "hoopdrop");
}

TEST_F(AssetsFolderTest, TheOptionThenTheVariableOverrideTheFoldersBesideTheProgram) {
    MakeAssets("share/hoopdrop");
    fs::path fromVariable = MakeAssets("variable");
    fs::path fromOption = MakeAssets("option");
    setenv("HOOPDROP_ASSETS", fromVariable.c_str(), 1);
    EXPECT_EQ(engine::ResolveAssetsFolder(std::nullopt, root_ / "bin" / "hoopdrop"), fromVariable);
    EXPECT_EQ(engine::ResolveAssetsFolder(fromOption, root_ / "bin" / "hoopdrop"), fromOption);
}

TEST_F(AssetsFolderTest, AFolderWithoutTheDataIsRefusedWithWhereTheNameCameFrom) {
    // This folder exists but holds no features.json, while the one below does not exist at all;
    // both must be refused.
    fs::create_directories(root_ / "empty");
    std::string option = ErrorOf(root_ / "empty");
    EXPECT_NE(option.find((root_ / "empty").string()), std::string::npos) << option;
    EXPECT_NE(option.find("--assets-dir"), std::string::npos) << option;

    setenv("HOOPDROP_ASSETS", (root_ / "missing").c_str(), 1);
    EXPECT_NE(ErrorOf(std::nullopt).find("HOOPDROP_ASSETS"), std::string::npos);
}

TEST_F(AssetsFolderTest, NoDataAnywhereNamesEveryPlaceLookedAt) {
    std::string error = ErrorOf(std::nullopt);
    EXPECT_NE(error.find((root_ / "share" / "hoopdrop").string()), std::string::npos) << error;
    EXPECT_NE(error.find((root_ / "assets").string()), std::string::npos) << error;
    EXPECT_NE(error.find("--assets-dir"), std::string::npos) << error;
}

}  // namespace
