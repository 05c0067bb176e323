#include "framework/tools/records/DetailAnLuna.h"

#include "framework/db/EditGlobals.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/UseriLogati.h"
#include "framework/tools/TextHelpers.h"
#include "framework/tools/WorkTables.h"
#include "framework/tools/worktables/DataSetHelpers.h"
#include "framework/tools/worktables/Mesaje.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <memory>

namespace qox::tools {
namespace {

int AnLuna(data::DataSet& d) {
    return d.FieldByName(QStringLiteral("AnStart")).AsInteger() * 12 +
           d.FieldByName(QStringLiteral("LunaStart")).AsInteger();
}

// A clone of the table's rows ordered by start month.
std::unique_ptr<data::MemTable> Clona(data::DataSet& d) {
    auto c = std::make_unique<data::MemTable>();
    c->CloneCursor(d, true);
    c->AddIndex(QStringLiteral("AnLuna"), QStringLiteral("AnStart;LunaStart"));
    c->SetIndexName(QStringLiteral("AnLuna"));
    return c;
}

}  // namespace

TDetailAnLuna::TDetailAnLuna(data::DataSet* detaliu) : detaliu_(detaliu) {
    if (!detaliu_) return;
    for (int i = 0; i < detaliu_->FieldCount(); ++i)
        detaliu_->Fields(i).OnChange = [this](data::Field& f) {
            if (detaliu_->State() == data::DataSetState::Edit) CheckAbortEdit(f);
        };
}

TDetailAnLuna::~TDetailAnLuna() {
    if (!detaliu_) return;
    for (int i = 0; i < detaliu_->FieldCount(); ++i) detaliu_->Fields(i).OnChange = nullptr;
}

int TDetailAnLuna::Start(data::DataSet& d) const { return AnLuna(d); }

// ---- panels ----

void TDetailAnLuna::InitPanels(TPanouInterval* titlu, TPanouInterval* detalii,
                               TPanouInterval* interval) {
    titlu_ = titlu;
    detalii_ = detalii;
    interval_ = interval;
    for (TPanouInterval* p : {titlu, detalii, interval})
        if (p) p->Tag = 255;
    if (!titlu || !detalii || !interval) return;
    interval->Enabled = false;
    hInterval_ = interval->Height;
    interval->Left = titlu->Left;
    interval->Width = titlu->Width;
    interval->Top = titlu->Top + titlu->Height;
    detalii->Left = interval->Left;
    detalii->Width = interval->Width;
    detalii->Top = interval->Top + 4;
    LastUp = interval->Top + 2 * Salt;
    LastDown = interval->Top + interval->Height - Salt;
}

void TDetailAnLuna::ShowHideInterval() {
    if (!titlu_ || !detalii_ || !interval_) return;
    PDetailtTo(0);
    if (detalii_->Top == interval_->Top + hInterval_) GoToCurrentMonthlyRecord();
}

void TDetailAnLuna::PDetailtTo(int) {
    MoveUp = interval_ && interval_->Enabled;
    TimerActiv = true;
}

void TDetailAnLuna::MoveDetalii() {
    if (!detalii_ || !interval_) return;
    if (MoveUp) {
        if (detalii_->Top > LastUp) {
            detalii_->Top -= Salt;
            return;
        }
        TimerActiv = false;
        interval_->Enabled = false;
        detalii_->Top = interval_->Top + 4;
    } else {
        if (detalii_->Top < LastDown) {
            detalii_->Top += Salt;
            return;
        }
        TimerActiv = false;
        interval_->Enabled = true;
        detalii_->Top = interval_->Top + hInterval_;
    }
}

// ---- the current description ----

void TDetailAnLuna::GetAnLunaSfarsit(int an, int luna, int& anSfarsit, int& lunaSfarsit) {
    anSfarsit = lunaSfarsit = 0;
    if (!detaliu_ || !detaliu_->Active()) return;
    auto c = Clona(*detaliu_);
    if (!c->FindKey({an, luna})) return;
    c->Next();
    if (c->Eof()) return;
    GetAnLunaPrecedenta(c->FieldByName(QStringLiteral("AnStart")).AsInteger(),
                        c->FieldByName(QStringLiteral("LunaStart")).AsInteger(), anSfarsit,
                        lunaSfarsit);
}

void TDetailAnLuna::CompleteazaCampuriAdaugate() {
    if (!detaliu_) return;
    db::PostIfEditing(*detaliu_);
    auto temp = Clona(*detaliu_);
    if (detaliu_->Filtered()) {
        temp->SetFilter(detaliu_->Filter());
        temp->SetFiltered(true);
    }
    if (OnFilterTemporaryCursor) OnFilterTemporaryCursor(*temp);
    AnStartCurent = LunaStartCurenta = AnSfarsitCurent = LunaSfarsitCurenta = 0;
    const int lucru = session::LuniSesiune().LunaLucru.Index();
    int best = 0;
    data::DataSource* master = detaliu_->MasterSource();
    const bool masterInEditare = master && master->GetDataSet() &&
                                 (master->GetDataSet()->State() == data::DataSetState::Edit ||
                                  master->GetDataSet()->State() == data::DataSetState::Insert);
    for (temp->First(); !temp->Eof(); temp->Next()) {
        const int an = temp->FieldByName(QStringLiteral("AnStart")).AsInteger();
        const int luna = temp->FieldByName(QStringLiteral("LunaStart")).AsInteger();
        const int m = an * 12 + luna;
        int anS = 0, lunaS = 0;
        GetAnLunaSfarsit(an, luna, anS, lunaS);
        if (m > best && m <= lucru) {
            best = m;
            AnStartCurent = an;
            LunaStartCurenta = luna;
            AnSfarsitCurent = anS;
            LunaSfarsitCurenta = lunaS;
        }
        if (masterInEditare) {
            temp->Edit();
            if (anS == 0) {
                temp->FieldByName(QStringLiteral("AnSfarsit")).Clear();
                temp->FieldByName(QStringLiteral("LunaSfarsit")).Clear();
            } else {
                temp->FieldByName(QStringLiteral("AnSfarsit")).SetAsInteger(anS);
                temp->FieldByName(QStringLiteral("LunaSfarsit")).SetAsInteger(lunaS);
            }
            temp->Post();
        }
    }
    temp.reset();
    GoToCurrentMonthlyRecord();
}

bool TDetailAnLuna::GoToCurrentMonthlyRecord() {
    if (!detaliu_ || !detaliu_->Active()) return false;
    auto c = Clona(*detaliu_);
    if (!c->FindKey({AnStartCurent, LunaStartCurenta})) return false;
    try {
        detaliu_->Locate(QStringLiteral("AnStart;LunaStart"), QVariantList{AnStartCurent, LunaStartCurenta});
    } catch (const std::exception&) {
    }
    return true;
}

QString TDetailAnLuna::LabelInterval() {
    if (!detaliu_ || detaliu_->IsEmpty()) return QStringLiteral("?");
    auto f = [&](const char* n) { return detaliu_->FieldByName(QLatin1String(n)).AsInteger(); };
    QString text = session::NumeLuna(f("LunaStart")) + " " + QString::number(f("AnStart")) + "...";
    if (f("AnSfarsit") != 0)
        text += session::NumeLuna(f("LunaSfarsit")) + " " + QString::number(f("AnSfarsit"));
    else
        text = "Incepand cu " + text;
    return text;
}

void TDetailAnLuna::GetGridSettings(bool selected, QColor& culoare, bool& bold) {
    culoare = QColor(0x80, 0x80, 0x80);
    bold = false;
    if (!detaliu_) return;
    if (detaliu_->FieldByName(QStringLiteral("AnStart")).AsInteger() == AnStartCurent &&
        detaliu_->FieldByName(QStringLiteral("LunaStart")).AsInteger() == LunaStartCurenta) {
        bold = true;
        culoare = selected ? QColor(Qt::white) : QColor(Qt::red);
    }
}

bool TDetailAnLuna::PotAdaugaDescriere() const {
    const session::TAnLuna l = session::LuniSesiune().LunaLucru;
    return !(AnStartCurent == l.An && LunaStartCurenta == l.Luna);
}

bool TDetailAnLuna::AddNewRecord() {
    data::MemTable precedenta, urmatoarea;
    for (data::MemTable* t : {&precedenta, &urmatoarea}) {
        t->GetFieldDefs() = detaliu_->GetFieldDefs();
        if (t->GetFieldDefs().empty())
            for (int i = 0; i < detaliu_->FieldCount(); ++i) t->GetFieldDefs().push_back(detaliu_->Fields(i).Def());
        t->CreateDataSet();
    }
    const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
    const int w = lucru.Index();
    {
        auto c = Clona(*detaliu_);
        int best = 0;
        QVariantList prec, urm;
        for (c->First(); !c->Eof(); c->Next()) {
            const int m = AnLuna(*c);
            if (m < w && m > best) {
                best = m;
                prec = {c->FieldByName(QStringLiteral("AnStart")).Value(), c->FieldByName(QStringLiteral("LunaStart")).Value()};
            }
            if (m > w && urm.isEmpty())
                urm = {c->FieldByName(QStringLiteral("AnStart")).Value(), c->FieldByName(QStringLiteral("LunaStart")).Value()};
        }
        auto copiaza = [&](const QVariantList& cheie, data::MemTable& t) {
            if (cheie.isEmpty() || cheie[0].toInt() == 0 || cheie[1].toInt() == 0) return;
            if (!c->FindKey(cheie)) return;
            t.Append();
            CopyFieldValuesTo(*c, t, 0);
            t.Post();
        };
        copiaza(prec, precedenta);
        copiaza(urm, urmatoarea);
    }
    if (AnStartCurent == lucru.An && LunaStartCurenta == lucru.Luna) {
        MesajEroare(QStringLiteral("Ai deja o descriere pentru %1 %2 !## Nu poti adauga alta !")
                        .arg(session::NumeLuna(lucru.Luna))
                        .arg(lucru.An),
                    QStringLiteral("Eroare"));
        return false;
    }
    db::PostIfEditing(*detaliu_);
    AnStartCurent = LunaStartCurenta = AnSfarsitCurent = LunaSfarsitCurenta = 0;
    detaliu_->Append();
    if (OnAddNewMonthRecord) OnAddNewMonthRecord(precedenta, urmatoarea);
    return true;
}

bool TDetailAnLuna::RecordPeLunaInchisa() {
    if (!detaliu_ || detaliu_->IsEmpty()) return false;
    if (AnLuna(*detaliu_) < session::LuniSesiune().LunaCurenta.Index()) {
        MesajEroare(QStringLiteral("``Descriere pe luna inchisa, nu o poti modifica sau sterge"),
                    QStringLiteral("Eroare"));
        return true;
    }
    return false;
}

bool TDetailAnLuna::DeleteRecord() {
    if (!detaliu_ || detaliu_->IsEmpty()) return false;
    const int m = AnLuna(*detaliu_);
    const int curenta = session::LuniSesiune().LunaCurenta.Index();
    const QString intrebare = QStringLiteral("Sigur doresti sa stergi aceasta descriere ?");
    if (m < curenta) {
        MesajEroare(QStringLiteral("Nu poti sterge aceasta descriere ##Stergerea se poate face doar in luna  %1 %2")
                        .arg(session::NumeLuna(detaliu_->FieldByName(QStringLiteral("LunaStart")).AsInteger()))
                        .arg(detaliu_->FieldByName(QStringLiteral("AnStart")).AsInteger()),
                    QStringLiteral("Eroare"));
        return false;
    }
    if (!IntrebareDaNu(intrebare, QStringLiteral("Confirmare"))) return false;
    if (m > curenta) {
        bool afectare = true;
        if (OnCheckAfectareContabilitate) OnCheckAfectareContabilitate(*detaliu_, afectare);
        if (afectare)
            MesajInformare(QStringLiteral("Atentie la contabilitatea documentelor# #deja introduse in intervalul:# # %1")
                               .arg(LabelInterval()));
    }
    detaliu_->Delete();
    CompleteazaCampuriAdaugate();
    return true;
}

void TDetailAnLuna::CheckAbortEdit(data::Field& changed) {
    if (CanEditRecord) return;
    data::DataSet& d = *detaliu_;
    const int an = d.FieldByName(QStringLiteral("AnStart")).AsInteger();
    const int luna = d.FieldByName(QStringLiteral("LunaStart")).AsInteger();
    if (an != AnStartCurent || luna != LunaStartCurenta) {
        if (interval_ && interval_->Height != hInterval_) ShowHideInterval();
        MesajEroare(QStringLiteral("Nu poti modifica aceasta descriere. ##Modificarea se poate face doar in luna   %1 %2")
                        .arg(session::NumeLuna(luna))
                        .arg(an),
                    QStringLiteral("Eroare"));
        d.Cancel();
        throw Abort();
    }
    data::DataSource* master = d.MasterSource();
    const bool masterNou = master && master->GetDataSet() &&
                           master->GetDataSet()->State() == data::DataSetState::Insert;
    if (an * 12 + luna < session::LuniSesiune().LunaCurenta.Index() && !masterNou) {
        changedFieldName_ = changed.FieldName();
        changedFieldValue_ = changed.Value();
        const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
        const bool da = IntrebareDaNu(
            QStringLiteral("Doresti sa introduci alte configurari incepand cu luna %1 %2?")
                .arg(session::NumeLuna(lucru.Luna))
                .arg(lucru.An),
            QStringLiteral("Confirmare"));
        // The field's handler is off while the edit is moved, so the new row's write is not
        // guarded again.
        auto handler = changed.OnChange;
        changed.OnChange = nullptr;
        struct Final {
            data::Field& f;
            std::function<void(data::Field&)> h;
            ~Final() { f.OnChange = h; }
        } final{changed, handler};
        d.Cancel();
        if (!da) return;
        AddNewRecord();
        if (!SkipPrelValEditata) {
            EnsureEditState(d);
            d.FieldByName(changedFieldName_).SetValue(changedFieldValue_);
            d.Post();
        }
        if (d.FieldByName(QStringLiteral("AnSfarsit")).AsInteger() > 0 && interval_ &&
            interval_->Height != hInterval_)
            ShowHideInterval();
    }
}

// ---- watched fields ----

void TDetailAnLuna::AddDirty(const std::vector<int>& indexes, const std::vector<int>& jurnTypes) {
    for (size_t j = 0; j < indexes.size(); ++j) {
        Dirty r{indexes[j], jurnTypes.at(j), 0, 0};
        auto it = std::lower_bound(dirty_.begin(), dirty_.end(), r,
                                   [](const Dirty& a, const Dirty& b) { return a.index < b.index; });
        dirty_.insert(it, r);
    }
}

void TDetailAnLuna::AddDirtyStr(int index1, int index2, int index3, int index4) {
    DirtyStr_Index = {index1, index2, index3, index4};
    for (auto& rand : DirtyStr) rand.fill(QString());
}

void TDetailAnLuna::DirtyGetInitial(data::DataSet& cursor) {
    for (Dirty& r : dirty_) {
        r.initial = cursor.Fields(r.index).AsFloat();
        r.current = 0;
    }
    for (auto& rand : DirtyStr) rand.fill(QString());
    for (int i = 0; i < 4; ++i)
        if (DirtyStr_Index[size_t(i)] > 0)
            DirtyStr[size_t(i)][0] = cursor.Fields(DirtyStr_Index[size_t(i)]).AsString().left(50);
}

void TDetailAnLuna::DirtyGetCurrent(data::DataSet& cursor) {
    for (Dirty& r : dirty_) r.current = cursor.Fields(r.index).AsFloat();
    for (int i = 0; i < 4; ++i) {
        DirtyStr[size_t(i)][1].clear();
        if (DirtyStr_Index[size_t(i)] > 0)
            DirtyStr[size_t(i)][1] = cursor.Fields(DirtyStr_Index[size_t(i)]).AsString().left(50);
    }
}

}  // namespace qox::tools
