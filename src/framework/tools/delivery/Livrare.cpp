#include "framework/tools/delivery/Livrare.h"

#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/session/Drepturi.h"
#include "framework/session/KConst.h"
#include "framework/session/SessionKinds.h"
#include "framework/session/MarkerFiles.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/Rotunjire.h"
#include "framework/tools/NameLookups.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/TextHelpers.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/delivery/BatchBlocare.h"
#include "framework/tools/delivery/GardaLivrare.h"
#include "framework/tools/records/MonthReaders.h"
#include "framework/tools/worktables/CautaInVedere.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/Mesaje.h"
#include "framework/tools/worktables/Progres.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

namespace qox::tools {
namespace {

TStocLinkFactory& StocLinkFactory() {
    static TStocLinkFactory factory;
    return factory;
}

const QChar CR(13);

}  // namespace

void SetStocLinkFactory(TStocLinkFactory factory) { StocLinkFactory() = std::move(factory); }

TLivrare::TLivrare(data::DataSet* livrTot, data::DataSet* livr1, data::DataSet* livr1Initial,
                   data::DataSet* livrVal, data::DataSet* intrari, data::DataSet* intrari1,
                   data::DataSet* nir, data::DataSet* nirStoc, data::DataSet* nirSer,
                   std::function<QDate()> dataReferinta, std::function<void()> resturiProc,
                   bool marireStoc, int tipDoc)
    : livrTot_(livrTot),
      livr1_(livr1),
      livr1Initial_(livr1Initial),
      livrVal_(livrVal),
      intrari_(intrari),
      intrari1_(intrari1),
      nir_(nir),
      nirStoc_(nirStoc),
      nirSer_(nirSer),
      dataReferinta_(std::move(dataReferinta)),
      resturiProc_(std::move(resturiProc)),
      marireStoc_(marireStoc),
      tipDoc_(tipDoc) {
    KlaSold = int(ConstInt(QStringLiteral("KlaSold"), false));
    TGPrioritar = int(ConstInt(QStringLiteral("TGPrioritar")));
    if (TGPrioritar == 0) TGPrioritar = 1;
    PrelAutomataRetur = ConstInt(QStringLiteral("PrelAutomataRetur"), false) == 1;
}

TLivrare::~TLivrare() = default;

void TLivrare::SetMasterTbl(data::DataSet* value) {
    masterTbl_ = value;
    if (ConstInt(QStringLiteral("TipPMPDOC"), false) != 2 || !value) return;
    try {
        const QString first = value->Fields(0).FieldName().toUpper();
        if (first == QLatin1String("CODINTR"))
            fIndexMaster_ = 0;
        else if (first == QLatin1String("CODIES"))
            fIndexMaster_ = 1;
        else if (first == QLatin1String("CODTRANSF"))
            fIndexMaster_ = 2;
    } catch (const std::exception&) {
    }
}

bool TLivrare::ModificareLivrareValida() {
    data::DataSet& t = *livrTot_;
    if (t.Fields(LivrTot::Gest).AsLargeInt() == 0 || t.Fields(LivrTot::CodIoArt).AsLargeInt() == 0 ||
        !AfectareCoerentaStoc)
        return true;
    bool afectare = false;
    AfectareCoerentaStoc(t, afectare);
    return !afectare;
}

bool TLivrare::MarireVoucherSGR() const {
    if (!marireStoc_ || !masterTbl_) return false;
    data::Field* f = masterTbl_->FindField(QStringLiteral("TipTranzactie"));
    return f && f->AsInteger() == 3;
}

QString TLivrare::GetDenGestX(const QString& den) {
    const int cr = den.indexOf(CR);
    return cr < 0 ? QString() : den.left(cr);
}

QString TLivrare::GetDenIoArtX(const QString& den) {
    const int cr = den.indexOf(CR);
    return cr < 0 ? QString() : den.mid(cr + 1);
}

bool TLivrare::ValoricLinie() const { return livrTot_->Fields(LivrTot::MG).AsInteger() == 5; }

// ---- clearing a line's details with their locks ----

void TLivrare::CurataLivr1() {
    GardaLivrare garda(*this);
    data::DataSet& t = *livrTot_;
    data::DataSet& d = *livr1_;
    d.SetFilter(" CodLivrTot = " + QString::number(t.Fields(LivrTot::CodLivrTot).AsLargeInt()));
    d.SetFiltered(true);
    std::vector<Blocare> eliberate;
    for (d.First(); !d.Eof(); d.Next()) {
        const double cant = session::Rotunjire(
            d.Fields(Livr1::Cant).AsFloat() * d.Fields(Livr1::Paritate).AsFloat(), 7);
        eliberate.push_back({d.Fields(Livr1::CodNirStoc).AsLargeInt(),
                             d.Fields(Livr1::CodNirSer).AsLargeInt(), cant, 0});
    }
    PrelucrareBulk = true;
    try {
        DeleteAllRecords(d);
    } catch (...) {
        PrelucrareBulk = false;
        throw;
    }
    PrelucrareBulk = false;
    // During the take-over the releases go with the run's own batch, at its end.
    if (blocariAmanate_) {
        eliberateAcum_.insert(eliberateAcum_.end(), eliberate.begin(), eliberate.end());
        return;
    }
    if (eliberate.empty()) return;
    BatchBlocare batch(&roundTrips_);
    for (const Blocare& b : eliberate) batch.Adauga(b.codNirStoc, b.codNirSer, b.cant, 0);
    batch.Inchide(false);
    eliberateTrimise_.insert(eliberateTrimise_.end(), eliberate.begin(), eliberate.end());
}

// ---- the stock-link window ----

void TLivrare::Selecteaza_din_Stoc(qint64 subunitateDoc) {
    if (!StocLinkFactory()) return;
    std::unique_ptr<TStocLink> fereastra = StocLinkFactory()();
    TStocLinkCerere cerere;
    cerere.livrare = this;
    cerere.masterTbl = masterTbl_;
    cerere.dataReferinta = dataReferinta_ ? dataReferinta_() : QDate();
    cerere.marireStoc = marireStoc_;
    cerere.tipDoc = tipDoc_;
    if (marireStoc_ && masterTbl_)
        if (data::Field* f = masterTbl_->FindField(QStringLiteral("TipTranzactie")))
            cerere.clonareStoc = f->AsInteger() == 2;
    if (masterTbl_)
        if (data::Field* f = masterTbl_->FindField(QStringLiteral("Subunitatea")))
            cerere.subunitateDoc = f->AsLargeInt();
    if (subunitateDoc > 0) cerere.subunitateDoc = subunitateDoc;
    GardaLivrare garda(*this);
    if (BeforeStocSelection) BeforeStocSelection(*this);
    InStocSelection = true;
    const bool faraRupere = FaraRupereLagaturiLivr1;
    if (cerere.clonareStoc) FaraRupereLagaturiLivr1 = true;
    bool ok = false;
    try {
        ok = fereastra->DoSelectStoc(cerere);
    } catch (...) {
        FaraRupereLagaturiLivr1 = faraRupere;
        InStocSelection = false;
        throw;
    }
    FaraRupereLagaturiLivr1 = faraRupere;
    InStocSelection = false;
    if (ok && AfterStocSelection) AfterStocSelection(*this);
    if (session::ModTestare) MesajInformare(QStringLiteral("Finish"));
}

// ---- warehouse and accounting type ----

bool TLivrare::Cere_Gest_CodIoArt(data::DataSet* gestView, data::DataSet* ioArtView,
                                  Alegere& a) {
    a = Alegere{};
    data::DataSet& t = *livrTot_;
    if (gestView) {
        if (auto* p = db::GetViewProps(gestView); p && p->Info())
            p->Info()->SetCaption(QStringLiteral("Selecteaza gestiunea !!"));
        CautaInVedere(*gestView, QStringLiteral("Selecteaza gestiunea !!"),
                      t.Fields(LivrTot::Gest).AsLargeInt(), false, [&](data::DataSet& v) {
                          a.gest = v.Fields(0).AsLargeInt();
                          a.denGest = v.Fields(1).AsString();
                          return true;
                      });
    }
    if (ioArtView &&
        session::AreDreptAcces(QStringLiteral("MODIFTIPCONTARTSETAT"), QStringLiteral("@"), 1))
        CautaInVedere(*ioArtView, QStringLiteral("Selecteaza tip contabil"),
                      t.Fields(LivrTot::CodIoArt).AsLargeInt(), false, [&](data::DataSet& v) {
                          a.codIoArt = v.Fields(0).AsLargeInt();
                          a.denIoArt = v.Fields(1).AsString();
                          return true;
                      });
    return a.gest != -1 || a.codIoArt != -1;
}

void TLivrare::Select_Gest_CodIoArt(data::DataSet* gestView, data::DataSet* ioArtView) {
    if (!ModificareLivrareValida()) return;
    GardaLivrare garda(*this);
    data::DataSet& t = *livrTot_;
    QStringList parti = t.Fields(LivrTot::DenGestIoArt).AsString().split(CR);
    while (parti.size() < 2) parti << QStringLiteral("?");
    Alegere gest;
    if (gestView)
        CautaInVedere(*gestView, QStringLiteral("Selecteaza gestiunea !!"),
                      t.Fields(LivrTot::Gest).AsLargeInt(), false, [&](data::DataSet& v) {
                          gest.gest = v.Fields(0).AsLargeInt();
                          gest.denGest = v.Fields(1).AsString();
                          return true;
                      });
    if (gest.gest != -1 && gest.gest != t.Fields(LivrTot::Gest).AsLargeInt()) {
        EnsureEditState(t);
        t.Fields(LivrTot::Gest).SetAsLargeInt(gest.gest);
        parti[0] = gest.denGest;
        t.Fields(LivrTot::DenGestIoArt).SetAsString(parti[0] + CR + parti[1]);
    }
    if (session::MarkerFileExists(QStringLiteral("Gest_IOART.dat"), false))
        MesajInformare(QStringLiteral("Gata"));
    if (ViewIoArt1) {
        ViewIoArt1->View().Close();
        ViewIoArt1->View().Open();
    }
    Alegere tip;
    if (ioArtView &&
        session::AreDreptAcces(QStringLiteral("MODIFTIPCONTARTSETAT"), QStringLiteral("@"), 1))
        CautaInVedere(*ioArtView, QStringLiteral("Selecteaza tip contabil"),
                      t.Fields(LivrTot::CodIoArt).AsLargeInt(), false, [&](data::DataSet& v) {
                          tip.codIoArt = v.Fields(0).AsLargeInt();
                          tip.denIoArt = v.Fields(1).AsString();
                          if (data::Field* c = v.FindField(QStringLiteral("CodVanzare")))
                              tip.gest = c->AsLargeInt();
                          return true;
                      });
    if (tip.codIoArt != -1 && tip.codIoArt != t.Fields(LivrTot::CodIoArt).AsLargeInt()) {
        EnsureEditState(t);
        t.Fields(LivrTot::CodIoArt).SetAsLargeInt(tip.codIoArt);
        if (tip.gest != -1 && (tipDoc_ == 19 || tipDoc_ == 20 || tipDoc_ == 21))
            t.Fields(LivrTot::CodIoArtInterm).SetAsLargeInt(tip.gest);
        parti[1] = tip.denIoArt;
        t.Fields(LivrTot::DenGestIoArt).SetAsString(parti[0] + CR + parti[1]);
        t.Fields(LivrTot::StocRezolvat).SetAsInteger(0);
        t.Fields(LivrTot::PretInreg).SetAsFloat(0);
        t.Fields(LivrTot::PretAchiz).SetAsFloat(0);
        t.Fields(LivrTot::StocRezolvat).SetAsInteger(ValoricLinie() ? 1 : 0);
        t.Post();
        if (AfterGestCodIoartSelected) AfterGestCodIoartSelected(*this);
    } else if (t.IsEditing()) {
        t.Post();
    }
}

void TLivrare::SelectAll_Gest_CodIoArt(data::DataSet* gestView, data::DataSet* ioArtView,
                                       bool checkLinieComanda) {
    if (ViewIoArt1) {
        ViewIoArt1->View().Close();
        ViewIoArt1->View().Open();
    }
    Alegere a;
    if (!Cere_Gest_CodIoArt(gestView, ioArtView, a)) return;
    Operatie([&](GardaLivrare& garda) {
        data::DataSet& t = *livrTot_;
        ProgresScop progres({}, QStringLiteral("?"), 0, t.RecordCount());
        for (t.First(); !t.Eof(); t.Next()) {
            progres.Pas();
            if (checkLinieComanda && t.Fields(LivrTot::CodLinieComanda).AsLargeInt() != 0) continue;
            if (t.Fields(LivrTot::Gest).AsLargeInt() == a.gest &&
                t.Fields(LivrTot::CodIoArt).AsLargeInt() == a.codIoArt)
                continue;
            if (!ModificareLivrareValida()) {
                // A refused line stops the run; the lines changed before it stay changed.
                garda.Pastreaza();
                throw Abort();
            }
            EnsureEditState(t);
            const QString den = t.Fields(LivrTot::DenGestIoArt).AsString();
            QString parteGest = GetDenGestX(den), parteTip = GetDenIoArtX(den);
            if (a.gest != -1) {
                t.Fields(LivrTot::Gest).SetAsLargeInt(a.gest);
                parteGest = a.denGest;
            }
            if (session::MarkerFileExists(QStringLiteral("Gest_IOART.dat"), false))
                MesajInformare(QStringLiteral("Gata"));
            if (a.codIoArt != -1) {
                t.Fields(LivrTot::CodIoArt).SetAsLargeInt(a.codIoArt);
                parteTip = a.denIoArt;
            }
            t.Fields(LivrTot::DenGestIoArt).SetAsString(parteGest + CR + parteTip);
            t.Fields(LivrTot::PretInreg).SetAsFloat(0);
            t.Fields(LivrTot::PretAchiz).SetAsFloat(0);
            t.Fields(LivrTot::StocRezolvat).SetAsInteger(ValoricLinie() ? 1 : 0);
            t.Post();
            if (AfterGestCodIoartSelected) AfterGestCodIoartSelected(*this);
        }
    });
}

void TLivrare::Select_Gest_Nerezolvate(data::DataSet* gestView) {
    if (ViewIoArt1) {
        ViewIoArt1->View().Close();
        ViewIoArt1->View().Open();
    }
    Alegere a;
    if (!gestView) return;
    CautaInVedere(*gestView, QStringLiteral("Selecteaza gestiunea !!"), 0, false,
                  [&](data::DataSet& v) {
                      a.gest = v.Fields(0).AsLargeInt();
                      a.denGest = v.Fields(1).AsString();
                      return true;
                  });
    if (a.gest == -1) return;
    PeFiecareLinie([&](data::DataSet& t) {
        if (t.Fields(LivrTot::StocRezolvat).AsInteger() != 0) return;
        EnsureEditState(t);
        t.Fields(LivrTot::Gest).SetAsLargeInt(a.gest);
        t.Fields(LivrTot::DenGestIoArt)
            .SetAsString(a.denGest + CR + GetDenIoArtX(t.Fields(LivrTot::DenGestIoArt).AsString()));
        t.Post();
    });
}

void TLivrare::Operatie(const std::function<void(GardaLivrare&)>& lucru) {
    if (BeforeStartOperation) BeforeStartOperation(*this);
    try {
        GardaLivrare garda(*this);
        lucru(garda);
    } catch (...) {
        // The event fires also after a failure, once the rows are back; the operation's error is
        // the one that passes on.
        try {
            if (AfterStopOperation) AfterStopOperation(*this);
        } catch (...) {
        }
        throw;
    }
    if (AfterStopOperation) AfterStopOperation(*this);
}

void TLivrare::PeFiecareLinie(const std::function<void(data::DataSet&)>& actiune) {
    Operatie([&](GardaLivrare& garda) {
        data::DataSet& t = *livrTot_;
        ProgresScop progres({}, QStringLiteral("?"), 0, t.RecordCount());
        for (t.First(); !t.Eof(); t.Next()) {
            progres.Pas();
            if (!ModificareLivrareValida()) {
                garda.Pastreaza();
                throw Abort();
            }
            actiune(t);
        }
    });
}

void TLivrare::Select_IoArt_Nerezolvate(data::DataSet* ioArtView, bool isContIntermediar) {
    if (ViewIoArt1) {
        ViewIoArt1->View().Close();
        ViewIoArt1->View().Open();
    }
    if (!ioArtView ||
        !session::AreDreptAcces(QStringLiteral("MODIFTIPCONTARTSETAT"), QStringLiteral("@"), 1))
        return;
    Alegere a;
    CautaInVedere(*ioArtView, QStringLiteral("Selecteaza tip contabil"), 0, false,
                  [&](data::DataSet& v) {
                      a.codIoArt = v.Fields(0).AsLargeInt();
                      a.denIoArt = v.Fields(1).AsString();
                      return true;
                  });
    if (a.codIoArt == -1) return;
    PeFiecareLinie([&](data::DataSet& t) {
        if (isContIntermediar) {
            if (ValoricLinie()) return;
            EnsureEditState(t);
            t.Fields(LivrTot::CodIoArtInterm).SetAsLargeInt(a.codIoArt);
        } else {
            if (t.Fields(LivrTot::StocRezolvat).AsInteger() != 0) return;
            EnsureEditState(t);
            t.Fields(LivrTot::CodIoArt).SetAsLargeInt(a.codIoArt);
            t.Fields(LivrTot::DenGestIoArt)
                .SetAsString(GetDenGestX(t.Fields(LivrTot::DenGestIoArt).AsString()) + CR +
                             a.denIoArt);
            t.Fields(LivrTot::StocRezolvat).SetAsInteger(ValoricLinie() ? 1 : 0);
        }
        t.Post();
    });
}

// ---- changes of a total line ----

void TLivrare::Elibereaza() {
    data::DataSet& t = *livrTot_;
    if (FaraRupereLagaturiLivr1 || t.Fields(LivrTot::StocRezolvat).AsInteger() != 1) return;
    GardaLivrare garda(*this);
    EnsureEditState(t);
    if (!ValoricLinie()) t.Fields(LivrTot::StocRezolvat).SetAsInteger(0);
    CurataLivr1();
    t.Fields(LivrTot::PretInreg).SetAsFloat(0);
    t.Fields(LivrTot::PretAchiz).SetAsFloat(0);
}

void TLivrare::CopiazaIoArt() {
    data::DataSet& t = *livrTot_;
    if (!ViewIoArt1) return;
    data::DataSet& v = ViewIoArt1->View();
    if (!v.Locate(QStringLiteral("CodIoArt"), t.Fields(LivrTot::CodIoArt).AsLargeInt())) return;
    t.Fields(LivrTot::Atribut16).SetValue(v.Fields(16).Value());
    t.Fields(LivrTot::Atribut17).SetValue(v.Fields(17).Value());
    t.Fields(LivrTot::MG).SetValue(v.Fields(19).Value());
    t.Fields(LivrTot::Atribut21).SetValue(v.Fields(2).Value());
    t.Fields(LivrTot::Atribut23).SetAsString(v.Fields(18).AsString());
    if (tipDoc_ == 19 || tipDoc_ == 20 || tipDoc_ == 21)
        if (data::Field* c = v.FindField(QStringLiteral("CodVanzare")))
            t.Fields(LivrTot::CodIoArtInterm).SetValue(c->Value());
}

void TLivrare::ReScaleaza() {
    GardaLivrare garda(*this);
    data::DataSet& t = *livrTot_;
    data::DataSet& d = *livr1_;
    const double p = t.Fields(LivrTot::Paritate).AsFloat();
    d.SetFilter(" CodLivrTot = " + QString::number(t.Fields(LivrTot::CodLivrTot).AsLargeInt()));
    d.SetFiltered(true);
    InParitateChanged = true;
    struct Final {
        TLivrare& s;
        data::DataSet& d;
        ~Final() {
            s.InParitateChanged = false;
            d.SetFiltered(false);
        }
    } final{*this, d};
    for (d.First(); !d.Eof(); d.Next()) {
        double vechi = d.Fields(Livr1::Paritate).AsFloat();
        d.Edit();
        if (vechi == 0) {
            vechi = 1;
            d.Fields(Livr1::Paritate).SetAsFloat(1);
        }
        d.Fields(Livr1::Cant).SetAsFloat(d.Fields(Livr1::Cant).AsFloat() * vechi / p);
        d.Fields(Livr1::CantRezervat).SetAsFloat(d.Fields(Livr1::CantRezervat).AsFloat() * vechi / p);
        d.Fields(Livr1::UMSec).SetValue(t.Fields(LivrTot::UMSec).Value());
        d.Fields(Livr1::Text10).SetValue(t.Fields(LivrTot::Text10).Value());
        d.Fields(Livr1::PretInreg).SetAsFloat(d.Fields(Livr1::PretInreg).AsFloat() * p / vechi);
        d.Fields(Livr1::PretAchiz).SetAsFloat(d.Fields(Livr1::PretAchiz).AsFloat() * p / vechi);
        d.Fields(Livr1::Paritate).SetAsFloat(p);
        d.Post();
        if (livrVal_ && livrVal_->Locate(livrVal_->Fields(1).FieldName(), d.Fields(0).Value())) {
            livrVal_->Edit();
            livrVal_->Fields(5).SetAsFloat(livrVal_->Fields(5).AsFloat() * p / vechi);
            livrVal_->Fields(6).SetAsFloat(livrVal_->Fields(6).AsFloat() * p / vechi);
            livrVal_->Post();
        }
        if (nirStoc_ && nirStoc_->Locate(nirStoc_->Fields(0).FieldName(),
                                         d.Fields(Livr1::CodNirStoc).Value())) {
            const double pl = nirStoc_->Fields(46).AsFloat() == 0 ? 1 : nirStoc_->Fields(46).AsFloat();
            nirStoc_->Edit();
            nirStoc_->Fields(7).SetValue(t.Fields(LivrTot::UMSec).Value());
            nirStoc_->Fields(10).SetAsFloat(nirStoc_->Fields(10).AsFloat() * p / pl);
            nirStoc_->Fields(46).SetAsFloat(p);
            nirStoc_->Post();
            if (intrari1_ && intrari1_->Locate(intrari1_->Fields(0).FieldName(),
                                               nirStoc_->Fields(2).Value())) {
                const double pi = intrari1_->Fields(63).AsFloat() == 0 ? 1 : intrari1_->Fields(63).AsFloat();
                intrari1_->Edit();
                intrari1_->Fields(4).SetValue(t.Fields(LivrTot::UMSec).Value());
                intrari1_->Fields(11).SetAsFloat(intrari1_->Fields(11).AsFloat() * p / pi);
                intrari1_->Fields(63).SetAsFloat(p);
                intrari1_->Post();
            }
        }
    }
}

void TLivrare::LivrTotDataChange(data::Field* field) {
    if (!field) return;
    data::DataSet& t = *livrTot_;
    switch (field->Index()) {
        case LivrTot::CodIoArt: {
            GardaLivrare garda(*this);
            t.Fields(LivrTot::MG).SetAsInteger(0);
            Elibereaza();
            try {
                CopiazaIoArt();
            } catch (const std::exception&) {
                t.Cancel();
                throw Abort();
            }
            break;
        }
        case LivrTot::CodObiect:
        case LivrTot::Gest:
            Elibereaza();
            break;
        case LivrTot::Cant:
            if (ValoricLinie())
                LinieValoricaDetalii();
            else if (!InParitateChanged)
                Elibereaza();
            break;
        case LivrTot::PretAchiz:
        case LivrTot::PretInreg:
        case LivrTot::MG:
            if (ValoricLinie()) LinieValoricaDetalii();
            break;
        case LivrTot::Paritate:
            if (!ValoricLinie()) ReScaleaza();
            break;
        case LivrTot::StocRezolvat:
            if (field->AsInteger() == 1 && ValoricLinie() && masterTbl_ && IesValLink &&
                masterTbl_->FindField(QStringLiteral("TipDoc")) &&
                masterTbl_->FieldByName(QStringLiteral("TipDoc")).AsInteger() == 14 &&
                IesValLink->Locate(QStringLiteral("CODIES1"),
                                   t.Fields(LivrTot::CodLinieDoc).Value()) &&
                IesValLink->Fields(4).AsInteger() == 14 && IesValLink->Fields(6).AsFloat() != 0)
                t.Fields(LivrTot::PretInreg).SetAsFloat(IesValLink->Fields(6).AsFloat());
            break;
        case LivrTot::CodIoArtInterm: {
            GardaLivrare garda(*this);
            data::DataSet& d = *livr1_;
            d.SetFilter(" CodLivrTot = " +
                        QString::number(t.Fields(LivrTot::CodLivrTot).AsLargeInt()));
            d.SetFiltered(true);
            struct Filtru {
                data::DataSet& d;
                ~Filtru() { d.SetFiltered(false); }
            } filtru{d};
            for (d.First(); !d.Eof(); d.Next()) {
                d.Edit();
                d.Fields(Livr1::CodIoArtInterm).SetValue(field->Value());
                d.Post();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace qox::tools
