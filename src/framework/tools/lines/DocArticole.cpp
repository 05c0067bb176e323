#include "framework/tools/lines/DocArticole.h"

#include "framework/db/QormDBMasterTable.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/session/KConst.h"
#include "framework/session/ProcTimeContor.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/lines/SelectArtObj.h"
#include "framework/tools/lines/SelectUM.h"
#include "framework/tools/queries/TextDecoders.h"
#include "framework/tools/records/MonthReaders.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/ui/Trace.h"

#include <cmath>

namespace qox::tools {
namespace {

using data::Bcd;
using session::Rotunjire;

Bcd DinDouble(double value) { return Bcd::FromDouble(value, 10); }

Bcd Abs(const Bcd& v) { return v.IsNegative() ? -v : v; }

// value * percent / 100, exactly.
Bcd Procent(const Bcd& valoare, double procent) {
    return Bcd::Divide(valoare * DinDouble(procent), Bcd(100), 18);
}

int ConstX(const char* simbol) {
    session::TKConst* k = session::GlobalKConst();
    return k ? k->GetValIntConstObjX(QLatin1String(simbol), true) : 0;
}

// Runs a step with a flag set, clearing it on every way out.
template <typename Step>
void CuSteag(bool& steag, Step step) {
    steag = true;
    try {
        step();
    } catch (...) {
        steag = false;
        throw;
    }
    steag = false;
}

}  // namespace

TDocArticole::TDocArticole(bool allocArticole) : tvaLuna_(std::make_unique<TTVaLuna>()) {
    if (allocArticole) {
        session::StartProcTime(QStringLiteral("before SelArt"));
        CreeazaSelArt(!ArtGrupAtrib());
        session::EndProcTime(QStringLiteral("SelArt done"));
        selUMSec_ = std::make_unique<TSelectUMSec>();
    }
    autoTaxare_ = ConstX("AutoTaxare") != 2;
    SetTipIO(2);
}

TDocArticole::~TDocArticole() = default;

void TDocArticole::CreeazaSelArt(bool joined) {
    selArt_ = std::make_unique<TSelectArtObj>(joined ? TArtViewTip::tavJoined
                                                     : TArtViewTip::tavNormal);
    selArt_->TipDoc = tipDoc_;
}

void TDocArticole::SetTipDoc(int value) {
    tipDoc_ = value;
    if (selArt_) selArt_->TipDoc = value;
}

void TDocArticole::SetTipIO(int value) {
    if (value == tipIO_) return;
    tipIO_ = value;
    const char* constanta = value == 2   ? "AutoTaxare"
                            : value == 3 ? "AutoTaxareCmd"
                            : value == 4 ? "AutoTaxareOf"
                            : value == 5 ? "AutoTaxareCmdF"
                            : value == 6 ? "AutoTaxareCmdSA"
                                         : "AutoTaxareIntr";
    autoTaxare_ = ConstX(constanta) != 2;
}

void TDocArticole::SetFilterArtsForVoucherSGR(bool value) {
    if (value != filterArtsForVoucherSGR_ && ArtGrupAtrib() && selArt_) CreeazaSelArt(value);
    filterArtsForVoucherSGR_ = value;
    if (selArt_) selArt_->SetFilterArtsForVoucherSGR(value);
}

int TDocArticole::ModificareCServicii() const {
    return session::GlobalKConst() ? int(ConstInt(QStringLiteral("ModificareCServicii"))) : 0;
}

bool TDocArticole::ArtGrupAtrib() const {
    return session::GlobalKConst() && ConstBool(QStringLiteral("ArtGrupAtrib"));
}

bool TDocArticole::ArtPeClase() const {
    return !filterArtsForVoucherSGR_ && session::GlobalKConst() &&
           ConstBool(QStringLiteral("ArtPeClase"));
}

// ---- fields ----

data::Field& TDocArticole::F(int index) const { return DocTable->Fields(index); }

double TDocArticole::D(int index) const { return index >= 0 ? F(index).AsFloat() : 0; }

Bcd TDocArticole::B(int index) const {
    if (index < 0) return {};
    data::Field& f = F(index);
    if (f.IsNull()) return {};
    return data::IsDecimalType(f.DataType()) ? f.AsBcd() : DinDouble(f.AsFloat());
}

void TDocArticole::Scrie(int index, double value) {
    data::Field& f = F(index);
    if (data::IsDecimalType(f.DataType()))
        f.SetAsBcd(DinDouble(value));
    else
        f.SetAsFloat(value);
}

void TDocArticole::ScrieBcd(int index, const Bcd& value) {
    data::Field& f = F(index);
    if (data::IsDecimalType(f.DataType()))
        f.SetAsBcd(value);
    else
        f.SetAsFloat(value.ToDouble());
}

QString TDocArticole::Format(const Bcd& value, bool mascat) const {
    const QString text = rtl::FormatFloat(QStringLiteral("#,##0.00"), value.ToDouble());
    return mascat ? MaskWithStars(text) : text;
}

void TDocArticole::ScrieAntet(int index, const Bcd& value, bool altfel, bool doarDacaDifera) {
    if (!MasterTable || index < 0 || !MasterTable->Active()) return;
    data::DataSet& antet = *MasterTable;
    data::Field& f = antet.Fields(index);
    const bool master = dynamic_cast<db::TQormDBMasterTable*>(&antet) != nullptr;
    auto scrie = [&] {
        if (data::IsDecimalType(f.DataType()))
            f.SetAsBcd(value);
        else
            f.SetAsFloat(value.ToDouble());
    };
    if ((master || RecalculValoriDoc) && antet.IsEditing()) return scrie();
    if (!altfel || antet.IsEmpty()) return;
    if (doarDacaDifera) {
        const Bcd actual = f.IsNull() ? Bcd() : (data::IsDecimalType(f.DataType())
                                                      ? f.AsBcd()
                                                      : DinDouble(f.AsFloat()));
        if (actual == value) return;
    }
    antet.Edit();
    scrie();
    antet.Post();
}

// ---- totals ----

bool TDocArticole::FacturaLaAviz() const {
    if (!MasterTable || !MasterTable->Active()) return false;
    data::Field* tip = MasterTable->FindField(QStringLiteral("TipDoc"));
    if (!tip) return false;
    const int t = tip->AsInteger();
    return t == 2 || t == 9 || t == 20 || t == 26;
}

void TDocArticole::SetValTot(const Bcd& value) {
    valTot_ = Rot(value);
    Bcd afisat;
    if (FacturaLaAviz())
        afisat = (valTot_ + tvaTot_).Rounded(2) - tvaTot_.Rounded(2);
    else if (tipDoc_ == 16 || tipDoc_ == -16)
        afisat = valTot_.Rounded(2);
    else if (TVAInclus)
        afisat = (valTot_ - tvaTot_).Rounded(2) + tvaTot_.Rounded(2);
    else
        afisat = valTot_.Rounded(2);
    if (PanelValoare.Exista) PanelValoare.Text = Format(afisat, Blind);
    const Bcd doc = TVAInclus ? valTot_ : valTot_ + tvaTot_;
    SetValDoc(doc.Rounded(RotunjireEFACT ? 2 : 5));
}

void TDocArticole::SetTVATot(const Bcd& value) {
    tvaTot_ = Rot(value);
    SetValTot(valTot_);
    if (PanelTVA.Exista) PanelTVA.Text = Format(tvaTot_.Rounded(2), Blind);
    if (fld_TVADoc >= 0 && Editabil) ScrieAntet(fld_TVADoc, tvaTot_, true, true);
    SetValDoc(TVAInclus ? valTot_.Rounded(5) : (valTot_ + tvaTot_).Rounded(5));
}

void TDocArticole::SetValDoc(const Bcd& value) {
    valDoc_ = Rot(value);
    const Bcd a = FacturaLaAviz() ? valDoc_.Rounded(2)
                                  : (valDoc_ - tvaTot_).Rounded(2) + tvaTot_.Rounded(2);
    const QString text = Format(a, Blind);
    if (PanelValDoc.Exista) PanelValDoc.Text = text;
    if (AsocPanelValDoc.Exista) AsocPanelValDoc.Text = text;
    if (PanelValDocV.Exista && fld_Curs >= 0 && MasterTable && MasterTable->Active()) {
        const double curs = MasterTable->Fields(fld_Curs).AsFloat();
        PanelValDocV.Text = "=" + Format(DinDouble(Rotunjire(a.ToDouble() * curs, 2)), Blind) +
                            " lei";
    }
    if (Editabil && fld_ValDoc >= 0) {
        const bool tabelaSQL =
            MasterTable && dynamic_cast<db::TQormDBSQLTable*>(MasterTable) != nullptr;
        ScrieAntet(fld_ValDoc, valDoc_, tabelaSQL, false);
    }
}

void TDocArticole::SetValDiscount(const Bcd& value) {
    valDiscount_ = Rot(value);
    if (PanelValDiscount.Exista) PanelValDiscount.Text = Format(valDiscount_, false);
    if (Editabil && fld_ValDiscount >= 0) ScrieAntet(fld_ValDiscount, valDiscount_, true, true);
}

void TDocArticole::SetTVADiscount(const Bcd& value) {
    tvaDiscount_ = Rot(value);
    if (PanelTVADiscount.Exista) PanelTVADiscount.Text = Format(tvaDiscount_, false);
    if (Editabil && fld_TVADiscount >= 0) ScrieAntet(fld_TVADiscount, tvaDiscount_, false, false);
}

// ---- recomputation of a line ----

void TDocArticole::CantChanged(double cant) {
    SchimbSemnCant = (cant >= 0 && FOldCant < 0) || (cant < 0 && FOldCant >= 0);
    if (SchimbSemnCant && schimbSemnCantNepermis) return;
    SchimbInNegru = SchimbSemnCant && cant >= 0;
    SchimbInRosu = SchimbSemnCant && cant < 0;
    if (fld_Supliment >= 0) {
        EnsureEditState(*DocTable);
        Scrie(fld_Supliment, FOldCant != 0 ? cant * D(fld_Supliment) / FOldCant : 0);
    }
    FOldCant = cant;
    if (fld_Valoare < 0 || fld_Pret < 0) return;
    double v = D(fld_Pret) * cant;
    if (fld_RotValtaxa >= 0 && fld_Taxa >= 0 && D(fld_Taxa) > 0 && D(fld_RotValtaxa) > 0)
        v = Rotunjire(v, int(D(fld_RotValtaxa)) - 1);
    if (tipDoc_ == -16 && !isInterfataComandaRetail) {
        if (F(8).AsFloat() != 0) {
            v = Rotunjire(Rotunjire(F(4).AsFloat(), 2) * F(6).AsFloat(), 2);
            v = v - std::fabs(Rotunjire(v * F(8).AsFloat() / 100, 2));
        }
        v = Rotunjire(v, 2);
    }
    if (RotunjireEFACT) v = Rotunjire(v, 2);
    EnsureEditState(*DocTable);
    Scrie(fld_Valoare, v);
}

void TDocArticole::PretChanged(double pret) {
    EnsureEditState(*DocTable);
    if (fld_Valoare < 0) return;
    double v = Rotunjire(D(fld_Cant) * pret, 7);
    if (fld_RotValtaxa >= 0 && fld_Taxa >= 0 && D(fld_Taxa) > 0 && D(fld_RotValtaxa) > 0)
        v = Rotunjire(v, int(D(fld_RotValtaxa)) - 1);
    if (RotunjireEFACT) v = Rotunjire(v, 2);
    if (tipDoc_ == -16 && !isInterfataComandaRetail) {
        if (F(8).AsFloat() != 0) {
            v = Rotunjire(Rotunjire(F(4).AsFloat(), 2) * F(6).AsFloat(), 2);
            const double g = std::fabs(Rotunjire(v * F(8).AsFloat() / 100, 2));
            v = v >= 0 ? v - g : v + g;
        }
        v = Rotunjire(v, 2);
    }
    Scrie(fld_Valoare, v);
}

void TDocArticole::ValoareChanged(const Bcd& valoare) {
    CuSteag(inValoareChanged, [&] {
        bool afecteaza = true;
        if (CheckLiniaAfecteazaValDoc) CheckLiniaAfecteazaValDoc(*DocTable, afecteaza);
        if (afecteaza) SetValTot(valTot_ - oldValoare_ + valoare);
        if (fld_ProcDisc >= 0) {
            const double p = D(fld_ProcDisc);
            const Bcd vechi = Rot(Procent(oldValoare_, p)), nou = Rot(Procent(valoare, p));
            SetValTot(valTot_ - vechi + nou);
            if (fld_ValDiscount >= 0) SetValDiscount(valDiscount_ - vechi + nou);
        }
        oldValoare_ = valoare;
        if (fld_ProcTVA < 0 || fld_TVA < 0) return;
        EnsureEditState(*DocTable);
        const double procTVA = D(fld_ProcTVA);
        if (procTVA < 0) {
            MesajEroare(QStringLiteral("Acest articol nu are definit TVA-ul in luna de lucru !!"));
            return;
        }
        const double rata = CodTVAOSS != 0 ? ProcTVAOSS : procTVA;
        const double v = valoare.ToDouble();
        double tva = 0;
        if (TVANull) {
            tva = 0;
        } else if (TVALaMarja && CalculeazaTVAMarja) {
            CalculeazaTVAMarja(tva);
        } else if (CalculeazaTVA) {
            const double baza = TVALaPretOrig ? D(fld_Pret3) * D(fld_Cant) : v;
            CalculeazaTVA(baza, rata, tva);
            if (RotunjireEFACT) tva = Rotunjire(tva, 2);
        } else {
            const int impozabil = fld_Impozabil >= 0 ? F(fld_Impozabil).AsInteger() : 0;
            if (impozabil == 3 || impozabil == 5) {
                tva = 0;
            } else {
                // The product exactly, then to 7 decimals or, for the e-invoice, to 2.
                const Bcd exact = Procent(valoare, rata);
                tva = RotunjireEFACT ? Rotunjire(exact.ToDouble(), 2)
                                     : exact.Rounded(7).ToDouble();
            }
        }
        if (RotunjireEFACT) tva = Rotunjire(tva, 2);
        Scrie(fld_TVA, tva);
    });
}

void TDocArticole::TVAChanged(const Bcd& valoare) {
    SetTVATot((tvaTot_ - oldTVA_ + valoare).Rounded(7));
    if (fld_ProcDisc >= 0) {
        const double p = D(fld_ProcDisc);
        const Bcd vechi = Rot(Procent(oldTVA_, p)), nou = Rot(Procent(valoare, p));
        SetTVATot(Rot(tvaTot_ - vechi + nou));
        if (fld_TVADiscount >= 0) SetTVADiscount(Rot(tvaDiscount_ - vechi + nou));
    }
    oldTVA_ = valoare;
}

void TDocArticole::ParitateChanged(double paritate) {
    inParitateChanged_ = true;
    struct Final {
        TDocArticole& self;
        ~Final() {
            self.inParitateChanged_ = false;
            if (self.AfterParitateChanged) self.AfterParitateChanged(self);
        }
    } final{*this};
    if (oldParitate_ != 0 && paritate != oldParitate_) {
        const double preturi = paritate / oldParitate_, cantitati = oldParitate_ / paritate;
        auto scaleaza = [&](int index, double factor, bool rot2) {
            if (index < 0) return;
            EnsureEditState(*DocTable);
            double v = D(index) * factor;
            if (rot2) v = Rotunjire(v, 2);
            Scrie(index, v);
        };
        scaleaza(fld_Pret, preturi, tipDoc_ == -16);
        scaleaza(fld_Pret2, preturi, tipDoc_ == -16);
        scaleaza(fld_Pret3, preturi, false);
        scaleaza(fld_Pret4, preturi, false);
        for (int index : {fld_Cant, fld_Cant2, fld_Cant3, fld_Cant4, fld_Cant5, fld_Cant6,
                          fld_Cant8})
            scaleaza(index, cantitati, false);
    }
    oldParitate_ = paritate;
}

void TDocArticole::ProcDiscChanged(double procDisc) {
    if (fld_Valoare >= 0) {
        Bcd vechi, nou;
        if (tipDoc_ == -16) {
            const double baza = Rotunjire(D(fld_Cant) * D(fld_Pret), 2);
            vechi = DinDouble(Rotunjire(baza * -std::fabs(oldProcDisc_) / 100, 2));
            nou = DinDouble(Rotunjire(baza * -std::fabs(procDisc) / 100, 2));
        } else {
            vechi = Rot(Procent(B(fld_Valoare), oldProcDisc_));
            nou = Rot(Procent(B(fld_Valoare), procDisc));
        }
        SetValTot(valTot_ - vechi);
        SetValTot(valTot_ + nou);
        if (fld_ValDiscount >= 0) {
            SetValDiscount(valDiscount_ - vechi);
            SetValDiscount(valDiscount_ + nou);
        }
    }
    if (fld_TVA >= 0) {
        const Bcd vechi = Rot(Procent(B(fld_TVA), oldProcDisc_)),
                  nou = Rot(Procent(B(fld_TVA), procDisc));
        SetTVATot(tvaTot_ - vechi);
        SetTVATot(tvaTot_ + nou);
        if (fld_TVADiscount >= 0) {
            SetTVADiscount(tvaDiscount_ - vechi);
            SetTVADiscount(tvaDiscount_ + nou);
        }
    }
    oldProcDisc_ = procDisc;
}

void TDocArticole::DetailDataChange(data::Field& field) {
    // A new row raises no record change of its own: its first field change stands for it.
    if (DocTable && DocTable->State() == data::DataSetState::Insert && !randNouVazut_)
        DetailRecordChange();
    const int index = field.Index();
    if (index == fld_Cant) {
        const double vechi = FOldCant;
        CantChanged(field.AsFloat());
        if (SchimbSemnCant && schimbSemnCantNepermis) {
            MesajInformare(QStringLiteral("Modificarea cantitatii cu schimbare semnului nu este "
                                          "posibila! # NIR blocat (Stadiu WMS = finalizat)"));
            Scrie(fld_Cant, vechi);
        }
    } else if (index == fld_Pret) {
        PretChanged(field.AsFloat());
    } else if (index == fld_Valoare) {
        ValoareChanged(B(fld_Valoare));
    } else if (index == fld_Paritate) {
        ParitateChanged(field.AsFloat());
    } else if (index == fld_TVA) {
        TVAChanged(B(fld_TVA));
    } else if (index == fld_ProcDisc) {
        ProcDiscChanged(field.AsFloat());
    }
}

void TDocArticole::DetailRecordChange() {
    if (!DocTable || !DocTable->Active()) return;
    randNouVazut_ = DocTable->State() == data::DataSetState::Insert;
    if (fld_Paritate >= 0) oldParitate_ = D(fld_Paritate);
    if (fld_Cant >= 0) FOldCant = OldCant = D(fld_Cant);
    if (fld_Valoare >= 0) oldValoare_ = B(fld_Valoare);
    if (fld_TVA >= 0) {
        oldTVA_ = B(fld_TVA);
        OldTVA = oldTVA_.ToDouble();
    }
    if (fld_ProcDisc >= 0) oldProcDisc_ = OldProcDisc = D(fld_ProcDisc);
    if (fld_Pret >= 0) OldPU = D(fld_Pret);
}

void TDocArticole::MasterRecordChange() {
    const bool editabil = Editabil;
    Editabil = false;
    struct Reda {
        bool& steag;
        bool valoare;
        ~Reda() { steag = valoare; }
    } reda{Editabil, editabil};
    if (!MasterTable || !MasterTable->Active()) return;
    data::DataSet& antet = *MasterTable;
    auto valoare = [&](int index) {
        data::Field& f = antet.Fields(index);
        if (f.IsNull()) return Bcd();
        return data::IsDecimalType(f.DataType()) ? f.AsBcd() : DinDouble(f.AsFloat());
    };
    if (fld_RotEFact >= 0) RotunjireEFACT = antet.Fields(fld_RotEFact).AsInteger() == 1;
    if (fld_ValDoc >= 0) SetValTot(valoare(fld_ValDoc));
    if (fld_TVADoc >= 0) {
        if (!TVAInclus) SetValTot(valTot_ - valoare(fld_TVADoc));
        SetTVATot(valoare(fld_TVADoc));
    }
    if (fld_ValDiscount >= 0) SetValDiscount(valoare(fld_ValDiscount));
    if (fld_TVADiscount >= 0) SetTVADiscount(valoare(fld_TVADiscount));
}

void TDocArticole::DeleteRecord(bool forceDelete) {
    if (BeforeLineDeleted) BeforeLineDeleted(*DocTable);
    bool afecteaza = true;
    if (CheckLiniaAfecteazaValDoc) CheckLiniaAfecteazaValDoc(*DocTable, afecteaza);
    if (DocTable->IsEditing()) DocTable->Post();
    if (DocTable->IsEmpty()) return;
    const double p = fld_ProcDisc >= 0 ? D(fld_ProcDisc) : 0;
    const Bcd val = B(fld_Valoare);
    const Bcd disc = fld_ProcDisc >= 0 ? Procent(val, p).Rounded(7) : Bcd();
    const Bcd tva = B(fld_TVA);
    const Bcd tvaDisc = fld_ProcDisc >= 0 ? Procent(tva, p).Rounded(7) : Bcd();
    if (forceDelete) DocTable->Delete();
    if (fld_Valoare >= 0) {
        if (fld_ValDiscount >= 0) {
            SetValDiscount(valDiscount_ - disc);
            if (afecteaza) SetValTot(valTot_ - disc);
        }
        if (afecteaza) SetValTot(valTot_ - val);
    }
    if (fld_TVA >= 0) {
        if (fld_TVADiscount >= 0) {
            SetTVADiscount(tvaDiscount_ - tvaDisc);
            SetTVATot(tvaTot_ - tvaDisc);
        }
        SetTVATot(tvaTot_ - tva);
    }
}

bool TDocArticole::ArticoleDeStoc() {
    if (DocTable->IsEditing()) DocTable->Post();
    auto clona = data::MemTable::CloneOf(*DocTable, true);
    const QString k = F(fld_TipLinie).FieldName(), q = F(fld_Cant).FieldName();
    clona->SetFilter("(" + k + "= '=') and ((" + q + " >= 0)or(" + q + " is null ))");
    clona->SetFiltered(true);
    artStocNegru_ = !clona->IsEmpty();
    clona->SetFilter("(" + k + "= '=') and (" + q + " < 0) and (" + q + " is not null )");
    artStocRosu_ = !clona->IsEmpty();
    return artStocNegru_ || artStocRosu_;
}

}  // namespace qox::tools
