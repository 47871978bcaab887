/*
 * Carries requests to one service without holding up the caller, with two transports behind the
 * same calls. On the desktop send() appends to a queue that one worker thread empties, one
 * blocking exchange at a time; in the browser it starts a page fetch whose callback does the
 * worker's part. Both put the response and its callback on the answered list, and poll() runs
 * those callbacks on its caller's thread. Failures travel the same way, as a response with status
 * 0 and an error text.
 */
#include "engine/net/HttpClient.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <cstring>
#else
#include <httplib.h>
#endif

namespace eng {

// The mutex guards queued, answered, inFlight and stopping. baseUrl is read without it, which
// works because it is set in the constructor, before a worker can exist. sent is atomic since it
// is raised outside the lock.
struct HttpClient::Impl {
    std::string baseUrl;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<HttpRequest, Done>> queued;
    std::deque<std::pair<HttpResponse, Done>> answered;
    int inFlight = 0;
    std::atomic<int> sent{0};
    bool stopping = false;
    std::thread worker;

#ifndef __EMSCRIPTEN__
    HttpResponse Exchange(const HttpRequest& r);
    void Run();
#endif
};

std::string HttpClient::CheckUrl(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0, https = url.rfind("https://", 0) == 0;
    if (!http && !https) return "it must start with http:// or https://";
    const std::string rest = url.substr(http ? 7 : 8);
    if (rest.empty() || rest.size() > 255) return "it names no server";
    // The path is appended to this text later, so nothing that begins a path, query, fragment or
    // user name may be in it. Bytes of non-ASCII characters fail too: as a signed char they are
    // below the space, as an unsigned one above '~'.
    for (const char c : rest)
        if (c <= ' ' || c == '/' || c == '?' || c == '#' || c == '@' || c == '\\' || c > '~')
            return "only a server's address and port, nothing after them";
    return "";
}

#ifndef __EMSCRIPTEN__
std::string HttpClient::PageOrigin() {
    return "";
}

// Runs on the worker without the lock, blocking for as long as the timeouts allow. Each early
// return leaves status at 0, which is what marks a response as no answer.
HttpResponse HttpClient::Impl::Exchange(const HttpRequest& r) {
    HttpResponse out;
    httplib::Client client(baseUrl);
    if (!client.is_valid()) {
        out.error = "cannot speak to " + baseUrl;
        return out;
    }
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    client.set_write_timeout(10);
    httplib::Request req;
    req.method = r.method;
    req.path = r.path;
    if (!r.authorization.empty()) req.headers.emplace("Authorization", r.authorization);
    if (r.method != "GET" && r.method != "DELETE") {
        req.body = r.body;
        req.headers.emplace("Content-Type", r.contentType);
    }
    bool tooLarge = false;
    // The size is checked before a piece is appended, so the body never grows past kMaxBody.
    // Returning false makes the library abandon the transfer.
    req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
        if (out.body.size() + n > kMaxBody) {
            tooLarge = true;
            return false;
        }
        out.body.append(data, n);
        return true;
    };
    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    ++sent;
    const bool ok = client.send(req, res, error);
    // Tested before ok, because the abandoned transfer also counts as a failed send and would
    // otherwise report the library's own error.
    if (tooLarge) {
        out.body.clear();
        out.error = "the answer was larger than any the service gives";
        return out;
    }
    if (!ok) {
        out.body.clear();
        out.error = httplib::to_string(error);
        return out;
    }
    out.status = res.status;
    return out;
}
#else
// JavaScript: the formatter would split its operators.
// clang-format off
EM_JS(int, qrn_page_origin, (char* out, int size), {
    var o = (typeof location !== "undefined" && location.origin) || "";
    if (o.length >= size) return 0;  // CheckUrl judges the rest
    stringToUTF8(o, out, size);
    return 1;
});
// clang-format on

std::string HttpClient::PageOrigin() {
    char origin[300];
    return qrn_page_origin(origin, sizeof origin) ? origin : "";
}

