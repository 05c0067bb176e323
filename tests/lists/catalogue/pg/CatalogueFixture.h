// The fixture of the catalogue's database tests: the catalogue installed in the list engine, a
// connection to the demo company as a lists' operator (group LISTARI) working in March 2024 in
// sub-unit 2, and helpers that run a list through the engine and read its raw table.
#pragma once

#include "TestDatabase.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/Drepturi.h"
#include "lists/JobParams.h"
#include "lists/ListWorkTables.h"
#include "lists/QormLista.h"
#include "lists/catalogue/ListDispatch.h"

#include <gtest/gtest.h>

namespace qox::lists::catalogue {

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::IsPostgreSQL = true;
        db::IsInteractive = false;
        InstallListCatalogue();
        conn = Connect();
        conn->ExecuteDirect(
            "INSERT INTO qormadmin.utilizator (codutilizator, username, nume, codgruputilizator, "
            "codfirmadef, codsetdef) VALUES (300, 'listar', 'Operator liste', 300, 1, 1) "
            "ON CONFLICT (codutilizator) DO NOTHING");
        session::SetDrepturiUserID(300);
        session::LoadDrepturiUser(300, conn.get());
        ListEnvironment().DreptSetBaza = true;
    }
    void TearDown() override {
        RecordingJobParams = false;
        RecordingJobCode = 0;
        RecordingJobSubunit = 0;
        ListEnvironment().Catalogue = std::make_shared<NoCatalogue>();
        session::FreeDrepturi();
        session::SetDrepturiUserID(0);
    }

    // A new session of the demo company, as a job or a user would open it.
    std::unique_ptr<db::TQormSQLConnection> Connect() {
        auto c = std::make_unique<db::TQormSQLConnection>();
        qox::test::TestDatabase::Get().SetConnectionParams(*c);
        c->SetAdmin("firma1");
        c->Open();
        c->VS.g_UserID = 300;
        c->VS.g_sUser = "LISTAR";
        c->VS.AnLucru = 2024;
        c->VS.LunaLucru = 3;
        c->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.SETLUNALUCRU(NULL, 2024, 3, 0); "
                         "<PERFORM> PKG_GLOBALS.SETSUBUNITATE(NULL, 2); END;");
        return c;
    }

    std::unique_ptr<TQormLista> NewList(qint64 id, db::TQormSQLConnection& c) {
        return std::make_unique<TQormLista>(id, id, true, false, false, &c, true, false);
    }

    // Runs the list quietly through the engine with its procedure from QORMADMIN.LISTS and
    // answers the rows of its raw table, ordered by the given columns.
    std::vector<std::vector<std::string>> Generate(qint64 id, const QString& columns, const QString& orderBy,
                                      db::TQormSQLConnection* c = nullptr) {
        db::TQormSQLConnection& on = c ? *c : *conn;
        QString name;
        const QString proc = GetListStoredProc(on, int(id), name);
        auto list = NewList(id, on);
        EXPECT_TRUE(list->Init(&on, "TMP_LST_X", proc)) << list->ErrMessages.toStdString();
        EXPECT_FALSE(list->ErrMessages.contains("Eroare")) << list->ErrMessages.toStdString();
        return Query(on, "SELECT " + columns + " FROM " + list->FTmpTable() + " ORDER BY " +
                            orderBy);
    }

    // Rows as texts ("NULL" for null), readable in the failures of a comparison.
    static std::vector<std::vector<std::string>> Query(db::TQormSQLConnection& c,
                                                       const QString& sql) {
        db::TQormDBSQLTable q(&c);
        q.SetSQL(sql);
        q.Open();
        std::vector<std::vector<std::string>> rows;
        for (q.First(); !q.Eof(); q.Next()) {
            std::vector<std::string> row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row.push_back(q.Fields(i).IsNull() ? "NULL" : q.Fields(i).AsString().toStdString());
            rows.push_back(row);
        }
        return rows;
    }
    QVariant Scalar(const QString& sql) { return conn->ExecSQLScalar(sql); }

    std::unique_ptr<db::TQormSQLConnection> conn;
};

}  // namespace qox::lists::catalogue
