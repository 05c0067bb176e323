// Views of the tests: a data view over a query of the demo company, whose choose event the
// tests raise as a search form does when the user picks a row; and the scripted user interface
// that answers the dialogs and records them.
#pragma once

#include "ToolsFixture.h"
#include "framework/db/QormDBDataView.h"
#include "platform/ui/ScriptedUserInterface.h"

namespace qox::tools::test {

inline std::unique_ptr<db::TQormDBDataView> Vedere(db::TQormSQLConnection& c, const QString& sql) {
    auto view = std::make_unique<db::TQormDBDataView>();
    view->SetSQLConnection(&c);
    view->SetSQL(sql);
    view->Open();
    return view;
}

// Picks the row of the view whose first column is `cod` (or the current row for -1) as the
// search form does; answers CanChoose.
inline bool Alege(db::TQormDBDataView& view, qint64 cod = -1) {
    if (cod != -1) {
        EXPECT_TRUE(view.Locate(view.Fields(0).FieldName(), cod)) << cod;
    }
    QChar key(13);
    bool canChoose = true;
    auto& props = view.Props();
    if (props.OnChoose) props.OnChoose(key, view, canChoose);
    return canChoose;
}

// Runs several statements at once (test data).
inline void Sql(db::TQormSQLConnection& c, const QString& text) {
    c.data::PgConnection::ExecuteDirect(text);
}

// The scripted user interface for the life of a test.
class InterfataScriptata {
public:
    InterfataScriptata() : ui_(std::make_shared<ui::ScriptedUserInterface>()) {
        old_ = ui::SetUserInterface(ui_);
    }
    ~InterfataScriptata() { ui::SetUserInterface(old_); }
    ui::ScriptedUserInterface* operator->() { return ui_.get(); }
    // The texts of the messages shown, in order.
    QStringList Mesaje() const {
        QStringList texts;
        for (const auto& m : ui_->Messages()) texts << m.text;
        return texts;
    }
    void Ok(int times = 1) {
        for (int i = 0; i < times; ++i) ui_->AnswerMessage(ui::ModalResult::Ok);
    }

private:
    std::shared_ptr<ui::ScriptedUserInterface> ui_;
    std::shared_ptr<ui::UserInterface> old_;
};

}  // namespace qox::tools::test
