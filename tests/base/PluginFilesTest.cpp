#include "base/File.h"
#include "base/PluginFiles.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "TempFolder.h"

using kv::base::pluginPaths;

namespace {

class PluginDir {
public:
    explicit PluginDir(const std::string& value) { ::setenv("KV_PLUGIN_DIR", value.c_str(), 1); }
    ~PluginDir() { ::unsetenv("KV_PLUGIN_DIR"); }
};

}

TEST(PluginFiles, OwnFolderComesFirstAndTheBuildTreeLast)
{
    TempFolder own;
    ASSERT_TRUE(kv::base::writeFileAtomic(own.folder() + "kv_test_plugin.so", "module").ok());
    std::filesystem::create_directory(own.folder() + "kv_folder.so");
    const std::string built = std::string(KV_BINARY_DIR) + "/plugins/kv_test_plugin.so";
    std::filesystem::create_directories(std::filesystem::path(built).parent_path());
    ASSERT_TRUE(kv::base::writeFileAtomic(built, "module").ok());
    PluginDir dir(own.path());

    const std::vector<std::string> paths = pluginPaths("kv_test_plugin.so");
    std::filesystem::remove(built);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths.front(), own.folder() + "kv_test_plugin.so");
    EXPECT_EQ(paths.back(), std::filesystem::path(built).lexically_normal().string());
    // Only files count; a plugin found nowhere gives nothing to load.
    EXPECT_TRUE(pluginPaths("kv_folder.so").empty());
    EXPECT_TRUE(pluginPaths("kv_no_such_plugin.so").empty());
}
