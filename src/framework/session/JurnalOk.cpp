#include "framework/session/JurnalOk.h"

#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/ServerCall.h"
#include "framework/session/SessionKinds.h"
#include "platform/ui/Dialogs.h"

namespace qox::session {

QString TJurnalOkFrm::Mesaj() {
    QString text = QStringLiteral(
        "REFACERE JURNAL IN CURS DE EXECUTIE.##  Asteapta !## sau apasa butonul abandon...# "
        "JURNAL de inregistrari contabile");
    text.replace(QLatin1String("##"), QLatin1String("#"));
    text.replace(QLatin1Char('#'), QLatin1Char('\n'));
    return text;
}

bool TJurnalOkFrm::MsgTimerTimer() {
    if (Reading) return false;
    Reading = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{Reading};
    return FlagOkRefacereJurnal(Tip);
}

QString TJurnalOkFrm::UsersSQL() const {
    QString sql = QStringLiteral(
                      "SELECT COALESCE(U.Nume, '?') Nume, COALESCE(U.UserName, '?') UserName, "
                      "U.DenGrup, J.Tip FROM <OWNER>.JURNREFAC J, <OWNER>.TMP_UTILIZATOR U "
                      "WHERE J.USERID <> %1 AND J.ANLUNA = %2 AND J.USERID = U.CODUTILIZATOR")
                      .arg(db::GetVS_UserID())
                      .arg(LuniSesiune().LunaLucru.Index());
    if (Tip != 0) sql += QStringLiteral(" AND J.TIP = 0");
    return sql;
}

db::TQormDBSQLTable& TJurnalOkFrm::BUsersClick() {
    if (!usr_) usr_ = std::make_unique<db::TQormDBSQLTable>(&ConnectionOrApp(nullptr));
    usr_->Close();
    usr_->SetSQL(UsersSQL());
    usr_->Open();
    return *usr_;
}

bool TJurnalOkFrm::ForteazaDeblocare() {
    const int n = NrUseriLogatiLuna(ConnectionOrApp(nullptr));
    if (n < 2) {
        ClearFlagRefacereJurnal(0, nullptr);
        BUsersClick();
        return MsgTimerTimer();
    }
    ui::MultiLangMsgDlg(QStringLiteral("Sunt %1 utilizatori logati ## Toata lumea trebuie sa "
                                       "\"iasa\" din aceasta firma.##")
                            .arg(n - 1),
                        {}, ui::DialogKind::Information, ui::TextAlignment::Center,
                        ui::DialogButton::Ok, ui::DialogButton::Ok);
    return false;
}

int ExecuteJurnalOk(int tip) {
    TJurnalOkFrm window(tip);
    return JurnalOkWindow ? JurnalOkWindow(window) : ui::ModalResult::Abort;
}

bool VerificaRefacereJurnal(int tip) {
    return FlagOkRefacereJurnal(tip) || ExecuteJurnalOk(tip) == ui::ModalResult::Ok;
}

}  // namespace qox::session
