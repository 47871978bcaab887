#pragma once
// The service over HTTP (cpp-httplib): /v1/... to the service, any other GET to the files
// of the static folder (the browser build), never outside it. TLS is a reverse proxy's.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "Service.h"

namespace httplib {
class Server;
}

namespace server {

struct HttpOptions {
    std::string host = "127.0.0.1";
    int port = 8787;                 // 0: any free port (port() says which)
    std::string staticRoot;          // "" serves no files
    size_t maxBodyBytes = 2u << 20;  // bodies above this are refused with 413 unread
    size_t threads = 64;             // connections served at once
};

class HttpServer {
  public:
    HttpServer(Service& service, HttpOptions options);
    ~HttpServer();
    // Binds; false (with `error`) when the address cannot be had.
    bool Bind(std::string& error);
    int port() const { return port_; }
    // Serves until Stop() (from another thread or a signal's watcher).
    void Run();
    void Stop();

  private:
    Service& service_;
    HttpOptions options_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::mutex runMutex_;
    bool running_ = false, stopped_ = false;
};

// The file under `root` that `urlPath` names ("/" is index.html), or "" when there is none
// or the path would leave the folder (dot segments, a link out, a NUL, a backslash).
std::string StaticFile(const std::string& root, const std::string& urlPath);

}  // namespace server
