// The picture service over the real fetcher and a local HTTP server.
#include <gtest/gtest.h>

#include "platform/net/curl_fetcher.h"
#include "platform/pictures/fetched_pictures.h"
#include "tests/platform/net_test_server.h"
#include "tests/platform/pictures_test_images.h"

namespace {

using Mode = nettest::TestServer::Mode;

TEST(PicturesService, EachPictureArrivesOrStaysEmptyByItself) {
  nettest::TestServer server;
  const std::string dir = "/tarnelle/images/fonds/";
  pictest::Bytes clear = pictest::rgbaWithClearColumn(6, 4);
  pictest::Bytes png = pictest::png(6, 4, 4, clear);
  pictest::Bytes rgb(30 * 20 * 3, 128);
  pictest::Bytes jpg = pictest::jpeg(30, 20, rgb);
  server.put(dir + "mainbriquet.png", png);
  server.put(dir + "bar.jpg", jpg, Mode::Chunked);
  server.put(dir + "pngNamedJpeg.jpg", png);
  server.put(dir + "garbage.jpg", nettest::pattern(5000, 2));
  server.put(dir + "cutshort.jpg", pictest::Bytes(jpg.begin(), jpg.begin() + jpg.size() / 2));
  server.put(dir + "hungUp.png", png, Mode::Truncated);

  platform::CurlFetcher fetcher(server.base());
  platform::FetchedPictures pictures(fetcher);
  struct Case {
    std::string file;
    int width;  // 0: stays empty
  };
  const Case cases[] = {
      {"mainbriquet.png", 6}, {"bar.jpg", 30},    {"pngNamedJpeg.jpg", 6}, {"garbage.jpg", 0},
      {"cutshort.jpg", 0},    {"cutShort.jpg", 0}, {"hungUp.png", 0},      {"../mainbriquet.png", 0},
      {"MAINBRIQUET.png", 0},
  };
  std::vector<std::shared_ptr<rt::PictureHandle>> handles;
  for (const Case& c : cases) handles.push_back(pictures.load(dir + c.file));
  for (const auto& h : handles) ASSERT_TRUE(h);
  ASSERT_TRUE(fetcher.waitIdle(10000));

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto image = handles[i]->image();
    if (!cases[i].width) {
      EXPECT_FALSE(image) << cases[i].file;
      continue;
    }
    ASSERT_TRUE(image) << cases[i].file;
    EXPECT_EQ(image->width, cases[i].width) << cases[i].file;
  }
  EXPECT_EQ(handles[0]->image()->rgba, clear);
  EXPECT_EQ(handles[0]->image()->rgba[3], 0);  // see-through where the file is
}

TEST(PicturesService, TwoLoadsOfOneFileBothShowItFromOneRequest) {
  nettest::TestServer server;
  const std::string path = "/tarnelle/images/fonds/devantChambreFred.jpg";
  server.put(path, pictest::jpeg(8, 8, pictest::Bytes(8 * 8 * 3, 50)));
  platform::CurlFetcher fetcher(server.base());
  platform::FetchedPictures pictures(fetcher);
  auto a = pictures.load(path);
  auto b = pictures.load(path);
  ASSERT_TRUE(fetcher.waitIdle(10000));
  auto c = pictures.load(path);
  ASSERT_TRUE(fetcher.waitIdle(10000));
  for (const auto& h : {a, b, c}) {
    ASSERT_TRUE(h->image());
    EXPECT_EQ(h->image()->width, 8);
  }
  EXPECT_EQ(server.gets(path), 1);
}

// load() returns before the picture is there; a handle given up before its picture came
// needs no decoding, and nothing breaks.
TEST(PicturesService, LoadReturnsAtOnceAndADroppedHandleIsHarmless) {
  nettest::TestServer server;
  const std::string path = "/tarnelle/images/fonds/squelette.png";
  server.put(path, pictest::png(6, 4, 4, pictest::rgbaWithClearColumn(6, 4)), Mode::Held);
  platform::CurlFetcher fetcher(server.base());
  platform::FetchedPictures pictures(fetcher);
  pictures.load(path).reset();
  auto kept = pictures.load(path);
  EXPECT_FALSE(kept->image());
  EXPECT_FALSE(fetcher.waitIdle(20));
  server.release();
  ASSERT_TRUE(fetcher.waitIdle(10000));
  ASSERT_TRUE(kept->image());
  EXPECT_EQ(kept->image()->height, 4);
}

// Walking back to a place shows its picture at once, decoded once; past the budget the least
// recently loaded picture goes, and only it is decoded again.
TEST(PicturesService, KeptPicturesAreShownAtOnceUntilTheBudgetLetsThemGo) {
  nettest::TestServer server;
  const std::string dir = "/tarnelle/images/fonds/";
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) server.put(dir + name, pictest::jpeg(10, 10, pictest::Bytes(300, 90)));
  const std::size_t one = 10 * 10 * 4;
  platform::CurlFetcher fetcher(server.base());
  platform::FetchedPictures pictures(fetcher, platform::kMaxPictureSide, 2 * one);
  auto arrive = [&](const std::string& name) {
    auto h = pictures.load(dir + name);
    EXPECT_TRUE(fetcher.waitIdle(10000));
    EXPECT_TRUE(h->image()) << name;
    return h;
  };

  auto a = arrive("a.jpg");
  auto onItsWay = pictures.load(dir + "b.jpg");
  auto b = arrive("b.jpg");
  EXPECT_EQ(pictures.decodes(), 2u) << "one decode for two loads of b";
  EXPECT_EQ(onItsWay->image(), b->image());

  auto aAgain = pictures.load(dir + "a.jpg");
  EXPECT_EQ(aAgain->image(), a->image()) << "there before any fetch";
  arrive("c.jpg");  // a was loaded after b: b goes
  EXPECT_EQ(pictures.decodes(), 3u);
  EXPECT_EQ(pictures.keptBytes(), 2 * one);
  EXPECT_TRUE(pictures.load(dir + "a.jpg")->image());
  EXPECT_TRUE(pictures.load(dir + "c.jpg")->image());
  // b is no longer kept: it comes back through the fetcher (from its memory of the bytes, so
  // how soon is the worker's affair) and is decoded once more.
  auto bAgain = pictures.load(dir + "b.jpg");
  ASSERT_TRUE(fetcher.waitIdle(10000));
  EXPECT_TRUE(bAgain->image());
  EXPECT_NE(bAgain->image(), b->image());
  EXPECT_EQ(pictures.decodes(), 4u);
  EXPECT_LE(pictures.keptBytes(), 2 * one);
}

}  // namespace
