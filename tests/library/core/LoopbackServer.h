#pragma once
// A small HTTP server on 127.0.0.1 and an ephemeral port for the library's
// network tests: each path answers with a fixed reply, one thread a connection.
// RefusedUrl names a port nobody listens on.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace clackrun::testing {

class LoopbackServer {
public:
    LoopbackServer() {
        listen_ = Bind(&port_);
        listen(listen_, 16);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        close(listen_);
    }

    // status 200 with body, or another status with its body.
    void Route(const std::string& path, int status, const std::string& body) {
        std::lock_guard lock(mutex_);
        routes_[path] = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::string LastRequest() {
        std::lock_guard lock(mutex_);
        return last_;
    }
    static std::string RefusedUrl() {
        int port = 0;
        int fd = Bind(&port);
        close(fd);
        return "http://127.0.0.1:" + std::to_string(port) + "/";
    }

private:
    static int Bind(int* port) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        *port = ntohs(addr.sin_port);
        return fd;
    }
    void Accept() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(listen_, nullptr, nullptr);
            if (fd >= 0) connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    void Serve(int fd) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        std::string target = request.size() > 4 ? request.substr(4, request.find(' ', 4) - 4) : "";
        std::string path = target.substr(0, target.find('?'));
        std::string reply = "HTTP/1.1 404 X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        {
            std::lock_guard lock(mutex_);
            ++hits_[path];
            last_ = target;
            if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
        }
        send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    std::mutex mutex_;
    std::map<std::string, std::string> routes_;
    std::map<std::string, int> hits_;
    std::string last_;
};

}  // namespace clackrun::testing
