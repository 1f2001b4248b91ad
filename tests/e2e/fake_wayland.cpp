// A stand-in for a Wayland compositor, as far as a program's first look at
// its display goes: it listens on a socket and, told to answer, answers
// every round trip (wl_display.sync) with its callback's done event and
// passes over every other request (its registry lists nothing); told to
// stay silent, it takes connections and never says a word.
//
//   stakko_fake_wayland SOCKET_PATH answer|silent
//
// It runs until it is ended.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kDisplayObject = 1;
constexpr std::uint32_t kSyncOpcode = 0;
constexpr std::uint32_t kDoneOpcode = 0;
constexpr std::uint32_t kDeleteIdOpcode = 1;
constexpr std::uint32_t kMessageBytes = 12;
constexpr std::uint32_t kHeaderBytes = 8;
constexpr std::uint32_t kLargestRequest = 4096;

// Reads one request from the connection and answers it if it is a sync.
bool AnswerRequests(int fd) {
  std::array<std::uint32_t, 2> header{};
  if (::recv(fd, header.data(), sizeof(header), MSG_WAITALL) !=
      static_cast<ssize_t>(sizeof(header))) {
    return false;
  }
  const std::uint32_t size = header[1] >> 16;
  if (size < kHeaderBytes || size > kLargestRequest || size % 4 != 0) return false;
  std::vector<std::uint32_t> arguments((size - kHeaderBytes) / 4);
  const auto argument_bytes = static_cast<ssize_t>(size - kHeaderBytes);
  if (argument_bytes > 0 &&
      ::recv(fd, arguments.data(), argument_bytes, MSG_WAITALL) != argument_bytes) {
    return false;
  }
  if (header[0] != kDisplayObject || (header[1] & 0xffffu) != kSyncOpcode || arguments.empty()) {
    return true;
  }
  const std::uint32_t callback = arguments[0];
  const std::array<std::uint32_t, 6> events{
      callback,       (kMessageBytes << 16) | kDoneOpcode,     1,
      kDisplayObject, (kMessageBytes << 16) | kDeleteIdOpcode, callback};
  return ::send(fd, events.data(), sizeof(events), MSG_NOSIGNAL) ==
         static_cast<ssize_t>(sizeof(events));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOCKET_PATH answer|silent\n", argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  const bool answer = std::strcmp(argv[2], "answer") == 0;
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return 2;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ::unlink(path.c_str());
  if (listener < 0 ||
      ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listener, 8) != 0) {
    std::perror("fake wayland");
    return 1;
  }
  std::vector<pollfd> fds{{listener, POLLIN, 0}};
  for (;;) {
    if (::poll(fds.data(), fds.size(), -1) < 0) return 1;
    for (std::size_t i = fds.size(); i-- > 0;) {
      if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      if (fds[i].fd == listener) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client >= 0) fds.push_back({client, static_cast<short>(answer ? POLLIN : 0), 0});
      } else if (!AnswerRequests(fds[i].fd)) {
        ::close(fds[i].fd);
        fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
}
