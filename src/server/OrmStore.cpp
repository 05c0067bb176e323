#include "server/OrmStore.h"

#include "platform/rtl/Exceptions.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

namespace qox::server {

OrmStore::OrmStore(const QString& fileName) : fileName_(fileName) {
    tables_ = nlohmann::json::object();
    QFile file(fileName);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nu pot citi %1: %2").arg(fileName, file.errorString()));
        const auto loaded = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
        if (loaded.is_object()) tables_ = loaded;
    }
    for (const char* table : {"Qox", "QoxServer"})
        if (!tables_.contains(table) || !tables_[table].is_array())
            tables_[table] = nlohmann::json::array();
    for (const auto& [name, rows] : tables_.items())
        if (rows.is_array())
            for (const auto& row : rows)
                if (row.is_object() && row.contains("ID") && row["ID"].is_number_integer())
                    nextId_ = std::max(nextId_, row["ID"].get<qint64>() + 1);
    if (!tables_.contains("QoxKind") || !tables_["QoxKind"].is_array()) {
        tables_["QoxKind"] = nlohmann::json::array();
        Add(QStringLiteral("QoxKind"), {{"Name", "PostIt"}});
        Add(QStringLiteral("QoxKind"), {{"Name", "Todo"}});
    }
}

qint64 OrmStore::Add(const QString& table, nlohmann::json fields) {
    std::lock_guard lock(mutex_);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    nlohmann::json row = {
        {"ID", nextId_}, {"Created", now}, {"Modified", now}, {"MetaData", nullptr}};
    for (auto& [key, value] : fields.items()) row[key] = value;
    tables_[table.toStdString()].push_back(row);
    return nextId_++;
}

nlohmann::json OrmStore::Table(const QString& name) const {
    std::lock_guard lock(mutex_);
    const std::string key = name.toStdString();
    return tables_.contains(key) ? tables_[key] : nlohmann::json::array();
}

void OrmStore::UpdateToFile() const {
    std::string text;
    {
        std::lock_guard lock(mutex_);
        text = tables_.dump(1, '\t');
    }
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        throw Error(QStringLiteral("Nu pot scrie %1: %2").arg(fileName_, file.errorString()));
}

}  // namespace qox::server
