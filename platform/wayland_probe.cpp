#include "platform/wayland_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace stakko {

namespace {

using ProbeClock = std::chrono::steady_clock;

// How long the whole conversation may take before the compositor counts as
// unreachable.
constexpr std::chrono::milliseconds kConversationWait{3000};

// The objects and messages of the Wayland wire protocol used here. Every
// message is a header of two words (the object; the size in bytes in the
// high half and the opcode in the low half), then its arguments.
constexpr std::uint32_t kDisplayObject = 1;
constexpr std::uint32_t kRegistryObject = 2;
constexpr std::uint32_t kFirstCallbackObject = 3;
constexpr std::uint32_t kSyncRequest = 0;         // wl_display.sync
constexpr std::uint32_t kGetRegistryRequest = 1;  // wl_display.get_registry
constexpr std::uint32_t kBindRequest = 0;         // wl_registry.bind
constexpr std::uint32_t kDisplayErrorEvent = 0;   // wl_display.error
constexpr std::uint32_t kGlobalEvent = 0;         // wl_registry.global
constexpr std::uint32_t kDoneEvent = 0;           // wl_callback.done
constexpr std::uint32_t kOutputScaleEvent = 3;    // wl_output.scale
constexpr std::uint32_t kOutputVersionWithScale = 2;
constexpr std::size_t kHeaderBytes = 8;
constexpr char kOutputInterface[] = "wl_output";

struct Message {
  std::uint32_t object = 0;
  std::uint32_t opcode = 0;
  std::vector<std::uint32_t> words;  // the arguments
};

struct Output {
  std::uint32_t name = 0;     // the compositor's name of the global
  std::uint32_t version = 0;  // the version it offers
  std::uint32_t object = 0;   // our object, once bound
};

// A Wayland string argument: its length with the closing zero, then the
// bytes, padded to whole words.
void AppendString(std::vector<std::uint32_t>& words, const char* text) {
  const std::size_t bytes = std::strlen(text) + 1;
  words.push_back(static_cast<std::uint32_t>(bytes));
  std::vector<std::uint32_t> padded((bytes + 3) / 4, 0);
  std::memcpy(padded.data(), text, bytes);
  words.insert(words.end(), padded.begin(), padded.end());
}

// Reads a string argument at words[at]; empty where it does not fit.
std::string StringAt(const std::vector<std::uint32_t>& words, std::size_t at) {
  if (at >= words.size()) return {};
  const std::size_t bytes = words[at];
  if (bytes == 0 || (bytes + 3) / 4 > words.size() - at - 1) return {};
  const char* text = reinterpret_cast<const char*>(&words[at + 1]);
  return std::string(text, ::strnlen(text, bytes));
}

class Connection {
 public:
  Connection() : deadline_(ProbeClock::now() + kConversationWait) {}
  ~Connection() {
    if (fd_ >= 0) ::close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Open(const std::string& path) {
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd_ >= 0 &&
           ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  }

  void Request(std::vector<std::uint32_t>& out, std::uint32_t object, std::uint32_t opcode,
               const std::vector<std::uint32_t>& arguments) {
    const auto bytes = static_cast<std::uint32_t>(kHeaderBytes + arguments.size() * 4);
    out.push_back(object);
    out.push_back((bytes << 16) | opcode);
    out.insert(out.end(), arguments.begin(), arguments.end());
  }

  bool Send(const std::vector<std::uint32_t>& words) {
    const std::size_t size = words.size() * sizeof(std::uint32_t);
    return ::send(fd_, words.data(), size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
  }

  // The next whole message, or false once the wait is over or the
  // compositor has hung up or spoken nonsense.
  bool Next(Message& message) {
    if (!Fill(kHeaderBytes)) return false;
    std::uint32_t header[2];
    std::memcpy(header, buffer_.data(), sizeof(header));
    const std::size_t size = header[1] >> 16;
    if (size < kHeaderBytes || size % 4 != 0 || !Fill(size)) return false;
    message.object = header[0];
    message.opcode = header[1] & 0xffffu;
    message.words.assign((size - kHeaderBytes) / 4, 0);
    std::memcpy(message.words.data(), buffer_.data() + kHeaderBytes, size - kHeaderBytes);
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(size));
    return true;
  }

 private:
  bool Fill(std::size_t bytes) {
    while (buffer_.size() < bytes) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - ProbeClock::now());
      if (left.count() <= 0) return false;
      pollfd wait{fd_, POLLIN, 0};
      if (::poll(&wait, 1, static_cast<int>(left.count())) != 1) return false;
      char chunk[4096];
      const ssize_t got = ::recv(fd_, chunk, sizeof(chunk), MSG_DONTWAIT);
      if (got <= 0) return false;
      buffer_.insert(buffer_.end(), chunk, chunk + got);
    }
    return true;
  }

