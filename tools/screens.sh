#!/usr/bin/env bash
# A tour of the game's screens at several window sizes, for looking at the layout: the home screen, the
# run, the finisher, the win screen's steps (counters, unlock gauge, free multiplier, video, no thanks),
# the cards after the first win (dealt, zoomed, taken), the item-unlock popup on the fourth win, the lose
# popup (offer, decline), the home screen after an upgrade, and the shop: the brushes with their video
# row, a random purchase as it unlocks and once worn, the cannons and the heads; then, in fast progression
# on a fresh save, the element popup filling and completed, and the missions screen (as it opens once
# missions unlock after the fifth win, with a mission completed, all claimed, the chest ready and opened);
# then settings, rating, the cheat menu and a generated level. Drives the real binary offscreen through
# protocol scripts and writes PNGs to <build>/screens/<W>x<H>/.
#
#   tools/screens.sh [build-dir] [WxH ...]      (default: build/release, four sizes)
set -euo pipefail

build=${1:-build/release}
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(540x960 720x1280 1080x1920 1280x720)
binary="$build/foamlane"
[[ -x "$binary" ]] || { echo "screens: no game binary at $binary (make build first)" >&2; exit 2; }

# One protocol line per command; times are seconds of game time.
tour() {
  local out=$1
  run_for() { echo "{\"cmd\":\"seconds\",\"s\":$1}"; }
  shot() { echo "{\"cmd\":\"screenshot\",\"path\":\"$out/$1.png\"}"; }
  click() { echo "{\"cmd\":\"click\",\"button\":\"$1\"}"; }
  key() { echo "{\"cmd\":\"key\",\"key\":\"$1\"}"; }
  video() { echo "{\"cmd\":\"video\",\"result\":\"complete\"}"; }

  run_for 2; shot 01_home
  # Level 1, played by the bot.
  click MainPanel_startButton; run_for 1; shot 02_run_start
  echo '{"cmd":"autoplay","on":true}'; run_for 7; shot 03_run
  run_for 13; shot 04_finisher
  # The bot plays the finisher; W ends the run at once if it is still on the track.
  key W; run_for 6; shot 05_win_counters
  echo '{"cmd":"autoplay","on":false}'
  run_for 5; shot 06_win_unlock_gauge
  run_for 8; shot 07_win_free_multiplier
  click WinPanel_FakeRVMultiplyCollectBtn; run_for 0.5; shot 08_win_paying
  # The revealed cards: dealt face up, the first taken for a video (zoomed, then taken), home.
  run_for 4; run_for 3; shot 09_cards_dealt
  # The first card taken by video (a priced card has no video button; the blocker stops the others).
  for card in 0 1 2; do click RevealedBonusCardPanel_card${card}_rvBtn; done
  run_for 1; video; run_for 2; shot 09b_cards_zoomed
  click RevealedBonusCardPanel_getBtn; run_for 1.5; shot 09c_cards_taken
  click RevealedBonusCardPanel_continueBtn; run_for 2; shot 09d_home_after_win
  # Level 2: the gauge for a video.
  click MainPanel_startButton; run_for 1; key W; run_for 12; shot 10_win_video_offer
  click WinPanel_RVMultiplyCollectBtn; run_for 1; shot 11_video; video; run_for 4.5
  run_for 3; click RevealedBonusCardPanel_continueBtn; run_for 2
  # Level 3: no thanks.
  click MainPanel_startButton; run_for 1; key W; run_for 16; shot 12_win_no_thanks
  click WinPanel_noThanksBtn; run_for 5; run_for 3; click RevealedBonusCardPanel_continueBtn; run_for 2
  # Level 4: the unlock gauge fills and its popup grants the item for a video.
  click MainPanel_startButton; run_for 1; key W; run_for 7.5; shot 13_win_gauge_full
  run_for 2.5; shot 14_item_unlock_popup
  click ItemUnlockPopup_ShopType_ClaimBtn_RV; run_for 1; video; run_for 1.5; shot 15_item_claimed
  run_for 6; click WinPanel_noThanksBtn; run_for 5; run_for 3; click RevealedBonusCardPanel_continueBtn
  run_for 2; shot 16_home_after_unlock
  # Level 5 lost with the debug key: the revive offer, then the no-thanks button after 4 s.
  click MainPanel_startButton; run_for 2; key L; run_for 1.5; shot 16b_lose_offer
  run_for 3; shot 16c_lose_decline
  click LosePopup_noThanksBtn; run_for 3
  # The shop before the upgrade spends the gems: the first brush is bought.
  click MainPanel_shopBtn; run_for 1; shot 17_shop_brushes
  click Shop_UnlockRndBtn_ToothBrush; run_for 0.8; shot 18_shop_unlocking
  run_for 1.5; shot 19_shop_bought
  click ShopPanel_tabBtn_Cannon; run_for 0.6; shot 20_shop_cannons
  click ShopPanel_tabBtn_ZombieHead; run_for 1; shot 21_shop_heads
  click ShopPanel_homeBtn; run_for 1; shot 22_home_after_shop
  click UpgraderManager_gemUpgradeBtn; run_for 1; shot 23_home_upgraded
  echo '{"cmd":"quit"}'
}

