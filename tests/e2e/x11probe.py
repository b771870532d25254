"""What the X server tells of a window that the accessibility tree does not: whether the window
answers the window manager's ping, and which cursor the pointer shows over it.

A window whose event loop is stuck answers no _NET_WM_PING; a window manager then greys it out
or offers to kill it. With no window manager on the display the watcher takes the replies itself:
the program sends each back to the root window with StructureNotify|SubstructureRedirect (older
toolkits SubstructureNotify), and any client may select the notify masks on the root."""

import select
import threading
import time

from Xlib import X, display as xdisplay
from Xlib.protocol import event, rq

PING_INTERVAL = 0.1
# How long a reply still in flight when the watch stops is waited for; its age then counts.
LAST_REPLY_GRACE = 0.3


class PingWatch:
    """Pings the window every PING_INTERVAL from a thread of its own while the `with` block runs,
    so a test can press keys and look at the window meanwhile. worst is the longest reply time in
    seconds, a ping left unanswered counting with its age."""

    def __init__(self, display_name, window_id):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.window = self.display.create_resource_object("window", int(window_id))
        self.protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.ping = self.display.intern_atom("_NET_WM_PING")
        self.sent = {}
        self.replies = {}
        self.ended = None
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exception):
        self.stopping.set()
        self.thread.join()
        self.display.close()
        return False

    def send(self, serial):
        # data[1] is where a window manager puts its timestamp; the program sends it back as it
        # came, so here it numbers the ping.
        message = event.ClientMessage(window=self.window, client_type=self.protocols,
                                      data=(32, [self.ping, serial, self.window.id, 0, 0]))
        self.window.send_event(message, event_mask=X.NoEventMask)
        self.display.flush()
        self.sent[serial] = time.monotonic()

    def take_replies(self, timeout):
        select.select([self.display.fileno()], [], [], max(timeout, 0))
        while self.display.pending_events():
            reply = self.display.next_event()
            if (reply.type == X.ClientMessage and reply.window == self.root and
                    reply.client_type == self.protocols and reply.data[1][0] == self.ping and
                    reply.data[1][1] in self.sent):
                serial = reply.data[1][1]
                self.replies.setdefault(serial, time.monotonic() - self.sent[serial])

    def run(self):
        serial = 1
        due = time.monotonic()
        while not self.stopping.is_set():
            if time.monotonic() >= due:
                self.send(serial)
                serial += 1
                due += PING_INTERVAL
            self.take_replies(due - time.monotonic())
        until = time.monotonic() + LAST_REPLY_GRACE
        while len(self.replies) < len(self.sent) and time.monotonic() < until:
            self.take_replies(until - time.monotonic())
        self.ended = time.monotonic()

    @property
    def worst(self):
        if self.ended is None or not self.sent:
            raise AssertionError("the ping watch has not run")
        return max(self.replies.get(serial, self.ended - sent)
                   for serial, sent in self.sent.items())


def worst_ping_reply(display_name, window_id, seconds):
    """The longest time the window took to answer a ping, pinged every PING_INTERVAL for this
    many seconds."""
    with PingWatch(display_name, window_id) as watch:
        time.sleep(seconds)
    return watch.worst


class _GetCursorImageAndName(rq.ReplyRequest):
    """XFixes 2's request for the cursor now shown, with the name a cursor theme loader gave it;
    python-xlib has only the one without the name."""
    _request = rq.Struct(rq.Card8("opcode"), rq.Opcode(25), rq.RequestLength())
    _reply = rq.Struct(rq.ReplyCode(), rq.Pad(1), rq.Card16("sequence_number"),
                       rq.ReplyLength(), rq.Int16("x"), rq.Int16("y"), rq.Card16("width"),
                       rq.Card16("height"), rq.Card16("xhot"), rq.Card16("yhot"),
                       rq.Card32("cursor_serial"), rq.Card32("cursor_atom"),
                       rq.Card16("name_length"), rq.Pad(2), rq.Binary("image_and_name"))


def shown_cursor(display_name):
    """(name, picture) of the cursor the pointer shows now: name as the theme calls it ("" for a
    cursor not loaded by name), picture its size, hot spot and pixels."""
    display = xdisplay.Display(display_name)
    try:
        display.xfixes_query_version()  # the server answers a client's XFixes 2 requests after it
        reply = _GetCursorImageAndName(display=display.display,
                                       opcode=display.display.get_extension_major("XFIXES"))
        pixels = reply.width * reply.height * 4
        data = reply.image_and_name
        name = data[pixels:pixels + reply.name_length].decode("latin-1")
        return name, (reply.width, reply.height, reply.xhot, reply.yhot, bytes(data[:pixels]))
    finally:
        display.close()
