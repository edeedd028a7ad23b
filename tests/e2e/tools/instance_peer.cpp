// A neighbour of the single-instance lock and socket, for the end-to-end tests:
//   quelda_instance_peer flood SOCKET COUNT SECONDS
//       keeps trying for SECONDS to hold COUNT connections to SOCKET open, then prints
//       "held N" and holds them until it is ended
//   quelda_instance_peer squat LOCK SOCKET
//       as a hostile local user would: takes an flock on LOCK (made 0666) and listens
//       on SOCKET (open to everyone), prints "ready", then prints every line a client
//       sends, as "got LINE"
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

sockaddr_un Address(const char* path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path, sizeof a.sun_path - 1);
    return a;
}

int Flood(const char* path, int count, int seconds) {
    const sockaddr_un a = Address(path);
    std::vector<int> held;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (static_cast<int>(held.size()) < count && std::chrono::steady_clock::now() < until) {
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (s < 0) break;
        if (::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
            held.push_back(s);
        } else {
            ::close(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::printf("held %zu\n", held.size());
    std::fflush(stdout);
    ::pause();
    return 0;
}

int Squat(const char* lockPath, const char* socketPath) {
    ::umask(0);
    const int lock = ::open(lockPath, O_RDWR | O_CREAT, 0666);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) return 1;
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un a = Address(socketPath);
    if (::bind(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(server, 8) != 0)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    while (true) {
        const int c = ::accept(server, nullptr, nullptr);
        if (c < 0) continue;
        std::string line;
        char ch = 0;
        pollfd p{c, POLLIN, 0};
        while (::poll(&p, 1, 1000) > 0 && ::read(c, &ch, 1) == 1 && ch != '\n') line += ch;
        std::printf("got %s\n", line.c_str());
        std::fflush(stdout);
        ::close(c);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "flood") == 0)
        return Flood(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "squat") == 0) return Squat(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: quelda_instance_peer flood SOCKET COUNT SECONDS | squat LOCK SOCKET\n");
    return 2;
}
