// SPDX-License-Identifier: MIT
#include "platform/xkb_names.h"

#include <xcb/xcb.h>
// xkb.h names a field `explicit`, a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <QCoreApplication>
#include <cstdlib>
#include <memory>

#include "platform/x11_requests.h"

namespace jovik::x11 {
namespace {

std::string NameOf(const char (&name)[4]) {
  std::string text(name, 4);
  // Names shorter than four characters are padded with NULs.
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

bool UseXkb(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_xkb_id);
  if (ext == nullptr || ext->present == 0) return false;
  const std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&std::free)> reply(
      xcb_xkb_use_extension_reply(
          c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr),
      &std::free);
  return reply != nullptr && reply->supported != 0;
}

}  // namespace

std::optional<XkbKeyNames> ReadXkbKeyNames() {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return std::nullopt;
  // Qt has set XKB up on its connection already; without the extension there are no names.
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_xkb_id);
  if (ext == nullptr || ext->present == 0) return std::nullopt;
  const std::uint32_t which = XCB_XKB_NAME_DETAIL_KEY_NAMES | XCB_XKB_NAME_DETAIL_KEY_ALIASES;
  const std::unique_ptr<xcb_xkb_get_names_reply_t, decltype(&std::free)> reply(
      xcb_xkb_get_names_reply(c, xcb_xkb_get_names(c, XCB_XKB_ID_USE_CORE_KBD, which), nullptr),
      &std::free);
  if (reply == nullptr) return std::nullopt;
  xcb_xkb_get_names_value_list_t list{};
  xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(reply.get()), reply->nTypes,
                                      reply->indicators, reply->virtualMods, reply->groupNames,
                                      reply->nKeys, reply->nKeyAliases, reply->nRadioGroups,
                                      reply->which, &list);
  XkbKeyNames names;
  if ((reply->which & XCB_XKB_NAME_DETAIL_KEY_NAMES) != 0 && list.keyNames != nullptr) {
    for (int i = 0; i < reply->nKeys; ++i) {
      std::string name = NameOf(list.keyNames[i].name);
      if (!name.empty()) names.keys.emplace_back(reply->firstKey + i, std::move(name));
    }
  }
  if ((reply->which & XCB_XKB_NAME_DETAIL_KEY_ALIASES) != 0 && list.keyAliases != nullptr) {
    for (int i = 0; i < reply->nKeyAliases; ++i) {
      names.aliases.emplace_back(NameOf(list.keyAliases[i].alias), NameOf(list.keyAliases[i].real));
    }
  }
  return names;
}

XkbNamesWatch::XkbNamesWatch(Changed changed) : changed_(std::move(changed)) {
  xcb_connection_t* c = Connection();
  if (c == nullptr || !UseXkb(c)) return;
  xkbFirstEvent_ = xcb_get_extension_data(c, &xcb_xkb_id)->first_event;
  // Qt asks for new-keyboard and map notifications itself; names changes are ours to ask for,
  // and only that bit is touched, so Qt's choice stays as it is.
  xcb_xkb_select_events(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_NAMES_NOTIFY, 0,
                        XCB_XKB_EVENT_TYPE_NAMES_NOTIFY, 0, 0, nullptr);
  xcb_flush(c);
  QCoreApplication::instance()->installNativeEventFilter(this);
  installed_ = true;
  Reread();
}

XkbNamesWatch::~XkbNamesWatch() {
  if (installed_ && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

bool XkbNamesWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const std::uint8_t type = event->response_type & 0x7f;
  if (type == XCB_MAPPING_NOTIFY) {
    Reread();
  } else if (type == xkbFirstEvent_) {
    // Every XKB event has its kind in the second byte.
    const std::uint8_t kind = event->pad0;
    if (kind == XCB_XKB_NEW_KEYBOARD_NOTIFY || kind == XCB_XKB_NAMES_NOTIFY ||
        kind == XCB_XKB_MAP_NOTIFY) {
      Reread();
    }
  }
  // Qt still needs every one of these events for its own keymap.
  return false;
}

void XkbNamesWatch::Reread() {
  if (const std::optional<XkbKeyNames> names = ReadXkbKeyNames()) changed_(*names);
}

}  // namespace jovik::x11
