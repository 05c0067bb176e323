#include "framework/ui/StepTemplate.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "framework/ui/ListDlg.h"
#include "framework/ui/Texte.h"
#include "framework/ui/TouchButton.h"
#include "platform/data/MemTable.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

TQormGlassButton* Glass(QWidget* parent, const char* name, const QString& caption, TQormButtonKind kind, int result) {
    auto* b = new TQormGlassButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetCaption(caption);
    b->SetKind(kind);
    b->SetModalResult(result);
    b->resize(100, 40);
    SetAlign(b, TAlign::alLeft);
    return b;
}

}  // namespace

std::function<void(TQormMemoEditFrm&)>& StepTemplateHook() {
    static std::function<void(TQormMemoEditFrm&)> hook;
    return hook;
}

TQormMemoEditFrm::TQormMemoEditFrm(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("QormMemoEditFrm"));
    SetCaption(QStringLiteral("Wizzard records"));
    SetColor(0xC9953D);
    resize(700, 400);
    auto* top = new TPanel(this);
    top->ShowCaption = false;
    top->resize(top->width(), 44);
    SetAlign(top, TAlign::alTop);
    BOpen = Glass(top, "BOpen", QStringLiteral("Wizzard="), TQormButtonKind::mkSagDown, 0);
    BSave = Glass(top, "BSave", QStringLiteral("Salveaza"), TQormButtonKind::mkNextPag, ui::ModalResult::Cancel);
    BSaveAs = Glass(top, "BSaveAs", QStringLiteral("Salveaza ca..."), TQormButtonKind::mkLastPag, 0);
    BStart = Glass(top, "BStart", QStringLiteral("Start#RECORD"), TQormButtonKind::mkSagRight, ui::ModalResult::Ok);
    BClose = Glass(top, "BClose", QStringLiteral("Renunt"), TQormButtonKind::mkXRosu, ui::ModalResult::Cancel);
    BClose->Cancel = true;
    MsgTimer = new QTimer(this);
    MsgTimer->setInterval(30);
    connect(MsgTimer, &QTimer::timeout, this, [this] {
        const int value = int(windowOpacity() * 255 + 0.5);
        if (value < 206) {
            setWindowOpacity((value + 50) / 255.0);
        } else {
            setWindowOpacity(1.0);
            MsgTimer->stop();
            Arata = false;
        }
    });
    BOpen->OnClick = [this](QObject*) {
        const QStringList names = TemplateNames();
        if (names.isEmpty()) return;
        QString chosen = names.first();
        if (names.size() > 1) {
            TQormListDlg list;
            for (const QString& n : names) list.Add(n, nullptr);
            list.SetSelectedIndex(int(names.indexOf(FNAme)));
            list.SetVisibleItems(std::min(20, int(names.size()) + 1));
            const int index = list.Execute(BOpen);
            if (index < 0) return;
            chosen = list.Items(index)->Display;
        }
        OpenTemplate(chosen);
    };
    BSave->OnClick = [this](QObject*) { Save(); };
    BSaveAs->OnClick = [this](QObject*) { SaveAs(); };
    FaraBlend = rtl::FileExistsInProgramFolder(QStringLiteral("AlphaBlend.dat"));
}

TQormMemoEditFrm::~TQormMemoEditFrm() = default;

void TQormMemoEditFrm::CreateEmpty() {
    CD = std::make_unique<data::MemTable>();
    CD->GetFieldDefs() = {{QStringLiteral("Order"), data::FieldType::Integer},
                          {QStringLiteral("Name"), data::FieldType::String, 100},
                          {QStringLiteral("Type"), data::FieldType::Integer},
                          {QStringLiteral("Label"), data::FieldType::String, 50},
                          {QStringLiteral("Value"), data::FieldType::String, 100},
                          {QStringLiteral("IsDefault"), data::FieldType::Integer},
                          {QStringLiteral("IsModify"), data::FieldType::Integer}};
    CD->CreateDataSet();
}

