// The first row of one query of the one-query helpers, opened on the given connection (the
// application connection when none) and freed on every path.
#pragma once

#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/Field.h"

#include <QVariantMap>

namespace qox::tools {

class Prima {
public:
    explicit Prima(const QString& sql, db::TQormSQLConnection* connection = nullptr,
                   const QVariantMap& params = {})
        : q_(GetConnectionOrDefault(connection)) {
        q_.SetSQL(sql);
        for (auto it = params.begin(); it != params.end(); ++it) q_.ParamByName(it.key()).SetValue(it.value());
        q_.Open();
    }
    bool Gasit() const { return !q_.IsEmpty(); }
    data::Field& F(int i) { return q_.Fields(i); }
    db::TQormDBSQLTable& Q() { return q_; }

private:
    db::TQormDBSQLTable q_;
};

}  // namespace qox::tools
