#pragma once
// Requests to one web service, answered beside the frame: the desktop sends them one at a
// time on a worker thread of the client's own; the browser hands them to the page's fetch.
// Either way the frame never waits: answers are handed back by poll(), on the thread that
// calls it (the frame's).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT or DELETE
    std::string path;            // with its query, e.g. "/v1/save?base=3"
    std::string body;
    std::string contentType = "application/json";
    std::string authorization;  // the Authorization header; a secret, never logged
};

struct HttpResponse {
    int status = 0;     // 0: no answer (no network, refused, timed out, too large)
    std::string body;   // at most HttpClient::kMaxBody bytes
    std::string error;  // why there was no answer, for the log; "" when there was one
};

class HttpClient {
  public:
    // An answer longer than this is dropped as no answer: a save is at most 1 MiB, and a
    // save inside JSON at most about twice that.
    static constexpr size_t kMaxBody = (2u << 20) + 4096;
    using Done = std::function<void(const HttpResponse&)>;

    // `baseUrl` is "http://host[:port]" or "https://host[:port]" (TLS, the system's
    // certificates checked). Nothing is sent until the first send().
    explicit HttpClient(std::string baseUrl);
    // Sends what is still queued and waits for it (each bounded by the timeouts: 5 s to
    // connect, 10 s to answer); answers not yet polled are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues `request`; `done` runs from a later poll() with its answer.
    void send(HttpRequest request, Done done);
    // Sends what is queued, waits for the answers (bounded as above) and sends nothing
    // more; a poll() after it hands them over.
    void Finish();
    // Forgets the requests not sent yet (their `done` never runs); one on its way still
    // completes. Returns at once.
    void Drop();
    // Runs `done` of every answer that has come. Returns how many.
    int poll();
    // Requests sent or queued whose answers have not been polled yet.
    int pending() const;
    // Requests that went to the network so far (what a test counts).
    int sent() const;

    // Whether `url` is one this client can speak to: "" or why not ("it must start with
    // http:// or https://").
    static std::string CheckUrl(const std::string& url);
    // In the browser, the address the page came from ("https://host"), the service that
    // serves the game; "" on the desktop or for a page not served over http(s).
    static std::string PageOrigin();

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
