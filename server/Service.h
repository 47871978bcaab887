#pragma once
// The online games service: device accounts without passwords, one-time transfer codes,
// cloud saves with versions and conflicts, global boards and achievements. Transport-free:
// the HTTP layer (Http.cpp) hands each request here as a method, a path, its query, the
// credentials it carried, the caller's address and the body, and sends back what comes.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "Database.h"

namespace server {

struct Request {
    std::string method, path;
    std::map<std::string, std::string> query;
    std::string authorization;  // the Authorization header, as sent
    std::string peer;           // the caller's address (rate limits)
    std::string body;
};

struct Response {
    int status = 200;
    std::string body;  // JSON, or the save file for GET /v1/save?raw=1
    std::string type = "application/json";
    int retryAfter = 0;  // seconds, for 429
};

struct ServiceLimits {
    size_t maxSaveBytes = 1u << 20;  // a real save is a few kilobytes
    size_t maxJsonBytes = 4096;      // names, codes
    size_t maxNameLength = 20;       // code points
    double requestsPerSecond = 20;   // per device, and per address before it has one
    double burst = 60;
    double claimsPerMinute = 6;  // transfer-code attempts per address
    int64_t codeSeconds = 600;   // a transfer code lives ten minutes
    int boardSize = 100;
    int backupsKept = 5;  // earlier versions of each player's save
};

class Service {
  public:
    Service(Database& db, ServiceLimits limits = {}, std::function<int64_t()> now = nullptr);
    Response Handle(const Request& r);

  private:
    struct Caller {
        std::string player, device;
    };
    // The device and player the credentials name, if they are right.
    bool Authenticate(const Request& r, Caller& who);
    bool Allow(const std::string& bucket, double rate, double burst, int& retryAfter);

    Response CreatePlayer();
    Response Me(const Caller& who);
    Response SetName(const Caller& who, const std::string& body);
    Response DeletePlayer(const Caller& who);
    Response NewCode(const Caller& who);
    Response ClaimCode(const std::string& body);
    Response GetSave(const Caller& who, bool raw);
    Response PutSave(const Caller& who, const Request& r);
    Response Board(const Caller* who, int board, const Request& r);

    Database& db_;
    ServiceLimits limits_;
    std::function<int64_t()> now_;
    std::mutex bucketsMutex_;
    struct Bucket {
        double tokens = 0;
        double at = 0;
    };
    std::map<std::string, Bucket> buckets_;
};

// The JSON error body {"error": text}.
std::string ErrorJson(const std::string& text);

}  // namespace server