namespace {

// One request the page's fetch carries: it lives until its answer is in.
struct PageFetch {
    HttpClient::Impl* client;
    HttpClient::Done done;
    std::string body, auth, type;
};

// Serves as both the success and the error callback, so it runs once per fetch and is where the
// PageFetch is freed. The body is copied out before the fetch is closed, since closing releases
// its data.
void Answered(emscripten_fetch_t* fetch) {
    auto* f = static_cast<PageFetch*>(fetch->userData);
    HttpResponse out;
    out.status = fetch->status;
    if (fetch->numBytes > HttpClient::kMaxBody) {
        out.status = 0;
        out.error = "the answer was larger than any the service gives";
    } else if (fetch->data && fetch->numBytes > 0) {
        out.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    if (out.status == 0 && out.error.empty()) out.error = "no answer";
    {
        std::lock_guard<std::mutex> lock(f->client->mutex);
        f->client->answered.emplace_back(std::move(out), std::move(f->done));
    }
    emscripten_fetch_close(fetch);
    delete f;
}

}  // namespace
#endif

#ifndef __EMSCRIPTEN__
// The lock is held except during the exchange, so send() and poll() never wait for the network.
// The request is moved out of the queue first; from then on Drop() can't reach it.
void HttpClient::Impl::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || !queued.empty(); });
        // What was queued before the end still goes (the save sent on quitting).
        if (queued.empty()) return;
        auto [request, done] = std::move(queued.front());
        queued.pop_front();
        lock.unlock();
        HttpResponse response = Exchange(request);
        lock.lock();
        answered.emplace_back(std::move(response), std::move(done));
    }
}
#endif

HttpClient::HttpClient(std::string baseUrl) : impl_(std::make_unique<Impl>()) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    impl_->baseUrl = std::move(baseUrl);
}

HttpClient::~HttpClient() {
    Finish();
}

// The flag is set under the lock so that the worker can't miss it between testing its condition
// and falling asleep. A second call, as from the destructor, finds nothing to join.
void HttpClient::Finish() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->worker.joinable()) impl_->worker.join();
}

void HttpClient::send(HttpRequest request, Done done) {
#ifdef __EMSCRIPTEN__
    // The page's fetch answers on this thread, from the page's event loop.
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        ++impl_->inFlight;
    }
    ++impl_->sent;
    auto* f = new PageFetch{impl_.get(), std::move(done), std::move(request.body),
                            std::move(request.authorization), request.contentType};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The list ends at the first null name: entry 2 without authorization, entry 4 with it. The
    // strings and the body belong to the PageFetch, which outlives the request.
    const char* headers[5] = {"Content-Type", f->type.c_str(), nullptr, nullptr, nullptr};
    if (!f->auth.empty()) headers[2] = "Authorization", headers[3] = f->auth.c_str();
    attr.requestHeaders = headers;
    if (request.method != "GET" && request.method != "DELETE") {
        attr.requestData = f->body.data();
        attr.requestDataSize = f->body.size();
    }
    attr.userData = f;
    attr.onsuccess = Answered;
    attr.onerror = Answered;
    attr.timeoutMSecs = 15000;
    emscripten_fetch(&attr, (impl_->baseUrl + request.path).c_str());
#else
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->queued.emplace_back(std::move(request), std::move(done));
        ++impl_->inFlight;
        // The thread starts with the first request: a client that sends nothing opens nothing.
        if (!impl_->worker.joinable()) impl_->worker = std::thread([this] { impl_->Run(); });
    }
    impl_->wake.notify_one();
#endif
}

// With three requests sent and one of them already being exchanged, two are still queued, so
// inFlight falls from 3 to 1 and that one is still answered.
void HttpClient::Drop() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->inFlight -= static_cast<int>(impl_->queued.size());
    impl_->queued.clear();
}

int HttpClient::poll() {
    std::deque<std::pair<HttpResponse, Done>> ready;
    {
        // The answers are swapped out and the lock released before any callback runs: a callback
        // may call send() or pending(), which take the same mutex. Answers arriving meanwhile wait
        // for the next poll().
        std::lock_guard<std::mutex> lock(impl_->mutex);
        ready.swap(impl_->answered);
        impl_->inFlight -= static_cast<int>(ready.size());
    }
    for (auto& [response, done] : ready)
        if (done) done(response);
    return static_cast<int>(ready.size());
}

int HttpClient::pending() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->inFlight;
}

int HttpClient::sent() const {
    return impl_->sent.load();
}

}  // namespace eng
