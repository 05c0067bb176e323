// The end-to-end fixture of jobs and alerts: the server with the test database as the demo
// company firma1, the SMTP sink as the company's mail server (in clear), a connection of the
// test's own to the company, and every change a test makes to the shared database given back
// when it ends.
#pragma once

#include "ServerFixture.h"
#include "TestDatabase.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "peers/SmtpSink.h"

#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>

namespace qox::test {

class CompanyFixture : public ServerFixture {
protected:
    SmtpSink sink;
    std::unique_ptr<db::TQormSQLConnection> db;
    QStringList undo;  // statements that give the shared database back its demo state

    // Extra lines for [Configurari] before the server starts.
    void StartCompany(const QString& settings = {}) {
        db::IsPostgreSQL = true;
        StartServer("Postgres=1\n" + settings);
        UseTestDatabase();
        db = std::make_unique<db::TQormSQLConnection>();
        TestDatabase::Get().SetConnectionParams(*db);
        db->SetAdmin("firma1");
        db->Open();
        Change(QString("UPDATE qormadmin.servmail SET servermail = '127.0.0.1', portmail = %1 "
                       "WHERE codservmail = 1")
                   .arg(sink.port()),
               "UPDATE qormadmin.servmail SET servermail = 'smtp.firma-demo.ro', portmail = 587 "
               "WHERE codservmail = 1");
        Change("UPDATE qormadmin.usermail SET usetls = 0 WHERE userid = 420",
               "UPDATE qormadmin.usermail SET usetls = 1 WHERE userid = 420");
    }
    void TearDown() override {
        ServerFixture::TearDown();
        for (const QString& statement : undo) db->ExecuteDirect(statement);
    }
    // Runs `sql` now and `restore` when the test ends.
    void Change(const QString& sql, const QString& restore) {
        db->ExecuteDirect(sql);
        undo.prepend(restore);
    }
    QString Scalar(const QString& sql) { return db->ExecSQLScalar(sql).toString(); }
    // The company's setting `simbol` (its value of the first month) set to `value`.
    void SetConstant(const QString& simbol, const QString& value) {
        const QString old = Scalar("SELECT v.valoare FROM constval v JOIN constluna l ON "
                                   "l.codconstluna = v.codconstluna JOIN const1 c ON c.codconst1 = "
                                   "l.codconst1 WHERE c.simbol = '" + simbol + "'");
        const QString update = "UPDATE constval SET valoare = '%1' WHERE codconstluna = (SELECT "
                               "l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = "
                               "l.codconst1 WHERE c.simbol = '" + simbol + "')";
        Change(update.arg(value), update.arg(old));
    }
    // The members of "JobInfo" and "AlertaInfo" that name the test database as firma1.
    static nlohmann::json Company() {
        const auto& database = TestDatabase::Get();
        return {{"DataBaseType", "PG"},
                {"ServerIP", database.host.toStdString()},
                {"ServerPort", std::to_string(database.port)},
                {"DBName", database.name.toStdString()},
                {"Skema", "firma1"}};
    }
};

}  // namespace qox::test
