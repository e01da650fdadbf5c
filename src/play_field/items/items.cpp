/*
 * Runs the item buttons and their cool-downs. A tap goes through OnClick_Use to TryUse, which
 * checks the charge, the usefulness and the stock in that order, then restarts the cool-down and
 * calls the item's own effect and Use. The items answer those checks from GameData, GameSettings
 * and the owner, so Init has to set the owner and the timer before a tap can be handled.
 */
#include "play_field/items/items.h"

#include <algorithm>

#include "core/collections/list_extension.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "game_services/analytic_helper.h"
#include "play_field/birds/bird_item.h"
#include "presentation/animation/animation_extension.h"
#include "presentation/widgets/widget_extension.h"

using namespace Jorvu;

namespace {

void Report(const std::string& button) {
  AnalyticHelper::ReportButtonAction(AnalyticHelper::EventNames::INGAME_ACTION, button);
}

}  // namespace

void ItemCooltimer::Init(float seconds) {
  duration = elapsed = seconds;
  charged = true;
  Toggle();
}

void ItemCooltimer::Reset() {
  charged = false;
  elapsed = 0;
  barTime->SetValue(1);
  Toggle();
}

// The bar runs from 1 down to 0: with a duration of 8, it stands at 0.75 after 2 seconds. A
// duration of 0 is charged by the first call.
void ItemCooltimer::IncrTime(float delta) {
  if (charged) return;
  elapsed += delta;
  barTime->SetValue(1 - std::min(1.f, elapsed / duration));
  if (elapsed >= duration) charged = true;
  Toggle();
}

void VItem::Init(IGame& game) {
  owner = game;
  btnUse->onClick.Add({this, &VItem::OnClick_Use});
  // Both buttons share the handler, so a tap on the disabled one still reaches TryUse and can
  // bring up the guide.
  btnDisabled->onClick.Add({this, &VItem::OnClick_Use});
  timer->Init(cooltime());
}

void VItem::Reset() {
  Hide();
  ToggleDisableGuide(false);
  animUse->object().SetActive(false);
  ToggleEffect(false);
  UpdateStatus();
}

// Stock plays no part here: the button stays usable without an item so that a tap can open the
// shop. The owner is tested first because isUseful may read it.
void VItem::ToggleActive() { btnUse->object().SetActive(owner && owner->isStarted() && canUse()); }

void VItem::ToggleDisableGuide(bool visible) {
  visible ? animDisableGuide->Play() : animDisableGuide->object().SetActive(false);
}

// Each tap is reported, even one that ends in the guide or the shop.
void VItem::OnClick_Use() {
  ReportUse();
  TryUse();
}

void VItem::TryUse() {
  if (!timer->isCharged()) return;
  // The item is charged by now, so a failure here means that it is not useful.
  if (!canUse()) return owner->ShowDisableGuide(*this);
  if (!hasItem()) return owner->OpenShop();
  timer->Reset();
  ToggleDisableGuide(false);
  animUse->Play();
  // The effect must come before Use, as the life item picks its heart by the old count.
  // UpdateStatus follows Use to show the new one.
  ToggleEffect(true);
  Use();
  UpdateStatus();
  ToggleActive();
}

bool LifeItem::isUseful() const { return GameData::instance().CanIncrLife(); }
bool LifeItem::hasItem() const { return GameData::instance().hasItem1(); }
float LifeItem::cooltime() const { return GameSettings::instance().lifeItemCooltime; }
void LifeItem::ReportUse() { Report("useitem1"); }

void LifeItem::Use() {
  GameData::instance().UseItem1();
  GameData::instance().IncrLife(1);
}

// It comes before the life does, so the count is the slot of the heart to be gained.
void LifeItem::ToggleEffect(bool visible) {
  if (visible) return animEffects.at(GameData::instance().GetLife())->Play();
  WidgetExtension::ToggleItems(animEffects, -1);
}

void LifeItem::UpdateStatus() {
  const int lives = GameData::instance().GetLife();
  WidgetExtension::ToggleItems(sprLifes, lives - 1);
  for (int i = 0; i < std::ssize(sprFences); ++i) sprFences[i]->SetActive(i == lives);
}

bool TimeItem::isUseful() const {
  constexpr float kFullestUsefulClock = 0.9f;
  return owner->elapsed() > 0 && owner->timeRemain() <= kFullestUsefulClock;
}

bool TimeItem::hasItem() const { return GameData::instance().hasItem2(); }
float TimeItem::cooltime() const { return GameSettings::instance().timeItemCooltime; }
void TimeItem::ReportUse() { Report("useitem2"); }

void TimeItem::Use() {
  GameData::instance().UseItem2();
  owner->ResetTimer(0, GameSettings::instance().timeItemDuration);
}

void TimeItem::ToggleEffect(bool visible) {
  animEffect->object().SetActive(visible);
  if (visible) AnimationExtension::NormalPlay(*animEffect);
}

bool EraserItem::hasItem() const { return GameData::instance().hasItem3(); }
float EraserItem::cooltime() const { return GameSettings::instance().eraserItemCooltime; }
void EraserItem::ReportUse() { Report("useitem3"); }

void EraserItem::Use() {
  GameData::instance().IncrItem3(-1);
  std::vector<BirdItem*> cells = ListExtension::Shuffle(owner->view().remainAUnitList());
  // Half is rounded up: 5 birds lose 3, and 2 lose 1. The list is a copy, so cutting it leaves the
  // field's own list alone.
  cells.resize((cells.size() + 1) / 2);
  for (BirdItem* cell : cells) cell->Kill();
}