void TQormMemoEditFrm::Load(const QString& file) {
    if (QFile::exists(file)) {
        CD = std::make_unique<data::MemTable>();
        CD->LoadFromFile(file);
    } else {
        CreateEmpty();
    }
    CD->AddIndex(QStringLiteral("Order"), QStringLiteral("Order"));
    CD->SetIndexName(QStringLiteral("Order"));
}

QStringList TQormMemoEditFrm::TemplateNames() const {
    QStringList names;
    for (const QFileInfo& info : QDir(FPath).entryInfoList(QDir::Files))
        if (info.suffix().toUpper() == QLatin1String("FDS")) names << info.fileName().section(QLatin1Char('.'), 0, 0);
    return names;
}

void TQormMemoEditFrm::OpenTemplate(const QString& name) {
    const QString file = FPath + name + QStringLiteral(".FDS");
    if (!QFile::exists(file)) return;
    FNAme = name;
    Load(file);
    rtl::IniWriteString(QStringLiteral("TEMPLATE"), QStringLiteral("NAME"), name, FPath + QStringLiteral("Wizzard.ini"));
    BOpen->SetCaption(QStringLiteral("Wizzard=") + name);
}

int TQormMemoEditFrm::RowCount() const {
    return CD ? CD->RecordCount() : 0;
}

void TQormMemoEditFrm::Save() {
    const QString file = FPath + FNAme + QStringLiteral(".FDS");
    if (RowCount() == 0)
        QFile::remove(file);
    else
        CD->SaveToFile(file);
    Modificat = false;
}

bool TQormMemoEditFrm::SaveAs() {
    if (RowCount() == 0) return false;
    QString name = FNAme;
    if (!ui::InputStringDlg(MLCtrl32().Text(u"mlDenumirePentruIdentificare"), MLCtrl32().Text(u"mlNumeSablon"), name))
        return false;
    if (name.isEmpty()) name = QStringLiteral("Default");
    FNAme = name;
    BOpen->SetCaption(QStringLiteral("Wizzard=") + name);
    CD->SaveToFile(FPath + name + QStringLiteral(".FDS"));
    rtl::IniWriteString(QStringLiteral("TEMPLATE"), QStringLiteral("NAME"), name, FPath + QStringLiteral("Wizzard.ini"));
    Modificat = false;
    return true;
}

void TQormMemoEditFrm::DeleteRow() {
    if (RowCount() > 0) CD->Delete();
}

void TQormMemoEditFrm::DeleteAll() {
    for (CD->Last(); RowCount() > 0; CD->Last()) CD->Delete();
}

void TQormMemoEditFrm::ToggleFlag(int row, const QString& field) {
    CD->SetRecNo(row + 1);
    if (!CD->IsEditing()) CD->Edit();
    data::Field& f = CD->FieldByName(field);
    f.SetAsInteger((f.AsInteger() + 1) % 2);
    CD->Post();
    Modificat = true;
}

void TQormMemoEditFrm::DoShow() {
    TQormTitleForm::DoShow();
    if (!FaraBlend) {
        setWindowOpacity(0);
        Arata = true;
        MsgTimer->start();
    }
    Load(FPath + FNAme + QStringLiteral(".FDS"));
    BOpen->SetCaption(QStringLiteral("Wizzard=") + FNAme);
}

void TQormMemoEditFrm::closeEvent(QCloseEvent* event) {
    if (Modificat && ModalResult() != ui::ModalResult::Ok &&
        ui::MultiLangMsgDlg(MLCtrl32().Text(u"mlObiectulAFostModificatRenuntiLaModificarileFacute"), QString(),
                            ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                            ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::Yes) != ui::ModalResult::Yes) {
        event->ignore();
        return;
    }
    TQormTitleForm::closeEvent(event);
}

int TQormMemoEditFrm::Execute(bool before, QString& path, QString& name) {
    TQormMemoEditFrm window(nullptr);
    window.FNAme = name;
    window.FPath = path;
    window.BStart->setVisible(before);
    window.BSave->setVisible(!before);
    window.BSaveAs->setVisible(!before);
    window.Modificat = !before;
    if (StepTemplateHook()) StepTemplateHook()(window);
    const int result = window.ShowModal();
    name = window.FNAme;
    path = window.FPath;
    return result;
}

}  // namespace qox::forms
