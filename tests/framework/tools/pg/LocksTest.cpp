// Serial intervals and the locks of quantities and numbers, with two users of the demo company.
#include "ToolsFixture.h"
#include "framework/tools/NumberLocks.h"
#include "framework/tools/SerialIntervals.h"
#include "framework/tools/StockLocks.h"
#include "framework/tools/TableReaders.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QDate>

namespace qox::tools::test {
namespace {

// The rows of a range query: "interval:start-end/count" each.
QStringList Ranges(db::TQormSQLConnection& c, const QString& sql, QString* obiect = nullptr) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(&c);
    q.SetSQL(sql);
    q.Open();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) {
        out << QString("%1:%2-%3/%4")
                   .arg(q.FieldByName("CODINTERVAL").AsString(),
                        q.FieldByName("DISPONIBIL_START").AsString(),
                        q.FieldByName("DISPONIBIL_END").AsString(),
                        q.FieldByName("NR_DISPONIBILE").AsString());
        if (obiect) *obiect = q.FieldByName("CODOBIECT").AsString();
        EXPECT_EQ(q.FieldByName("SEL").AsInteger(), 1);
    }
    return out;
}

using SerialRanges = ToolsUiFixture;

TEST_F(SerialRanges, ItemObjectsWithIntervals) {
    EXPECT_TRUE(ExistaIntervaleSerii(1001));
    EXPECT_FALSE(ExistaIntervaleSerii(1002));
}

TEST_F(SerialRanges, InStockNumbersMakeRangesOfConsecutiveNumbers) {
    QString obiect;
    EXPECT_EQ(Ranges(App(), GetSQLSeriiInStoc(0, 1001), &obiect),
              QStringList({"1:5-7/3", "1:9-9/1", "2:1-1/1"}));
    EXPECT_EQ(obiect, "1001");
    // A master given: every lot of its intervals, and no item object in the result.
    EXPECT_EQ(Ranges(App(), GetSQLSeriiInStoc(1, 0), &obiect),
              QStringList({"1:5-7/3", "1:9-9/1", "1:12-12/1", "2:1-1/1"}));
    EXPECT_EQ(obiect, "");
}

TEST_F(SerialRanges, InStockLeavesOutUsedNumbersAndTakesBackTheDocumentsOwn) {
    App().ExecuteDirect("INSERT INTO TMP_USEDNR (CODINTERVAL, NR) VALUES (1, 6)");
    EXPECT_EQ(Ranges(App(), GetSQLSeriiInStoc(0, 1001)),
              QStringList({"1:5-5/1", "1:7-7/1", "1:9-9/1", "2:1-1/1"}));
    App().ExecuteDirect("DELETE FROM TMP_USEDNR; INSERT INTO TMP_LIVR1_INITIAL (CODLIVR1, CODNIRSER) VALUES (-1, 4)");
    EXPECT_EQ(Ranges(App(), GetSQLSeriiInStoc(0, 1001)), QStringList({"1:5-9/5", "2:1-1/1"}));
}

TEST_F(SerialRanges, FreeRangesAroundOrderRangesAndUsedNumbers) {
    QString obiect;
    App().ExecuteDirect("INSERT INTO TMP_USEDNR (CODINTERVAL, NR) VALUES (4, 21)");
    EXPECT_EQ(Ranges(App(), GetSQLIntervaleLibere(0, 1004), &obiect),
              QStringList({"4:1-9/9", "4:22-100/79"}));
    EXPECT_EQ(obiect, "1004");
    App().ExecuteDirect("INSERT INTO TMP_EXCLUS_CMD VALUES (1)");
    EXPECT_EQ(Ranges(App(), GetSQLIntervaleLibere(0, 1004)),
              QStringList({"4:1-20/20", "4:22-100/79"}));
}

TEST_F(SerialRanges, AnIntervalWithNothingConsumedIsFreeWhole) {
    QString obiect = "x";
    EXPECT_EQ(Ranges(App(), GetSQLIntervaleLibere(0, 1003)), QStringList({"3:1-10/10"}));
    EXPECT_EQ(Ranges(App(), GetSQLIntervaleLibere(2, 0), &obiect), QStringList({"3:1-10/10"}));
    EXPECT_EQ(obiect, "");
}

