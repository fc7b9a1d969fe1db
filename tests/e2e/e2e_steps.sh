# The numbered steps of the longer end-to-end walks, sourced after e2e_lib.sh: each step says
# what it does, a failure names the step and what was expected and seen, and screenshots are named
# after the step. Also where a maximized view's cells stand, and a view maximized in its main
# window.

# The walk's own output folder NAME under E2E_OUT, emptied, and in it the folder FILES the walk's
# files are copied to and the program started in; FILES_RE matches it in a window title.
walk_folder() {
  E2E_OUT="$E2E_OUT/$1"
  FILES="$E2E_OUT/files"
  rm -rf "$E2E_OUT" && mkdir -p "$FILES"
  FILES_RE=$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$FILES")
}

STEP=0
WHAT=
step() { STEP=$1; WHAT=$2; echo "step $STEP: $WHAT ($SECONDS s)"; }
fail() { echo "FAILED: step $STEP ($WHAT): expected $1, saw $2" >&2; exit 1; }
shot() { SHOT="$E2E_OUT/$(printf '%02d' "$STEP")-$1.png"; e2e_screenshot "$SHOT"; }
# The titles of the program's windows on screen, for a failure's message.
windows() {
  xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name . 2>/dev/null |
    while read -r id; do printf '"%s" ' "$(xdotool getwindowname "$id")"; done
}
# The first bytes where two files differ, for a failure's message.
difference() { cmp "$1" "$2" 2>&1 | head -1 || true; }

# A view shows its records from (TX, TY) on, one 8 x 14 cell for each character.
cell_x() { echo $((TX + 8 * ($1 - 1) + 4)); }   # column -> x of the cell's middle
row_y() { echo $((TY + 14 * ($1 - 1) + 7)); }    # window row -> y of the row's middle

# Starts the program on FILE in a main window of 1000 x 880 at (100, 40) and maximizes the file's
# view; its records then stand from (TX, TY) on, MX MY being the main window's client.
start_maximized() {
  e2e_start_tavix "$1"
  xdotool windowsize --sync "$E2E_WINDOW" 1000 880
  xdotool windowmove --sync "$E2E_WINDOW" 100 40
  sleep 0.5
  e2e_place_of "$E2E_WINDOW"
  MX=$X; MY=$Y
  # A new view stands at the client's top left: a double click on its title bar.
  e2e_double_click $((MX + 200)) $((MY + 19 + 11))
  local title
  title=$(e2e_wait_for_main_title "^Tavix - \\[$(sed 's/[.]/\\./g' <<<"$1")\\]\$") ||
    fail "the view of $1 maximized" "the main window titled \"$title\""
  TX=$((MX + 6)); TY=$((MY + 19))
}
