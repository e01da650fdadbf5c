/*
 * Drives the shop, the bird book and the purchase widgets over an otherwise empty scene, and
 * checks what is paid, granted and shown. Begin builds that scene, sets the coin balance and
 * starts the ads; the helpers then open panels, scroll and watch videos. ProductTest adds a single
 * purchase widget and notes the result of each purchase in order. Several tests tap twice, break
 * off or restart midway, to show that nothing is charged or granted twice or lost.
 */
#include "engine/device/ad_network.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "game_data/g.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "presentation/kit/kit_screens.h"
#include "screens/book/panel_book.h"
#include "screens/dialogs/panel_ad.h"
#include "screens/scenes/scene_roots.h"
#include "screens/shop/coin_widgets.h"
#include "screens/shop/opener_widgets.h"
#include "screens/shop/panel_shop.h"
#include "screens/shop/product_widgets.h"
#include "screens/shop/tab_items.h"
#include "screens/shop/tab_stickers.h"
#include "services/ads/ad_control.h"
#include "support/play_test.h"

namespace {

using engine::SceneObject;
using engine::Scenes::FindFirst;

// An empty meadow, over which the shop and the book are opened.
class ShopTest : public PlayTest {
 protected:
  void Begin(
      int coins, const engine::Builder& content = [](SceneObject&) {}) {
    // The content is captured by value, because the scene's builder is stored and may run after
    // Begin has returned.
    engine::Scenes::Register("Meadow", [content](SceneObject& root) {
      auto& scene = root.Add<SceneBase>();
      scene.navigationController = kit::Scene(root);
      SceneObject& panel = scene.navigationController->object().AddChild("panel");
      panel.Add<PanelBase>();
      kit::Screen(panel);
      kit::Landscape(kit::FullScreen(panel, "back"), 0.6f, 0);
      content(panel);
    });
    Launch("Meadow");
    Jorvu::AdControl::instance().Init({{"VIDEO", "video"}}, true, true);
    // Adding the difference sets the balance exactly, whatever a restart brought back: with 350
    // saved and 0 asked for, this adds -350.
    data().IncrCoin(coins - data().GetCoin());
    Wait(1);
  }

  static GameData& data() { return GameData::instance(); }
  static auto& navigator() { return *Jorvu::UINavigationController::instance(); }

  void OpenShop(int tab) {
    navigator().PushPanel<PanelShop>(PanelType::SHOP).Init(tab);
    AwaitPanel("shop");
  }

  void OpenBook() {
    navigator().PushPanel(PanelType::BOOK);
    AwaitPanel("book");
  }

  void Wheel(float notches) {
    engine::Input::Scroll({270, 480}, notches);
    Wait(1);
  }

  // Two seconds in, the video is either left or allowed to finish. Both ways end once it is no
  // longer the top panel; what opens next is for the caller to check.
  void WatchVideo(const std::string& button, bool toTheEnd = true) {
    Tap(button);
    Wait(2);
    if (!toTheEnd) player().Back();
    ASSERT_TRUE(WaitUntil([] { return TopPanel() != "ad_video"; }));
  }

