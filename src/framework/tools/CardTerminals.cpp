#include "framework/tools/CardTerminals.h"

#include "framework/session/KConst.h"
#include "framework/tools/PackageCall.h"
#include "platform/data/PgQuery.h"
#include "platform/ui/Dialogs.h"

namespace qox::tools {

RapoartePos& RapoartePosBancar() {
    static RapoartePos rapoarte;
    return rapoarte;
}

bool SuportaMultiPosBancar(int tip, session::TKConst* kconst) {
    switch (tip) {
    case 1: case 3: case 4: case 5: case 6: case 7: case 8:
        return true;
    default:
        return session::GetKConst(kconst).AsInteger(QStringLiteral("MultiPosBancar")) == 1;
    }
}

int GetTipComunicarePOS(session::TKConst* kconst) {
    session::TKConst& k = session::GetKConst(kconst);
    const qint64 user = k.AsInteger(QStringLiteral("ComunicarePrinPosUSR"));
    return int(user == 0 || user == 2 ? k.AsInteger(QStringLiteral("ComunicarePrinPOS")) : user);
}

void LanseazaRaportPOS(session::TKConst* kconst) {
    session::TKConst& k = session::GetKConst(kconst);
    RapoartePos& rapoarte = RapoartePosBancar();
    if (k.AsInteger(QStringLiteral("MultiPosBancar")) == 1) {
        if (rapoarte.DeschideConfigPosBancar) rapoarte.DeschideConfigPosBancar(1);
        return;
    }
    const int tip = int(k.AsInteger(QStringLiteral("ComunicPosEMUL")));
    if (tip != 3 && tip != 4 && tip != 5 && tip != 8) {
        ui::MultiLangMsgDlg(QStringLiteral("Aceasta optiune este implementata doar pentru POS-uri "
                                           "Transilvania, Unicredit si BRD Hypercom"),
                            QString(), ui::DialogKind::Warning, ui::TextAlignment::Center,
                            ui::DialogButton::Ok, ui::DialogButton::Ok);
        return;
    }
    if (ui::MultiLangMsgDlg(QStringLiteral("Lansezi listarea raportului ?"), QString(),
                            ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                            ui::DialogButton::Yes | ui::DialogButton::No,
                            ui::DialogButton::Yes) != ui::ModalResult::Yes)
        return;
    const int port = int(k.AsInteger(QStringLiteral("PortPosEmul")));
    if (tip == 5) {
        if (rapoarte.RaportZilnicPosBRDHypercom) rapoarte.RaportZilnicPosBRDHypercom(port);
    } else if (const int comunicare = GetTipComunicarePOS(&k); comunicare == 3 || comunicare == 8) {
        if (rapoarte.RaportZilnicPosTransilvania)
            rapoarte.RaportZilnicPosTransilvania(tip, port, k.AsString(QStringLiteral("IPVivaUsr")));
    } else if (rapoarte.RaportZilnicPosUnicredit) {
        rapoarte.RaportZilnicPosUnicredit(port);
    }
}

void PostSettlementEmulare(data::PgDataSet& query, int& rezultat) {
    query.ApplyUpdates(-1);
    try {
        PackageCall call(QStringLiteral("PKG_EMULARE.POSTSETTLEMENT"));
        call.Exec();
        rezultat = call.Integer();
    } catch (const std::exception&) {
        rezultat = 0;
    }
}

QString GetCheieEmulareCasaMarcat(int tipCasa) {
    switch (tipCasa) {
    case 1: return QStringLiteral("EMULARESAPEL");
    case 2: return QStringLiteral("EMULAREOPTIMA");
    case 3: return QStringLiteral("EMULAREOPTIMUS");
    case 4: return QStringLiteral("EMULAREDATECS");
    case 5: case 15: return QStringLiteral("EMULAREEURO");
    case 6: return QStringLiteral("EMULAREOPTIMA715");
    case 9: return QStringLiteral("EMULAREACTIVA");
    case 11: return QStringLiteral("EMULAREACLAS");
    case 12: case 17: return QStringLiteral("EMULAREPARTNER");
    case 13: return QStringLiteral("EMULAREXKUBE");
    case 14: return QStringLiteral("EMULAREDATECSPOS");
    case 18: return QStringLiteral("EMULARESUCCESM");
    case 20: return QStringLiteral("EMULAREDATECSDUDE");
    case 21: return QStringLiteral("EMULARECUSTOM");
    case 23: return QStringLiteral("EMULAREKUBEJE");
    case 25: return QStringLiteral("EMULARESERVERTREMOL");
    default: return QStringLiteral("CasaM");
    }
}

}  // namespace qox::tools