TEST_F(SerialRanges, SerialsOfReceptionsConsumeTheirNumbersUnlessTheDocumentDroppedThem) {
    EXPECT_EQ(Ranges(App(), GetSQLIntervaleLibere(0, 1001)),
              QStringList({"1:1-4/4", "1:10-11/2", "1:13-100/88", "2:2-50/49"}));
    App().ExecuteDirect("INSERT INTO TMP_NIRSERINI VALUES (7), (3); INSERT INTO TMP_NIRSERINI_CUR VALUES (3)");
    EXPECT_EQ(Ranges(App(), GetSQLIntervaleLibere(0, 1001)),
              QStringList({"1:1-4/4", "1:10-100/91", "2:2-50/49"}));
}

class Locks : public ToolsUiFixture {
protected:
    void SetUp() override {
        ToolsUiFixture::SetUp();
        other_ = ConnectAs(2);
    }
    void TearDown() override {
        App().ExecuteDirect(
            "DELETE FROM lock_art_intserii; DELETE FROM stoclock; DELETE FROM stoclockemul; "
            "DELETE FROM cmdcantlock; DELETE FROM obligpiflock; DELETE FROM nrbonlock; "
            "DELETE FROM emuleditat; DELETE FROM lockpostretail; DELETE FROM doclock; "
            "DELETE FROM nrinvlock; DELETE FROM avizcantlock; DELETE FROM nc");
        ToolsUiFixture::TearDown();
    }
    // Runs `work` with the other user's connection as the application connection.
    template <typename Work>
    auto AsOther(Work work) {
        db::AppConnection = other_.get();
        struct Back {
            db::TQormSQLConnection* app;
            ~Back() { db::AppConnection = app; }
        } back{app_.get()};
        return work();
    }
    std::unique_ptr<db::TQormSQLConnection> other_;
};

TEST_F(Locks, SecondUserCannotLockTheSameItemObject) {
    EXPECT_TRUE(BlocheazaArticolSerii(1001));
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(AsOther([] { return BlocheazaArticolSerii(1001); }));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Articolul este blocat de un alt user");
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Warning);
    AsOther([] { DeblocheazaArticolSerii(1001); });  // not the owner: nothing happens
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM lock_art_intserii WHERE userid = 1"), 1);
    DeblocheazaArticolSerii(1001);
    EXPECT_TRUE(AsOther([] { return BlocheazaArticolSerii(1001); }));
}

TEST_F(Locks, ItemLockCommitsOnItsOwnInsideTheUsersTransaction) {
    App().StartTransaction();
    App().ExecuteDirect("INSERT INTO nc (codnc) VALUES (1)");
    EXPECT_TRUE(BlocheazaArticolSerii(1002));
    EXPECT_EQ(Count(*other_, "SELECT count(*) FROM lock_art_intserii WHERE codobiect = 1002"), 1);
    App().Rollback();
    EXPECT_EQ(Count(*other_, "SELECT count(*) FROM lock_art_intserii WHERE codobiect = 1002"), 1);
    EXPECT_EQ(Count(*other_, "SELECT count(*) FROM nc"), 0);
}

TEST_F(Locks, RetailPostIsFreeUnlessAnotherUserHoldsIt) {
    EXPECT_TRUE(EstePostRetailLiber(5));
    App().ExecuteDirect("INSERT INTO lockpostretail VALUES (5, 1)");
    EXPECT_TRUE(EstePostRetailLiber(5));
    EXPECT_FALSE(AsOther([] { return EstePostRetailLiber(5); }));
}

