// The session on the demo company: an opened application connection on firma1, the scripted
// user interface, the process-wide session state back at its start values, and the server
// calls of the session read back from the SQL trace.
#pragma once

#include "DialectScope.h"
#include "TestDatabase.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/Drepturi.h"
#include "framework/session/KConst.h"
#include "framework/session/QoLogClass.h"
#include "framework/session/SessionTools.h"
#include "framework/session/Subunitati.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/WorkTables.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "platform/ui/Trace.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace qox::session::test {

class SessionFixture : public ::testing::Test {
protected:
    SessionFixture() : dialect_(true) {}

    void SetUp() override {
        ui = std::make_shared<ui::ScriptedUserInterface>();
        ui::SetUserInterface(ui);
        ResetSession();
        app = Connect();
        db::AppConnection = app.get();
        InstallTools();
    }

    // The tools' routines that the session calls, as the program installs them.
    static void InstallTools() {
        TSessionTools& t = SessionTools();
        t.GetRecordNart = [](qint64 cod, int, int, data::MemTable& target,
                             db::TQormSQLConnection* c) { return tools::GetRecordNArt(cod, target, c); };
        t.GetRecordNart1 = [](qint64 cod, int an, int luna, data::MemTable& target,
                              db::TQormSQLConnection*) {
            return tools::GetRecordNArt1Luna(cod, an, luna, target);
        };
        t.GetRecordNartObj = [](qint64 cod, int, int, data::MemTable& target,
                                db::TQormSQLConnection* c) {
            return tools::GetRecordNArtObj(cod, target, c);
        };
        t.GetRecordNartObj1 = [](qint64 cod, int an, int luna, data::MemTable& target,
                                 db::TQormSQLConnection* c) {
            return tools::GetRecordNArtObj1Luna(cod, an, luna, target, c);
        };
        t.GetInfoObiectLuna = [](qint64 cod, int, int, data::MemTable& target,
                                 db::TQormSQLConnection* c) {
            return tools::GetInfoObiectLuna(cod, target, c);
        };
        t.ClearTempTable = [](const QString& table, db::TQormSQLConnection* c) {
            tools::ClearTempTable(table, c);
        };
    }

    void TearDown() override {
        StopTrace();
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) app->ExecSQL(*it);
        // What a log-on writes on the server.
        app->ExecSQL("DELETE FROM qormadmin.subunitdef");
        app->ExecSQL("UPDATE qormadmin.utilizator SET logat = 0, firmaactiva = NULL");
        app->ExecSQL("DELETE FROM lunacurenta");
        app->ExecSQL("DELETE FROM blocajluna");
        app->ExecSQL("DELETE FROM luna_records_flags");
        db::AppConnection = nullptr;
        ResetSession();
        ui::SetUserInterface(nullptr);
    }

    static void ResetSession() {
        LuniSesiune().Reset();
        AnLucru = LunaLucru = 0;
        ForceLuna = EsteMaster = false;
        ModInteractiv = false;
        ModTestare = false;
        LogOnFacut = SesiuneSecundara = false;
        SetDrepturiUserID(0);
        FreeDrepturi();
        ListaSubunitatiDedicate.clear();
        SubunitateImplicita = SubunitateAleasa = 0;
    }

    std::unique_ptr<db::TQormSQLConnection> Connect(const QString& admin = "firma1") {
        auto c = std::make_unique<db::TQormSQLConnection>();
        qox::test::TestDatabase::Get().SetConnectionParams(*c);
        c->SetAdmin(admin);
        c->Open();
        return c;
    }

    // Changes the demo data for one test; `undo` puts it back when the test ends.
    void Change(const QString& sql, const QString& undo) {
        undo_.push_back(undo);
        app->ExecSQL(sql);
    }
    // Sets the value of a constant version for one test.
    void SetValoare(int codconstluna, const QString& valoare) {
        const QString old = app->ExecSQLScalar(
            QStringLiteral("SELECT valoare FROM constval WHERE codconstluna = %1").arg(codconstluna))
            .toString();
        const QString sql = QStringLiteral("UPDATE constval SET valoare = '%1' WHERE codconstluna = %2");
        Change(sql.arg(valoare).arg(codconstluna), sql.arg(old).arg(codconstluna));
    }

    QString Scalar(const QString& sql) { return app->ExecSQLScalar(sql).toString(); }

    void StartTrace() {
        auto& log = ui::TraceLog::Instance();
        log.Clear();
        log.SetTraceMode(true);
        log.SetSqlMode(true);
        log.SetActive(true);
    }
    void StopTrace() { ui::TraceLog::Instance().SetActive(false); }
    QStringList TraceLines() const { return ui::TraceLog::Instance().Lines(); }

    // The package members called since StartTrace, in order, by their server name
    // ("PKG_GLOBALS_SETUSERID"): procedure calls and the members run inside SQL blocks.
    QStringList Calls() const {
        static const QRegularExpression member(QStringLiteral("\\b(PKG_[A-Z0-9_]+)\\b(?!\\.)"));
        QStringList names;
        for (const QString& line : TraceLines())
            for (auto it = member.globalMatch(line); it.hasNext();) names.append(it.next().captured(1));
        return names;
    }

    std::shared_ptr<ui::ScriptedUserInterface> ui;
    std::unique_ptr<db::TQormSQLConnection> app;

private:
    db::test::DialectScope dialect_;
    std::vector<QString> undo_;
};

// The session on February 2024 as user 1, with a constants object that is also the global one.
class KConstFixture : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        app->VS.AnLucru = 2024;
        app->VS.LunaLucru = 2;
        app->ExecSQL("SELECT pkg_globals_setuserid(NULL, 1)");
        k = std::make_unique<TKConst>(nullptr, app.get());
        SetGlobalKConst(k.get());
    }
    void TearDown() override {
        SetGlobalKConst(nullptr);
        k.reset();
        SessionFixture::TearDown();
    }
    std::unique_ptr<TKConst> k;
};

}  // namespace qox::session::test
