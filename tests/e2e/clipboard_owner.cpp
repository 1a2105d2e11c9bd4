// SPDX-License-Identifier: MIT
// Clipboard owners for the paste tests, on the display of $DISPLAY.
//   clipboard_owner owner     prints the window that owns CLIPBOARD (0 for none)
//   clipboard_owner no-data   owns CLIPBOARD, lists its targets when asked, but never sends
//                             the text itself; ends when another program takes CLIPBOARD
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Passing 0 as only_if_exists makes the server create an atom that does not exist yet, so the
// result is not XCB_ATOM_NONE for an unknown name. The call blocks for the reply, and without one
// the whole program ends with status 3.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (reply == nullptr) std::exit(3);
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// A round trip to the server: it also pushes out the requests queued before it, and the answer
// reflects them.
xcb_window_t Owner(xcb_connection_t* c, xcb_atom_t selection) {
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  if (reply == nullptr) std::exit(3);
  const xcb_window_t owner = reply->owner;
  std::free(reply);
  return owner;
}

int ServeNoData(xcb_connection_t* c, xcb_atom_t clipboard) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  // The window is never mapped, so nothing appears on the screen; it exists because a selection
  // needs a window as its owner.
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
  // Setting an owner has no reply of its own, so ownership is read back before it is announced.
  if (Owner(c, clipboard) != window) return 4;
  std::printf("owning %u\n", window);
  std::fflush(stdout);
  const xcb_atom_t targets = Atom(c, "TARGETS");
  const xcb_atom_t offered[] = {targets, Atom(c, "UTF8_STRING"), Atom(c, "STRING"),
                                Atom(c, "text/plain;charset=utf-8")};
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    // The top bit marks an event that another client sent with SendEvent; without the mask such an
    // event would match neither type.
    const int type = event->response_type & 0x7f;
    if (type == XCB_SELECTION_CLEAR) return 0;
    if (type == XCB_SELECTION_REQUEST) {
      const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
      // Only TARGETS is answered: a request for the text itself waits for ever.
      if (request->target == targets) {
        // Older clients may leave the property empty; by convention the target's atom then names
        // it.
        const xcb_atom_t property =
            request->property != XCB_NONE ? request->property : request->target;
        // The property is written before the notify event goes out, since the requestor reads it
        // on that event.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM,
                            32, sizeof offered / sizeof offered[0], offered);
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request->time;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = property;
        xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        // xcb_wait_for_event does not flush, so without this call the answer could stay in the
        // output buffer.
        xcb_flush(c);
      }
    }
    std::free(event);
  }
  return 5;  // the connection broke
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s owner|no-data\n", argv[0]);
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 3;
  const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
  // An unknown word keeps this status, the same as a wrong number of arguments.
  int rc = 2;
  if (std::strcmp(argv[1], "owner") == 0) {
    std::printf("%u\n", Owner(c, clipboard));
    rc = 0;
  } else if (std::strcmp(argv[1], "no-data") == 0) {
    rc = ServeNoData(c, clipboard);
  }
  xcb_disconnect(c);
  return rc;
}
