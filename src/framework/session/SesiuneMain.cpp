#include "framework/session/SesiuneMain.h"

#include "framework/db/SqlDialect.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/session/Drepturi.h"
#include "framework/session/KConst.h"
#include "framework/session/MarkerFiles.h"
#include "framework/session/QoLogClass.h"
#include "framework/session/ServerCall.h"
#include "framework/session/Subunitati.h"
#include "framework/session/UseriLogati.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QStandardPaths>

namespace qox::session {

namespace {

void LunaBlocataPentruOperare() {
    ui::MultiLangMsgDlg(QStringLiteral("  Luna blocata pentru operare!"), QStringLiteral("Atentie"),
                        ui::DialogKind::Warning, ui::TextAlignment::Center, ui::DialogButton::Ok,
                        ui::DialogButton::Ok);
}

QString TextLuna(const TAnLuna& m) { return NumeLuna(m.Luna) + " " + QString::number(m.An); }

// Reloads what follows the work month: the constants and the settings taken from them.
void ReincarcaConstante(TFereastraSesiune& main) {
    TKConst* k = GlobalKConst();
    if (!k) return;
    k->ResetValues();
    SetariDinConstante& s = SetariConstante();
    s.SkipSQLProposal = k->GetConstObj(QStringLiteral("SkipSQLProposal"), true)->AsBoolean();
    const qint64 keepVisible = k->GetConstObj(QStringLiteral("KeepVisible"), true)->AsInteger();
    main.SetKeepVisible(int(keepVisible * 60000));
    s.ViewPopulat = k->K_ViewPopulat->AsBoolean();
    s.AutoInfo = k->K_AutoInfo->AsBoolean();
    s.ProcTVAMax = int(k->GetConstObj(QStringLiteral("ProcTVAMax"), true)->AsInteger());
    s.ProcTVAMed = int(k->GetConstObj(QStringLiteral("ProcTVAMed"), true)->AsInteger());
    s.ProcTVAMin = int(k->GetConstObj(QStringLiteral("ProcTVAMin"), true)->AsInteger());
    TLuniSesiune& luni = LuniSesiune();
    luni.SetLunaStartAnContabil(int(k->GetConstObj(QStringLiteral("LunaStartAnContab"), false)->AsInteger()));
    if (luni.LunaStartAnContabil < 1 || luni.LunaStartAnContabil > 12) luni.SetLunaStartAnContabil(1);
}

}  // namespace

int TFereastraSesiune::AlegeLuna(const std::vector<LunaItem>& items, int selectat, int) {
    ui::ChoiceRequest request;
    request.caption = QStringLiteral("Luna de lucru");
    for (const LunaItem& item : items) request.options.append(item.text);
    request.offered = selectat;
    return ui::CurrentUserInterface()->Choose(request);
}

bool LunaOperabila(int anLuna) {
    const int blocata = GetLunaFirmaBlocata();
    const TLuniSesiune& luni = LuniSesiune();
    if (anLuna == 0) anLuna = luni.LunaLucru.Index();
    if (blocata == anLuna) return false;
    return AreDreptAcces(QStringLiteral("AccesLaLunaBlocata"), QStringLiteral("@"), 1) ||
           anLuna < luni.LunaCurenta.Index() || anLuna > luni.AnLunaBlocata.Index();
}

bool VerificaLunaMaster(TFereastraSesiune&) {
    TLuniSesiune& luni = LuniSesiune();
    if (luni.AnLunaBlocata.Index() < luni.LunaLucru.Index() || LunaOperabila()) return true;
    if (!EsteMaster) return false;
    std::unique_ptr<data::MemTable> useri = GetUseriLogati();
    EsteMaster = true;
    if (!useri->Active()) return true;
    for (useri->First(); !useri->Eof(); useri->Next()) {
        const QString user = useri->FieldByName(QStringLiteral("USERNAME")).AsString();
        const int luna = useri->FieldByName(QStringLiteral("ANLUCRU")).AsInteger() * 12 +
                         useri->FieldByName(QStringLiteral("LUNALUCRU")).AsInteger();
        if (useri->FieldByName(QStringLiteral("ESTEMASTER")).AsInteger() == 0 ||
            user.compare(db::GetVS_sUser(), Qt::CaseInsensitive) == 0 ||
            luna > luni.AnLunaBlocata.Index())
            continue;
        EsteMaster = false;
        luni.SetLunaLucruServer(nullptr, false);
        EsteMaster = true;
        ui::MultiLangMsgDlg(QStringLiteral("Exista deja un MASTER activ:##%1(%2)")
                                .arg(user, useri->FieldByName(QStringLiteral("COMPNAME")).AsString()),
                            QStringLiteral("Atentie"), ui::DialogKind::Information,
                            ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
        return false;
    }
    return true;
}

std::vector<LunaItem> ItemeLuni(const TAnLuna& initiala, const TAnLuna& limita, int lunaBlocata,
                                const QDate& azi) {
    const TLuniSesiune& luni = LuniSesiune();
    const int curenta = luni.LunaCurenta.Index();
    const int blocata = luni.AnLunaBlocata.Index();
    const int astazi = azi.year() * 12 + azi.month();
    std::vector<LunaItem> items;
    for (int index = initiala.Index(); index <= limita.Index(); ++index) {
        const TAnLuna m{(index - 1) / 12, (index - 1) % 12 + 1};
        LunaItem item;
        item.text = TextLuna(m);
        item.luna = m;
        const int d = index - curenta;
        if (d == 0) {
            item.fundal = 0xFFFFFF;
            item.bold = true;
            item.glifa = LunaItem::Permis;
        } else if (d < 0) {
            item.fundal = 0xEFEFEF;
            item.glifa = LunaItem::Surub;
        } else {
            item.fundal = 0xEFEFEF;
            item.bold = true;
            item.glifa = LunaItem::Permis;
        }
        if (index <= blocata && d >= 0) {
            item.fundal = 0xFF0000;
            item.text_culoare = 0xFFFFFF;
            item.glifa = LunaItem::Interzis;
        }
        if (index > astazi) {
            item.fundal = 0xFF0000;
            item.glifa = LunaItem::Interzis;
        }
        if (index == lunaBlocata) {
            item.fundal = 0x000000;
            item.text_culoare = 0xFF0000;
            item.bold = true;
            item.glifa = LunaItem::Interzis;
        }
        items.push_back(item);
    }
    return items;
}

void AlegeLunaLucru(TFereastraSesiune& main, bool laControlulLunii, bool intreaba) {
    main.Busy = true;
    struct Done {
        TFereastraSesiune& main;
        ~Done() {
            main.Changed = true;
            main.Busy = false;
        }
    } done{main};
    TLuniSesiune& luni = LuniSesiune();
    const int blocata = GetLunaFirmaBlocata();
    luni.CitesteLunaCurenta(false);
    luni.CitesteAnLunaBlocata();
    luni.CitesteLunaMaxima();
    TAnLuna limita = luni.LunaMaxima;
    TAnLuna propusa{AnLucru, LunaLucru};
    if (ForceLuna || (luni.LunaCurenta == luni.LunaMaxima && laControlulLunii)) {
        const QDate azi = GetDataAzi();
        propusa = {azi.year(), azi.month()};
        main.CloseAllChildren();
        if (propusa.Index() > luni.LunaMaxima.Index()) propusa = luni.LunaMaxima;
        if (propusa.Index() < luni.LunaInitiala.Index()) propusa = luni.LunaInitiala;
        if (!LunaOperabila(propusa.Index())) LunaBlocataPentruOperare();
        luni.SchimbaLunaLucru(propusa);
    } else {
        if (propusa.Index() < luni.LunaCurenta.Index()) propusa = luni.LunaCurenta;
        if (laControlulLunii && propusa.Index() < luni.LunaMaxima.Index()) {
            limita = propusa;
            if (propusa.Index() < luni.LunaLucru.Index()) luni.SchimbaLunaLucru(propusa);
        }
        const std::vector<LunaItem> items = ItemeLuni(luni.LunaInitiala, limita, blocata);
        int selectat = -1;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].luna == luni.LunaLucru) selectat = int(i);
        const int randuri = items.size() < 12 ? int(items.size()) + 1 : 12;
        if (!items.empty() && intreaba) {
            const int ales = main.AlegeLuna(items, selectat, randuri);
            if (ales >= 0 && ales < int(items.size())) {
                main.CloseAllChildren();
                luni.SchimbaLunaLucru(items[size_t(ales)].luna);
                if (!LunaOperabila()) LunaBlocataPentruOperare();
            }
        }
    }
    main.SetLuna(TextLuna(luni.LunaLucru));
    ReincarcaConstante(main);
}

