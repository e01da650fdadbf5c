/*
 * Checks clock readings, calendar keys, time texts, device codes, store links and stack trace
 * texts at their limits. The clock tests set a start time and restart the engine, since they need
 * a known moment, while zones and locales are changed on the running engine. Expected values sit
 * in tables close to the points where a result changes, so moving a boundary by one unit fails a
 * row.
 */
#include <climits>

#include "engine/device/device.h"
#include "engine/prefs/preferences.h"
#include "storage/device/device_util.h"
#include "storage/time/time_util.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu;
using namespace Jorvu::TimeUtil;
using namespace Jorvu::DeviceUtil;

class TimeTest : public EngineTest {
 protected:
  void SetClock(double unixTime) {
    config.virtualClockStart = unixTime;
    // The start time is part of the configuration handed to a new engine, so setting it without a
    // restart would not move the clock.
    Restart();
  }
};

TEST_F(TimeTest, TimestampsRoundHalvesToEvenAndSaturate) {
  // A half goes to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. A time beyond the int range
  // stops at INT_MAX, while the MS reading keeps the fraction and the full size.
  for (const auto& [now, stamp] : {std::pair{0.5, 0}, {1.5, 2}, {5e9, INT_MAX}}) {
    SetClock(now);
    EXPECT_EQ(GetTimeStamp(), stamp);
    EXPECT_EQ(GetTimeStampMS(), now);
  }
  EXPECT_EQ(ConvertTimeStampToDateTime(-1).ToString(), "1969-12-31T23:59:59.0000000Z");
}

TEST_F(TimeTest, DayKeysAndDayStarts) {
  constexpr int kFirstOfMarch2008 = 1'204'329'600;
  // A tenth of a second before midnight the day is still 29 February, though the seconds left
  // already round to 0. As a number, 080229 loses its leading zero.
  SetClock(kFirstOfMarch2008 - 0.1);
  EXPECT_EQ(GetYYYYMMDD(), "20080229");
  EXPECT_EQ(GetYYMMDD(), 80229);
  EXPECT_EQ(GetTodayRemain(), 0);
  SetClock(kFirstOfMarch2008);
  EXPECT_EQ(GetTodayRemain(), 86400);
  EXPECT_EQ(GetYesterday(), GetDateTimeFromYYYYMMDD("20080229"));
  EXPECT_EQ(GetRemain(GetDateTime("29/02/08 23:59:30", "dd/MM/yy HH:mm:ss")), -30);
  // In turn: a leap day in a common year, seven digits, dashes in place of digits, and the year
  // zero.
  for (const char* bad : {"20090229", "2008031", "2008-3-1", "00000101"}) {
    EXPECT_THROW(GetDateTimeFromYYYYMMDD(bad), std::invalid_argument) << bad;
  }
  // A million days is more than 2700 years, which leads back before year 1.
  EXPECT_THROW(GetDay(-1'000'000), std::out_of_range);
}

TEST_F(TimeTest, StoredTextsRoundTrip) {
  for (const char* text : {"00:00:10", "1.02:03:04.5000000", "-10675199.02:48:05.4775808"}) {
    EXPECT_EQ(TimeSpan::Parse(text).ToString(), text);
  }
  // The sign covers the whole text and not just the days: one day and 1.5 seconds, negated, is
  // -86401.5.
  EXPECT_EQ(TimeSpan::Parse("-1.00:00:01.5").totalSeconds(), -86401.5);
  for (const char* bad : {"", "10", "24:00:00", "99999999.00:00:00"}) {
    EXPECT_THROW(TimeSpan::Parse(bad), std::invalid_argument) << bad;
  }
  EXPECT_EQ(DateTime::Parse("9999-12-31T23:59:59.9999999").ticks(), 3'155'378'975'999'999'999);
  engine::CurrentRun().timeZone = "KST-9";
  // Two conversions happen: 02:04:05 at -01:00 is 03:04:05 UTC, and the zone KST-9 lies nine hours
  // ahead of UTC, which gives 12:04:05. The last digit, a single tick, must survive.
  EXPECT_EQ(DateTime::Parse("2024-01-02T02:04:05.0000001-01:00").ToString(),
            "2024-01-02T12:04:05.0000001+09:00");
}

