// The server's small in-memory store: the tables "QoxKind", "Qox" and "QoxServer" kept in
// memory and written as one JSON file ("data.json" in the data folder). A new store gets the
// two kinds "PostIt" and "Todo". Nothing of the suite reads the file; it only has to persist.
#pragma once

#include <QString>
#include <mutex>
#include <nlohmann/json.hpp>

namespace qox::server {

class OrmStore {
public:
    // Loads the file when it exists; throws qox::Error when it exists but cannot be read.
    explicit OrmStore(const QString& fileName);
    // Writes the file (through a temporary file renamed over it); throws qox::Error.
    void UpdateToFile() const;
    // A copy of a table's rows.
    nlohmann::json Table(const QString& name) const;
    // Adds a row with its ID and time stamps; answers the ID.
    qint64 Add(const QString& table, nlohmann::json fields);

private:
    QString fileName_;
    mutable std::mutex mutex_;
    nlohmann::json tables_;
    qint64 nextId_ = 1;
};

}  // namespace qox::server