void MutaLunaLucru(TFereastraSesiune& main, int directie) {
    if (ForceLuna) return;
    if (!main.Valid || main.Busy) {
        ActualizeazaInfoSesiune(main);
        return;
    }
    main.Busy = true;
    TLuniSesiune& luni = LuniSesiune();
    bool refreshed = false;
    try {
        luni.CitesteLunaCurenta(false);
        luni.CitesteLunaMaxima();
        luni.CitesteAnLunaBlocata();
        const int jos = luni.AnLunaBlocata.Index() != 0 ? luni.AnLunaBlocata.Index()
                                                        : luni.LunaInitiala.Index();
        const TAnLuna m = luni.LunaLucru;
        const TAnLuna noua = directie < 0 ? (m.Luna == 1 ? TAnLuna{m.An - 1, 12} : TAnLuna{m.An, m.Luna - 1})
                                          : GetAnLunaUrmatoare(m);
        const bool refuzat = directie < 0 ? noua.Index() < jos : noua.Index() > luni.LunaMaxima.Index();
        if (!refuzat) {
            main.CloseAllChildren();
            luni.SchimbaLunaLucru(noua);
            if (!LunaOperabila()) LunaBlocataPentruOperare();
            refreshed = true;
        }
    } catch (...) {
        ReincarcaConstante(main);
        main.Changed = true;
        main.Busy = false;
        main.SetLuna(TextLuna(luni.LunaLucru));
        throw;
    }
    ReincarcaConstante(main);
    main.Changed = true;
    main.Busy = false;
    main.SetLuna(TextLuna(luni.LunaLucru));
    if (refreshed) ActualizeazaInfoSesiune(main);
}

