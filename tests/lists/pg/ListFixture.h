// The fixture of the list engine's database tests: the test lists' catalogue, a connection to
// the demo company with the rights of the lists' operators, and the demo list's configuration.
#pragma once

#include "TestDatabase.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/Drepturi.h"
#include "lists/ListaForm.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/data/MemTable.h"

#include <gtest/gtest.h>

namespace qox::lists {

using T = TQormListColumnType;
using data::FieldType;

inline constexpr qint64 kDemoList = 9001;
inline constexpr qint64 kNarrowList = 9002;
inline constexpr qint64 kBlindList = 9003;
inline constexpr qint64 kPivotList = 9004;

// The definitions of the test lists: the demo sales list, and the same with a partner column
// too narrow for the data.
class TestCatalogue : public TListCatalogue {
public:
    void SetListModule(TQormLista& l) override { l.Modul = "@"; }
    bool DefineListStructure(TQormLista& l) override {
        const int width = l.FID == kNarrowList ? 5 : 50;
        l.AddField("DEN", "Partener", FieldType::String, width, {T::ctStandard});
        TQormListColumnTypes value{T::ctStandard};
        if (l.FID == kBlindList) value.Include(T::ctBlind);
        l.AddField("VAL", "Valoare", FieldType::Bcd, 0, value);
        l.AddField("D", "Data", FieldType::TimeStamp, 0, {T::ctStandard});
        l.AddField("GRUPA", "Grupa", FieldType::String, 30, {T::ctStandard});
        return true;
    }
    bool JobCuColDinamice(TQormLista&) override { return false; }
    QString FormatMonthText(int y, int m) override { return QString("%1/%2").arg(m).arg(y); }
    QString FormatPeriodText(QDate a, QDate b) override {
        return a.toString("dd.MM.yyyy") + "-" + b.toString("dd.MM.yyyy");
    }
};

class ListRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::IsPostgreSQL = true;
        db::IsInteractive = false;
        ListEnvironment().Catalogue = std::make_shared<TestCatalogue>();
        conn = std::make_unique<db::TQormSQLConnection>();
        qox::test::TestDatabase::Get().SetConnectionParams(*conn);
        conn->SetAdmin("firma1");
        conn->Open();
        conn->VS.g_UserID = 300;
        conn->VS.g_sUser = "LISTAR";
        // A user of the lists' operators group: the lists of the base set and the demo lists.
        conn->ExecuteDirect(
            "INSERT INTO qormadmin.utilizator (codutilizator, username, nume, codgruputilizator, "
            "codfirmadef, codsetdef) VALUES (300, 'listar', 'Operator liste', 300, 1, 1) "
            "ON CONFLICT (codutilizator) DO NOTHING");
        session::SetDrepturiUserID(300);
        session::LoadDrepturiUser(300, conn.get());
        ListEnvironment().DreptSetBaza = true;
    }
    void TearDown() override {
        ListEnvironment().Catalogue = std::make_shared<NoCatalogue>();
        session::FreeDrepturi();
        session::SetDrepturiUserID(0);
    }

    std::unique_ptr<TQormLista> NewList(qint64 id, bool quiet, bool storedRaw = false) {
        return std::make_unique<TQormLista>(id, id, true, false, storedRaw, conn.get(), quiet,
                                            false);
    }
    QVariant Scalar(const QString& sql) { return conn->ExecSQLScalar(sql); }

    // Runs the demo list once and gives it its configuration: every column shown, a group by
    // GRUPA with header and total, a total on VAL and a calculated column VAL2.
    void ConfigureDemoList(qint64 id = kDemoList) {
        for (const char* table : {"lists", "listcols", "listtits", "listgroups", "listcalc"})
            conn->ExecuteDirect(QString("DELETE FROM qormadmin.%1 WHERE listid = %2").arg(table).arg(id));
        auto l = NewList(id, false);
        ASSERT_TRUE(l->Init(conn.get(), "TMP_LST_DEMO", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
        EXPECT_TRUE(l->ErrMessages.contains("Nu gasesc configurari pentru aceasta lista."));
        TQormLGrid& g = *l->FGrid;
        for (const char* name : {"GRUPA", "DEN", "VAL", "D"}) {
            TQormListColumn* c = g.ColumnByFieldName(name);
            ASSERT_NE(c, nullptr) << name;
            if (g.VisibleCols().IndexOf(c) < 0)
                g.VisibleCols().Adopt(g.NeafisateCols().Extract(c));
        }
        g.VisibleCols().Move(g.VisibleCols().IndexOf(g.ColumnByFieldName("GRUPA")), 0);
        TQormListColumn* val = g.ColumnByFieldName("VAL");
        val->HasTotal = true;
        val->SetDecimals(2);
        val->SetThousandSeparator(true);
        val->Alignment = TAlignment::taRightJustify;
        TQormLGroupItem* grp = g.Groups().Add();
        grp->FieldName = "GRUPA";
        grp->Grup = true;
        grp->HasHeader = true;
        grp->HasFooter = true;
        grp->Header = "Grupa <&_Grupa>";
        grp->Footer = "Total <&_Grupa>";
        g.TotalGeneral().HasFooter = true;
        l->FCalculate.push_back({"VAL2", "VAL*2"});
        l->AddField("VAL2", "VAL2", FieldType::Bcd, 0, {T::ctStandard, T::ctCalc});
        TQormListColumn* calc = g.VisibleCols().Add();
        calc->FieldName = "VAL2";
        calc->DisplayName = "Dublu";
        calc->Calculata = true;
        calc->NumericField = true;
        calc->Tip = {T::ctStandard, T::ctCalc};
        l->GetHeaderFooter(hfListFName) = {"Vanzari <&_lv>"};
        g.InitColumns3(true);
        l->SaveConfig();
    }

    std::unique_ptr<db::TQormSQLConnection> conn;
};

}  // namespace qox::lists
