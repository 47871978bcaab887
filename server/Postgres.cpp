// PostgreSQL through libpqxx, when the build has it.
#include "Database.h"

#ifdef QRN_SERVER_POSTGRES
#include <pqxx/pqxx>
#endif

namespace server {

#ifdef QRN_SERVER_POSTGRES

namespace {

// Runs statements inside a pqxx::work it borrows, so a PgTx must not outlive the transaction()
// call that made it; committing is left to that call.
class PgTx : public Tx {
  public:
    explicit PgTx(pqxx::work& w) : w_(w) {}
    Rows query(const std::string& sql, const std::vector<Param>& params) override {
        std::vector<std::string> texts;
        texts.reserve(params.size());
        // Values travel as text and PostgreSQL works out each type from its place in the
        // statement.
        for (const Param& p : params) texts.push_back(p.text);
        pqxx::result r = w_.exec_params(sql, pqxx::prepare::make_dynamic_params(texts));
        Rows rows;
        rows.reserve(r.size());
        for (const auto& pr : r) {
            Row row;
            for (const auto& field : pr) {
                // NULL has to be told apart first: libpq hands back an empty string for it, so
                // without this test NULL and "" would look alike.
                if (field.is_null())
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(std::string(field.c_str(), field.size()));
            }
            rows.push_back(std::move(row));
        }
        // Replaced by each query, so changed() has to be read right after the write it is asked
        // about.
        changed_ = static_cast<int64_t>(r.affected_rows());
        return rows;
    }
    int64_t changed() const override { return changed_; }

  private:
    pqxx::work& w_;
    int64_t changed_ = 0;
};

class PgConnection : public Connection {
  public:
    explicit PgConnection(const std::string& url) : url_(url) { connect(); }
    // Commits once body returns; an exception from body destroys w uncommitted, which rolls back.
    // Exceptions that are not pqxx's pass through, as PutSave's Raced does. A pqxx connection
    // holds one transaction at a time, so calls must not nest or overlap.
    void transaction(const std::function<void(Tx&)>& body, bool /*reading*/) override {
        try {
            if (!conn_ || !conn_->is_open()) connect();
            pqxx::work w(*conn_);
            PgTx tx(w);
            body(tx);
            w.commit();
        } catch (const pqxx::broken_connection& e) {
            conn_.reset();  // connect again on the next request
            throw DatabaseError(std::string("the database connection broke: ") + e.what());
        } catch (const pqxx::sql_error& e) {
            // A failed statement leaves the connection usable, so it is kept. This type and
            // broken_connection derive from failure and must be caught before it.
            throw DatabaseError(e.what());
        } catch (const pqxx::failure& e) {
            conn_.reset();
            throw DatabaseError(e.what());
        }
    }
    const char* dialect() const override { return "postgresql"; }

  private:
    void connect() {
        try {
            conn_ = std::make_unique<pqxx::connection>(url_);
        } catch (const std::exception& e) {
            throw DatabaseError(std::string("cannot connect to PostgreSQL: ") + e.what());
        }
    }
    std::string url_;
    std::unique_ptr<pqxx::connection> conn_;
};

}  // namespace

std::unique_ptr<Connection> openPostgres(const std::string& url) {
    return std::make_unique<PgConnection>(url);
}

bool PostgresBuilt() {
    return true;
}

#else

std::unique_ptr<Connection> openPostgres(const std::string&) {
    throw DatabaseError("this qrn-server was built without PostgreSQL (libpqxx-dev)");
}

bool PostgresBuilt() {
    return false;
}

#endif

}  // namespace server
