#include "engine/device/device.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/engine_test.h"

namespace {

namespace Device = engine::Device;
using DeviceTest = EngineTest;

TEST_F(DeviceTest, SplitsLocalesAsDesktopsWriteThem) {
  const char* cases[][3] = {
      {"ko_KR.UTF-8", "ko", "KR"}, {"de_DE@euro", "de", "DE"},      {"ja", "ja", ""},
      {"zh-Hant", "zh-Hant", ""},  {"zh_Hant_HK", "zh_Hant", "HK"}, {"C.UTF-8", "en", ""}};
  for (const auto& row : cases) {
    engine::CurrentRun().locale = row[0];
    EXPECT_EQ(Device::locale().language, row[1]);
    EXPECT_EQ(Device::locale().country, row[2]);
  }
}

TEST_F(DeviceTest, AsksTheDesktopForWhatTheRunLeavesOpen) {
  std::filesystem::create_directory(config.dataFolder + "/applications");
  std::ofstream(config.dataFolder + "/applications/org.example.Owl.desktop") << "[Desktop Entry]";
  setenv("XDG_DATA_DIRS", ("/nowhere:" + config.dataFolder).c_str(), 1);
  setenv("LC_ALL", "fr_CA.UTF-8", 1);
  setenv("TZ", "KST-9", 1);
  EXPECT_EQ(Device::locale().country, "US");
  EXPECT_EQ(Device::utcOffsetSeconds(), 0);
  EXPECT_FALSE(Device::packageManager().CanLaunch("org.example.Owl"));

  engine::CurrentRun().locale.reset();
  engine::CurrentRun().timeZone.reset();
  engine::CurrentRun().headless = false;
  EXPECT_EQ(Device::locale().country, "CA");
  EXPECT_EQ(Device::timeZoneId(), "KST-9");
  EXPECT_EQ(Device::utcOffsetSeconds(), 9 * 3600);
  EXPECT_TRUE(Device::packageManager().CanLaunch("org.example.Owl"));
  EXPECT_FALSE(Device::packageManager().CanLaunch("../applications/org.example.Owl"));
  for (const char* variable : {"XDG_DATA_DIRS", "LC_ALL", "TZ"}) unsetenv(variable);
}

TEST_F(DeviceTest, OpensOnlyWebMailAndStoreLinks) {
  std::vector<std::string> opened;
  Device::onLinkOpened().Add({this, [&](const std::string& url) { opened.push_back(url); }});
  for (const char* url : {"file:///etc/passwd", "/bin/sh", "--help", "https://a\nb", "",
                          "HTTPS://example.org/?a=b&c", "market://details?id=a"}) {
    Device::OpenLink(url);
  }
  EXPECT_EQ(opened,
            (std::vector<std::string>{"HTTPS://example.org/?a=b&c", "market://details?id=a"}));
}

}  // namespace
