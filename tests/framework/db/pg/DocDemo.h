// The demo document of the stand-in package PKG_DOCDEMO as a data module: the header table
// TMP_DOCDEMO (master), its lines TMP_DOCDEMOLIN (detail, linked to the header by CODDOC) and a
// detailed data view over DOCDEMO. A fixture gives each test the application connection, a
// session whose user the test chooses, and every right.
#pragma once

#include "PgFixture.h"
#include "framework/db/QormDBDataModule.h"
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormErrors.h"
#include "framework/db/SessionLink.h"
#include "framework/db/TableHelpers.h"
#include "platform/data/DataSource.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <memory>

namespace qox::db::test {

class TDocDemoDB : public TQormDBModule {
public:
    TDocDemoDB() {
        Name = "DocDemoDB";
        Docs = &Add<TQormDBMasterTable>("Docs");
        Docs->SetTableName("TMP_DOCDEMO");
        Docs->UpdateOptions().KeyFields = "CODDOC";
        Lines = &Add<TQormDBDetailTable>("Lines");
        Lines->SetTableName("TMP_DOCDEMOLIN");
        Lines->UpdateOptions().KeyFields = "CODLINIE";
        Lines->SetMasterTable(Docs);
        DocsSource.SetDataSet(Docs);
        Lines->SetMasterSource(&DocsSource);
        Lines->SetMasterFields("CODDOC");
        Lines->SetIndexFieldNames("CODDOC;CODLINIE");
        VDocs = &Add<TQormDBDataViewInfo>("VDocs");
        VDocs->SQL = "SELECT coddoc, nrdoc, datadoc, valoare FROM docdemo ORDER BY coddoc";
        VDocs->Package = "PKG_DOCDEMO";
        VDocs->Table = Docs;
        VDocs->Detailed = true;
        VDocs->EditMode = AllEditOperations;
        VDocs->PermissionName = "DOCDEMO";
    }
    ~TDocDemoDB() override { Lines->SetMasterSource(nullptr); }

    TQormDBMasterTable* Docs;
    TQormDBDetailTable* Lines;
    TQormDBDataViewInfo* VDocs;
    data::DataSource DocsSource;
};

// The run-time designer's configuration queries over the stand-in tables, as hooks.
class DesignerTables {
public:
    explicit DesignerTables(TQormSQLConnection& c) {
        actions_.SetSQLConnection(&c);
        actions_.SetSQL("select * from CFGActions where ID is null or ID >= 0");
        counts_.SetSQLConnection(&c);
        counts_.SetSQL("SELECT tipdoc, count(*) AS cate FROM cfgactions GROUP BY tipdoc");
        fields_.SetSQLConnection(&c);
        fields_.SetSQL(R"(
SELECT c1.codcfgtable1, c.numetabela, c.numemaster, c.tipdoc, c.tipconfig, c1.indexlocal,
       c1.numecamp, c1.caption, c1.tip, c1.marime, c1.zecimale, c1.colwidth, c1.color,
       c1.obligatoriu, c1.nomlink, c1.lookupdisplay, c1.filtruafis, c1.hastotal, c1.iscalc,
       c1.used, coalesce(c1.tmp, 0) AS tmp, c1.tobeupdated,
       (SELECT count(*) FROM cfgtables2 v WHERE v.codcfgtable1 = c1.codcfgtable1) AS valpredef,
       c1.suplimsql, c1.sqlonchange
  FROM cfgtables1 c1 JOIN cfgtables c ON c.codcfgtable = c1.codcfgtable
  LEFT JOIN tmp_extcfgtable e ON upper(e.nume_tabela) = upper(c.numetabela))");
        DesignerHooks hooks;
        hooks.cfgActions = [this](bool reset) { return Get(actions_, reset); };
        hooks.cfgActCount = [this](bool reset) { return Get(counts_, reset); };
        hooks.cfgTable = [this](bool reset) { return Get(fields_, reset); };
        SetDesignerHooks(hooks);
    }
    ~DesignerTables() { SetDesignerHooks({}); }

private:
    static data::DataSet* Get(TQormDBSQLTable& q, bool reset) {
        if (reset) {
            q.Close();
            return nullptr;
        }
        if (!q.Active()) q.Open();
        return &q;
    }
    TQormDBSQLTable actions_, counts_, fields_;
};

class DocFixture : public PgFixture {
protected:
    DocFixture() {
        ui_ = std::make_shared<ui::ScriptedUserInterface>();
        previousUi_ = ui::SetUserInterface(ui_);
        SessionLink link;
        link.currentUserId = [this] { return userId_; };
        link.getDreptFunctie = [this](const QString&) { return rights_; };
        link.showAccesInterzis = [this](const QString& code, const QString&) { denied_ << code; };
        SetSessionLink(link);
        app_ = Connect("firma1");
        AppConnection = app_.get();
    }
    ~DocFixture() override {
        SavingLockedDocs = false;  // a failed post leaves it for the error handler
        AppConnection = nullptr;
        SetSessionLink({});
        ui::SetUserInterface(previousUi_);
    }

    // The module of one user on its own connection, positioned on document `coddoc`.
    struct UserDoc {
        std::unique_ptr<TQormSQLConnection> connection;
        TDocDemoDB* module = nullptr;
        data::DataSet* view = nullptr;
        ~UserDoc() {
            if (module) TQormDBModule::ReleaseModule(module);
        }
    };
    std::unique_ptr<UserDoc> OpenDoc(qint64 coddoc, TQormSQLConnection* connection = nullptr) {
        auto doc = std::make_unique<UserDoc>();
        if (!connection) {
            doc->connection = Connect("firma1");
            connection = doc->connection.get();
        }
        TQormDBModule::AllocModule(doc->module, connection);
        doc->view = doc->module->VDocs->GetView(1);
        EXPECT_TRUE(doc->view->Locate("CODDOC", coddoc));
        doc->module->Docs->Open();
        return doc;
    }

    QString Scalar(const QString& sql) { return app_->ExecSQLScalar(sql).toString(); }

    std::unique_ptr<TQormSQLConnection> app_;
    std::shared_ptr<ui::ScriptedUserInterface> ui_;
    std::shared_ptr<ui::UserInterface> previousUi_;
    qint64 userId_ = 7;
    int rights_ = 0x7fffffff;
    QStringList denied_;
};

}  // namespace qox::db::test