  int fd_ = -1;
  ProbeClock::time_point deadline_;
  std::vector<char> buffer_;
};

const char* EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string SocketPath(const char* name) {
  std::string path = name;
  if (path.empty() || path.front() == '/') return path;
  const char* runtime = EnvironmentValue("XDG_RUNTIME_DIR");
  return runtime == nullptr ? std::string() : std::string(runtime) + "/" + path;
}

// Reads events until the round trip of CALLBACK is done, handing the others
// to SEEN; false where the compositor stops answering or reports an error.
template <typename Seen>
bool RoundTrip(Connection& connection, std::uint32_t callback, Seen seen) {
  Message message;
  while (connection.Next(message)) {
    if (message.object == callback && message.opcode == kDoneEvent) return true;
    if (message.object == kDisplayObject && message.opcode == kDisplayErrorEvent) return false;
    seen(message);
  }
  return false;
}

}  // namespace

WaylandAnswer AskWaylandCompositor(const char* name) {
  WaylandAnswer answer;
  Connection connection;
  if (name == nullptr || !connection.Open(SocketPath(name))) return answer;

  std::vector<std::uint32_t> requests;
  connection.Request(requests, kDisplayObject, kGetRegistryRequest, {kRegistryObject});
  connection.Request(requests, kDisplayObject, kSyncRequest, {kFirstCallbackObject});
  if (!connection.Send(requests)) return answer;
  std::vector<Output> outputs;
  answer.answers = RoundTrip(connection, kFirstCallbackObject, [&outputs](const Message& event) {
    if (event.object == kRegistryObject && event.opcode == kGlobalEvent &&
        event.words.size() >= 3 && StringAt(event.words, 1) == kOutputInterface) {
      outputs.push_back({event.words[0], event.words.back(), 0});
    }
  });
  if (!answer.answers) return answer;

  // Outputs of version 1 know no scale: they count as unscaled.
  requests.clear();
  std::uint32_t next_object = kFirstCallbackObject + 1;
  for (Output& output : outputs) {
    if (output.version < kOutputVersionWithScale) continue;
    output.object = next_object++;
    std::vector<std::uint32_t> arguments{output.name};
    AppendString(arguments, kOutputInterface);
    arguments.push_back(kOutputVersionWithScale);
    arguments.push_back(output.object);
    connection.Request(requests, kRegistryObject, kBindRequest, arguments);
  }
  if (requests.empty()) return answer;
  const std::uint32_t callback = next_object;
  connection.Request(requests, kDisplayObject, kSyncRequest, {callback});
  if (!connection.Send(requests)) return answer;
  int largest = 1;
  const bool told = RoundTrip(connection, callback, [&outputs, &largest](const Message& event) {
    const bool is_output = std::any_of(outputs.begin(), outputs.end(), [&event](const Output& o) {
      return o.object != 0 && o.object == event.object;
    });
    if (is_output && event.opcode == kOutputScaleEvent && !event.words.empty()) {
      largest = std::max(largest, static_cast<int>(event.words[0]));
    }
  });
  if (told) answer.largest_scale = largest;
  return answer;
}

}  // namespace stakko
