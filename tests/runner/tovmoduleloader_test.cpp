// Loading a module: only dlopen and its CreateTOVApp.
#include <gtest/gtest.h>

#include "tovapp.h"
#include "tovappinfo.h"
#include "tovmoduleloader.h"

namespace {

// The module is loaded from a built fixture library. The application is released before Unload
// because its code lives in that library. Afterwards CreateApp must give null rather than call an
// entry that is gone.
TEST(ModuleLoader, CreatesTheApplicationOfAModule)
{
    TOVModuleLoader loader;
    std::string error;
    ASSERT_EQ(loader.Load(TARVELO_FIXTURE_MODULE, error), TOVModuleLoader::LOAD_OK) << error;
    TOVApp* app = loader.CreateApp();
    ASSERT_NE(app, nullptr);
    TOVAppInfo info;
    app->GetInfo(&info);
    EXPECT_TRUE(info.name == u"Fixture");
    app->Release();
    loader.Unload();
    EXPECT_EQ(loader.CreateApp(), nullptr);
}

TEST(ModuleLoader, ALibraryWithoutTheEntryAndAMissingFile)
{
    TOVModuleLoader loader;
    std::string error;
    EXPECT_EQ(loader.Load(TARVELO_CORE_LIBRARY, error), TOVModuleLoader::LOAD_NO_ENTRY);
    EXPECT_NE(error.find("has no entry CreateTOVApp"), std::string::npos) << error;
    EXPECT_EQ(loader.CreateApp(), nullptr);
    // The same loader is used again after the refused library, so one failed Load must not spoil
    // the next.
    EXPECT_EQ(loader.Load("/nonexistent/libnothing.so", error), TOVModuleLoader::LOAD_NOT_OPENED);
    EXPECT_FALSE(error.empty());
}

}  // namespace
