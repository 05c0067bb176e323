// The remainders of stock lines not yet covered by details; part of TNIR_LIVR_Obj.
#include "framework/db/EditGlobals.h"
#include "framework/tools/TableReaders.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/prices/PreturiReceptie.h"
#include "framework/tools/reception/GardaRanduri.h"
#include "framework/tools/reception/NirLivr.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/ListDlg.h"
#include "framework/tools/worktables/Progres.h"
#include "platform/data/MemTable.h"

#include <cmath>

namespace qox::tools {

QString TNIR_LIVR_Obj::FiltruResturi(TTipResturi tip, const QString& k, const QString& q) {
    switch (tip) {
        case TTipResturi::trAll:
            return k + "= '='";
        case TTipResturi::trPozitive:
            return "(" + k + "= '=') and (" + q + " > 0)";
        case TTipResturi::trNegative:
            return "(" + k + "= '=') and (" + q + " < 0)";
        case TTipResturi::trAllInclusivServicii:
            return "(" + k + "= '=') or  (" + k + "= 'S')or  (" + k + "= 'V')";
    }
    return {};
}

void TNIR_LIVR_Obj::GolesteResturi() { resturi_.clear(); }

bool TNIR_LIVR_Obj::AutomatizareCalculPret() {
    automatizareCalculPret_ = ConstInt(QStringLiteral("PretAutomatReceptie")) == 1;
    return automatizareCalculPret_;
}

bool TNIR_LIVR_Obj::Resturi(TTipResturi tip, bool getDenArt) {
    GolesteResturi();
    db::PostIfEditing(*KSTOC);
    db::PostIfEditing(*TNIRLIVR);
    db::PostIfEditing(*KNIRLIVR);
    cloneKStoc_ = std::make_unique<data::MemTable>();
    data::MemTable& linii = *cloneKStoc_;
    linii.CloneCursor(*KSTOC);
    const QString index = linii.IndexName();
    if (ModifyOrderBeforeGetRest) ModifyOrderBeforeGetRest(linii);
    linii.SetFilter(FiltruResturi(tip, linii.Fields(fldKSTOC_TipLinie).FieldName(),
                                  linii.Fields(fldKSTOC_Cant).FieldName()));
    linii.SetFiltered(true);
    try {
        for (linii.First(); !linii.Eof(); linii.Next()) {
            auto k = [&](int p) -> data::Field& { return linii.Fields(p); };
            TCantDoc r;
            double p = k(fldKSTOC_Paritate).AsFloat();
            if (p == 0) p = 1;
            r.CantKSTOC = k(fldKSTOC_Cant).AsFloat() * p;
            if (DoarCantPozitive) r.CantKSTOC = std::fabs(r.CantKSTOC);
            r.PretKSTOC = fldKSTOC_Pret >= 0 ? k(fldKSTOC_Pret).AsFloat() / p : 0;
            if (fldKSTOC_CantUM1 >= 0) {
                r.CantUM1KSTOC = k(fldKSTOC_CantUM1).AsFloat();
                if (DoarCantPozitive) r.CantUM1KSTOC = std::fabs(r.CantUM1KSTOC);
            }
            if (fldKSTOC_PUMaximal >= 0 && fldKNIRLIVR_PUMAximal >= 0)
                r.PUMAximal = k(fldKSTOC_PUMaximal).AsFloat() / p;
            if (RepartizareGestImplicite && fldKSTOC_GestImplicita >= 0) {
                r.GestImplicita = k(fldKSTOC_GestImplicita).AsLargeInt();
                const QString g = QString::number(r.GestImplicita);
                if (!gestImplicite_.contains(g)) gestImplicite_ << g;
            }
            const qint64 obiect = fldKSTOC_CodObiect >= 0 ? k(fldKSTOC_CodObiect).AsLargeInt() : 0;
            if (fldKSTOC_CodIntern >= 0)
                r.CodIntern = GetStrFromTable(obiect, QStringLiteral("CODOBIECT"),
                                              QStringLiteral("CODINTERN"), QStringLiteral("NARTOBJ"));
            if (fldKSTOC_CodExtern >= 0)
                r.CodExtern = GetStrFromTable(obiect, QStringLiteral("CODOBIECT"),
                                              QStringLiteral("CODEXTERN"), QStringLiteral("NARTOBJ"));
            if (fldKSTOC_Autonumbering >= 0) r.IndexMaster = k(fldKSTOC_Autonumbering).AsLargeInt();
            if (getDenArt && fldKSTOC_DenObiect >= 0) r.DenArt = k(fldKSTOC_DenObiect).AsString();
            resturi_.emplace_back(k(fldKSTOC_CodKSTOC).AsLargeInt(), r);
        }
    } catch (...) {
        linii.SetFiltered(false);
        if (linii.IndexName() != index) linii.SetIndexName(index);
        throw;
    }
    linii.SetFiltered(false);
    if (linii.IndexName() != index) linii.SetIndexName(index);

    data::MemTable detalii;
    detalii.CloneCursor(*KNIRLIVR, true);
    for (detalii.First(); !detalii.Eof(); detalii.Next()) {
        const qint64 cod = detalii.Fields(fldKNIRLIVR_CodKSTOC).AsLargeInt();
        for (auto& [c, r] : resturi_) {
            if (c != cod) continue;
            double p = detalii.Fields(fldKNIRLIVR_Paritate).AsFloat();
            if (p == 0) p = 1;
            if (!RepartizareGestImplicite) {
                r.CantKNIRLIVR += detalii.Fields(fldKNIRLIVR_Cant).AsFloat() * p;
                if (fldKNIRLIVR_CantUM1 >= 0)
                    r.CantUM1KNIRLIVR += detalii.Fields(fldKNIRLIVR_CantUM1).AsFloat();
            }
            if (fldKNIRLIVR_Pret >= 0) r.PretKNIRLIVR = detalii.Fields(fldKNIRLIVR_Pret).AsFloat() / p;
            if (RepartizareGestImplicite && fldKNIRLIVR_CodIoArt >= 0)
                r.ContImplicit = detalii.Fields(fldKNIRLIVR_CodIoArt).AsLargeInt();
            break;
        }
    }
    for (size_t i = resturi_.size(); i-- > 0;)
        if (std::fabs(resturi_[i].second.CantKSTOC - resturi_[i].second.CantKNIRLIVR) < 0.00001)
            resturi_.erase(resturi_.begin() + long(i));
    return !resturi_.empty();
}

void TNIR_LIVR_Obj::InsertResturi() {
    GardaRanduri garda(*this);
    ProgresScop progres({}, QStringLiteral("?"), 0, int(resturi_.size()) - 1);
    AutomatizareCalculPret();
    if (cloneKStoc_) {
        data::MemTable& linii = *cloneKStoc_;
        const QString prima = linii.Fields(0).FieldName().toUpper();
        if (linii.IndexName().toUpper() != prima) {
            QString ales;
            for (const auto& def : linii.IndexDefs())
                if (def.name.toUpper() == prima) ales = def.name;
            if (ales.isEmpty()) {
                linii.AddIndex(linii.Fields(0).FieldName(), linii.Fields(0).FieldName());
                ales = linii.Fields(0).FieldName();
            }
            linii.SetIndexName(ales);
        }
    }
    InInsertResturi = true;
    if (BeforeStartInsertResturi) BeforeStartInsertResturi(*this);
    struct Final {
        TNIR_LIVR_Obj& s;
        ~Final() {
            s.InInsertResturi = false;
            if (s.AfterInsertResturi) s.AfterInsertResturi(s);
        }
    } final{*this};
    for (int i = 0; i < int(resturi_.size()); ++i) {
        progres.Pas(QStringLiteral(" "));
        if (RepartizareGestImplicite && resturi_[size_t(i)].second.GestImplicita != GestiuneImpusa)
            continue;
        InsertRest(i);
    }
}

void TNIR_LIVR_Obj::InsertRest(int index) {
    if (!cloneKStoc_ || index < 0 || index >= int(resturi_.size())) return;
    GardaRanduri garda(*this);
    const auto& [cod, r] = resturi_[size_t(index)];
    data::MemTable& linii = *cloneKStoc_;
    if (!linii.Locate(linii.Fields(fldKSTOC_CodKSTOC).FieldName(), cod)) return;
    InsertDetaliiKNIRLIVR(linii);
    EnsureEditState(*KNIRLIVR);
    double p = N(fldKNIRLIVR_Paritate).AsFloat();
    if (p == 0) p = 1;
    N(fldKNIRLIVR_Cant).SetAsFloat((r.CantKSTOC - r.CantKNIRLIVR) / p);
    if (fldKNIRLIVR_CantUM1 >= 0 &&
        (fldKNIRLIVR_RelatieUM1 < 0 || N(fldKNIRLIVR_RelatieUM1).AsInteger() == 0))
        N(fldKNIRLIVR_CantUM1).SetAsFloat(r.CantUM1KSTOC - r.CantUM1KNIRLIVR);
    if (fldKNIRLIVR_IndexMaster >= 0) N(fldKNIRLIVR_IndexMaster).SetAsLargeInt(r.IndexMaster);
    if (r.ContImplicit != 0 && fldKNIRLIVR_CodIoArt >= 0)
        N(fldKNIRLIVR_CodIoArt).SetAsLargeInt(r.ContImplicit);
    if (fldKNIRLIVR_PUMAximal >= 0) N(fldKNIRLIVR_PUMAximal).SetAsFloat(r.PUMAximal);
    if (fldKNIRLIVR_Pret >= 0) {
        if (r.PretKNIRLIVR != 0) {
            N(fldKNIRLIVR_Pret).SetAsFloat(r.PretKNIRLIVR * p);
        } else if (!EsteNirStoc()) {
            N(fldKNIRLIVR_Pret).SetAsFloat(r.PretKSTOC * p);
        } else if (N(49).AsInteger() == 1) {
            double e = 0;
            if (automatizareCalculPret_)
                e = GetPretReceptie(N(8).AsLargeInt(), T(7).AsLargeInt(), r.PretKSTOC,
                                    N(55).AsFloat() / 100, N(46).AsFloat(), Moneda == 0, true,
                                    N(51).AsInteger(), N(27).AsFloat(), 0);
            if (e == 0) {
                if (TipNir() == 12) {
                    data::Field* dif = linii.FindField(QStringLiteral("DifPret"));
                    if (dif && dif->AsInteger() > 0) {
                        const bool neex = linii.FieldByName(QStringLiteral("AreTVANeex")).AsInteger() != 0;
                        if (!neex)
                            e = N(51).AsInteger() == 0 ? linii.FieldByName(QStringLiteral("PretInreg")).AsFloat() : 0;
                        else
                            e = N(51).AsInteger() != 0 ? linii.FieldByName(QStringLiteral("PretInreg")).AsFloat()
                                                       : linii.FieldByName(QStringLiteral("PretAchiz")).AsFloat();
                    }
                } else if (N(51).AsInteger() == 0) {
                    e = r.PretKSTOC;
                }
            }
            N(fldKNIRLIVR_Pret).SetAsFloat(e * curs_);
            if (e == 0 && fldKNIRLIVR_CodIoArt >= 0)
                N(fldKNIRLIVR_CodIoArt).SetValue(N(fldKNIRLIVR_CodIoArt).Value());
        } else if (N(69).AsInteger() == 1 && N(70).AsFloat() != 0) {
            N(fldKNIRLIVR_Pret).SetAsFloat(N(70).AsFloat() * p);
        } else {
            N(fldKNIRLIVR_Pret).SetAsFloat(PretAchizFaraTVA(r.PretKSTOC, false) * p * curs_);
        }
    }
    KNIRLIVR->Post();
    if (AfterLinieRestInserata) AfterLinieRestInserata(*this);
}

void TNIR_LIVR_Obj::InsertResturiSelectiv() {
    GardaRanduri garda(*this);
    // The remainders chosen before a failure are inserted again by a later call.
    const auto resturi = resturi_;
    try {
        AlegeResturi();
    } catch (...) {
        resturi_ = resturi;
        throw;
    }
}

void TNIR_LIVR_Obj::AlegeResturi() {
    TQormListDlg dlg;
    dlg.MultiSelect = true;
    for (const auto& [cod, r] : resturi_) dlg.Add(r.DenArt + ", " + r.CodIntern + ", " + r.CodExtern, cod);
    dlg.OnItemSelect = [this, &dlg](int item) {
        RestSelectivOnSelect(item);
        dlg.Del(item);
    };
    dlg.Execute();
}

void TNIR_LIVR_Obj::RestSelectivOnSelect(int item) {
    if (item < 0 || item >= int(resturi_.size())) return;
    InsertRest(item);
    resturi_.erase(resturi_.begin() + item);
}

}  // namespace qox::tools
