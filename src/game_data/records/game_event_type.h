/*
 * Numbers the events that the game puts on its bus and turns each number back into a name for the
 * log. The app and round events run from 0 to 9 and the moments with a sound from 10 up, with 2
 * unassigned. A new event needs both a member and a case in ToString, or it is logged without a
 * name.
 */
#pragma once

// What the game announces on the event bus. The E_ events are moments of play that have a sound.
enum class GameEventType {
  AppPause = 0,
  AppResume = 1,
  GameStartCounter = 3,
  GameStart = 4,
  GamePause = 5,
  GameResumeCounter = 6,
  GameResume = 7,
  GameContinue = 8,
  GameOver = 9,
  E_ClickCorrect = 10,
  E_ClickWrong = 11,
  E_ClickCoin = 12,
  E_Dead = 13,
  E_TimeAlmost = 14,
  E_ContinueAlmost = 15,
  E_Sticker = 16,
  E_ClickCorrectOppo = 17,
  E_ClickWrongOppo = 18,
};

// The member's name, for the event bus's log lines.
constexpr const char* ToString(GameEventType event) {
  // With no default case, compilers that check switches over enums can warn about a member left
  // out.
  switch (event) {
    case GameEventType::AppPause: return "AppPause";
    case GameEventType::AppResume: return "AppResume";
    case GameEventType::GameStartCounter: return "GameStartCounter";
    case GameEventType::GameStart: return "GameStart";
    case GameEventType::GamePause: return "GamePause";
    case GameEventType::GameResumeCounter: return "GameResumeCounter";
    case GameEventType::GameResume: return "GameResume";
    case GameEventType::GameContinue: return "GameContinue";
    case GameEventType::GameOver: return "GameOver";
    case GameEventType::E_ClickCorrect: return "E_ClickCorrect";
    case GameEventType::E_ClickWrong: return "E_ClickWrong";
    case GameEventType::E_ClickCoin: return "E_ClickCoin";
    case GameEventType::E_Dead: return "E_Dead";
    case GameEventType::E_TimeAlmost: return "E_TimeAlmost";
    case GameEventType::E_ContinueAlmost: return "E_ContinueAlmost";
    case GameEventType::E_Sticker: return "E_Sticker";
    case GameEventType::E_ClickCorrectOppo: return "E_ClickCorrectOppo";
    case GameEventType::E_ClickWrongOppo: return "E_ClickWrongOppo";
  }
  // Reached only by a number cast to the enum that matches no member.
  return "";
}
