// Our storage format of data sets (the memory tables' files): one format for writing and
// reading. A versioned header describes the fields (name, type, size, precision, flags); then
// every row of the table in its natural order with its change state, the original row of a
// modified one, and the order of the change log. Rows are kept as the engine's own row blocks
// (little-endian), so nulls, sizes and exact values come back unchanged.
#pragma once

#include "platform/data/DataSet.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace qox::data {

class DataStorage {
public:
    static constexpr quint32 Version = 1;

    static QByteArray Save(const DataSet& dataSet);
    static void SaveToFile(const DataSet& dataSet, const QString& path);
    // Throws DataError on a file that is not of this format or is damaged.
    static std::shared_ptr<RecordStore> Load(const QByteArray& bytes);
    static std::shared_ptr<RecordStore> LoadFromFile(const QString& path);
};

}  // namespace qox::data
