// The tools against the demo company: an application connection on "firma1" for user 1 in
// sub-unit 2 and work month 03.2024 (set as the session values of the server packages), the
// SQL trace, and a second connection for another user; ToolsUiFixture adds a scripted user
// interface.
#pragma once

#include "PgFixture.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/KConst.h"
#include "framework/tools/SessionSetters.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace qox::tools::test {

class ToolsFixture : public db::test::PgFixture {
protected:
    void SetUp() override {
        app_ = ConnectAs(1);
        db::AppConnection = app_.get();
        session::LuniSesiune().LunaLucru = {2024, 3};
        InstalleazaInstrumenteSesiune();
        kconst_ = std::make_unique<session::TKConst>(nullptr, app_.get());
        session::SetGlobalKConst(kconst_.get());
    }
    void TearDown() override {
        for (auto it = constante_.begin(); it != constante_.end(); ++it) ScrieConst(it.key(), it.value());
        session::SetGlobalKConst(nullptr);
        kconst_.reset();
        db::AppConnection = nullptr;
        session::LuniSesiune().Reset();
    }

    // Gives a typed constant a value from 2000 on (the tests' user's for a per-user category)
    // and makes the constants object read it again; the test's end puts the old value back.
    void SetConst(const QString& simbol, const QString& valoare) {
        if (!constante_.contains(simbol))
            constante_[simbol] =
                App().ExecSQLScalar("SELECT max(v.valoare) FROM constval v JOIN constluna l ON "
                                    "l.codconstluna = v.codconstluna JOIN const1 c ON "
                                    "c.codconst1 = l.codconst1 WHERE upper(c.simbol) = "
                                    "upper(CAST(:S AS varchar))",
                                    QVariantMap{{"S", simbol}})
                    .toString();
        ScrieConst(simbol, valoare);
    }
    void ScrieConst(const QString& simbol, const QString& valoare) {
        App().ExecSQL("INSERT INTO categconst (codcateg, denumire, tip) VALUES (990, 'TESTE', 'G') "
                      "ON CONFLICT DO NOTHING");
        App().ExecSQL("INSERT INTO const1 (codconst1, codcateg, simbol) SELECT (SELECT "
                      "coalesce(max(codconst1), 0) + 1 FROM const1), 990, CAST(:S AS varchar) WHERE NOT EXISTS "
                      "(SELECT 1 FROM const1 WHERE upper(simbol) = upper(CAST(:S AS varchar)))",
                      QVariantMap{{"S", simbol}});
        App().ExecSQL("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM "
                      "constluna l JOIN const1 c ON c.codconst1 = l.codconst1 WHERE "
                      "upper(c.simbol) = upper(CAST(:S AS varchar)))",
                      QVariantMap{{"S", simbol}});
        App().ExecSQL("DELETE FROM constluna WHERE codconst1 = (SELECT codconst1 FROM const1 "
                      "WHERE upper(simbol) = upper(CAST(:S AS varchar)))",
                      QVariantMap{{"S", simbol}});
        // A constant of a per-user category gets the value of the tests' user (1).
        App().ExecSQL("INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart) "
                      "SELECT (SELECT coalesce(max(codconstluna), 0) + 1 FROM constluna), codconst1, "
                      "CASE WHEN cc.tip = 'U' THEN 1 ELSE 0 END, 2000, 1 FROM const1 c JOIN "
                      "categconst cc ON cc.codcateg = c.codcateg WHERE upper(simbol) = "
                      "upper(CAST(:S AS varchar))",
                      QVariantMap{{"S", simbol}});
        App().ExecSQL("INSERT INTO constval (codconstluna, valoare) SELECT max(l.codconstluna), CAST(:V AS varchar) "
                      "FROM constluna l JOIN const1 c ON c.codconst1 = l.codconst1 WHERE "
                      "upper(c.simbol) = upper(CAST(:S AS varchar))",
                      QVariantMap{{"S", simbol}, {"V", valoare}});
        kconst_->ResetValues();
    }
    session::TKConst& KConst() { return *kconst_; }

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
    std::unique_ptr<session::TKConst> kconst_;
    QMap<QString, QString> constante_;  // symbol -> the value before the test
};

// With a scripted user interface: a question without a queued answer fails the test.
class ToolsUiFixture : public ToolsFixture {
protected:
    void SetUp() override {
        saved_ = ui::SetUserInterface(ui_);
        ToolsFixture::SetUp();
    }
    void TearDown() override {
        ToolsFixture::TearDown();
        ui::SetUserInterface(saved_);
    }
    std::shared_ptr<ui::ScriptedUserInterface> ui_ = std::make_shared<ui::ScriptedUserInterface>();
    std::shared_ptr<ui::UserInterface> saved_;
};

// The position, in a picker's list, of the row whose first column is `cod` (the list is opened
// when it is not).
inline int PozitieInLista(data::DataSet& v, qint64 cod) {
    if (!v.Active()) v.Open();
    int i = 0;
    for (v.First(); !v.Eof(); v.Next(), ++i)
        if (v.Fields(0).AsLargeInt() == cod) return i;
    ADD_FAILURE() << cod << " is not in the list";
    return -1;
}

}  // namespace qox::tools::test
