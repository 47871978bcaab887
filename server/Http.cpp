/*
 * Connects cpp-httplib to the service and serves the static folder beside it. The constructor
 * registers the routes: API requests are copied into a Request, answered by Service::Handle and
 * copied back, while other GETs are resolved to a file by StaticFile. Bind() has to succeed before
 * Run(), which blocks its thread until another thread calls Stop(). Run() and Stop() agree through
 * two flags under runMutex_, so a stop that arrives first is not lost.
 */
#include "Http.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace server {

namespace {

// The comparison is case-sensitive, so "A.PNG" falls through to the generic type. Answers carry
// nosniff, so the browser relies on the type given here; it also compiles a streamed module only
// when served as application/wasm.
const char* MimeType(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".json" || ext == ".webmanifest") return "application/manifest+json";
    if (ext == ".png") return "image/png";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".svg") return "image/svg+xml";
    return "application/octet-stream";
}

}  // namespace

// Checks the text of the path first, then the real location on disk; "" means refused or not
// found, and callers cannot tell which. "/" becomes "index.html" and "/docs/" becomes
// "docs/index.html", but "/docs" names a folder, not a regular file, and gives "".
std::string StaticFile(const std::string& root, const std::string& urlPath) {
    if (root.empty() || urlPath.empty() || urlPath[0] != '/') return "";
    if (urlPath.find('\0') != std::string::npos || urlPath.find('\\') != std::string::npos)
        return "";
    std::string rel = urlPath.substr(1);
    if (rel.empty() || rel.back() == '/') rel += "index.html";
    // No segment may climb or hide: "..", ".", or an empty one.
    std::istringstream parts(rel);
    std::string part;
    // The empty test comes first, so part[0] exists when it is read. Refusing empty parts also
    // matters for the join below: "//etc/x" leaves "/etc/x", and joining an absolute path to base
    // would replace base altogether.
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == ".." || part[0] == '.') return "";
    std::error_code ec;
    const auto base = std::filesystem::canonical(root, ec);
    if (ec) return "";
    // canonical resolves links and fails when the file does not exist.
    const auto file = std::filesystem::canonical(base / rel, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return "";
    // A link inside the folder may not point out of it.
    const auto [b, f] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (b != base.end()) return "";
    return file.string();
}

// The handlers capture this and service_, so the service must outlive the server.
HttpServer::HttpServer(Service& service, HttpOptions options)
    : service_(service), options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
    http_->set_payload_max_length(options_.maxBodyBytes);
    // Small answers go out at once (no 40 ms wait for a delayed ack), and enough threads
    // that kept-alive connections do not queue the others.
    http_->set_tcp_nodelay(true);
    const size_t threads = options_.threads;
    // httplib calls this when it starts to listen, and it deletes the queue itself.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    http_->set_keep_alive_max_count(1000);
    const auto handle = [this](const httplib::Request& q, httplib::Response& res) {
        Request r;
        r.method = q.method;
        r.path = q.path;
        for (const auto& [k, v] : q.params) r.query.emplace(k, v);
        r.authorization = q.get_header_value("Authorization");
        r.peer = q.remote_addr;
        r.body = q.body;
        const Response out = service_.Handle(r);
        res.status = out.status;
        if (out.retryAfter > 0) res.set_header("Retry-After", std::to_string(out.retryAfter));
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Content-Type-Options", "nosniff");
        // An empty body is left unset; if the status is an error, the error handler below then
        // fills it.
        if (!out.body.empty()) res.set_content(out.body, out.type.c_str());
    };
    const std::string api = R"(/v1/.*)";
    http_->Get(api, handle);
    http_->Post(api, handle);
    http_->Put(api, handle);
    http_->Delete(api, handle);
    // httplib tries patterns in the order they were registered, so this catch-all has to come
    // after the API route, or it would take GETs under /v1/ as well.
    http_->Get(R"(/.*)", [this](const httplib::Request& q, httplib::Response& res) {
        const std::string file = StaticFile(options_.staticRoot, q.path);
        if (file.empty()) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.set_header("X-Content-Type-Options", "nosniff");
        // The page and its service worker are checked again on every visit; the rest may be
        // kept (the worker renames what changes).
        const std::string name = std::filesystem::path(file).filename().string();
        // "no-cache" allows a stored copy but not its use without asking the server; 3600 seconds
        // is one hour.
        res.set_header("Cache-Control", name == "index.html" || name == "sw.js"
                                            ? "no-cache"
                                            : "public, max-age=3600");
        res.set_content(bytes.str(), MimeType(file));
    });
    // Runs for error statuses, including those httplib raises before any handler is called. The
    // empty check keeps bodies already set, such as the 404 text above.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) {
            const char* text = res.status == 413 ? "too large" : "bad request";
            res.set_content(ErrorJson(text), "application/json");
        }
    });
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// complete type to delete it.
HttpServer::~HttpServer() = default;

// Only reserves the address; connections are served once Run() is called. For port 0 the system
// picks the port, and port() gives it after success.
bool HttpServer::Bind(std::string& error) {
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.host.c_str());
        if (port_ <= 0) {
            error = "cannot listen on " + options_.host;
            return false;
        }
        return true;
    }
    if (!http_->bind_to_port(options_.host.c_str(), options_.port)) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                " (in use, or not this machine's address)";
        return false;
    }
    port_ = options_.port;
    return true;
}

// The lock is released before listening, since listen_after_bind blocks and Stop() needs the same
// mutex. stopped_ is not cleared again, so a stopped server cannot be run a second time.
void HttpServer::Run() {
    {
        std::lock_guard<std::mutex> lock(runMutex_);
        if (stopped_) return;
        running_ = true;
    }
    http_->listen_after_bind();
}

void HttpServer::Stop() {
    std::lock_guard<std::mutex> lock(runMutex_);
    stopped_ = true;
    // Run() has not started, and it will see stopped_ and return at once.
    if (!running_) return;
    // Run() may not have begun to listen yet: a stop before that would be lost.
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

}  // namespace server