  // Which of the three items look affordable.
  static std::vector<bool> Affordable() {
    std::vector<bool> looks;
    for (const TabItems::Offer& offer : FindFirst<PanelShop>()->tabItems->offers) {
      looks.push_back(offer.lblPrice->color == engine::kWhite);
    }
    return looks;
  }
};

TEST_F(ShopTest, ItemsAreSoldForCoinsWhileTheyLast) {
  Begin(650);
  const std::vector<int> before = State().items;
  OpenShop(0);
  Look("shop-items");
  EXPECT_EQ(Affordable(), (std::vector{false, true, true}));
  Tap("btnBuyItem1");
  AwaitPanel("need_coin");
  player().Back();

  Tap("btnBuyItem3");
  // The second tap must not buy again: 650 - 300 leaves 350, while two purchases would leave 50
  // and add two items.
  player().Tap("btnBuyItem3");
  AwaitPanel("complete_buy");
  Wait(0.6);
  Look("complete-buy");
  EXPECT_TRUE(ShowsLabel("+ 1"));
  EXPECT_EQ(FindFirst<PanelCompleteBuy>()->sprIcon->spriteName(), "icon_chest_item-3");
  player().Tap(engine::Vec2(270, 480));
  AwaitPanel("shop");
  EXPECT_EQ(data().GetCoin(), 350);
  EXPECT_EQ(State().items, (std::vector{before[0], before[1], before[2] + 1}));
  // The open shop has to recolour its prices after a purchase. At 350 the second item has gone out
  // of reach, while the third, at 300, can still be bought.
  EXPECT_EQ(Affordable(), (std::vector{false, false, true}));
  Tap("btnClose");
  AwaitPanel("STATIC");
}

TEST_F(ShopTest, OnlyAWholeVideoEarnsAnItemAndNoneIsOfferedOffline) {
  Begin(0);
  std::vector<int> expected = State().items;
  OpenShop(0);
  WatchVideo("btnAdItem2", false);
  EXPECT_EQ(State().items, expected);
  for (int item = 0; item < 3; ++item) {
    WatchVideo("btnAdItem" + std::to_string(item + 1));
    AwaitPanel("complete_buy");
    ++expected[item];
    EXPECT_EQ(State().items, expected);
    player().Back();
  }

  config.reachable = false;
  Restart();
  Begin(0);
  OpenShop(0);
  Look("shop-offline");
  Tap("btnAdItem1");
  EXPECT_EQ(TopPanel(), "shop");
}

TEST_F(ShopTest, AVideoSaysItIsLoadingOnlyWhenSlowAndThatItTimedOut) {
  using Part = engine::Ref<engine::SceneObject> PanelAdRewardVideo::*;
  const Part loading = &PanelAdRewardVideo::widLoading, failed = &PanelAdRewardVideo::widFailed;
  // A panel that has closed counts as showing nothing, so this can be asked at any time.
  const auto shows = [](Part part) {
    const PanelAdRewardVideo* panel = FindFirst<PanelAdRewardVideo>();
    return panel && (panel->*part)->activeSelf();
  };
  engine::AdNetwork::instance().conditions.loadSeconds = 600;
  Begin(0);
  const std::vector<int> before = State().items;
  OpenShop(0);
  Tap("btnAdItem1");
  EXPECT_TRUE(G::isOpenedAds());
  // After 0.5 seconds there is no sign yet and after 0.7 there is, so the delay before the loading
  // sign lies between the two.
  Wait(0.5);
  EXPECT_FALSE(shows(loading));
  Wait(0.2);
  EXPECT_TRUE(shows(loading) && !shows(failed));
  ASSERT_TRUE(WaitUntil([&] { return shows(failed); }, 6));
  EXPECT_FALSE(shows(loading));
  AwaitPanel("shop");
  EXPECT_FALSE(G::isOpenedAds());
  EXPECT_EQ(State().items, before);

  // A load of 0.25 seconds ends before that delay does, so the four checks, from 0.3 to 1.2
  // seconds, must find neither sign.
  engine::AdNetwork::instance().conditions.loadSeconds = 0.25;
  Tap("btnAdItem1");
  for (int check = 0; check < 4; ++check) {
    Wait(0.3);
    EXPECT_FALSE(shows(loading) || shows(failed)) << "the video loads within the delay";
  }
  AwaitPanel("complete_buy");
  EXPECT_FALSE(G::isOpenedAds());
  EXPECT_EQ(State().items, (std::vector{before[0] + 1, before[1], before[2]}));
}

TEST_F(ShopTest, AStickerIsBoughtAfterAskingAndCanBePutOnAndOff) {
  Begin(800);
  OpenShop(1);
  Tap("btnBuyCoin#2");
  AwaitPanel("need_coin");
  player().Back();
  Tap("btnBuyCoin#0");
  AwaitPanel("confirm_buy_sticker");
  Look("confirm-sticker");
  Tap("btnNo");
  AwaitPanel("shop");
  EXPECT_EQ(data().GetCoin(), 800);

  // A bought sticker loses its coin button, so #0 means the next one on the second round: first 9,
  // then 1. Each is put on as it is bought, and together they cost 800 - 100 = 700.
  for (const int id : {9, 1}) {
    Tap("btnBuyCoin#0");
    Tap("btnYes");
    EXPECT_TRUE(data().IsPurchasedSticker(id)) << "must be saved with the payment";
    AwaitPanel("shop");
    EXPECT_EQ(data().GetSelectedSticker(), id);
  }
  EXPECT_EQ(data().GetCoin(), 100);
  Wait(0.5);
  Look("shop-stickers");
  Tap("btnSelect");
  EXPECT_EQ(data().GetSelectedSticker(), 9);
  Tap("btnUnselect");
  EXPECT_EQ(data().GetSelectedSticker(), -1);
  Tap("btnItems");
  EXPECT_EQ(Affordable(), (std::vector{false, false, false}));
  Tap("btnStickers");
  EXPECT_TRUE(ShowsButton("btnSelect"));
}

TEST_F(ShopTest, VideosTowardAStickerAreCountedAcrossRestarts) {
  // Each round restarts, breaks off one video and finishes another. The label is read after the
  // broken one, so it shows both that the count was saved and that leaving early does not lower
  // it. The third whole video brings the sticker.
  for (const char* left : {"3", "2", "1"}) {
    Restart();
    Begin(0);
    OpenShop(1);
    Wheel(-10);
    WatchVideo("btnBuyAd", false);
    EXPECT_TRUE(ShowsLabel(left));
    EXPECT_FALSE(data().IsPurchasedSticker(11));
    WatchVideo("btnBuyAd");
  }
  EXPECT_EQ(data().GetSelectedSticker(), 11);
  Look("shop-stickers-end");
}

TEST_F(ShopTest, TheBookShowsOwnedNextAndLockedBirdsAndNewMarksOnce) {
  Begin(0);
  for (int i = 0; i < 2; ++i) AchieveHelper::SetFound(1, 1);
  for (const int id : {2001, 2002, 3002, 4002}) data().AddCharacter(id);
  OpenBook();
  Look("book");
  const auto cells = [] { return FindFirst<BookItem>()->columns; };
  const auto shows = [](const engine::Component* part) { return part->object().activeSelf(); };
  // The row's four columns stand for four states: found twice, newly owned, next in line with its
  // progress and a grey picture, and locked because the one before it is not owned yet.
  EXPECT_EQ(cells()[0]->txtCount->text(), "2");
  EXPECT_TRUE(!shows(cells()[0]->sprNew) && shows(cells()[1]->sprNew));
  EXPECT_TRUE(shows(cells()[2]->uiProgress) && !shows(cells()[2]->sprLocked));
  EXPECT_EQ(cells()[2]->sprBird->atlas(), &engine::Atlas::Get("birds_gray"));
  EXPECT_TRUE(!shows(cells()[3]->uiProgress) && shows(cells()[3]->sprLocked));
  EXPECT_TRUE(ShowsLabel("7/68"));

  Wheel(-5);
  EXPECT_TRUE(ShowsLabel("2/8"));
  Look("book-locked");
  Wheel(-50);
  EXPECT_TRUE(ShowsLabel("17"));
  Tap("btnClose");
  AwaitPanel("STATIC");
  OpenBook();
  EXPECT_FALSE(ShowsLabel("NEW"));
}

TEST_F(ShopTest, EveryGoalOfTheBookFitsItsRow) {
  Begin(0);
  // Owning 1001 to 1017 makes the following bird of each species the next in line, which is the
  // state in which a row shows its goal.
  for (int species = 1; species <= 17; ++species) data().AddCharacter(1000 + species);
  OpenBook();
  for (int page = 0; page < 5; ++page) {
    Look("book-page" + std::to_string(page));
    Wheel(-9);
  }
}

// A purchase button on the meadow, which notes how each purchase has ended.
class ProductTest : public ShopTest {
 protected:
  template <class Widget>
  Widget& Offer(int coins, Money price) {
    Begin(coins, [this](SceneObject& panel) {
      auto& widget = panel.Add<Widget>();
      widget.btnBuy = kit::Button(panel, "btnBuy", "buy", {});
      label = kit::Text(panel, "label", {}, {0, 200}, {400, 80});
    });
    Widget& widget = *FindFirst<Widget>();
    // Init comes after the scene is up, on the widget found in it. Tests attach the label
    // themselves, to whichever field they watch.
    widget.Init({ProductItemType::life, 7, 1, price}, "test", {}, {},
                {this, [this](bool success) { outcomes.push_back(success); }});
    return widget;
  }

