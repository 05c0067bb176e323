#include "framework/tools/validators/Pickers.h"

#include "framework/db/QormDBDataView.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/PackageCall.h"
#include "framework/tools/SessionSetters.h"
#include "framework/tools/SessionValues.h"
#include "framework/tools/TableReaders.h"
#include "framework/tools/records/MonthReaders.h"
#include "framework/tools/validators/Validatori.h"
#include "framework/tools/worktables/Constante.h"
#include "framework/tools/worktables/ListDlg.h"
#include "framework/tools/worktables/Mesaje.h"

namespace qox::tools {
namespace {

std::function<bool()>& ModulGestiuni() {
    static std::function<bool()> alocat;
    return alocat;
}

qint64 Camp(data::DataSet& d, const char* name) {
    data::Field* f = d.FindField(QLatin1String(name));
    return f ? f->AsLargeInt() : 0;
}

QString Text(data::DataSet& d, const char* name) {
    data::Field* f = d.FindField(QLatin1String(name));
    return f ? f->AsString() : QString();
}

}  // namespace

bool CautaInView(data::DataSet& view, qint64 codInitial, int operatii) {
    db::TQormDBDataViewProps* props = db::GetViewProps(&view);
    if (!props) return false;
    if (operatii) props->SetEditMode(operatii);
    QChar key(13);
    return props->ShowSearch(key, 0, codInitial, 0) == 1;
}

// ---- bank accounts ----

TSelectContBanca::TSelectContBanca(data::DataSet* bankView, data::DataSet* bankContView)
    : bankView_(bankView), bankContView_(bankContView) {
    if (auto* p = db::GetViewProps(bankView))
        p->OnChoose = [this](QChar&, data::DataSet& d, bool& c) {
            c = true;
            SetCodBanca(d.Fields(0).AsLargeInt());
        };
    if (auto* p = db::GetViewProps(bankContView))
        p->OnChoose = [](QChar&, data::DataSet& d, bool& c) { c = ValidContBancarLuna(d); };
}

TSelectContBanca::~TSelectContBanca() {
    if (auto* p = db::GetViewProps(bankView_)) p->OnChoose = nullptr;
    if (auto* p = db::GetViewProps(bankContView_)) p->OnChoose = nullptr;
}

void TSelectContBanca::SetCodBanca(qint64 value) {
    codBanca_ = value;
    SetBancaCurenta(value);
}

QString TSelectContBanca::MakeCursBankContLunaText(int an, int luna) {
    const QString data = "01." + QString::number(luna) + "." + QString::number(an);
    return db::IsPostgreSQL
               ? "BEGIN PERFORM PKG_CONTURIBANCI_MAKE_CURS_BANKCONT_LUNA('" + data + "'); END;"
               : "BEGIN PKG_CONTURIBANCI.MAKE_CURS_BANKCONT_LUNA('" + data + "'); END;";
}

bool TSelectContBanca::DoSelectCont() {
    struct Reset {
        TSelectContBanca* self;
        ~Reset() {
            if (self->ForcedCodBanca) self->ForcedCodBanca(0);
        }
    } reset{this};
    if (!SkipMakeCursLuna) {
        const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
        GetConnectionOrDefault(nullptr)->ExecuteDirect(
            MakeCursBankContLunaText(lucru.An, lucru.Luna));
    }
    ContBanca = 0;
    NrCont.clear();
    if (ForcedCodBanca) ForcedCodBanca(codBanca_);
    if (!bankContView_) return false;
    data::DataSet& view = *bankContView_;
    view.Close();
    view.Open();
    if (auto* p = db::GetViewProps(&view)) p->SetEditMode(0);
    if (CautaInView(view, 0)) {
        bool canSelect = true;
        if (BeforeSelectCont) BeforeSelectCont(view, canSelect);
        if (canSelect) {
            ContBanca = view.Fields(0).AsLargeInt();
            NrCont = Text(view, "NrCont");
            CodMoneda = Camp(view, "CodMoneda");
            SimbolMoneda = Text(view, "SimbMoneda");
            Credit = int(Camp(view, "Credit"));
            if (data::Field* f = view.FindField(QStringLiteral("CursReg"))) CursReg = f->AsFloat();
        }
    }
    return ContBanca > 0;
}

// ---- item classes ----

TSelectClaseArt::TSelectClaseArt(data::DataSet* claseView) : view_(claseView) {
    if (auto* p = db::GetViewProps(view_))
        p->OnChoose = [this](QChar& k, data::DataSet& d, bool& c) { Choose(k, d, c); };
}

TSelectClaseArt::~TSelectClaseArt() {
    if (auto* p = db::GetViewProps(view_)) p->OnChoose = nullptr;
}

void TSelectClaseArt::Execute(QChar key, std::function<void(data::DataSet&)> onSelect) {
    OnSelection = std::move(onSelect);
    auto* props = db::GetViewProps(view_);
    if (!props) return;
    props->CreateSearch();
    if (props->Info()) props->Info()->SetCaption(QStringLiteral("Selecteaza clasa articol"));
    props->ShowSearch(key, 0, CurrentClasa, 0);
}

void TSelectClaseArt::Choose(QChar&, data::DataSet& d, bool& canChoose) {
    canChoose = false;
    if (!AllowSelectSintetic && Camp(d, "NrAnalitice") != 0) {
        MesajEroare(QStringLiteral("Trebuie sa selectezi o clasa care nu are subclase !!"),
                    mlEroare);
        return;
    }
    CurrentClasa = Camp(d, "CODCLASEA");
    if (OnSelection) OnSelection(d);
}

// ---- warehouses ----

void SetModulGestiuniAlocat(std::function<bool()> alocat) { ModulGestiuni() = std::move(alocat); }

bool SelecteazaClasaGestiuni(data::DataSet& gestView) {
    if (ConstInt(QStringLiteral("ImplicitPeClaseG")) != 1) return false;
    if (!ModulGestiuni() || !ModulGestiuni()()) return false;
    db::TQormDBSQLTable clase(GetConnectionOrDefault(nullptr));
    clase.SetSQL(QStringLiteral("SELECT CODCLASEG, DEN_CLASEG FROM NCLASEG ORDER BY DEN_CLASEG"));
    clase.Open();
    TQormListDlg dlg;
    dlg.Caption = QStringLiteral("Clase de gestiuni");
    for (clase.First(); !clase.Eof(); clase.Next()) {
        dlg.Add(clase.Fields(1).AsString(), clase.Fields(0).AsLargeInt());
        if (clase.Fields(0).AsLargeInt() == ClasaGestiuniCurenta) dlg.SelectedIndex = dlg.GetCount() - 1;
    }
    const int ales = dlg.Execute();
    if (ales < 0) return false;
    ClasaGestiuniCurenta = dlg.Items[size_t(ales)].object.toLongLong();
    const QString caption =
        "Gestiuni din clasa " +
        GetStrFromTable(ClasaGestiuniCurenta, QStringLiteral("CODCLASEG"),
                        QStringLiteral("DEN_CLASEG"), QStringLiteral("NCLASEG"));
    if (auto* props = db::GetViewProps(&gestView)) {
        if (props->Info()) props->Info()->SetCaption(caption);
        if (props->SearchForm()) props->SearchForm()->SetCaption(caption);
    }
    if (gestView.Active()) {
        gestView.Close();
        gestView.Open();
    }
    return true;
}

void SelecteazaGestLocatie(AlegereGestLocatie& a, data::DataSet& linie, const QString& campGest,
                           const QString& campLocatie, const QString& campIoArt,
                           data::DataSet& gestView, data::DataSet& locatieView,
                           data::DataSet& ioArtView, TIoArtLuna& cititor) {
    a.codGest = 0;
    a.codIoArt = 0;
    const int operatii = db::eoAdd | db::eoView | db::eoEdit;
    if (!CautaInView(gestView, linie.FieldByName(campGest).AsLargeInt(), operatii)) return;
    a.codGest = Camp(gestView, "CodGest");
    a.denGest = Text(gestView, "Den_Gest");
    SetGestCurentaLocatii(a.codGest, linie.FieldByName(campLocatie).AsLargeInt());
    locatieView.Close();
    locatieView.Open();
    if (locatieView.RecordCount() < 2) {
        a.codLocatie = 0;
        a.denLocatie.clear();
    } else if (CautaInView(locatieView, linie.FieldByName(campLocatie).AsLargeInt(), operatii)) {
        a.codLocatie = Camp(locatieView, "CodLocatie");
        a.denLocatie = Text(locatieView, "Denumire");
    }
    if (!CautaInView(ioArtView, linie.FieldByName(campIoArt).AsLargeInt(), operatii)) return;
    qint64 cod = Camp(ioArtView, "CodIOArt");
    const QString den = Text(ioArtView, "Den_IOArt");
    bool trece = true;
    if (db::TQormDBDataViewProps* props = cititor.IoArtProps()) {
        data::DataSet& v = *props->View();
        if (!v.Active()) v.Open();
        v.SetFiltered(false);
        if (v.Locate(QStringLiteral("CodIoArt"), cod))
            if (data::Field* l = v.FindField(QStringLiteral("NrLinkuri")))
                if (l->AsInteger() >= 1 && ConstInt(QStringLiteral("TipIOArtEchiv")) != 2)
                    trece = cititor.CheckMachetaIsValida(cod);
    }
    if (trece) {
        a.codIoArt = cod;
        a.denIoArt = den;
    }
}

}  // namespace qox::tools
