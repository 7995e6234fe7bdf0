#!/usr/bin/env bash
# Runs the headless game on a copy of a park folder once for each data file
# of a list and each way of breaking it: deleted, cut to half its length, or
# filled with random bytes of its own length (the same bytes on every run).
# Each run plays the intro, starts a free game, opens the pause menu and
# quits, as a player would. Prints a table: the file, the fault, how the run
# ended, the message boxes the player saw and what the game said on stderr.
#
#   bash scripts/data-faults.sh [build folder] [file ...]
#
# With SKIP_INTRO=1 in the environment the runs pass the intro by its option.
# The build folder defaults to build/; without files, a list that holds one
# file of every kind the game reads is used.
set -u

build=${1:-build}
shift || true
game="$build/app/halvenor"
park="$build/park"
if [[ ! -x $game || ! -d $park ]]; then
  echo "data-faults: no game at $game or no park at $park (build first)" >&2
  exit 2
fi
game=$(realpath "$game")
park=$(realpath "$park")

files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
  files=(
    guifiles/GuiXML.xml guifiles/langFile.gui.nl guifiles/Options.ini
    Scenes/events/Events_NL.xml Scenes/scenarios/scenarios_NL.xml Scenes/foods/Foods_NL.xml
    Scenes/thought/Thought_NL.xml Scenes/name/ManName.txt objects/Book/book_NL.xml
    objects/builditems/Bejarat.xml objects/builditems/RoadFlag.xml objects/sky/SkyDome_800m.xml
    objects/PK_basemap/basemap.xml objects/ini/rides/Attr_Carousel.xml objects/ini/plants/fa_01_a.xml
    objects/ini/entrance/Attr_MainEntrance.xml objects/paths/carousel_in
    objects/PK_basemap/basemap.EFX objects/animals/bird_01.X characters/casual_m/casual_m.X
    images/heightmaps/PK_heightmap.dds images/layer/buildbase_zold.dds images/icons/cursor32x32.png
    objects/park/rides/textures/ATTR_Quorm_stage_ring.png
    effects/Landscape.fx effects/diffuse.fx
    Music/Effects/rain.wav Music/Sound/porvik_parkmuziek.wav Music/videos/1.avi
    Scenes/AdvancedMode.pys Scenes/AdvancedMode.pfs Scenes/AdvancedMode.pai
  )
fi

# New game, free play, wait for the game bar, the game menu, pause, quit.
script=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -rf "$script" "$scratch"' EXIT
printf 'click 10002\nclick 10025\nwait 10062\nclick 10071\nclick 10266\nclick 10012\n' >"$script"

# Deterministic junk: a key stream made from the file's name, as long as the
# file.
junk() {
  head -c "$1" /dev/zero | openssl enc -aes-256-ctr -nosalt -pbkdf2 -pass "pass:$2" 2>/dev/null
}

# Lines of the run's output worth showing: message boxes and the game's own
# lines, joined, without the park folder's path.
said() {
  grep -aE '^\[|^halvenor:|rror|Sanitizer|runtime error' "$1" | sed -e "s|$2[/\\\\]||g" | awk '!seen[$0]++' | head -4 |
    sed 's/|/\\|/g' | paste -sd '~' | sed 's/~/<br>/g'
}

echo "| file | fault | end | player sees / stderr |"
echo "|---|---|---|---|"
for file in "${files[@]}"; do
  if [[ ! -f $park/$file ]]; then
    echo "| $file | - | not in the park | |"
    continue
  fi
  for fault in delete cut junk; do
    folder="$scratch/park"
    rm -rf "$folder"
    cp -al "$park" "$folder"
    target="$folder/$file"
    size=$(stat -c %s "$target")
    rm -f "$target"
    case $fault in
      cut) head -c $((size / 2)) "$park/$file" >"$target" ;;
      junk) junk "$size" "$file" >"$target" ;;
    esac
    out="$scratch/out.txt"
    (cd "$folder" && HALVENOR_HEADLESS=1 timeout 300 "$game" --headless ${SKIP_INTRO:+--skip-intro} --frames 20000 \
      --input-script "$script" >"$out" 2>&1)
    code=$?
    case $code in
      0) end="played, quit" ;;
      3) end="stuck: $(grep -o 'line [0-9]*: [a-z]* [0-9]*' "$out" | head -1)" ;;
      124) end="hung (300 s)" ;;
      *) end="exit $code" ;;
    esac
    ((code > 128 && code != 255)) && end="killed by signal $((code - 128))"
    echo "| $file | $fault | $end | $(said "$out" "$folder") |"
  done
done
