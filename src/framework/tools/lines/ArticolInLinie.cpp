// The item chosen in the picker written into a document line, and the unit operations of a
// line; part of the document lines object.
#include "framework/tools/ItemReaders.h"
#include "framework/tools/NameLookups.h"
#include "framework/tools/TableReaders.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/lines/DocArticole.h"
#include "framework/tools/lines/SelectArtObj.h"
#include "framework/tools/lines/SelectUM.h"
#include "framework/tools/queries/ItemQueries.h"
#include "framework/tools/queries/LineChecks.h"
#include "framework/tools/queries/ServiciiVecine.h"
#include "framework/tools/validators/Validatori.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/CautaInVedere.h"
#include "framework/tools/worktables/ListDlg.h"
#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/worktables/Mesaje.h"
#include "framework/session/KConst.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

namespace qox::tools {
namespace {

qint64 Camp(data::DataSet& d, const char* name) {
    data::Field* f = d.FindField(QLatin1String(name));
    return f ? f->AsLargeInt() : 0;
}

}  // namespace

void TDocArticole::SelecteazaArticole(bool multipleSelect) {
    inSelectieArticole = true;
    SelectareMultipla = multipleSelect;
    struct Final {
        TDocArticole& s;
        ~Final() {
            s.inSelectieArticole = false;
            if (s.filterArtsForVoucherSGR_) s.SetFilterArtsForVoucherSGR(false);
        }
    } final{*this};
    if (!selArt_) return;
    if (!multipleSelect && fld_Obiect >= 0) {
        const qint64 obiect = F(fld_Obiect).AsLargeInt();
        if (obiect != 0) {
            selArt_->CurrentObj = obiect;
            selArt_->CurrentArt = GetCodArticolObiect(obiect);
            selArt_->CurrentClasa = GetClasaOfArt(obiect);
        }
    }
    selArt_->Execute(ArtPeClase(), multipleSelect, [this](data::DataSet& d) { ArticolAles(d); });
    if (fld_Obiect >= 0 && F(fld_Obiect).AsLargeInt() == 0 &&
        DocTable->State() == data::DataSetState::Insert)
        DocTable->Cancel();
}

void TDocArticole::ArticolAles(data::DataSet& ales) {

    inSelectArt = true;
    struct Final {
        bool& steag;
        ~Final() { steag = false; }
    } final{inSelectArt};
    TSelectArtObj& sel = *selArt_;
    double procTVA = 0;
    if (sel.CodArticol >= 1) {
        procTVA = ales.FieldByName(QStringLiteral("ProcTVA")).AsFloat();
        if (procTVA == -1) {
            MesajEroare(QStringLiteral("Acest articol nu are definit TVA-ul in luna de lucru !!"));
            return;
        }
        if (ConstInt(QStringLiteral("BlockCFManuale")) == 1 && tipDoc_ == 8 &&
            Camp(ales, "ProdusPropriu") == 0 && Camp(ales, "TipArticol") == 0 &&
            EsteGenCmdFConturi(sel.CodObiect)) {
            MesajEroare(QStringLiteral("Material !##Preluare blocata !"));
            return;
        }
    } else {
        return;
    }
    bool canSelect = true;
    if (SelectareMultipla)
        DocTable->Append();
    else
        EnsureEditState(*DocTable);
    auto refuza = [&](const QString& mesaj) {
        MesajAvertizare(mesaj);
        DocTable->Cancel();
    };
    if (sel.ValidareBlocate && sel.ObiectBlocat) return refuza(QStringLiteral("Articol blocat !"));
    const qint64 clasa = Camp(ales, "Clasa");
    if (clasa != 0) {
        db::TQormDBSQLTable& dedicate = KConstOrGlobal().ClaseADedicate();
        if (!dedicate.Active()) KConstOrGlobal().ResetClaseDedicate();
        if (!dedicate.IsEmpty() && !dedicate.Locate(QStringLiteral("CODCLASEA"), clasa))
            return refuza(QStringLiteral("Nu ai acces la aceasta clasa de articole"));
    }
    if (sel.ValidareObiectGeneric && ObiectFaraAtribute(sel.CodObiect))
        return refuza(QStringLiteral("Nu poti selecta obiecte generice"));
    if (BeforeArtSelected) BeforeArtSelected(ales, canSelect);
    if (!canSelect) {
        if (DocTable->State() == data::DataSetState::Insert) {
            DocTable->Cancel();
        } else if (fld_Obiect >= 0 && F(fld_Obiect).AsLargeInt() == 0) {
            DocTable->Post();
            DocTable->Delete();
        }
        return;
    }
    // The line.
    const qint64 vechi = fld_Obiect >= 0 ? F(fld_Obiect).AsLargeInt() : 0;
    SchimbareCodObiect = vechi != 0 && vechi != sel.CodObiect;
    F(fld_Obiect).SetAsLargeInt(sel.CodObiect);
    QString den = sel.DenArticol;
    switch (sel.TipPrefixDenObiect) {
        case 2:
            den = sel.CodExtern + sel.LinkPrefix + sel.DenArticol;
            break;
        case 3:
            den = sel.CodIntern + sel.LinkPrefix + sel.DenArticol;
            break;
        case 4:
            den = sel.CodExternArt + sel.LinkPrefix + sel.DenArticol;
            break;
        default:
            break;
    }
    F(fld_DenObiect).SetAsString(den);
    ui::TraceMsg("@ales: Art:" + sel.DenArticol);
    if (fld_ZilePlata >= 0) F(fld_ZilePlata).SetAsInteger(sel.ZilePlata);
    if (fld_TipPretMax >= 0) F(fld_TipPretMax).SetAsInteger(sel.TipPretMax);
    if (fld_PretMax >= 0) Scrie(fld_PretMax, sel.FPretMax);
    if (fld_CoefUM_Cantar >= 0) {
        int tip = 0;
        double coef = 0;
        GetTipUMCoef(sel.UMPrincipala, tip, coef);
        Scrie(fld_CoefUM_Cantar, sel.FCantaribil != 0 && tip == 1 ? coef : 0);
    }
    if (fld_ProcAdaos >= 0) Scrie(fld_ProcAdaos, sel.ProcAdaosNir);
    // Units.
    qint64 umImplicita = 0;
    QString denImplicita;
    GetInfoUMImplicita(sel.UMPrincipala, umImplicita, denImplicita);
    qint64 umPartener = 0, umCorelatPartener = 0;
    if (sel.CodPart != 0)
        GetUMSecClient(sel.CodObiect, sel.CodPart, umPartener, umCorelatPartener);
    else if (sel.ClasaPart != 0)
        GetUMSecClasaClient(sel.CodObiect, sel.ClasaPart, umPartener, umCorelatPartener);
    const bool speciale = session::IsTipUMSpeciale2();
    sel.UMPreferata = speciale && AlwaysUMCorelata && umCorelatPartener != 0 ? umCorelatPartener
                                                                             : umPartener;
    sel.UMCorelata = umCorelatPartener;
    qint64 u = AlwaysUMPrincipala ? umImplicita
               : sel.UMPreferata  ? sel.UMPreferata
               : sel.UMAmbalare   ? sel.UMAmbalare
                                  : umImplicita;
    if (sel.UMCorelata == 0) sel.UMCorelata = u;
    if (u == umImplicita) {
        if (fld_UMSec >= 0) F(fld_UMSec).SetAsLargeInt(u);
        if (fld_DenUM >= 0) F(fld_DenUM).SetAsString(denImplicita);
        if (fld_Paritate >= 0) Scrie(fld_Paritate, 1);
    } else {
        QString denU;
        double coef = 1;
        GetInfoUMSec(u, denU, coef);
        if (fld_UMSec >= 0) F(fld_UMSec).SetAsLargeInt(u);
        if (fld_DenUM >= 0) F(fld_DenUM).SetAsString(denU);
        if (fld_Paritate >= 0) Scrie(fld_Paritate, coef);
    }
    if (speciale && fld_UMCorel >= 0 && fld_DenUMCorel >= 0) {
        QString denCorel;
        double coef = 1;
        if (sel.UMCorelata == u)
            denCorel = fld_DenUM >= 0 ? F(fld_DenUM).AsString() : QString();
        else
            GetInfoUMSec(sel.UMCorelata, denCorel, coef);
        F(fld_DenUMCorel).SetAsString(denCorel);
        F(fld_UMCorel).SetAsLargeInt(sel.UMCorelata);
    }
    // Codes and class.
    auto copiaza = [&](int index, const char* camp) {
        if (index >= 0)
            if (data::Field* f = ales.FindField(QLatin1String(camp))) F(index).SetValue(f->Value());
    };
    copiaza(fld_CodTVA, "CodTVA");
    copiaza(fld_CodAccize, "CodAccize");
    copiaza(fld_CodAccizeDVI, "CodAccizeDVI");
    copiaza(fld_CodTaxa1, "CodTaxa1");
    copiaza(fld_CodTaxa2, "CodTaxa2");
    copiaza(fld_CodClasa, "Clasa");
    if (fld_DenClasa >= 0 && fld_CodClasa >= 0)
        F(fld_DenClasa).SetAsString(GetStrFromTable(
            clasa, QStringLiteral("CODCLASEA"),
            ConstInt(QStringLiteral("AfiseazaSimbol")) == 2 ? QStringLiteral("SIMBOL")
                                                            : QStringLiteral("DEN_CLASEA"),
            QStringLiteral("NCLASEA")));
    copiaza(fld_CodExtern, "CodExtern");
    copiaza(fld_CodIntern, "CodIntern");
    copiaza(fld_CodGrupa, "CodGrupa");
    copiaza(fld_CodVamal, "CodVamal");
    copiaza(fld_Producator, "Producator");
    copiaza(fld_ClasaArticol, "ClasaArticol");
    copiaza(fld_CodAnalizaNod, "CodAnalizaNod");
    copiaza(fld_PretVanzLei, "PRETVANZARE");
    // VAT and the line's value.
    if (fld_ProcTVA >= 0) Scrie(fld_ProcTVA, procTVA);
    if (fld_Valoare >= 0) ValoareChanged(B(fld_Valoare));
    // The kind of the line.
    SchimbServiciuInArtStoc = false;
    QChar tip(QLatin1Char('S'));
    if (fld_TipLinie > 0) {
        const int tipArticol = int(Camp(ales, "TipArticol"));
        if (tipArticol == 0 || tipArticol == 2) {
            SchimbServiciuInArtStoc = F(fld_TipLinie).AsString() == QLatin1String("S");
            tip = QLatin1Char('=');
            F(fld_TipLinie).SetAsString(QStringLiteral("="));
            if (fld_ContServ >= 0) F(fld_ContServ).SetAsInteger(0);
            if (fld_SimbolContServ >= 0) F(fld_SimbolContServ).SetAsString(QString());
            if (data::Field* g = DocTable->FindField(QStringLiteral("GestAct"))) g->SetAsInteger(0);
        } else {
            if (fld_ContServ >= 0 && fld_SimbolContServ >= 0) {
                const qint64 cont = Camp(ales, "ContServiciu");
                bool poate = true;
                if (BeforeSelectContServ) BeforeSelectContServ(cont, true, poate);
                if (poate) {
                    F(fld_ContServ).SetAsLargeInt(cont);
                    F(fld_SimbolContServ).SetAsString("(" + GetSimbolContLuna(cont) + ")");
                }
            }
            if (OnGetTipLinieServiciu)
                OnGetTipLinieServiciu(fld_ContServ >= 0 ? F(fld_ContServ).AsLargeInt() : 0, tip);
            F(fld_TipLinie).SetAsString(QString(tip));
        }
        if (tip == QLatin1Char('S') && ModificareCServicii() == 2 && ValidSelCont &&
            ValidSelCont->Props() && ValidSelCont->Props()->View()) {
            data::DataSet& conturi = *ValidSelCont->Props()->View();
            CautaInVedere(conturi, QStringLiteral("Conturi"),
                          fld_ContServ >= 0 ? F(fld_ContServ).AsLargeInt() : 0, false,
                          [&](data::DataSet& cont) {
                              bool poate = true;
                              QChar key(13);
                              ValidSelCont->Choose(key, cont, poate);
                              if (poate && BeforeSelectContServ)
                                  BeforeSelectContServ(ValidSelCont->CodCont, false, poate);
                              if (!poate) return false;
                              F(fld_ContServ).SetAsLargeInt(ValidSelCont->CodCont);
                              F(fld_SimbolContServ).SetAsString("(" + ValidSelCont->Simbol + ")");
                              return true;
                          });
        }
    }
    if (AfterArtSelected) AfterArtSelected(ales);
    CheckTaxeFacturabile(false);
}

void TDocArticole::SelecteazaUMSec() {
    if (fld_UMSec < 0 || F(fld_UMSec).AsLargeInt() == 0 || !selUMSec_) return;
    selUMSec_->CurrentUMSec = F(fld_UMSec).AsLargeInt();
    selUMSec_->Execute(GetCodUMPrincipala(F(fld_UMSec).AsLargeInt()), [this](data::DataSet&) {
        EnsureEditState(*DocTable);
        F(fld_UMSec).SetAsLargeInt(selUMSec_->UMSec);
        if (fld_DenUM >= 0) F(fld_DenUM).SetAsString(selUMSec_->DenUMSec);
        if (fld_Paritate >= 0) Scrie(fld_Paritate, selUMSec_->Paritate);
    });
}

bool TDocArticole::GetUMSec(qint64& codUM, double& paritateUM) {
    codUM = 0;
    paritateUM = 0;
    if (fld_UMSec < 0 || F(fld_UMSec).AsLargeInt() == 0 || !selUMSec_) return false;
    selUMSec_->CurrentUMSec = F(fld_UMSec).AsLargeInt();
    selUMSec_->Execute(GetCodUMPrincipala(F(fld_UMSec).AsLargeInt()), [&](data::DataSet&) {
        codUM = selUMSec_->UMSec;
        paritateUM = selUMSec_->Paritate;
    });
    return codUM > 0;
}

void TDocArticole::SelecteazaUMSecCorelat() {
    session::TKConst& k = KConstOrGlobal();
    const qint64 obiect = fld_Obiect >= 0 ? F(fld_Obiect).AsLargeInt() : 0;
    if (!k.SetRecordNart(GetCodArticolObiect(obiect))) return;
    data::MemTable& articol = k.NArt();
    const qint64 um = articol.FieldByName(QStringLiteral("UM")).AsLargeInt();
    std::vector<qint64> unitati{GetCodUM1Primar(um)};
    auto relatie = [&](const char* rel, const char* cod) {
        data::Field* r = articol.FindField(QLatin1String(rel));
        data::Field* c = articol.FindField(QLatin1String(cod));
        if (r && c && r->AsInteger() == 13)
            unitati.push_back(GetUMSecDupaDen(um, GetDenUM(c->AsLargeInt()).toUpper()));
    };
    relatie("RelatieUM1", "UM1");
    relatie("RelatieUM2", "UM2");
    TQormListDlg dlg;
    const qint64 curent = fld_UMCorel >= 0 ? F(fld_UMCorel).AsLargeInt() : 0;
    for (qint64 u : unitati) {
        QString den;
        double coef = 1;
        GetInfoUMSec(u, den, coef);
        dlg.Add(den, u);
        if (u == curent) dlg.SelectedIndex = dlg.GetCount() - 1;
    }
    dlg.VisibleItems = 1 + dlg.GetCount();
    const int ales = dlg.Execute();
    if (ales < 0) return;
    EnsureEditState(*DocTable);
    if (fld_DenUMCorel >= 0) F(fld_DenUMCorel).SetAsString(dlg.Items[size_t(ales)].text);
    if (fld_UMCorel >= 0) F(fld_UMCorel).SetValue(dlg.Items[size_t(ales)].object);
}

}  // namespace qox::tools
