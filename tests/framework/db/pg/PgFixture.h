// Connections of the data layer to the test database, in PostgreSQL mode, and the SQL trace
// lines written meanwhile.
#pragma once

#include "DialectScope.h"
#include "TestDatabase.h"
#include "framework/db/QormSQLConnection.h"
#include "platform/ui/Trace.h"

#include <gtest/gtest.h>
#include <memory>

namespace qox::db::test {

inline void SetTestParams(TQormSQLConnection& c) {
    qox::test::TestDatabase::Get().SetConnectionParams(c);
}

class PgFixture : public ::testing::Test {
protected:
    PgFixture() : dialect_(true) {}
    ~PgFixture() override { StopTrace(); }

    // A connection on `admin` (empty: no company), opened.
    std::unique_ptr<TQormSQLConnection> Connect(const QString& admin = "firma1") {
        auto c = std::make_unique<TQormSQLConnection>();
        SetTestParams(*c);
        c->SetAdmin(admin);
        c->Open();
        return c;
    }

    static QString Scalar(TQormSQLConnection& c, const QString& sql) {
        return c.ExecSQLScalar(sql).toString();
    }

    void StartTrace() {
        auto& log = ui::TraceLog::Instance();
        log.Clear();
        log.SetSqlMode(true);
        log.SetActive(true);
    }
    void StopTrace() { ui::TraceLog::Instance().SetActive(false); }
    QStringList TraceLines() const { return ui::TraceLog::Instance().Lines(); }

private:
    DialectScope dialect_;
};

}  // namespace qox::db::test