void ClickComboSesiune(TFereastraSesiune& main, int kind) {
    if (main.Busy) return;
    switch (kind) {
        case 0: {
            if (main.OperatieInCurs()) return;
            main.Busy = main.FirmaChange = true;
            struct Done {
                TFereastraSesiune& main;
                ~Done() {
                    main.Busy = main.FirmaChange = false;
                    ActualizeazaInfoSesiune(main);
                    main.AduInFata();
                }
            } done{main};
            main.SalveazaRecente(HostNameServer + "_" +
                                 ConnectionOrApp(nullptr).VS.g_DenFirmaPresc);
            if (!main.Sesiune || !main.Sesiune->SelectFirmaLucru()) return;
            TKConst* k = GlobalKConst();
            const bool intreaba =
                k && k->GetConstObj(QStringLiteral("AskLunaLucru"), true)->AsInteger() == 1;
            main.Busy = false;
            AlegeLunaLucru(main, true, intreaba);
            main.Busy = true;
            IncarcaSubunitatiDedicate(ConnectionOrApp(nullptr));
            if (k && k->GetConstObj(QStringLiteral("AskSubunit"), true)->AsInteger() == 1)
                AlegeSubunitate(false, main.Sesiune, nullptr, false);
            main.ActiuneSubunitate2(db::GetVS_Subunitate() == 2);
            IncarcaConturiDedicate(ConnectionOrApp(nullptr));
            return;
        }
        case 1:
            if (!main.Valid) return;
            AlegeLunaLucru(main, true, true);
            ActualizeazaInfoSesiune(main);
            return;
        case 2: MutaLunaLucru(main, -1); return;
        case 3: MutaLunaLucru(main, 1); return;
        case 4: {
            if (!main.Valid || main.ComutareListe) return;
            main.ComutareListe = main.FirmaChange = true;
            struct Done {
                TFereastraSesiune& main;
                ~Done() { main.ComutareListe = main.FirmaChange = false; }
            } done{main};
            main.AfiseazaListe();
            return;
        }
        default: return;
    }
}