  engine::Ref<engine::Label> label;
  std::vector<bool> outcomes;
};

TEST_F(ProductTest, AVideoPriceCountsDownToZeroAndStaysThere) {
  Offer<WidgetProductBuyAd>(0, {MoneyType::ad, 2}).lblCount = label;
  // The price is two videos. The first leaves 1 and reports false, the second leaves 0 and reports
  // true, and a third must report true again without going to -1.
  for (const char* left : {"1", "0", "0"}) {
    WatchVideo("btnBuy");
    EXPECT_EQ(label->text(), left);
  }
  EXPECT_EQ(outcomes, (std::vector{false, true, true}));
}

TEST_F(ProductTest, EveryWayOutOfACoinPurchaseEndsTheWait) {
  auto& widget = Offer<WidgetProductBuyMoney>(2000, {MoneyType::coin, 1200});
  // This plain panel has a close button, which the sequence of taps below relies on.
  engine::Resources::Register("Panels/complete_buy", [](SceneObject& root) {
    auto& panel = root.Add<VPanelCompleteBuy>();
    panel.btnClose = kit::CloseButton(kit::Dialog(root, {}, {400, 400}));
  });
  widget.lblPrice = label;
  widget.confirmPanelType = PanelType::CONFIRM_BUY_STICKER;
  widget.notEnoughPanelType = PanelType::NEED_COIN;
  widget.completeFeedbackPanelType = PanelType::COMPLETE_BUY;
  widget.Click();
  widget.Click();
  EXPECT_EQ(navigator().panels().size(), 2u);
  // The two clicks opened one confirm panel. No reports false; Buy and Yes take 1200 of the 2000
  // coins and report true; after Close, the last Buy finds 800 coins, too few, and reports false
  // once need_coin is left.
  for (const char* button : {"btnNo", "btnBuy", "btnYes", "btnClose", "btnBuy"}) Tap(button);
  AwaitPanel("need_coin");
  player().Back();
  AwaitPanel("STATIC");
  EXPECT_EQ(outcomes, (std::vector{false, true, false}));
  EXPECT_EQ(data().GetCoin(), 800);
  EXPECT_EQ(label->text(), "1,200");
}

TEST_F(ShopTest, ACoinBurstCountsUpToItsSumAndReportsOnceEachPlay) {
  Begin(0, [](SceneObject& panel) { AddCoinBurstCounter(panel, {300, 800}, {}); });
  auto& burst = *FindFirst<WidgetCoinBurst>();
  int finishes = 0;
  for (const int play : {1, 2}) {
    burst.Init(250, 100);
    burst.Play({this, [&] { ++finishes; }});
    // On the second play the label still read 350 before Init. Had Init not put it back to 250,
    // this wait would end at once and the check below would fail.
    ASSERT_TRUE(WaitUntil([&] { return burst.lblCoin->text() != "250"; }));
    EXPECT_LT(std::stoi(burst.lblCoin->text()), 350);
    Wait(4);
    EXPECT_EQ(burst.lblCoin->text(), "350");
    EXPECT_EQ(finishes, play);
  }
  burst.Play({this, [&] { ++finishes; }});
  // Stopped straight after starting, this play must not report a finish, so the count stays at 2.
  burst.Stop(true);
  Wait(4);
  EXPECT_EQ(finishes, 2);
}

TEST_F(ShopTest, AnOpenerReportsOpenedOnlyForAPanelThatStays) {
  std::string heard;
  Begin(0, [&](SceneObject& panel) {
    auto& opener = panel.Add<WidgetOpenPanel>();
    opener.btnOpen = kit::Button(panel, "btnOpen", "open", {});
    opener.panelType = PanelType::BOOK;
    opener.onOpened = {this, [&] { heard += "opened "; }};
    opener.onClosed = {this, [&] { heard += "closed "; }};
  });
  Tap("btnOpen");
  // Closed before its opening is complete, the book reports just "closed". The second time it
  // stays until btnClose is tapped, which adds "opened closed".
  navigator().topPanel()->Close(true);
  Wait(1);
  for (const char* button : {"btnOpen", "btnClose"}) Tap(button);
  Wait(1);
  EXPECT_EQ(heard, "closed opened closed ");
}

}  // namespace