# Settings, the rating popup, the cheat menu and a generated level, over fresh data.
extras() {
  local out=$1
  run_for() { echo "{\"cmd\":\"seconds\",\"s\":$1}"; }
  shot() { echo "{\"cmd\":\"screenshot\",\"path\":\"$out/$1.png\"}"; }
  click() { echo "{\"cmd\":\"click\",\"button\":\"$1\"}"; }

  run_for 2; click MainPanel_settingsBtn; run_for 1; shot 30_settings_on
  click SettingsPopup_vibrationBtn; click SettingsPopup_musicBtn; run_for 0.5; shot 31_settings_off
  click SettingsPopup_inputNameBtn; run_for 0.3; shot 32_settings_editing_name
  click SettingsPopup_closeButton; run_for 1
  echo '{"cmd":"clock","advance":600}'; echo '{"cmd":"ratingPrompt"}'; run_for 1; shot 33_rating_like
  click RatingPopup_yesLikeButton; run_for 1; shot 34_rating_rate
  click RatingPopup_noRateButton; run_for 1
  echo '{"cmd":"cheat"}'; run_for 0.5; shot 35_cheat_menu
  # The tenth mainstream level is a generated one; the last environment is forced.
  click CheatMenu_EnviroLeftBtn; click CheatMenu_forceEnviroBtn
  for _ in 1 2 3 4 5 6 7 8 9; do click CheatMenu_CaptureLevelRightBtn; done
  click CheatMenu_LoadCaptureLevelBtn; run_for 1; shot 36_cheat_menu_generated_selected
  click CheatMenu_quitBtn; click MainPanel_startButton; run_for 2; shot 37_generated_level_run
  echo '{"cmd":"quit"}'
}

# Fast progression from a fresh save: each win ends the run at once (W) and shows the element popup.
fast_tour() {
  local out=$1
  run_for() { echo "{\"cmd\":\"seconds\",\"s\":$1}"; }
  shot() { echo "{\"cmd\":\"screenshot\",\"path\":\"$out/$1.png\"}"; }
  click() { echo "{\"cmd\":\"click\",\"button\":\"$1\"}"; }
  key() { echo "{\"cmd\":\"key\",\"key\":\"$1\"}"; }
  video() { echo "{\"cmd\":\"video\",\"result\":\"complete\"}"; }

  run_for 2
  # Win 1: the first element fills at once and completes; then the free multiplier.
  click MainPanel_startButton; run_for 1; key W; run_for 2.3; shot 19_gpe_filling
  run_for 2; shot 20_gpe_completed
  run_for 3.2; click GpeUnlockPopup_continueBtn; run_for 9; click WinPanel_FakeRVMultiplyCollectBtn; run_for 5
  # Wins 2 to 5: the next element a third at a time (every fourth win also completes the item gauge,
  # whose popup is refused), no thanks each time.
  win() {
    click MainPanel_startButton; run_for 1; key W; run_for 2.6
    if [[ $1 == 2 ]]; then shot 21_gpe_second_step; fi
    run_for 4.6; click GpeUnlockPopup_continueBtn; run_for 8
    if (( $1 % 4 == 0 )); then run_for 4.5; click ItemUnlockPopup_ShopType_NoThanksBtn; fi
    run_for 5; click WinPanel_noThanksBtn; run_for 5
  }
  for level in 2 3 4 5; do win $level; done
  # Home unlocks the missions and opens their screen.
  run_for 2; shot 22_missions_in_progress
  # Four more wins complete "CLEAR 4 LEVELS"; claimed, then the other two by video.
  click MissionPanel_backButton; run_for 1
  for level in 6 7 8 9; do win $level; done
  click MainPanel_missionBtn; run_for 1; shot 23_missions_one_completed
  click MissionDisplay_2_claimBtn; run_for 1
  for slot in 0 1; do click MissionDisplay_${slot}_claimRVBtn; run_for 1; video; run_for 2.5; done
  shot 24_missions_all_claimed
  # The next day (a resume after midnight): two more claims make five and the chest is ready.
  echo '{"cmd":"clock","advance":86400}'; echo '{"cmd":"pause"}'; echo '{"cmd":"resume"}'; run_for 1
  for slot in 0 1; do click MissionDisplay_${slot}_claimRVBtn; run_for 1; video; run_for 2.5; done
  shot 25_missions_chest_ready
  click MissionPanel_bigRewardClaimBtn; run_for 1.5; shot 26_missions_chest_bonus
  echo '{"cmd":"quit"}'
}

# Runs one tour script at one size; extra arguments go to the game.
play() {
  local size=$1 script=$2 data=$3
  shift 3
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$binary" --window "$size" --seed 7 --data-dir "$data" --script "$script" "$@" > "$data/answers.txt" 2> "$data/log.txt" || {
    echo "screens: the game failed at $size; its log:" >&2
    tail -n 20 "$data/log.txt" >&2
    exit 1
  }
  if grep -q '"ok":false' "$data/answers.txt"; then
    echo "screens: $size: some steps failed:" >&2
    grep '"ok":false' "$data/answers.txt" >&2
  fi
}

for size in "${sizes[@]}"; do
  out="$build/screens/$size"
  mkdir -p "$out"
  rm -f "$out"/*.png
  data=$(mktemp -d)
  tour "$out" > "$data/tour.txt"
  play "$size" "$data/tour.txt" "$data"
  rm -rf "$data"
  data=$(mktemp -d)
  fast_tour "$out" > "$data/tour.txt"
  play "$size" "$data/tour.txt" "$data" --remote FastProgression=1
  rm -rf "$data"
  # Settings, rating, the cheat menu and a generated level, on a fresh save.
  data=$(mktemp -d)
  extras "$out" > "$data/tour.txt"
  play "$size" "$data/tour.txt" "$data"
  rm -rf "$data"
  echo "screens: $size -> $out ($(ls "$out" | wc -l) pictures)"
done
