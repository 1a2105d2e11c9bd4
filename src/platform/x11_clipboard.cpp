// SPDX-License-Identifier: MIT
#include "platform/x11_clipboard.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/x11_requests.h"

namespace jovik {
namespace {

using Clock = std::chrono::steady_clock;

using x11::Reply;

// A property is read at most this much at a time, so a large text is never held whole.
constexpr std::uint32_t kPieceWords = 256 * 1024;  // 1 MiB
// Beyond this many bytes, the memory of the transfer is handed back to the system at once.
constexpr std::size_t kTrimBytes = 1 << 20;

enum AtomIndex { kClipboard, kUtf8String, kTextPlainUtf8, kString, kIncr, kProperty, kAtomCount };
constexpr std::array<const char*, kAtomCount> kAtomNames = {
    "CLIPBOARD", "UTF8_STRING", "text/plain;charset=utf-8", "STRING", "INCR", "JOVIK_PASTE"};

class Transfer {
 public:
  Transfer(const std::function<bool(std::string_view)>& take, Clock::time_point deadline)
      : take_(take), deadline_(deadline) {}
  ~Transfer() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
#if defined(__GLIBC__)
    if (bytesRead_ >= kTrimBytes) malloc_trim(0);
#endif
  }

  bool Run() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) return true;  // no display: no text
    const xcb_screen_t* screen = ScreenOf(screenNumber);
    if (screen == nullptr || !InternAtoms()) return true;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &eventMask);
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atoms_[kClipboard]), nullptr));
    if (!owner || owner->owner == XCB_NONE) return true;
    // The common text forms, each asked once; an owner that refuses one answers at once.
    for (const AtomIndex target : {kUtf8String, kTextPlainUtf8, kString}) {
      xcb_convert_selection(connection_, window_, atoms_[kClipboard], atoms_[target],
                            atoms_[kProperty], XCB_CURRENT_TIME);
      xcb_flush(connection_);
      const Reply<xcb_generic_event_t> event = WaitFor([this](const xcb_generic_event_t* e) {
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
        return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY && notify->requestor == window_;
      });
      if (!event) return false;
      if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property == XCB_NONE)
        continue;
      return ReadValue();
    }
    return true;  // no text form offered
  }

 private:
  const xcb_screen_t* ScreenOf(int number) const {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (; it.rem > 0; --number, xcb_screen_next(&it)) {
      if (number == 0) return it.data;
    }
    return nullptr;
  }

  bool InternAtoms() {
    std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
    for (std::size_t i = 0; i < kAtomCount; ++i) {
      cookies[i] = xcb_intern_atom(
          connection_, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
    }
    bool ok = true;
    for (std::size_t i = 0; i < kAtomCount; ++i) {
      const Reply<xcb_intern_atom_reply_t> reply(
          xcb_intern_atom_reply(connection_, cookies[i], nullptr));
      ok = ok && reply != nullptr;
      atoms_[i] = reply ? reply->atom : XCB_NONE;
    }
    return ok;
  }

  // The next event that `matches`, or nothing once the deadline has passed. This wait blocks:
  // the paste is read within its key's handling, so the keys typed after it apply to the
  // pasted number; the deadline bounds what an owner that never answers costs.
  template <typename Match>
  Reply<xcb_generic_event_t> WaitFor(Match matches) {
    for (;;) {
      while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
        Reply<xcb_generic_event_t> event(raw);
        if (matches(raw)) return event;
      }
      if (xcb_connection_has_error(connection_)) return nullptr;
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
      if (left <= 0) return nullptr;
      pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left)) < 0 && errno != EINTR) return nullptr;
    }
  }

  // Reads and deletes the property in pieces, giving them to take while it wants more; once it
  // wants no more, the rest is only measured and deleted. Returns the property's length in
  // bytes, or -1 when it could not be read. isIncr, when given, is set for an INCR property.
  long long ReadPieces(bool* isIncr) {
    long long length = 0;
    for (std::uint32_t offset = 0;;) {
      const std::uint32_t words = wantsMore_ ? kPieceWords : 0;
      const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
          connection_,
          xcb_get_property(connection_, wantsMore_ ? 1 : 0, window_, atoms_[kProperty],
                           XCB_GET_PROPERTY_TYPE_ANY, offset, words),
          nullptr));
      if (!reply) return -1;
      if (words == 0) {
        xcb_delete_property(connection_, window_, atoms_[kProperty]);
        return length + reply->bytes_after;
      }
      if (isIncr != nullptr && reply->type == atoms_[kIncr]) {
        *isIncr = true;
        return 0;
      }
      const int size = xcb_get_property_value_length(reply.get());
      length += size;
      if (reply->format == 8 && size > 0) {
        bytesRead_ += static_cast<std::size_t>(size);
        wantsMore_ =
            take_(std::string_view(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                   static_cast<std::size_t>(size)));
      }
      if (reply->bytes_after == 0) return length;
      offset += static_cast<std::uint32_t>(size) / 4;
    }
  }

  bool ReadValue() {
    bool isIncr = false;
    if (ReadPieces(&isIncr) < 0) return true;
    if (!isIncr) return true;
    xcb_flush(connection_);  // the deletion of the INCR property starts the transfer
    for (;;) {
      const Reply<xcb_generic_event_t> event = WaitFor([this](const xcb_generic_event_t* e) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        return (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == window_ &&
               notify->atom == atoms_[kProperty] && notify->state == XCB_PROPERTY_NEW_VALUE;
      });
      // Out of time: the number counts only if it was complete.
      if (!event) return !wantsMore_;
      const long long length = ReadPieces(nullptr);
      xcb_flush(connection_);  // the deletion asks for the next increment
      if (length <= 0) return length == 0 || !wantsMore_;  // an empty increment ends it
    }
  }

  const std::function<bool(std::string_view)>& take_;
  const Clock::time_point deadline_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = XCB_NONE;
  std::array<xcb_atom_t, kAtomCount> atoms_{};
  bool wantsMore_ = true;
  std::size_t bytesRead_ = 0;
};

}  // namespace

bool ReadX11Clipboard(const std::function<bool(std::string_view)>& take,
                      std::chrono::milliseconds limit) {
  Transfer transfer(take, Clock::now() + limit);
  return transfer.Run();
}

}  // namespace jovik
