#include "framework/db/ConnectionList.h"

#include "framework/db/SqlDialect.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <algorithm>

namespace qox::db {

TConnectionList::~TConnectionList() {
    Emptylist();
}

TConnectionInstance& TConnectionList::GetaFreeConnection(bool isMultiDocument) {
    for (auto& connection : connections_) {
        if (connection->Busy) continue;
        connection->Busy = true;
        connection->MultiDocument = isMultiDocument;
        if (isMultiDocument) AppConnection = connection.get();
        connection->SetRolFirma(connection->Admin(), false);
        if (OnGetAFreeConnection) OnGetAFreeConnection(*connection);
        return *connection;
    }
    auto created = std::make_unique<TConnectionInstance>();
    TConnectionInstance& connection = *created;
    if (TQormSQLConnection* app = AppConnection) {
        connection.CloneProperties(*app);
        for (const QString& name : {QStringLiteral("User_Name"), QStringLiteral("Password")})
            connection.SetParam(name, app->Param(name));
    }
    connection.Busy = true;
    connection.MultiDocument = isMultiDocument;
    connection.FirmaChanged = connection.LunaChanged = connection.SubunitChanged =
        connection.UserChanged = true;
    connections_.push_back(std::move(created));
    connection.Qo_ConnectionIndex = int(connections_.size()) - 1;
    if (isMultiDocument) {
        connection.Qo_DocNestIndex = ++indexUnicConn_;
        connection.Name = "QormConn_" + QString::number(indexUnicConn_);
        AppConnection = &connection;
    }
    if (OnNewConnectioAdded) OnNewConnectioAdded(connection);
    // The first statement opens the connection, which runs the whole session set-up.
    connection.SetSessionSetings();
    if (IsPostgreSQL) {
        connection.ExecuteDirect("SET SEARCH_PATH TO PUBLIC, " + connection.Admin() + ", QORMADMIN",
                                 true);
    } else {
        connection.ExecuteDirect("ALTER SESSION SET CURRENT_SCHEMA = " + connection.Admin(), false);
        connection.SetRolFirma(connection.Admin(), false);
    }
    return connection;
}

void TConnectionList::ReleaseConection(TConnectionInstance* connection) {
    const auto it = std::find_if(connections_.begin(), connections_.end(),
                                 [&](const auto& held) { return held.get() == connection; });
    if (it == connections_.end()) return;
    std::unique_ptr<TConnectionInstance> released = std::move(*it);
    connections_.erase(it);
    released->Close();
}

void TConnectionList::Emptylist() {
    for (auto& connection : connections_) connection->Close();
    connections_.clear();
}

void TConnectionList::ResetUserChanged() {
    for (auto& c : connections_) c->UserChanged = true;
}
void TConnectionList::ResetFirmaChanged() {
    for (auto& c : connections_) c->FirmaChanged = true;
}
void TConnectionList::ResetLunaChanged() {
    for (auto& c : connections_) c->LunaChanged = true;
}
void TConnectionList::ResetSubunitChanged() {
    for (auto& c : connections_) c->SubunitChanged = true;
}
void TConnectionList::ResetAllChanged() {
    ResetUserChanged();
    ResetFirmaChanged();
    ResetLunaChanged();
    ResetSubunitChanged();
}

TConnectionList& ConnectionPool() {
    static TConnectionList pool;
    return pool;
}

QStringList& RecentAddList() {
    static QStringList list;
    return list;
}

QStringList& RecentEditList() {
    static QStringList list;
    return list;
}

void CheckServerDate() {
    const int today = int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    const bool differ = ServerDate != today;
    if (differ)
        ui::MultiLangMsgDlg(QStringLiteral("Data sistemului nesincronizata cu serverul de date."),
                            QString(), ui::DialogKind::Warning, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
    EditAllowed = !(ForcedMonth && differ);
}

}  // namespace qox::db