TEST_F(Locks, EnteringACompanyClearsTheUsersRowsInEveryLockTable) {
    // Three rows per table: user 1, user 2 and no user.
    const char* rows[] = {
        "INSERT INTO stoclock (codnirstoc, userid) VALUES (1, 1), (1, 2), (1, NULL)",
        "INSERT INTO cmdcantlock (codcomanda1, userid) VALUES (1, 1), (1, 2), (1, NULL)",
        "INSERT INTO doclock (userid) VALUES (1), (2), (NULL)",
        "INSERT INTO nrbonlock (codcasa, data, nrbon, userid) VALUES (1, current_date, 1, 1), "
        "(1, current_date, 2, 2), (1, current_date, 3, NULL)",
        "INSERT INTO nrinvlock (userid) VALUES (1), (2), (NULL)",
        "INSERT INTO obligpiflock (codstingatorpif, codobligpif, userid) VALUES (1, 1, 1), "
        "(1, 1, 2), (1, 1, NULL)",
        "INSERT INTO stoclockemul (codemulare1, codobiect, userid) VALUES (1, 1, 1), (1, 1, 2), "
        "(1, 1, NULL)",
        "INSERT INTO avizcantlock (userid) VALUES (1), (2), (NULL)",
    };
    for (const char* insert : rows) App().ExecuteDirect(insert);
    EXPECT_TRUE(ElibereazaBlocarileUtilizatorului());
    for (const char* table : LockTables) {
        EXPECT_EQ(Count(App(), QString("SELECT count(*) FROM %1").arg(table)), 1) << table;
        EXPECT_EQ(Count(App(), QString("SELECT count(*) FROM %1 WHERE userid = 2").arg(table)), 1)
            << table;
    }
    App().SetAdmin("");
    EXPECT_FALSE(ElibereazaBlocarileUtilizatorului());
}

TEST_F(Locks, AStockLotLockedByOneUserIsLessStockForTheOther) {
    EXPECT_DOUBLE_EQ(GetStocReal(10, 0), 4);
    AsOther([] { LockStocCantExt(10, 0, 3, 0); });
    EXPECT_DOUBLE_EQ(GetStocReal(10, 0), 1);
    EXPECT_DOUBLE_EQ(AsOther([] { return GetStocReal(10, 0); }), 4);
    AsOther([] { LockStocCantExt(10, 0, 2.5, 0); });  // the whole quantity again
    EXPECT_DOUBLE_EQ(GetStocReal(10, 0), 1.5);
    AsOther([] { UnlockStocCantExt(10, 0, 2.5, 0); });
    EXPECT_DOUBLE_EQ(GetStocReal(10, 0), 4);
    LockStocCantExt(10, 1, 1, 0, other_.get());  // a serial lot, on a given connection
    EXPECT_DOUBLE_EQ(GetStocReal(10, 1), 0);
    ReleaseAllStocLock(other_.get());
    EXPECT_DOUBLE_EQ(GetStocReal(10, 1), 1);
}

TEST_F(Locks, StockLotLocksNeverInterruptTheUser) {
    StartTrace();
    LockStocCantExt(0, 0, 3, 0);
    LockStocCantExt(-4, 0, 3, 0);
    EXPECT_TRUE(TraceLines().isEmpty()) << TraceLines().join("\n").toStdString();
    EXPECT_NO_THROW(LockStocCantExt(10, 0, 1e20, 0));  // refused by the server: swallowed
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM stoclock"), 0);
    EXPECT_NO_THROW(ReleaseAllStocLock());
    EXPECT_THROW(GetStocReal(3000000000LL, 0), Error);
    EXPECT_ANY_THROW(LockCantStinsaCmd(1, 1, 1e20));  // order quantities are not silent
}

TEST_F(Locks, RetailLocksCommitAtOnceAndRollBackWhenRefused) {
    App().StartTransaction();
    App().ExecuteDirect("INSERT INTO nc (codnc) VALUES (2)");
    LockStocCantEmul(71, 1001, 1, 1, 10, 1.5);
    EXPECT_FALSE(App().InTransaction());
    EXPECT_EQ(Count(*other_, "SELECT count(*) FROM nc"), 1);
    EXPECT_DOUBLE_EQ(AsOther([] { return GetStocRealEmul(1001, 1, 1, 10); }), 2.5);
    EXPECT_DOUBLE_EQ(GetStocRealEmul(1001, 1, 1, 10), 4);

    App().StartTransaction();
    App().ExecuteDirect("INSERT INTO nc (codnc) VALUES (3)");
    EXPECT_NO_THROW(LockStocCantEmul(72, 1001, 1, 1, 1e20, 1));
    EXPECT_FALSE(App().InTransaction());
    EXPECT_EQ(Count(*other_, "SELECT count(*) FROM nc WHERE codnc = 3"), 0);

    LockStocEmulEditat(9);
    LockStocEmulEditat(9);
    EXPECT_EQ(Count(*other_, "SELECT count(*) FROM emuleditat WHERE userid = 1"), 1);
    UnlockStocCantEmul(71);
    EXPECT_DOUBLE_EQ(AsOther([] { return GetStocRealEmul(1001, 1, 1, 10); }), 4);
    LockStocCantEmul(73, 1001, 1, 1, 10, 1);
    ReleaseAllStocLockEmulExt();
    ReleaseStocEmulEditatExt();
    EXPECT_EQ(Count(*other_, "SELECT count(*) FROM stoclockemul") +
                  Count(*other_, "SELECT count(*) FROM emuleditat"),
              0);
    EXPECT_THROW(GetStocRealEmul(1001, 1, 3000000000LL, 10), Error);
}

