// The runner's picture store: the server's pictures arrive by address in every run.
#include <gtest/gtest.h>

#include <vector>

#include "runnertestsupport.h"
#include "tovhostengine.h"
#include "tovloopbacktransport.h"
#include "tovobjid.h"
#include "tovrunhost.h"
#include "tovrunoptions.h"
#include "tovwebpicture.h"

namespace {

// Uses EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
// stand in a function that returns one.
TOVRunOptions Options(std::vector<const char*> args)
{
    args.insert(args.begin(), "tarvelo-run");
    TOVRunOptions o;
    std::string message;
    EXPECT_EQ(TOVRunOptions::Parse(static_cast<int>(args.size()), args.data(), o, message), TOVRunOptions::PARSE_OK)
        << message;
    return o;
}

TEST(RunPictures, TheOptionNamesTheStore)
{
    // "/res/web" has eight characters, hence the cut eight from the end.
    EXPECT_EQ(Options({}).pictures.substr(Options({}).pictures.size() - 8), "/res/web");
    EXPECT_EQ(Options({"--pictures", "pics"}).pictures, "pics");
}

TEST(RunPictures, AWebPictureArrivesFromTheDefaultStore)
{
    ScratchFolder folder;
    TOVRunConfig config;
    // Nothing is put into this scratch folder, so the picture has to come from pictureDir.
    config.resDir = folder / "res";
    config.saveDir = folder / "save";
    config.pictureDir = Options({}).pictures;
    TOVRunHost host;
    std::string error;
    ASSERT_EQ(host.Start(config, std::make_unique<TOVLoopbackTransport>(), nullptr, error), 0) << error;

    TOVHostEngine* engine = host.GetEngine();
    auto* picture = static_cast<TOVWebPicture*>(engine->QueryObject(OBJID_WEB_PICTURE));
    ASSERT_NE(picture, nullptr);
    picture->SetTransfer(&engine->GetTransfer());
    // The host part of the address is whatever the server says; only the path counts.
    ASSERT_EQ(picture->Load(u"http://any.example:81/Images/Levels/3s.ark", TOVIMGFMT_RGB565, 2), 0);
    // A result of 0 from Load means that the request was taken, not that the picture is there: the
    // width stays 0 until Pump runs the transfer.
    EXPECT_EQ(picture->width, 0);
    engine->GetTransfer().Pump();
    EXPECT_GT(picture->width, 0);
    EXPECT_GT(picture->height, 0);
    // The small twin is the smaller picture.
    auto* full = static_cast<TOVWebPicture*>(engine->QueryObject(OBJID_WEB_PICTURE));
    // A different host name with the same kind of path again finds a picture in the store.
    full->SetTransfer(&engine->GetTransfer());
    full->Load(u"http://other.example/Images/Levels/3.ark", TOVIMGFMT_RGB565, 2);
    engine->GetTransfer().Pump();
    EXPECT_GT(full->width, picture->width);
    // Both pictures are released while host, and with it the engine they came from, still exists.
    full->Release();
    picture->Release();
}

}  // namespace