void InitFoldereRoaming(TFereastraSesiune& main) {
    if (main.FolderNotice.isEmpty()) {
        main.FolderNotice = rtl::ProgramFilePath(QStringLiteral("QoxNotice_Insert")) + "/";
        FolderNoticeGlobal = QDir().mkpath(main.FolderNotice) ? main.FolderNotice : QString();
    }
    if (!main.FolderRoaming.isEmpty()) return;
    QString baza = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!baza.endsWith(QLatin1Char('/'))) baza += '/';
    baza += db::IsPostgreSQL && MarkerFileExists(QStringLiteral("PGRoaming.dat"), false)
                ? QStringLiteral("QorvalisPG/")
                : QStringLiteral("Qorvalis/");
    main.FolderRoaming = main.FolderSetari = baza;
    TKConst* k = GlobalKConst();
    const qint64 interfata = k ? k->GetConstObj(QStringLiteral("InterfataQox"), true)->AsInteger() : 0;
    QString sub;
    switch (interfata) {
        case 0:
        case 2: break;
        case 1: sub = QStringLiteral("Simpla/"); break;
        case 3: sub = QStringLiteral("Complex/"); break;
        default: throw Error(QStringLiteral("Range check error"));
    }
    FolderInterfata = baza + sub;
    if (!QDir(FolderInterfata).exists() && !QDir().mkpath(FolderInterfata)) {
        ui::MultiLangMsgDlg(QStringLiteral("Cannot configure environment!"), {},
                            ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                            ui::DialogButton::Ok);
        FolderInterfata.clear();
    }
}

void VerificaAutoShutDown(TFereastraSesiune& main) {
    if (main.IdleReentry || main.Busy) return;
    main.IdleReentry = true;
    struct Clear {
        TFereastraSesiune& main;
        ~Clear() { main.IdleReentry = false; }
    } clear{main};
    TKConst* k = GlobalKConst();
    qint64 minute = k ? k->GetConstObj(QStringLiteral("AutoShutDown"), true)->AsInteger() : 0;
    if (minute < 1 && k) minute = k->GetConstObj(QStringLiteral("AutoShutDownGen"), true)->AsInteger();
    if (!main.CheckIdle(int(minute))) return;
    if (db::TQormSQLConnection* app = db::AppConnection.load())
        app->ExecuteDirect(QStringLiteral("ROLLBACK"));
    main.CloseAllChildren();
    main.Inchide();
}

void SetGeneratFirma(int pagina) {
    TServerCall call(nullptr, QStringLiteral("QORMADMIN.PKG_USERFIRME.SETGENERAT"),
                     TServerCall::Procedure);
    call.Int(0, pagina).Bcd(1, db::GetVS_FirmaCurenta()).Exec();
}

void VerificaInactivitate(TFereastraSesiune& main) {
    TKConst* k = GlobalKConst();
    const bool activ = k && k->KeepAliveActiv();
    if (k) k->StopKeepAlive();
    struct Restore {
        TKConst* k;
        bool activ;
        ~Restore() {
            if (activ) k->PornesteKeepAlive();
        }
    } restore{k, activ};
    if (!main.InchiderePendinta()) VerificaAutoShutDown(main);
}

void ActualizeazaInfoSesiune(TFereastraSesiune& main) {
    try {
        main.AfiseazaIndicatorUseri(AfiseazaUseriActivi(true, false));
    } catch (...) {
    }
}

void RefaMeniuRecente(TFereastraSesiune& main, const QStringList& actiuniRecente) {
    QStringList meniu;
    for (const QString& actiune : actiuniRecente.mid(0, 10))
        if (!actiune.isEmpty() && actiune != QLatin1String("?")) meniu << actiune;
    main.SetMeniuRecente(meniu);
}

void EnableSpeedBtnsMain(TFereastraSesiune& main, int panel, bool valid, int kind) {
    main.EnableSpeedBtns(panel, valid, kind);
}

}  // namespace qox::session
