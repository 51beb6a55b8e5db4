#!/usr/bin/env bash
# A tour of the game's screens at several window sizes, for looking at the layout: the home screen, the
# run, the finisher, the win screen's steps (counters, unlock gauge, free multiplier, video, no thanks),
# the item-unlock popup on the fourth win and the home screen after an upgrade; then, in fast progression
# on a fresh save, the element popup filling and completed, and the missions screen: as it opens once
# missions unlock after the fifth win, with a mission completed, all claimed, the chest ready and opened. Drives the real binary offscreen through protocol scripts and
# writes PNGs to <build>/screens/<W>x<H>/.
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
  run_for 4; shot 09_home_after_win
  # Level 2: the gauge for a video.
  click MainPanel_startButton; run_for 1; key W; run_for 12; shot 10_win_video_offer
  click WinPanel_RVMultiplyCollectBtn; run_for 1; shot 11_video; video; run_for 4.5
  # Level 3: no thanks.
  click MainPanel_startButton; run_for 1; key W; run_for 16; shot 12_win_no_thanks
  click WinPanel_noThanksBtn; run_for 5
  # Level 4: the unlock gauge fills and its popup grants the item for a video.
  click MainPanel_startButton; run_for 1; key W; run_for 7.5; shot 13_win_gauge_full
  run_for 2.5; shot 14_item_unlock_popup
  click ItemUnlockPopup_ShopType_ClaimBtn_RV; run_for 1; video; run_for 1.5; shot 15_item_claimed
  run_for 6; click WinPanel_noThanksBtn; run_for 5; shot 16_home_after_unlock
  click UpgraderManager_gemUpgradeBtn; run_for 1; shot 17_home_upgraded
  click MainPanel_shopBtn; run_for 1; shot 18_shop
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
  echo "screens: $size -> $out ($(ls "$out" | wc -l) pictures)"
done
