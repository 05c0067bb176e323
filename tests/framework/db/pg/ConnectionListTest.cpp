// The pool of additional connections.
#include "PgFixture.h"
#include "framework/db/ConnectionList.h"

namespace qox::db::test {
namespace {

class ConnectionListTest : public PgFixture {
protected:
    void SetUp() override {
        app_ = Connect("firma1");
        AppConnection = app_.get();
    }
    void TearDown() override {
        pool_.Emptylist();
        AppConnection = nullptr;
    }
    std::unique_ptr<TQormSQLConnection> app_;
    TConnectionList pool_;
};

TEST_F(ConnectionListTest, FirstConnectionIsClonedFromTheApplicationConnection) {
    const int before = RequestCount;
    TConnectionInstance& c = pool_.GetaFreeConnection(false);
    EXPECT_EQ(c.Qo_ConnectionIndex, 0);
    EXPECT_TRUE(c.Busy);
    EXPECT_TRUE(c.FirmaChanged && c.LunaChanged && c.SubunitChanged && c.UserChanged);
    EXPECT_EQ(c.Admin(), "firma1");
    EXPECT_TRUE(c.Connected());
    EXPECT_EQ(c.VS.SysNumeFirma, "FIRMA DEMO SRL");
    EXPECT_EQ(Scalar(c, "SHOW search_path"), "public, firma1, qormadmin");
    EXPECT_EQ(RequestCount, before + 1);
    EXPECT_EQ(AppConnection, app_.get());
    pool_.ReleaseConection(&c);
    EXPECT_EQ(RequestCount, before);
    EXPECT_TRUE(pool_.IsEmpty());
}

TEST_F(ConnectionListTest, DocumentConnectionsAreNumberedAndBecomeTheApplicationConnection) {
    TConnectionInstance& first = pool_.GetaFreeConnection(true);
    TConnectionInstance& second = pool_.GetaFreeConnection(true);
    EXPECT_EQ(first.Name, "QormConn_1");
    EXPECT_EQ(second.Name, "QormConn_2");
    EXPECT_EQ(second.Qo_DocNestIndex, 2);
    EXPECT_EQ(AppConnection, &second);
    first.Busy = false;
    EXPECT_EQ(&pool_.GetaFreeConnection(false), &first);
    EXPECT_EQ(pool_.Count(), 2);
}

TEST_F(ConnectionListTest, ReleasingAStrangerChangesNothingAndMarksAreReset) {
    TConnectionInstance& c = pool_.GetaFreeConnection(false);
    c.FirmaChanged = c.LunaChanged = c.SubunitChanged = c.UserChanged = false;
    TConnectionInstance stranger;
    pool_.ReleaseConection(&stranger);
    EXPECT_EQ(pool_.Count(), 1);
    pool_.ResetSubunitChanged();
    EXPECT_TRUE(c.SubunitChanged);
    EXPECT_FALSE(c.UserChanged);
    pool_.ResetAllChanged();
    EXPECT_TRUE(c.FirmaChanged && c.LunaChanged && c.UserChanged);
}

}  // namespace
}  // namespace qox::db::test
