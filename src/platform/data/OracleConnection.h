// The Oracle connection: no Oracle client exists on this system, so the object keeps its
// parameters (for the texts and traces that name them) and opening it fails with a clear message.
#pragma once

#include "platform/data/DatabaseError.h"

#include <QMap>
#include <QString>

namespace qox::data {

class OracleConnection {
public:
    void SetParam(const QString& name, const QString& value) { params_[name.toUpper()] = value; }
    QString Param(const QString& name) const { return params_.value(name.toUpper()); }
    // Always throws DatabaseError (SQLSTATE class 08).
    void Open();
    void Close() {}
    bool Connected() const { return false; }

private:
    QMap<QString, QString> params_;
};

}  // namespace qox::data