TEST_F(Locks, OrderQuantitiesTakenByOtherUsers) {
    LockCantStinsaCmd(5001, 1, 2);
    LockCantStinsaCmd(5001, 2, 3);
    EXPECT_DOUBLE_EQ(AsOther([] { return GetCantCmdPreluataAltiUseri(5001); }), 5);
    EXPECT_DOUBLE_EQ(GetCantCmdPreluataAltiUseri(5001), 0);
    UnlockCantStinsaCmd(5001, 2);
    EXPECT_DOUBLE_EQ(AsOther([] { return GetCantCmdPreluataAltiUseri(5001); }), 2);
    ReleaseAllCmdCantLock();
    EXPECT_DOUBLE_EQ(AsOther([] { return GetCantCmdPreluataAltiUseri(5001); }), 0);
}

TEST_F(Locks, ReceiptNumbersAreNeverHandedOutTwice) {
    const QString today = DataNrBon(QDate::currentDate());
    EXPECT_EQ(today, QDate::currentDate().toString("dd.MM.yyyy"));
    const int first = GetNextNrBon(1, today);
    EXPECT_EQ(first, 1);
    LockNrBon(1, first);
    EXPECT_EQ(AsOther([&] { return GetNextNrBon(1, today); }), 2);
    EXPECT_ANY_THROW(AsOther([&] { LockNrBon(1, first); }));  // not silent
    UnlockNrBon();
    EXPECT_EQ(AsOther([&] { return GetNextNrBon(1, today); }), 1);
    EXPECT_EQ(GetTipCasaMarcat(1), 4);
    EXPECT_EQ(GetTipCasaMarcat(2), 0);   // NULL
    EXPECT_EQ(GetTipCasaMarcat(99), 0);  // no register
}

TEST_F(Locks, SettledValuesOfObligationsLockedPerUser) {
    App().ExecuteDirect("INSERT INTO obligpif (codobligpif, rest) VALUES (900, 100)");
    LockValStinsaObligPif(800, 900, 30);
    EXPECT_EQ(Value(*other_, "SELECT qo_rest_obligatie(900)").toDouble(), 70);
    EXPECT_EQ(Value(App(), "SELECT qo_rest_obligatie(900)").toDouble(), 100);
    UnlockValStinsaObligPif(800, 900);
    EXPECT_EQ(Value(*other_, "SELECT qo_rest_obligatie(900)").toDouble(), 100);
    LockValStinsaObligPif(800, 900, 10);
    ReleaseAllObligPifLock();
    EXPECT_EQ(Value(*other_, "SELECT qo_rest_obligatie(900)").toDouble(), 100);
    App().ExecuteDirect("DELETE FROM obligpif WHERE codobligpif = 900");
}

TEST_F(Locks, ScannedGoodsStockIsPreparedOnTheServer) {
    GetFromStocByCodBare("C1", 2);
    EXPECT_EQ(Value(App(), "SELECT sum(stoc) FROM tmp_stoccodbare WHERE codobiect = 1001"), "168.0000");
    GetFromStocByCodBareExt("BAX1001", 1);  // a packaging unit's code: its item object's stock
    EXPECT_EQ(Count(App(), "SELECT count(DISTINCT codobiect) FROM tmp_stoccodbare"), 1);
    GetFromStocByCodObiect(1002);
    EXPECT_EQ(Value(App(), "SELECT codobiect FROM tmp_stoccodbare"), "1002");
}

}  // namespace
}  // namespace qox::tools::test
