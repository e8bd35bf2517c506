// tavikora_delay_relay_bench: a TCP relay that holds every chunk it reads for a
// fixed delay before it writes it on, in each direction: a link with a real
// round trip where the kernel has no delaying queue discipline. Each chunk is
// forwarded on its own once its delay is over, in order, so a client that
// waits for an answer pays the whole round trip; end of stream is passed on
// after the data before it. Used by scripts/bench.
//
//   tavikora_delay_relay_bench LISTEN_ADDRESS TARGET_ADDRESS TARGET_PORT DELAY_US PORT_FILE
//
// Listens on LISTEN_ADDRESS (a free port, written to PORT_FILE) and serves
// each connection with its own connection to the target until killed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadSize = 64 * 1024;
// Bytes held at most per direction: reading stops beyond it, so the sender
// meets the usual TCP back-pressure instead of an endless buffer.
constexpr std::size_t kHeldLimit = 16 * 1024 * 1024;

struct Chunk {
  Clock::time_point due;
  std::vector<char> bytes;  // empty: the end of the stream
};

// One direction: a reader that stamps each chunk and a writer that sends it once due.
class DelayedPipe {
 public:
  DelayedPipe(int from, int to, std::chrono::microseconds delay) : from_(from), to_(to), delay_(delay) {}

  void run() {
    std::thread writer([this] { write(); });
    read();
    writer.join();
  }

 private:
  void read() {
    for (;;) {
      std::vector<char> buffer(kReadSize);
      const ssize_t got = ::recv(from_, buffer.data(), buffer.size(), 0);
      if (got < 0 && errno == EINTR) continue;
      const bool end = got <= 0;
      buffer.resize(end ? 0 : std::size_t(got));
      std::unique_lock lock(mutex_);
      roomy_.wait(lock, [&] { return held_ < kHeldLimit || failed_; });
      if (failed_) return;
      held_ += buffer.size();
      queue_.push_back({Clock::now() + delay_, std::move(buffer)});
      ready_.notify_one();
      if (end) return;
    }
  }

  void write() {
    for (;;) {
      Chunk chunk;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty(); });
        chunk = std::move(queue_.front());
        queue_.pop_front();
      }
      std::this_thread::sleep_until(chunk.due);
      if (chunk.bytes.empty()) {
        ::shutdown(to_, SHUT_WR);
        return;
      }
      std::size_t sent = 0;
      while (sent < chunk.bytes.size()) {
        const ssize_t put = ::send(to_, chunk.bytes.data() + sent, chunk.bytes.size() - sent, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
          // The far side is gone: stop both ends of this direction.
          std::lock_guard lock(mutex_);
          failed_ = true;
          roomy_.notify_all();
          ::shutdown(from_, SHUT_RD);
          return;
        }
        sent += std::size_t(put);
      }
      std::lock_guard lock(mutex_);
      held_ -= chunk.bytes.size();
      roomy_.notify_all();
    }
  }

  int from_;
  int to_;
  std::chrono::microseconds delay_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable roomy_;
  std::deque<Chunk> queue_;
  std::size_t held_ = 0;
  bool failed_ = false;
};

sockaddr_in ipv4(const char* address, int port) {
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_port = htons(std::uint16_t(port));
  if (::inet_pton(AF_INET, address, &out.sin_addr) != 1) {
    std::fprintf(stderr, "delay relay: not an IPv4 address: %s\n", address);
    std::exit(2);
  }
  return out;
}

void noDelay(int fd) {
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void serve(int client, sockaddr_in target, std::chrono::microseconds delay) {
  const int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
  if (upstream < 0 || ::connect(upstream, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
    std::perror("delay relay: connect");
    if (upstream >= 0) ::close(upstream);
    ::close(client);
    return;
  }
  noDelay(client);
  noDelay(upstream);
  DelayedPipe out(client, upstream, delay);
  DelayedPipe back(upstream, client, delay);
  std::thread returning([&] { back.run(); });
  out.run();
  returning.join();
  ::close(upstream);
  ::close(client);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s LISTEN_ADDRESS TARGET_ADDRESS TARGET_PORT DELAY_US PORT_FILE\n", argv[0]);
    return 2;
  }
  sockaddr_in listenAt = ipv4(argv[1], 0);
  const sockaddr_in target = ipv4(argv[2], std::atoi(argv[3]));
  const std::chrono::microseconds delay(std::atol(argv[4]));
  const int server = ::socket(AF_INET, SOCK_STREAM, 0);
  socklen_t length = sizeof listenAt;
  if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&listenAt), sizeof listenAt) != 0 || ::listen(server, 16) != 0 ||
      ::getsockname(server, reinterpret_cast<sockaddr*>(&listenAt), &length) != 0) {
    std::perror("delay relay: listen");
    return 1;
  }
  // Written whole under another name first, so a reader never sees half a number.
  const std::string portFile = argv[5];
  if (FILE* file = std::fopen((portFile + ".part").c_str(), "w")) {
    std::fprintf(file, "%d\n", ntohs(listenAt.sin_port));
    std::fclose(file);
    std::rename((portFile + ".part").c_str(), portFile.c_str());
  }
  for (;;) {
    const int client = ::accept(server, nullptr, nullptr);
    if (client < 0) {
      if (errno == EINTR) continue;
      std::perror("delay relay: accept");
      return 1;
    }
    std::thread(serve, client, target, delay).detach();
  }
}
