#include "framework/tools/lines/PrelCant.h"

#include "framework/session/Rotunjire.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "framework/tools/worktables/Progres.h"

#include <cmath>

namespace qox::tools {
namespace {

using session::Rotunjire;

}  // namespace

TPrelCantObj::TPrelCantObj(bool marire, std::function<bool()> admiteLinia, int maxZec)
    : Marire(marire), admiteLinia_(std::move(admiteLinia)), maxZec_(maxZec) {}

double TPrelCantObj::Rotunjit(double value) const {
    if (maxZec_ < -20 || maxZec_ > 20) throw Error(QStringLiteral("Range check error"));
    // Rounding to a power of ten, ties to even (the run-time's RoundTo).
    const double factor = std::pow(10.0, maxZec_);
    return std::nearbyint(value * factor) / factor;
}

void TPrelCantObj::SetRestDeStins(double value) {
    restDeStins_ = Rotunjit(value);
    if (OnRestDeStinsChanged) OnRestDeStinsChanged();
}

void TPrelCantObj::SetTotalStins(double value) {
    totalStins_ = Rotunjit(value);
    if (OnTotalStinsChanged) OnTotalStinsChanged();
}

void TPrelCantObj::SetTotalStinsV(double value) {
    totalStinsV_ = Rotunjit(value);
    if (OnTotalStinsVChanged) OnTotalStinsVChanged();
}

double TPrelCantObj::Initial() const { return PrelTable->Fields(fld_Initial).AsFloat(); }
double TPrelCantObj::Preluat() const { return PrelTable->Fields(fld_Preluat).AsFloat(); }
double TPrelCantObj::Ramas() const { return PrelTable->Fields(fld_Ramas).AsFloat(); }

double TPrelCantObj::DivCantPerBucata(double cant) const {
    if (UMPerBucata == 0) return cant;
    return std::trunc(cant / UMPerBucata) * UMPerBucata;
}

void TPrelCantObj::ScriePreluat(double value) {
    PrelTable->DisableControls();
    const double pastrat = oldPreluat_;
    try {
        EnsureEditState(*PrelTable);
        PrelTable->Fields(fld_Preluat).SetAsFloat(value);
    } catch (...) {
        oldPreluat_ = pastrat;
        PrelTable->EnableControls();
        throw;
    }
    oldPreluat_ = pastrat;
    PrelTable->EnableControls();
}

void TPrelCantObj::PreluatChanged() {
    const bool pastrat = AllowRestNegativ;
    struct Reda {
        bool& steag;
        bool valoare;
        ~Reda() { steag = valoare; }
    } reda{AllowRestNegativ, pastrat};
    AllowRestNegativ = AllowRestNegativ || Initial() < 0 || FromInventar;
    const double vechi = oldPreluat_;
    const bool dinObiect = FromInclude || FromExclude;
    if (!Marire) {
        if (ValDeStins >= 0) {
            double limita;
            if (ValDeStins == 0 || (AllowPreluatMaiMult && !dinObiect))
                limita = Initial();
            else
                limita = std::min(Initial() - CantBlocat, RestDeStins() / Factor + vechi);
            if (Preluat() > limita && !IncasareVirament && !(AllowRestNegativ && !dinObiect)) {
                double nou = ValDeStins != 0
                                 ? std::min(Initial() - CantBlocat, RestDeStins() / Factor + vechi)
                                 : Initial();
                if (nou < 0) nou = 0;
                ScriePreluat(nou);
            }
        } else if (Preluat() != 0 && OnCheckPreluat) {
            double prel = Preluat();
            const double inainte = prel;
            OnCheckPreluat(prel);
            if (prel != inainte) ScriePreluat(prel);
        }
    } else if (ValDeStins < 0 && Preluat() < 0) {
        if (Initial() - CantBlocat + Preluat() < 0 &&
            (FromInventar || !AllowRestNegativ || dinObiect)) {
            ScriePreluat(-std::min(Initial() - CantBlocat,
                                   std::fabs(RestDeStins()) / Factor + vechi));
            if (FromInventar)
                ui::MultiLangMsgDlg(
                    QStringLiteral("Exista rezervari pentru alte documente !##Actionati butonul "
                                   "\"Rezerv. alte doc.\" pentru a le elibera !"),
                    QStringLiteral("Alte rezervari"), ui::DialogKind::Warning,
                    ui::TextAlignment::Center, ui::DialogButton::Ok, ui::DialogButton::Ok);
        }
    }
    const double v = Preluat();
    SetTotalStins(TotalStins() - (vechi - v) * Factor);
    SetTotalStinsV(TotalStinsV() - (vechi - v));
    if (AllowRestNegativ || ValDeStins != 0)
        SetRestDeStins(Rotunjire(RestDeStins() + (vechi - v) * Factor, 7));
    UltimaPreluare = v - vechi;
    oldPreluat_ = v;
    EnsureEditState(*PrelTable);
    PrelTable->Fields(fld_Ramas).SetAsFloat(
        Rotunjire(Marire ? Initial() + v : Initial() - v, 7));
    PrelTable->Post();
    if (OnPreluatChanged) OnPreluatChanged(Marire ? v - vechi : vechi - v);
}

void TPrelCantObj::PreluatRecordChanged() {
    if (PrelTable && PrelTable->Active() && !PrelTable->IsEmpty()) oldPreluat_ = Preluat();
}

void TPrelCantObj::IncludeValoare(double value) {
    FromInclude = true;
    struct Final {
        bool& steag;
        ~Final() { steag = false; }
    } final{FromInclude};
    const double q = value == TotRestul ? DivCantPerBucata(Ramas()) : value;
    if (Marire) {
        if (RestDeStins() != 0) {
            EnsureEditState(*PrelTable);
            PrelTable->Fields(fld_Preluat).SetAsFloat(RestDeStins());
            ++Preluate;
        }
        return;
    }
    bool poate = !LimitaDeStins || (RestDeStins() > 0 && Ramas() != 0) || RestDeStins() < 0;
    if (poate && OnCanSelect) OnCanSelect(*PrelTable, poate);
    if (!poate) return;
    EnsureEditState(*PrelTable);
    data::Field& preluat = PrelTable->Fields(fld_Preluat);
    if (ValDeStins == 0 || IncasareVirament) {
        preluat.SetAsFloat(Rotunjit(preluat.AsFloat() + q));
        ++Preluate;
    } else if (ValDeStins > 0) {
        preluat.SetAsFloat(Rotunjit(preluat.AsFloat() + q));
    } else if (OnCheckPreluat) {
        preluat.SetAsFloat(0);
        double prel = RestDeStins();
        OnCheckPreluat(prel);
        preluat.SetAsFloat(prel);
        ++Preluate;
    } else {
        preluat.SetAsFloat(RestDeStins());
        ++Preluate;
    }
    PrelTable->Post();
}

void TPrelCantObj::ExcludeValoare() {
    FromExclude = true;
    struct Final {
        bool& steag;
        ~Final() { steag = false; }
    } final{FromExclude};
    EnsureEditState(*PrelTable);
    if (Marire)
        PrelTable->Fields(fld_Ramas).SetAsFloat(Rotunjire(Ramas() - Preluat(), 7));
    PrelTable->Fields(fld_Preluat).SetAsFloat(0);
    PrelTable->Post();
}

void TPrelCantObj::SetFactorLinie() {
    data::Field* moneda = PrelTable->FindField(QStringLiteral("CodMoneda"));
    data::Field* curs = PrelTable->FindField(QStringLiteral("Curs"));
    if (!moneda || !curs) return;
    Factor = moneda->AsLargeInt() != 0 ? curs->AsFloat() : 1;
    if (Rotunjire(Factor, 5) == 0) Factor = 1;
}

void TPrelCantObj::SelectAll(TDirectieParcurgere directie) {
    ProgresScop progres(QStringLiteral("Selectez toate articolele"), QStringLiteral("?"), 0,
                        PrelTable->RecordCount());
    Preluate = 0;
    deStinsInitial_ = RestDeStins();
    if (PreluareRapida) PrelTable->DisableControls();
    struct Final {
        TPrelCantObj& s;
        ~Final() {
            if (s.PreluareRapida) s.PrelTable->EnableControls();
            s.DePreluat = 0;
        }
    } final{*this};
    const bool inainte = directie == TDirectieParcurgere::tTopBottom;
    inainte ? PrelTable->First() : PrelTable->Last();
    while (!(inainte ? PrelTable->Eof() : PrelTable->Bof()) &&
           !(deStinsInitial_ > 0 && RestDeStins() == 0)) {
        progres.Pas();
        bool considerata = true;
        if (OnCanSelect) OnCanSelect(*PrelTable, considerata);
        if (ValDeStins != 0 && RestDeStins() == 0) considerata = false;
        if (!(DePreluat < 1 || Preluate < DePreluat)) considerata = false;
        if (considerata) {
            bool valid = true;
            if (PreluareRapida) {
                PreluatRecordChanged();
                SetFactorLinie();
            }
            if (OnPrelCantValidare) OnPrelCantValidare(valid);
            double q = Ramas();
            if (valid && OnPrelCantValidareExt) OnPrelCantValidareExt(valid, q);
            if (valid && (!admiteLinia_ || admiteLinia_())) {
                IncludeValoare(q != Ramas() ? q : TotRestul);
                if (PreluareRapida) PreluatChanged();
            }
        }
        inainte ? PrelTable->Next() : PrelTable->Prior();
        if (PreluareRapida) PreluatRecordChanged();
    }
}

void TPrelCantObj::UnSelectAll(TDirectieParcurgere directie) {
    ProgresScop progres(QStringLiteral("Deselectez toate articolele"), QStringLiteral("?"), 0,
                        PrelTable->RecordCount());
    if (PreluareRapida) PrelTable->DisableControls();
    struct Final {
        TPrelCantObj& s;
        ~Final() {
            if (s.PreluareRapida) s.PrelTable->EnableControls();
            s.DePreluat = 0;
        }
    } final{*this};
    const bool inainte = directie == TDirectieParcurgere::tTopBottom;
    inainte ? PrelTable->First() : PrelTable->Last();
    while (!(inainte ? PrelTable->Eof() : PrelTable->Bof())) {
        progres.Pas();
        if (!admiteLinia_ || admiteLinia_()) {
            if (PreluareRapida) {
                PreluatRecordChanged();
                SetFactorLinie();
            }
            ExcludeValoare();
            if (PreluareRapida) PreluatChanged();
        }
        inainte ? PrelTable->Next() : PrelTable->Prior();
    }
}

void TPrelCantObj::SelectValColoana(int fieldIndex, double cantValida) {
    if (fieldIndex == fld_Ramas)
        IncludeValoare(cantValida);
    else if (fieldIndex == fld_Preluat && Preluat() != 0)
        ExcludeValoare();
}

}  // namespace qox::tools
