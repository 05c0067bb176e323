#include "framework/session/Drepturi.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SessionLink.h"
#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/QoLogClass.h"
#include "framework/session/ServerCall.h"
#include "framework/session/SesiuneMain.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <QElapsedTimer>
#include <QHash>
#include <memory>

namespace qox::session {

namespace {

struct RightsTable {
    std::vector<TDreptFunctie> rows;
    QHash<QString, int> index;  // CodExternFunctie (exact) -> row
    int current = -1;           // the row last found
};

std::unique_ptr<RightsTable> rights;
qint64 rightsUser = 0;
DrepturiCaptions captions;

void ShowModule(const QString& modul) {
    if (!captions.SetModuleCaption) return;
    try {
        captions.SetModuleCaption(modul);
    } catch (...) {
    }
}

void RestoreModule() {
    if (!captions.SetModuleCaption || !captions.DefaultModuleText) return;
    try {
        captions.SetModuleCaption(captions.DefaultModuleText());
    } catch (...) {
    }
}

QString DisplayModule(const QString& modul) {
    if (modul == QLatin1String("DWH")) return ModulDWH;
    if (modul == QLatin1String("?")) return {};
    return modul;
}

const TDreptFunctie* Find(const QString& cod) {
    if (!rights) return nullptr;
    const auto it = rights->index.constFind(cod.trimmed());
    if (it == rights->index.constEnd()) return nullptr;
    rights->current = *it;
    return &rights->rows[size_t(*it)];
}

void TraceDenied(const QString& cod, const QString& modul) {
    ui::TraceMsg("Denied:" + GetDenFunctie(cod), " (" + modul + ")");
}

QString Elapsed(qint64 ms) {
    return QStringLiteral("%1:%2:%3")
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

void CopyRows(data::DataSet& source, RightsTable& table) {
    for (source.First(); !source.Eof(); source.Next()) {
        TDreptFunctie row;
        row.CodExternFunctie = source.Fields(0).AsString();
        row.Acces = source.Fields(1).AsInteger();
        row.Prot = source.Fields(2).AsString();
        row.DenFunctie = source.Fields(3).AsString();
        row.Ordine = source.Fields(4).AsInteger();
        row.Modul = source.Fields(5).AsString();
        row.TipFunctie = source.Fields(6).AsInteger();
        row.Obs = source.Fields(7).AsString();
        row.Date_Liste = source.Fields(8).AsString();
        // The index is unique: the first row of a code wins, as a lookup would find it.
        if (!table.index.contains(row.CodExternFunctie))
            table.index.insert(row.CodExternFunctie, int(table.rows.size()));
        table.rows.push_back(std::move(row));
    }
}

}  // namespace

qint64 DrepturiUserID() { return rightsUser; }
void SetDrepturiUserID(qint64 userId) {
    rightsUser = userId;
    InstaleazaLegaturaSesiune();
}

void InstaleazaLegaturaSesiune() {
    db::SessionLink link;
    link.currentUserId = [] { return rightsUser ? rightsUser : db::GetVS_UserID(); };
    link.currentUserGroup = [] { return GrupUtilizator; };
    link.getDreptFunctie = [](const QString& cod) { return GetDreptFunctie(cod, false, "@"); };
    link.showAccesInterzis = [](const QString& cod, const QString& modul) {
        ShowAccesInterzis(cod, modul);
    };
    link.userConfigFolder = [] { return FolderInterfata; };
    db::SetSessionLink(std::move(link));
}
void SetDrepturiCaptions(DrepturiCaptions value) { captions = std::move(value); }

void LoadDrepturiUser(qint64 userId, db::TQormSQLConnection* connection) {
    QElapsedTimer started;
    started.start();
    FreeDrepturi();
    auto table = std::make_unique<RightsTable>();
    db::TQormSQLConnection& c = ConnectionOrApp(connection);
    if (db::IsPostgreSQL) {
        db::TQormDBSQLTable query(&c);
        query.SetSQL(QStringLiteral(
                         "SELECT gf.codexternfunctie, gf.acces, f.Prot, f.denfunctie, f.ordine, "
                         "f.modul, f.tipfunctie, f.obs, f.date_liste "
                         "FROM utilizator u "
                         "INNER JOIN grupfunctie gf ON u.codgruputilizator = gf.codgrupuser "
                         "LEFT OUTER JOIN functie f ON gf.codfunctie = f.codfunctie "
                         "WHERE u.codutilizator = %1")
                         .arg(userId));
        query.Open();
        CopyRows(query, *table);
        rights = std::move(table);
        return;
    }
    try {
        TServerCall call(&c, QStringLiteral("QORMADMIN.PKG_USERFIRME.GET_DREPTURI_USER"),
                         TServerCall::Function);
        call.Bcd(1, userId);
        call.Proc().Open();
        CopyRows(call.Proc(), *table);
        rights = std::move(table);
    } catch (...) {
        ui::TraceMsg("crono=" + Elapsed(started.elapsed()) + " End ", "GetDrepturi ");
        throw;
    }
    ui::TraceMsg("crono=" + Elapsed(started.elapsed()) + " End ", "GetDrepturi ");
}

void FreeDrepturi() { rights.reset(); }

bool DrepturiIncarcate() { return rights != nullptr; }

std::vector<TDreptFunctie> DrepturiTabela() {
    return rights ? rights->rows : std::vector<TDreptFunctie>{};
}

int GetDreptFunctie(const QString& cod, bool showOption, const QString& modul) {
    if (rightsUser == 0) return ModInteractiv ? AccesTotal : 0;
    const QString shown = DisplayModule(modul);
    if (modul != QLatin1String("@")) ShowModule(shown);
    if (!rights) LoadDrepturiUser(rightsUser);
    const TDreptFunctie* row = Find(cod);
    if (!row) return 0;
    if (showOption && captions.OptionCaption && captions.SetOptionCaption) {
        try {
            captions.SetOptionCaption(row->Prot);
            const QString text = captions.OptionCaption();
            if (!text.isEmpty()) captions.SetOptionCaption("Optiune " + text);
        } catch (...) {
        }
    }
    return row->Acces;
}

bool AreDreptAcces(const QString& cod, const QString& modul, int nivel) {
    if (cod.isEmpty()) return true;
    const int level = GetDreptFunctie(cod, modul != QLatin1String("@"), modul);
    if ((level & nivel) != nivel) {
        TraceDenied(cod, modul);
        return false;
    }
    return true;
}

bool AccesRefuzat(const QString& cod, const QString& modul) {
    bool refused = false;
    if (!cod.isEmpty()) {
        const int level = GetDreptFunctie(cod, modul != QLatin1String("@"), modul);
        if ((level & 1) == 0) {
            ShowAccesInterzis(cod, modul);
            refused = true;
        }
    }
    RestoreModule();
    return refused;
}

void ShowAccesInterzis(const QString& cod, const QString& modul) {
    ui::MultiLangMsgDlg(
        QStringLiteral(
            "ACCES INTERZIS !#________________________##Nu ai dreptul la aceasta optiune."),
        QStringLiteral("Sistem de securitate"), ui::DialogKind::Information,
        ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
    TraceDenied(cod, modul == QLatin1String("DWH") ? ModulDWH : modul);
}

QString GetDenFunctie(const QString& cod) {
    if (!rights) return cod;
    if (rights->current >= 0 && rights->rows[size_t(rights->current)].CodExternFunctie == cod)
        return rights->rows[size_t(rights->current)].DenFunctie;
    if (const TDreptFunctie* row = Find(cod)) return row->DenFunctie;
    return cod;
}

}  // namespace qox::session
