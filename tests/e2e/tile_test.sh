#!/usr/bin/env bash
# Three views tiled on a real X server: the command line opens one file, a drag and drop from
# another X client opens two more, and the Window menu's Tile lays them out.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display
e2e_start_tavix "$E2E_ROOT/examples/sample.c"
command -v python3 >/dev/null || { echo "e2e: python3 is missing" >&2; exit 1; }

# A drag source speaking the X drag-and-drop protocol, so that the drop arrives as a file
# manager's would: the files go over as text/uri-list.
cat >"$E2E_OUT/xdnd_drop.py" <<'PYTHON'
import ctypes, ctypes.util, sys, time
from urllib.parse import quote

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XPending.argtypes = [ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                              ctypes.c_int, ctypes.c_char_p, ctypes.c_int]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

class SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                ("time", ctypes.c_ulong)]

class SelectionNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]

class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("request", SelectionRequest),
                ("notify", SelectionNotify), ("pad", ctypes.c_long * 24)]

ClientMessageType, SelectionRequestType, SelectionNotifyType = 33, 30, 31

target, rootx, rooty = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
uris = "".join("file://" + quote(path) + "\r\n" for path in sys.argv[4:]).encode()

d = x.XOpenDisplay(None)
atom = lambda name: x.XInternAtom(d, name.encode(), 0)
root = x.XDefaultRootWindow(d)
source = x.XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0)
uriList = atom("text/uri-list")
x.XSetSelectionOwner(d, atom("XdndSelection"), source, 0)

def send(message, *longs):
    e = Event()
    e.client.type = ClientMessageType
    e.client.window = target
    e.client.message_type = atom(message)
    e.client.format = 32
    for i, v in enumerate(longs):
        e.client.l[i] = v
    x.XSendEvent(d, target, 0, 0, ctypes.byref(e))
    x.XFlush(d)

def wait_for(message, seconds=5):
    end = time.time() + seconds
    e = Event()
    while time.time() < end:
        while x.XPending(d):
            x.XNextEvent(d, ctypes.byref(e))
            if e.type == ClientMessageType and e.client.message_type == atom(message):
                return e.client
            if e.type == SelectionRequestType:
                r = e.request
                x.XChangeProperty(d, r.requestor, r.property, r.target, 8, 0, uris, len(uris))
                n = Event()
                n.notify.type = SelectionNotifyType
                n.notify.requestor, n.notify.selection = r.requestor, r.selection
                n.notify.target, n.notify.property, n.notify.time = r.target, r.property, r.time
                x.XSendEvent(d, r.requestor, 0, 0, ctypes.byref(n))
                x.XFlush(d)
        time.sleep(0.02)
    sys.exit("xdnd: no %s from the drop target" % message)

send("XdndEnter", source, 5 << 24, uriList, 0, 0)
send("XdndPosition", source, 0, (rootx << 16) | rooty, 0, atom("XdndActionCopy"))
status = wait_for("XdndStatus")
if not status.l[1] & 1:
    sys.exit("xdnd: the target refused the drop")
send("XdndDrop", source, 0, 0, 0, 0)
wait_for("XdndFinished")
PYTHON

# Drop two files in the middle of the main window: the visible one, which takes drops.
main=$(xdotool search --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix$' | head -n 1)
# xdotool's position of a reparented window is off by the decoration; xwininfo's is not.
info=$(xwininfo -id "$main")
X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
WIDTH=$(awk '/^ *Width:/ {print $2}' <<<"$info")
HEIGHT=$(awk '/^ *Height:/ {print $2}' <<<"$info")
python3 "$E2E_OUT/xdnd_drop.py" "$main" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) \
  "$E2E_ROOT/examples/sample.pas" "$E2E_ROOT/examples/sample.for"
sleep 1

# Window menu, Tile.
e2e_keys alt+w
e2e_keys t
sleep 0.5
e2e_screenshot "$E2E_OUT/tile.png"

# The main window's client (below its menu bar) splits into the tiles of three views: two
# columns and two rows, the fourth tile left empty. Each view shows its records in the record
# colour (blue); the empty tile is the client's white background.
# The client starts where the menu bar's colour ends, at the right end of the bar (no text there).
bar=$(e2e_pixel "$E2E_OUT/tile.png" $((X + WIDTH - 4)) $((Y + 2)))
menu=2
while [ "$menu" -lt 60 ] && [ "$(e2e_pixel "$E2E_OUT/tile.png" $((X + WIDTH - 4)) $((Y + menu)))" = "$bar" ]; do
  menu=$((menu + 1))
done
cx=$X; cy=$((Y + menu)); cw=$WIDTH; ch=$((HEIGHT - menu))
tile() {  # column row -> geometry of the tile's inside, 12 pixels in from its edges
  echo "$((cw / 2 - 24))x$((ch / 2 - 24))+$((cx + $1 * cw / 2 + 12))+$((cy + $2 * ch / 2 + 12))"
}
failed=0
for place in "0 0 sample.c" "1 0 sample.pas" "0 1 sample.for"; do
  set -- $place
  blue=$(e2e_count_colour "$E2E_OUT/tile.png" 0000ff "$(tile "$1" "$2")")
  if [ "$blue" -lt 50 ]; then
    echo "no view with text in tile ($1, $2) where $3 belongs ($blue blue pixels)" >&2
    failed=1
  fi
done
empty=$(tile 1 1)
white=$(e2e_count_colour "$E2E_OUT/tile.png" ffffff "$empty")
size=${empty%%+*}
if [ "$white" -ne $(( ${size%x*} * ${size#*x} )) ]; then
  echo "the fourth tile is not empty ($white white pixels of ${size})" >&2
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "tile: 1 passed, 0 failed"