TEST_F(TimeTest, ALocalTimeTakesTheOffsetOfItsOwnDate) {
  // Central European time, read in January.
  engine::CurrentRun().timeZone = "CET-1CEST,M3.5.0,M10.5.0/3";
  ASSERT_EQ(engine::Device::utcOffsetSeconds(), 3600);
  // The March rows lie one second apart: local time jumps from 01:59:59 to 03:00:00. In October
  // 02:30 happens twice, and only the offset +01:00 in the text tells that the second one is
  // meant.
  const std::pair<DateTime, const char*> moments[] = {
      {DateTime(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc), "2024-07-01T12:00:00.0000000+02:00"},
      {DateTime(2024, 1, 1, 10, 0, 0, DateTimeKind::Utc), "2024-01-01T11:00:00.0000000+01:00"},
      {DateTime(2024, 3, 31, 0, 59, 59, DateTimeKind::Utc), "2024-03-31T01:59:59.0000000+01:00"},
      {DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc), "2024-03-31T03:00:00.0000000+02:00"},
      {DateTime(2024, 10, 27, 1, 30, 0, DateTimeKind::Utc), "2024-10-27T02:30:00.0000000+01:00"}};
  for (const auto& [utc, text] : moments) {
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.ToString(), text);
    EXPECT_EQ(DateTime::Parse(text), local) << text;
  }
  EXPECT_EQ(DateTime::Parse("2024-07-01T10:00:00.0000000+00:00").ToString(),
            "2024-07-01T12:00:00.0000000+02:00");
}

TEST_F(TimeTest, OffsetAndDurationTexts) {
  for (const auto& [zone, text] :
       {std::pair{"UTC", "-00:00"}, {"KST-9", "+09:00"}, {"ABC5:30", "-05:30"}}) {
    engine::CurrentRun().timeZone = zone;
    EXPECT_EQ(GetTimeZoneOffset(), text);
  }
  // Positive seconds lie in the past and the upper bounds are inclusive: 3600 is still 60 minutes,
  // and 3601 is about an hour. INT_MIN has no positive int counterpart, so its size must be taken
  // in a wider type.
  const std::pair<int, const char*> relative[] = {
      {60, " less than a minute ago"},  {-90, " about a minute from now"},
      {3600, " 60 minutes ago"},        {3601, " about an hour ago"},
      {86400, " about 24 hours ago"},   {86401, " a day ago"},
      {INT_MIN, " 24855 days from now"}};
  for (const auto& [seconds, text] : relative) EXPECT_EQ(ConvertTimeAgo(seconds), text);
  // Hours appear once a full hour is reached and may pass 99. In a negative time each part that is
  // not zero has its own sign: -75 is -1 minute and -15 seconds.
  const std::pair<int, const char*> clocks[] = {
      {0, "00:00"},     {3599, "59:59"},        {3600, "01:00:00"},  {360061, "100:01:01"},
      {-75, "-01:-15"}, {-3661, "-01:-01:-01"}, {-3600, "-01:00:00"}};
  for (const auto& [seconds, text] : clocks) EXPECT_EQ(ConvertTime_HHMMSS(seconds), text);
  EXPECT_EQ(ConvertTime_HHMMSS(-75, true), "00:-01:-15");
  EXPECT_EQ(ConvertTime_HHMMSS(-5, true, false), "--:--:--");
  EXPECT_EQ(ConvertTime_HHMMSS(-5, false, false), "--:--");
  // The fraction is cut off, not rounded, so 59.9 does not turn into a minute.
  EXPECT_EQ(ConvertTime_HHMMSS(59.9f, true), "00:00:59");
}

