// The tools against the demo company: an application connection on "firma1" for user 1 in
// sub-unit 2 and work month 03.2024 (set as the session values of the server packages), the
// SQL trace, and a second connection for another user.
#pragma once

#include "PgFixture.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/session/ConstGlobals.h"
#include "platform/data/Field.h"

#include <gtest/gtest.h>

namespace qox::tools::test {

class ToolsFixture : public db::test::PgFixture {
protected:
    void SetUp() override {
        app_ = ConnectAs(1);
        db::AppConnection = app_.get();
        session::LuniSesiune().LunaLucru = {2024, 3};
    }
    void TearDown() override {
        db::AppConnection = nullptr;
        session::LuniSesiune().Reset();
    }

    // A connection of the demo company whose server session belongs to `user`.
    std::unique_ptr<db::TQormSQLConnection> ConnectAs(qint64 user) {
        auto c = Connect("firma1");
        c->VS.g_UserID = user;
        c->VS.g_Subunitate = 2;
        c->VS.AnLucru = 2024;
        c->VS.LunaLucru = 3;
        c->ExecuteDirect(QStringLiteral("SELECT pkg_globals_setuserid(NULL, %1); "
                                        "SELECT pkg_globals_setsubunitate(NULL, 2); "
                                        "SELECT pkg_globals_setlunalucru(NULL, 2024, 3, 0)")
                             .arg(user));
        return c;
    }

    db::TQormSQLConnection& App() { return *app_; }

    // First column of the first row, as text (empty without rows).
    static QString Value(db::TQormSQLConnection& c, const QString& sql) {
        return c.ExecSQLScalar(sql).toString();
    }
    static int Count(db::TQormSQLConnection& c, const QString& sql) {
        return c.ExecSQLScalar(sql).toInt();
    }

    std::unique_ptr<db::TQormSQLConnection> app_;
};

}  // namespace qox::tools::test
