#include "framework/tools/validators/Validatori.h"

#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/Drepturi.h"
#include "framework/session/KConst.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/SessionSetters.h"
#include "framework/tools/queries/PackageWrappers.h"
#include "framework/tools/validators/Pickers.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/ListDlg.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/MemTable.h"

namespace qox::tools {
namespace {

session::TAnLuna Lucru() { return session::LuniSesiune().LunaLucru; }
int LucruIndex() { return Lucru().Index(); }

qint64 Cod(data::DataSet& dataSet) { return dataSet.Fields(0).AsLargeInt(); }

qint64 IntField(data::DataSet& dataSet, const char* name) {
    data::Field* f = dataSet.FindField(QLatin1String(name));
    return f ? f->AsLargeInt() : 0;
}

// The default class chooser: the classes of the table in the list dialog.
qint64 AlegereImplicita(const QString& caption, const QString& tabela, const QString& cheie,
                        const QString& denumire, qint64 curenta) {
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT " + cheie + ", " + denumire + " FROM " + tabela + " ORDER BY " + denumire);
    q.Open();
    TQormListDlg dlg;
    dlg.Caption = caption;
    for (q.First(); !q.Eof(); q.Next()) {
        dlg.Add(q.Fields(1).AsString(), q.Fields(0).AsLargeInt());
        if (q.Fields(0).AsLargeInt() == curenta) dlg.SelectedIndex = dlg.GetCount() - 1;
    }
    dlg.VisibleItems = std::min(dlg.GetCount() + 1, 12);
    const int ales = dlg.Execute();
    return ales < 0 ? -1 : dlg.Items[size_t(ales)].object.toLongLong();
}

AlegereClasa& Alegere() {
    static AlegereClasa alegere = AlegereImplicita;
    return alegere;
}

// Closes and opens a view again (it reads the session's current class).
void Redeschide(db::TQormDBDataViewProps* props) {
    if (!props || !props->View()) return;
    data::DataSet& view = *props->View();
    if (view.Active()) {
        view.Close();
        view.Open();
    }
}

}  // namespace

void SetAlegereClasa(AlegereClasa alegere) {
    Alegere() = alegere ? std::move(alegere) : AlegereClasa(AlegereImplicita);
}

QString NumeScurtLuna(int luna) {
    static const char* const nume[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                                       "Iul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return luna >= 1 && luna <= 12 ? QLatin1String(nume[luna - 1]) : QString();
}

TValidator::TValidator(data::DataSet* view) {
    props_ = db::GetViewProps(view);
    if (props_)
        props_->OnChoose = [this](QChar& k, data::DataSet& d, bool& c) { Choose(k, d, c); };
}

TValidator::~TValidator() {
    if (props_) {
        props_->OnChoose = nullptr;
        props_->BeforeShowSearch = nullptr;
    }
}

// ---- accounts ----

TValidareCont::TValidareCont(data::DataSet* contView) : TValidator(contView) {}

bool TValidareCont::VerificaCont(data::DataSet& d) {
    if (IntField(d, "CodCont") <= 0) return true;
    if (IntField(d, "Activ") == 0) {
        MesajEroare(QStringLiteral("Acest cont nu este valabil in aceasta luna !"));
        return false;
    }
    const int m = LucruIndex();
    if (IntField(d, "Copil") > 0 && m >= IntField(d, "CopiiActivi") && !AllowSelectSintetic) {
        MesajEroare(QStringLiteral("Aceasta alegere nu este permisa ! ## Contul selectat ARE "
                                   "ANALITICE"),
                    mlEroare);
        return false;
    }
    if (data::Field* e = d.FindField(QStringLiteral("Echivalat")))
        if (e->AsLargeInt() > 0 && m >= e->AsLargeInt()) {
            MesajEroare(QStringLiteral("Contul selectat a fost echivalat cu alte conturi"),
                        mlEroare);
            return false;
        }
    if (data::Field* f = d.FindField(QStringLiteral("AnLunaInactiv")))
        if (f->AsLargeInt() >= 1 && m >= f->AsLargeInt()) {
            const qint64 v = f->AsLargeInt();
            MesajEroare(QStringLiteral("Contul selectat a fost setat ca inactiv incepand cu ##%1 %2")
                            .arg(NumeScurtLuna(int((v - 1) % 12 + 1)))
                            .arg((v - 1) / 12),
                        mlEroare);
            return false;
        }
    return true;
}

void TValidareCont::Choose(QChar&, data::DataSet& d, bool& canChoose) {
    if (Cod(d) == 0) {
        canChoose = true;
    } else if (BeforeChooseCont) {
        canChoose = true;
        BeforeChooseCont(d, canChoose);
    } else {
        canChoose = VerificaCont(d);
    }
    if (canChoose && ValidareSuplimentara) ValidareSuplimentara(d, canChoose);
    if (canChoose) {
        CodCont = IntField(d, "CodCont");
        if (data::Field* s = d.FindField(QStringLiteral("Simbol"))) Simbol = s->AsString();
    }
}

TValidareContS::TValidareContS(data::DataSet* contView) : TValidator(contView) {}

void TValidareContS::Choose(QChar&, data::DataSet& d, bool& canChoose) {
    canChoose = true;
    if (Cod(d) != 0) {
        if (BeforeChooseCont) {
            BeforeChooseCont(d, canChoose);
        } else if (IntField(d, "CodContS") > 0) {
            if (IntField(d, "Activ") == 0) {
                MesajEroare(QStringLiteral("Acest cont nu este valabil in aceasta luna !"));
                canChoose = false;
            } else if (IntField(d, "Copil") > 0 && LucruIndex() >= IntField(d, "CopiiActivi") &&
                       !AllowSelectSintetic) {
                MesajEroare(QStringLiteral("Aceasta alegere nu este permisa ! ## Contul selectat "
                                           "ARE ANALITICE"),
                            mlEroare);
                canChoose = false;
            }
        }
    }
    if (canChoose) {
        CodContS = IntField(d, "CodContS");
        if (data::Field* s = d.FindField(QStringLiteral("Simbol"))) Simbol = s->AsString();
    }
}

TValidareContBancar::TValidareContBancar(data::DataSet* view) : TValidator(view) {}

void TValidareContBancar::Choose(QChar&, data::DataSet& d, bool& canChoose) {
    canChoose = Cod(d) == 0 || ValidContBancarLuna(d);
}

// ---- partners ----

TValidarePartener::TValidarePartener(data::DataSet* partView) : TValidator(partView) {
    SetClasaPart(0);
    peClase_ = ConstInt(QStringLiteral("PartPeClase")) == 1;
    if (props_) props_->BeforeShowSearch = [this](auto&, auto&) { BeforeShowSearch(); };
}

TValidarePartener::~TValidarePartener() {
    try {
        SetClasaPart(0);
    } catch (...) {
        // The session may be gone already.
    }
}

void TValidarePartener::BeforeShowSearch() {
    if (!peClase_) return;
    const qint64 ales = Alegere()(QStringLiteral("Clase de parteneri"), QStringLiteral("NClaseP"),
                                  QStringLiteral("CODCLASEP"), QStringLiteral("DEN_CLASEP"),
                                  clasaCurenta_);
    if (ales < 0) return;
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT DEN_CLASEP FROM NCLASEP WHERE CODCLASEP = " + QString::number(ales));
    q.Open();
    ClasaAleasa(ales, q.IsEmpty() ? QString() : q.Fields(0).AsString());
}

void TValidarePartener::ClasaAleasa(qint64 clasa, const QString& denumire) {
    if (clasa == clasaCurenta_) return;
    clasaCurenta_ = clasa;
    SetClasaPart(clasa);
    if (props_ && props_->SearchForm())
        props_->SearchForm()->SetCaption(QStringLiteral("Parteneri  clasa : %1").arg(denumire));
    Redeschide(props_);
}

bool TValidarePartener::VerificaPartener(data::DataSet& d) {
    const qint64 cod = Cod(d);
    if (cod == 0) return true;
    QString nota;
    if (data::Field* info = d.FindField(QStringLiteral("InfoBlocat")))
        nota = "\r\r" + info->AsString();
    if (BlocajFurn && IntField(d, "BlocatFurn") == 1) {
        MesajInformare(QStringLiteral("Acest partener figureaza ca furnizor blocat !"));
        return false;
    }
    if (IntField(d, "Blocat") == 1) {
        MesajInformare(QStringLiteral("Acest partener figureaza ca \"BLOCAT\" !") + nota);
        if (!CanChooseBlocked) return false;
    }
    if (IntField(d, "Strategic") == 1 &&
        !session::AreDreptAcces(QStringLiteral("PARTSTRATEGICI"), QStringLiteral("@"), 1)) {
        MesajInformare(QStringLiteral("``Nu ai acces la parteneri strategici !"));
        return false;
    }
    if (ValidareExpirare)
        if (data::Field* e = d.FindField(QStringLiteral("EXPIRAREAUTORIZ")))
            if (!e->IsNull() && e->AsDate().isValid() && e->AsDate() < DataDoc) {
                MesajInformare(QStringLiteral("Expirare autorizatie/contract"));
                return false;
            }
    if (data::Field* clasa = d.FindField(QStringLiteral("CodClasa")))
        if (clasa->AsLargeInt() != 0) {
            db::TQormDBSQLTable& dedicate = KConstOrGlobal().ClasePDedicate();
            if (!dedicate.Active()) KConstOrGlobal().ResetClaseDedicate();
            if (!dedicate.IsEmpty() &&
                !dedicate.Locate(QStringLiteral("CODCLASEP"), clasa->AsLargeInt())) {
                MesajAvertizare(QStringLiteral("Nu ai acces la aceasta clasa de articole"));
                return false;
            }
        }
    const session::TAnLuna lucru = Lucru();
    qint64 codLuna = -1;
    GetCodNPart1(cod, lucru.An, lucru.Luna, codLuna);
    // No month row: -1 from the server, 0 when it answers nothing.
    if (codLuna <= 0)
        MesajInformare(QStringLiteral("Acest partener nu are detaliu la nivelul lunii de lucru !"));
    decrContPart_ = std::make_unique<data::MemTable>();
    if (!GetRecordPartCaractLuna(cod, lucru.An, lucru.Luna, *decrContPart_)) {
        MesajInformare(QStringLiteral("Acest partener nu are caracterizare contabila la nivelul "
                                      "lunii de lucru !"));
    } else if (ConstInt(QStringLiteral("GDPRPart")) == 2) {
        if (data::Field* g = d.FindField(QStringLiteral("GDPR")))
            if (g->AsInteger() == 0)
                MesajAvertizare(QStringLiteral("Acest partener nu a semnat acordul pentru GDPR! "));
    }
    return true;
}

void TValidarePartener::Choose(QChar&, data::DataSet& d, bool& canChoose) {
    canChoose = VerificaPartener(d);
    if (canChoose && ValidareSuplimentara) ValidareSuplimentara(d, canChoose);
    if (canChoose && Cod(d) > 0 && AfterPartSelected) AfterPartSelected(d);
}

// ---- operations ----

TValidareOperatie::TValidareOperatie(data::DataSet* opView) : TValidator(opView) {
    SetClasaOp(0);
    peClase_ = ConstInt(QStringLiteral("OperatiiPeClase")) == 1;
    if (props_) props_->BeforeShowSearch = [this](auto&, auto&) { BeforeShowSearch(); };
}

TValidareOperatie::~TValidareOperatie() {
    try {
        SetClasaOp(0);
    } catch (...) {
    }
}

void TValidareOperatie::BeforeShowSearch() {
    if (!peClase_) return;
    const qint64 ales = Alegere()(QStringLiteral("Clase de operatii"), QStringLiteral("NClaseOp"),
                                  QStringLiteral("CODCLASEOP"), QStringLiteral("DEN_CLASEOP"),
                                  clasaCurenta_);
    if (ales < 0) return;
    db::TQormDBSQLTable q(GetConnectionOrDefault(nullptr));
    q.SetSQL("SELECT DEN_CLASEOP FROM NCLASEOP WHERE CODCLASEOP = " + QString::number(ales));
    q.Open();
    ClasaAleasa(ales, q.IsEmpty() ? QString() : q.Fields(0).AsString());
}

void TValidareOperatie::ClasaAleasa(qint64 clasa, const QString& denumire) {
    if (clasa == clasaCurenta_) return;
    clasaCurenta_ = clasa;
    SetClasaOp(clasa);
    if (props_ && props_->SearchForm())
        props_->SearchForm()->SetCaption(QStringLiteral("Operatii din clasa %1").arg(denumire));
    Redeschide(props_);
}

void TValidareOperatie::Choose(QChar&, data::DataSet& d, bool& canChoose) {
    canChoose = true;
    if (ValidareSuplimentara) ValidareSuplimentara(d, canChoose);
    if (canChoose && Cod(d) > 0 && AfterOpSelected) AfterOpSelected(d);
}

// ---- sub-units, warehouses, persons ----

TValidareSubunit::TValidareSubunit(data::DataSet* view) : TValidator(view) {}

void TValidareSubunit::Choose(QChar&, data::DataSet& d, bool& canChoose) {
    canChoose = true;
    const qint64 cod = Cod(d);
    if (cod != 0) {
        const session::TAnLuna lucru = Lucru();
        qint64 codLuna = -1;
        GetCodNSubunit1(cod, lucru.An, lucru.Luna, codLuna);
        qint64 c1 = 0, c2 = 0;
        if (codLuna <= 0) {
            MesajInformare(
                QStringLiteral("Aceasta subunitate nu are detalii la nivelul lunii de lucru !"));
            canChoose = false;
        } else if (!GetSubunitCodCaractLuna(cod, lucru.An, lucru.Luna, c1, c2)) {
            MesajInformare(QStringLiteral("Aceasta subunitate nu are caracterizare contabila la "
                                          "nivelul lunii de lucru !"));
            canChoose = false;
        }
    }
    if (canChoose && ValidareSuplimentara) ValidareSuplimentara(d, canChoose);
}

TValidareGestiune::TValidareGestiune(data::DataSet* view) : TValidator(view) {
    if (props_)
        props_->BeforeShowSearch = [this](auto&, data::DataSet& v) { BeforeShowSearch(v); };
}

void TValidareGestiune::BeforeShowSearch(data::DataSet& view) {
    SelecteazaClasaGestiuni(view);
    if (view.Active() && !view.IsEmpty() && Cod(view) == 0)
        view.Locate(QStringLiteral("CodGest"), qint64(GestiuneCurenta));
}

void TValidareGestiune::Choose(QChar&, data::DataSet& d, bool& canChoose) {
    canChoose = true;
    if (BeforeGestSelected) BeforeGestSelected(d, canChoose);
    if (!canChoose) return;
    const qint64 cod = Cod(d);
    if (cod != 0 && !AccesLaGestiunea(cod)) {
        MesajInformare(QStringLiteral("Acces interzis la aceasta gestiune !"));
        canChoose = false;
    }
}

TValidarePers::TValidarePers(data::DataSet* view) : TValidator(view) {}

void TValidarePers::Choose(QChar&, data::DataSet& d, bool& canChoose) {
    canChoose = true;
    const qint64 cod = Cod(d);
    if (cod == 0) return;
    const session::TAnLuna lucru = Lucru();
    qint64 codLuna = -1;
    GetCodNPers1(cod, lucru.An, lucru.Luna, codLuna);
    if (codLuna <= 0) {
        MesajInformare(QStringLiteral("Aceasta persoana nu are detaliu la nivelul lunii de lucru !"));
        canChoose = false;
        return;
    }
    CodIoPers1 = -1;
    if (!GetPersCaractCoduri(cod, lucru.An, lucru.Luna, CodIoPers1, codIoPers_)) {
        MesajInformare(QStringLiteral("Aceasta persoana nu are caracterizare contabila la nivelul "
                                      "lunii de lucru !"));
        canChoose = false;
        return;
    }
    if (BlocareInactivi)
        if (data::Field* a = d.FindField(QStringLiteral("Activ")))
            if (!a->IsNull() && a->AsInteger() == 0) {
                MesajInformare(QStringLiteral("Aceasta persoana figureaza ca inactiva"));
                canChoose = false;
            }
}

}  // namespace qox::tools
