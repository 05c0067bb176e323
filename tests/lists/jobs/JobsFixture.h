// The fixture of the list-job tests: the application connection to the demo company (session
// user 420, sub-unit 1), a scripted user interface that records the messages, and statements
// that give the shared test database back its demo state after each test.
#pragma once

#include "TestDatabase.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>

namespace qox::lists::test {

class JobsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        db::IsPostgreSQL = true;
        db::IsInteractive = false;
        ui_ = std::make_shared<ui::ScriptedUserInterface>();
        previousUi_ = ui::SetUserInterface(ui_);
        app = std::make_unique<db::TQormSQLConnection>();
        qox::test::TestDatabase::Get().SetConnectionParams(*app);
        app->SetAdmin("firma1");
        app->Open();
        app->VS.g_UserID = 420;
        app->VS.g_Subunitate = 1;
        db::AppConnection = app.get();
    }
    void TearDown() override {
        for (const QString& statement : undo_) app->ExecuteDirect(statement);
        db::AppConnection = nullptr;
        ui::SetUserInterface(previousUi_);
    }
    void Change(const QString& sql, const QString& restore) {
        app->ExecuteDirect(sql);
        undo_.prepend(restore);
    }
    QString Scalar(const QString& sql) { return app->ExecSQLScalar(sql).toString(); }
    // A message as the suite's dialog shows it: "#" breaks the line.
    static QString Shown(QString text) { return text.replace('#', '\n'); }
    // The texts of the messages shown since the last call.
    QStringList Messages() {
        QStringList texts;
        const auto all = ui_->Messages();
        for (size_t i = seen_; i < all.size(); ++i) texts << all[i].text;
        seen_ = all.size();
        return texts;
    }

    std::unique_ptr<db::TQormSQLConnection> app;
    std::shared_ptr<ui::ScriptedUserInterface> ui_;

private:
    std::shared_ptr<ui::UserInterface> previousUi_;
    QStringList undo_;
    size_t seen_ = 0;
};

}  // namespace qox::lists::test
