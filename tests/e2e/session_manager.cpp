// SPDX-License-Identifier: MIT
// A minimal X session manager for the end-to-end tests. It prints its address (the value of
// SESSION_MANAGER) as its first line, lets clients register, and on SIGUSR1 ends the session
// as a logout does: it asks each client to save for a shutdown and, once a client is done,
// tells it to die; with --no-die it leaves the ending to the client, as a session manager
// that ends the display after the save does. One line on standard output for each event; it ends
// when the session has ended and every client is gone, or after 60 s.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

volatile sig_atomic_t isEndAsked = 0;
bool isSendingDie = true;
void OnEndRequest(int) {
  isEndAsked = 1;
}

std::vector<IceConn> connections;
std::vector<SmsConn> clients;

void Say(const char* event) {
  std::printf("%s\n", event);
  std::fflush(stdout);
}

Status RegisterClient(SmsConn c, SmPointer, char* previousId) {
  std::free(previousId);
  char* id = SmsGenerateClientID(c);
  SmsRegisterClientReply(c, id);
  std::free(id);
  clients.push_back(c);
  Say("registered");
  return 1;
}

void SaveYourselfDone(SmsConn c, SmPointer, Bool success) {
  Say(success ? "saved" : "not saved");
  if (isSendingDie) SmsDie(c);
}

void CloseConnection(SmsConn c, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  clients.erase(std::remove(clients.begin(), clients.end(), c), clients.end());
  SmsCleanUp(c);
  Say("closed");
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** props) {
  for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
  std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}

void GetProperties(SmsConn c, SmPointer) {
  SmsReturnProperties(c, 0, nullptr);
}
void InteractRequest(SmsConn c, SmPointer, int) {
  SmsInteract(c);
}
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn c, SmPointer) {
  SmsSaveYourselfPhase2(c);
}

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**) {
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  cb->register_client.callback = RegisterClient;
  cb->interact_request.callback = InteractRequest;
  cb->interact_done.callback = InteractDone;
  cb->save_yourself_request.callback = SaveYourselfRequest;
  cb->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
  cb->save_yourself_done.callback = SaveYourselfDone;
  cb->close_connection.callback = CloseConnection;
  cb->set_properties.callback = SetProperties;
  cb->delete_properties.callback = DeleteProperties;
  cb->get_properties.callback = GetProperties;
  return 1;
}

// Clients of this machine's local sockets only; the library also listens on TCP.
Bool AcceptLocalClient(char* host) {
  const std::string_view name = host != nullptr ? host : "";
  return name.starts_with("local/") || name.starts_with("unix/") ? True : False;
}

// The library's default ends this program when a client goes away.
void IgnoreIoError(IceConn) {}

}  // namespace

int main(int argc, char** argv) {
  isSendingDie = !(argc == 2 && std::string_view(argv[1]) == "--no-die");
  char error[256] = "";
  IceSetIOErrorHandler(IgnoreIoError);
  if (!SmsInitialize("jovik-test", "1", NewClient, nullptr, AcceptLocalClient, sizeof error,
                     error)) {
    std::fprintf(stderr, "SmsInitialize: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listens = nullptr;
  if (!IceListenForConnections(&count, &listens, sizeof error, error)) {
    std::fprintf(stderr, "IceListenForConnections: %s\n", error);
    return 1;
  }
  for (int i = 0; i < count; ++i) IceSetHostBasedAuthProc(listens[i], AcceptLocalClient);
  char* address = IceComposeNetworkIdList(count, listens);
  Say(address);
  std::free(address);

  struct sigaction action {};
  action.sa_handler = OnEndRequest;
  sigaction(SIGUSR1, &action, nullptr);

  const time_t giveUp = time(nullptr) + 60;
  bool hasAskedToSave = false;
  while (time(nullptr) < giveUp) {
    if (isEndAsked && !hasAskedToSave) {
      hasAskedToSave = true;
      Say("shutdown");
      for (SmsConn c : clients) SmsSaveYourself(c, SmSaveBoth, True, SmInteractStyleNone, False);
    }
    if (hasAskedToSave && connections.empty()) return 0;
    std::vector<pollfd> fds;
    for (int i = 0; i < count; ++i)
      fds.push_back({IceGetListenConnectionNumber(listens[i]), POLLIN, 0});
    for (IceConn c : connections) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
    // A short wait, so an end request that comes just before it is seen soon.
    if (poll(fds.data(), fds.size(), 100) <= 0) continue;
    const std::size_t polled = connections.size();
    for (int i = 0; i < count; ++i) {
      if (!(fds[static_cast<std::size_t>(i)].revents & POLLIN)) continue;
      IceAcceptStatus status;
      IceConn c = IceAcceptConnection(listens[i], &status);
      if (c != nullptr) connections.push_back(c);
    }
    std::vector<IceConn> gone;
    for (std::size_t k = 0; k < polled; ++k) {
      if (!(fds[static_cast<std::size_t>(count) + k].revents & (POLLIN | POLLHUP | POLLERR))) {
        continue;
      }
      const IceProcessMessagesStatus status = IceProcessMessages(connections[k], nullptr, nullptr);
      if (status != IceProcessMessagesSuccess) gone.push_back(connections[k]);
    }
    for (IceConn c : gone) {
      connections.erase(std::remove(connections.begin(), connections.end(), c), connections.end());
      for (SmsConn client : clients) {
        if (SmsGetIceConnection(client) == c) SmsCleanUp(client);
      }
      clients.erase(
          std::remove_if(clients.begin(), clients.end(),
                         [c](SmsConn client) { return SmsGetIceConnection(client) == c; }),
          clients.end());
      IceSetShutdownNegotiation(c, False);
      IceCloseConnection(c);
      Say("gone");
    }
  }
  Say("timed out");
  return 1;
}