using DeviceUtilTest = EngineTest;

TEST_F(DeviceUtilTest, TheIdentifierLastsForTheInstallAndStandsInForAnAdvertisingOne) {
  const std::string id = GetUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // A new seed would give a new random identifier, so an equal one after the restart must come
  // from the store.
  config.seed = 2;
  Restart();
  EXPECT_EQ(GetUniqueIdentifier(), id);
  EXPECT_EQ(GetAdvertisingIdentifier(), "");

  std::vector<std::string> answers;
  engine::Preferences::SetString("_ADID_", "old");
  // Without force the stored answer "old" is enough. With force the device is asked again, and as
  // it has no advertising identifier, the install's own is given.
  for (const bool force : {false, true}) {
    RequestAdvertisingIdentifier({this, [&](const std::string& a) { answers.push_back(a); }},
                                 force);
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"old", id}));
  engine::Preferences::DeleteKey("_JV_");
  EXPECT_NE(GetUniqueIdentifier(), id);
}

TEST_F(DeviceUtilTest, LocalesFoldIntoTheGamesCodes) {
  const struct {
    const char* locale;
    const char* language;
    // A script in the locale outweighs the country: zh_HK gives zh-cn, but zh_Hant_HK gives zh-tw.
    // The old code in becomes id, letter case does not matter, and fr without a country belongs to
    // no region.
    bool gdpr, china;
  } cases[] = {{"zh_TW", "zh-tw", false, false}, {"zh_HK", "zh-cn", false, false},
               {"zh_CN", "zh-cn", false, true},  {"zh_Hant_HK", "zh-tw", false, false},
               {"in_ID", "id", false, false},    {"EN_gb", "en", true, false},
               {"fr", "fr", false, false},       {"ar_MA", "ar", true, false}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.locale);
    engine::CurrentRun().locale = row.locale;
    EXPECT_EQ(GetLanguageCode(true), row.language);
    EXPECT_EQ(IsGDPRCountry(), row.gdpr);
    EXPECT_EQ(IsChina(), row.china);
  }
  engine::CurrentRun().locale = "ko_KR";
  // The country stays as the last forced language read left it, so the new locale does not show
  // yet.
  EXPECT_EQ(GetCountryCode(), "MA");
}

TEST_F(DeviceUtilTest, StoreLinksEscapeTheirId) {
  std::vector<std::string> links;
  engine::Device::onLinkOpened().Add({this, [&](const std::string& url) { links.push_back(url); }});
  OpenUrl("");
  // Dots and underscores pass unchanged, while the last letter is escaped as its two UTF-8 bytes.
  // The empty address above opens nothing, so two links are expected, the second with the game's
  // own id.
  OpenMarket("a.b_c&d=é");
  OpenMarketForReview("");
  EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=a.b_c%26d%3D%C3%A9",
                                             "market://details?id=" + GetApplicationID()}));
}

TEST_F(DeviceUtilTest, StackTracesBecomeOneLineAFrame) {
  const std::pair<std::string, const char*> cases[] = {
      {"Jorvu.Shop.Buy (int price) (at src/shop.cpp:123)\nA.NoFile ()\n"
       "B.Lost () (at /<filename unknown>:7)",
       "<shop.cpp, L123> Jorvu.Shop:: Buy\n<B, L0> B:: Lost\n"},
      {"A.First()\n\nB.Second (x)", "<A, L0> A:: First\n<B, L0> B:: Second\n"},
      {"no frame\nA.Late ()", ""},
      {std::string(100'000, 'a'), ""},
      {"A.Long (" + std::string(600, 'x') + ")\nB.Kept (x)\n" + std::string(100'000, 'a') +
           "\nC.Kept ()",
       "<B, L0> B:: Kept\n<C, L0> C:: Kept\n"},
      {"", ""}};
  for (const auto& [trace, text] : cases) EXPECT_EQ(ParseStackTraceToString(trace), text);
}

}  // namespace
