#include "framework/ui/DesignFrm.h"

#include <QApplication>
#include <QFile>
#include <QFontDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <array>

#include "framework/ui/Designs.h"
#include "framework/ui/FileDialogs.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/MainWnd.h"
#include "framework/ui/OptObj.h"
#include "framework/ui/QormTreeView.h"
#include "framework/ui/SelColor.h"
#include "framework/ui/TouchButton.h"
#include "platform/data/MemTable.h"
#include "platform/gui/Controls.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "framework/ui/ColorNames.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

using ColorMember = TColor TDesignObj::*;
using TextOf = QString TDesignObj::*;
using IntOf = int TDesignObj::*;

enum class ItemKind { Back, Text, Font, Preset, Import, Export, TitleShade, SubPreset, Bitmap, User };

struct DesignItem {
    int code;
    const char* group;  // "" the root; "Fundal/Culori fundal" a group within a group
    const char* caption;
    bool service;       // left out for a main window of kind mService
    ItemKind kind;
    ColorMember value = nullptr;  // the colour (background and text items, the font's colour)
    ColorMember pair = nullptr;  // the background a text or font item is shown on
    TextOf fontName = nullptr;
    IntOf fontSize = nullptr;
    IntOf fontBold = nullptr;
};

using K = ItemKind;
using D = TDesignObj;

const DesignItem Items[] = {
    {14, "", "Design implicit DARK", false, K::Preset},
    {16, "", "Design implicit LIGHT", false, K::Preset},
    {29, "", "Design implicit propriu", false, K::Preset},
    {101, "", "Design implicit 1", false, K::Preset},
    {102, "", "Design implicit 2", false, K::Preset},
    {103, "", "Design implicit 3", false, K::Preset},
    {104, "", "Design implicit 4", false, K::Preset},
    {105, "", "Design implicit 5", false, K::Preset},
    {106, "", "Design implicit 6", false, K::Preset},
    {107, "", "Design implicit 7", false, K::Preset},
    {108, "", "Design implicit 8", false, K::Preset},
    {13, "", "Import design", false, K::Import},
    {15, "", "Export design", false, K::Export},
    {30, "Bara de titlu aplicatie", "Culoare bara de titlu", false, K::Back, &D::StartTabInactivColor},
    {120, "Bara de titlu aplicatie", "Design 100% DARK", false, K::TitleShade},
    {121, "Bara de titlu aplicatie", "Design 100% LIGHT", false, K::TitleShade},
    {122, "Bara de titlu aplicatie", "Design  60% DARK", false, K::TitleShade},
    {123, "Bara de titlu aplicatie", "Design  60% LIGHT", false, K::TitleShade},
    {124, "Bara de titlu aplicatie", "Design  20% DARK", false, K::TitleShade},
    {125, "Bara de titlu aplicatie", "Design  20% LIGHT", false, K::TitleShade},
    {33, "Bara de titlu aplicatie", "Font Firma/Luna", true, K::Font, nullptr, &D::StartTabInactivColor,
     &D::FirmaLunaFontName, &D::FirmaLunaFontSIZE, &D::FirmaLunaFontBold},
    {34, "Bara de titlu aplicatie", "Culoare font Firma/Luna", true, K::Text, &D::FirmaLunaFontColor,
     &D::StartTabInactivColor},
    {41, "Bara de titlu aplicatie", "Culoare font selectie Firma/Luna", true, K::Text, &D::FirmaLunaSelFontColor,
     &D::StartTabInactivColor},
    {35, "Bara de titlu aplicatie", "Font \"Spre DATE/LISTE\"", true, K::Font, &D::ModulFontColor,
     &D::StartTabInactivColor, &D::ModulFontName, &D::ModulFontSIZE, &D::ModulFontBold},
    {36, "Bara de titlu aplicatie", "Culoare buton curent \"Spre DATE/LISTE\"", true, K::Back, &D::ModulFontColor},
    {42, "Bara de titlu aplicatie", "Culoare font selectie \"Spre DATE/LISTE\" ", true, K::Text,
     &D::ModulSelFontColor, &D::StartTabInactivColor},
    {6, "Tab module", "Culoare modul activ", false, K::Back, &D::StartTabColor},
    {9, "Tab module", "Font module", false, K::Font, &D::TabFontColor, &D::StartTabColor, &D::TabFontNAME,
     &D::TabFontSIZE, &D::TabFontBOLD},
    {10, "Tab module", "Culoare font modul activ", false, K::Text, &D::TabFontColor, &D::StartTabColor},
    {32, "Tab module", "Culoare font module inactive", false, K::Text, &D::TabInactivFontColor,
     &D::StartTabInactivColor},
    {53, "Menu", "Submenuri implicit DARK", false, K::SubPreset},
    {54, "Menu", "Submenuri implicit LIGHT", false, K::SubPreset},
    {11, "Menu", "Font menu", false, K::Font, &D::MainMenuFontColor, &D::EndTabColor, &D::MainMenuFontName,
     &D::MainMenuFontSIZE, &D::MainMenuFontBold},
    {12, "Menu", "Culoare font menu", false, K::Text, &D::MainMenuFontColor, &D::EndTabColor},
    {22, "Menu", "Culoare font selectie menu", false, K::Text, &D::MainMenuSelFontColor, &D::EndTabColor},
    {23, "Menu", "Culoare submenu", false, K::Back, &D::SubMenuColor},
    {24, "Menu", "Culoare submenu selectie", false, K::Back, &D::SubMenuSelColor},
    {25, "Menu", "Culoare font submenu", false, K::Text, &D::SubMenuFontColor, &D::SubMenuColor},
    {26, "Menu", "Culoare font selectie submenu", false, K::Text, &D::SubMenuSelFontColor, &D::SubMenuSelColor},
    {18, "Bara de menu propriu", "Culoare bara", false, K::Back, &D::BaraColor},
    {19, "Bara de menu propriu", "Culoare butoane", false, K::Back, &D::ButoaneBaraColor},
    {20, "Bara de menu propriu", "Font butoane", false, K::Font, &D::BaraMenuFontColor, &D::BaraColor,
     &D::BaraMenuFontName, &D::BaraMenuFontSIZE, &D::BaraMenuFontBold},
    {21, "Bara de menu propriu", "Culoare font butoane", false, K::Text, &D::BaraMenuFontColor, &D::EndTabColor},
    {52, "Bara de butoane cu icoane", "Culoare font utilizator/luna lucru", true, K::Text, &D::UserFColor,
     &D::BaraColor},
    {37, "View/liste", "Culoare titlu", false, K::Back, &D::ViewColor},
    {38, "View/liste", "Culoare Grila", false, K::Back, &D::ViewGColor},
    {45, "View/liste", "Culoare selectie", false, K::Back, &D::ViewSelColor},
    {39, "View/liste", "Font titlu", false, K::Font, &D::VTitleFontColor, &D::EndVTitleColor, &D::VTitleFontName,
     &D::VTitleFontSIZE, &D::VTitleFontBold},
    {40, "View/liste", "Culoare font titlu", false, K::Text, &D::VTitleFontColor, &D::EndVTitleColor},
    {1, "Fundal/Culori fundal", "Culoare fundal sus", false, K::Back, &D::StartBkColor},
    {2, "Fundal/Culori fundal", "Culoare fundal jos", false, K::Back, &D::EndBkColor},
    {51, "Fundal", "Culoare font StatusBar", false, K::Text, &D::SubunitFColor, &D::ButoaneBaraColor},
    {3, "Fundal", "Bitmap", true, K::Bitmap},
    {4, "Fundal", "Culoare font useri activi", true, K::Text, &D::LUsersFontColor, &D::StartBkColor},
    {5, "Fundal", "Culoare font module revendicate", true, K::Text, &D::ClaimModuleFontColor, &D::StartBkColor},
    {17, "", "Utilizator master pentru butoane rapide", true, K::User},
};

const DesignItem* Find(int code) {
    for (const DesignItem& item : Items)
        if (item.code == code) return &item;
    return nullptr;
}

QString ProgramFile(const QString& name) {
    return rtl::ProgramFolder() + QLatin1Char('/') + name;
}

}  // namespace

std::function<TColor(TColor)>& TFrmDesign::ChooseColorHook() {
    static std::function<TColor(TColor)> hook;
    return hook;
}

std::function<bool(QFont&)>& TFrmDesign::ChooseFontHook() {
    static std::function<bool(QFont&)> hook;
    return hook;
}

std::function<bool(std::int64_t&, QString&)>& TFrmDesign::ChooseUserHook() {
    static std::function<bool(std::int64_t&, QString&)> hook;
    return hook;
}

std::function<void(TFrmDesign&)>& DesignFrmHook() {
    static std::function<void(TFrmDesign&)> hook;
    return hook;
}

TFrmDesign::TFrmDesign(TQormMainWnd* mainFrm) : TQormTitleForm(mainFrm), MainFrm(mainFrm) {
    setObjectName(QStringLiteral("FrmDesign"));
    SetCaption(QStringLiteral("Design"));
    resize(637, 568);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    auto* top = new TPanel(this);
    top->setObjectName(QStringLiteral("PTop"));
    top->ShowCaption = false;
    top->resize(top->width(), 44);
    gui::SetColor(top, TColor(0x828282));
    SetAlign(top, TAlign::alTop);
    BCfg = StripGlassButton(top, "BCfg", TQormButtonKind::mkSave, 0, 40, TAlign::alLeft);
    BCfg->setText(QStringLiteral("Export"));
    BCfg->setToolTip(QStringLiteral("Exporta designul la alti utilizatori"));
    SetTag(BCfg, 11);
    BCfg->setEnabled(false);  // the export to other users needs the configuration export of the edit forms
    BExit = StripGlassButton(top, "BExit", TQormButtonKind::mkExit, ui::ModalResult::Cancel, 40, TAlign::alRight);
    BOk = StripGlassButton(top, "BOk", TQormButtonKind::mkOK, ui::ModalResult::Ok, 40, TAlign::alRight);
    Tree = new TQormTreeView(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->resize(300, Tree->height());
    SetAlign(Tree, TAlign::alLeft);
    auto* right = new TPanel(this);
    right->ShowCaption = false;
    SetAlign(right, TAlign::alClient);
    BFont = new TPanel(right);
    BFont->setObjectName(QStringLiteral("BFont"));
    BFont->SetCaption(QStringLiteral("Alege"));
    BFont->resize(BFont->width(), 80);
    SetAlign(BFont, TAlign::alTop);
    BFont->installEventFilter(this);
    BDel = StripGlassButton(right, "BDel", TQormButtonKind::mkDelete, 0, 40, TAlign::alTop);
    PAlege = new TPanel(right);
    PAlege->setObjectName(QStringLiteral("PAlege"));
    static_cast<TPanel*>(PAlege)->ShowCaption = false;
    PAlege->resize(PAlege->width(), 44);
    SetAlign(PAlege, TAlign::alTop);
    BGetColor = StripGlassButton(PAlege, "BGetColor", TQormButtonKind::mkSagDown, 0, 40, TAlign::alLeft);
    BGetColor->setToolTip(QStringLiteral("Depoziteaza culoarea curenta"));
    BSetColor = StripGlassButton(PAlege, "BSetColor", TQormButtonKind::mkSagLeft, 0, 40, TAlign::alRight);
    BSetColor->setToolTip(QStringLiteral("Alege culoare depozitata"));
    BDepo = new TPanel(PAlege);
    BDepo->setObjectName(QStringLiteral("BDepo"));
    BDepo->SetCaption(QStringLiteral("Depozit de culoare"));
    SetAlign(BDepo, TAlign::alClient);
    BDepo->installEventFilter(this);
    Grid = new QTableWidget(right);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(2);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Paleta culori"), QStringLiteral("?")});
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetAlign(Grid, TAlign::alClient);
    connect(BGetColor, &QAbstractButton::clicked, this, [this] { BGetColorClick(); });
    connect(BSetColor, &QAbstractButton::clicked, this, [this] { BSetColorClick(); });
    connect(BDel, &QAbstractButton::clicked, this, [this] { BDelClick(); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0 || !TblCulori->Active()) return;
        TblCulori->SetRecNo(row + 1);
        if (const TColor c = TColor(TblCulori->FieldByName(QStringLiteral("Culoare")).AsInteger())) SetDepoColor(c);
    });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (row < 0) return;
        TblCulori->SetRecNo(row + 1);
        const TColor c = TColor(TblCulori->FieldByName(QStringLiteral("Culoare")).AsInteger());
        if (column == 1) {
            const TColor chosen = ChooseColorDlg(c ? c : LastColor, this);
            TblCulori->Edit();
            TblCulori->FieldByName(QStringLiteral("Culoare")).SetAsInteger(int(chosen));
            TblCulori->Post();
            RefreshGrid();
        } else {
            LastColor = c;
        }
    });
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        const QVariant code = node ? node->data(0, Qt::UserRole) : QVariant();
        if (code.isValid()) SelectItem(code.toInt());
    });
    if (MainFrm && MainFrm->Kind() == TQormModuleKind::mService) BCfg->hide();
    LoadStore();
    BuildTree();
    KOptiuniShadows = OptObj().Shadows;
    OptObj().Shadows = false;
}

TFrmDesign::~TFrmDesign() = default;

TDesignObj& TFrmDesign::Design() const {
    return DesignObjs(MainFrm ? MainFrm->Kind() : TQormModuleKind::mDate);
}

void TFrmDesign::LoadStore() {
    TblCulori = std::make_unique<data::MemTable>();
    const QString path = ProgramFile(QStringLiteral("Design.dat"));
    bool loaded = false;
    if (QFile::exists(path)) {
        try {
            TblCulori->LoadFromFile(path);
            loaded = TblCulori->FindField(QStringLiteral("Culoare")) != nullptr;
        } catch (const std::exception&) {
            loaded = false;
        }
    }
    if (!loaded) {
        TblCulori = std::make_unique<data::MemTable>();
        TblCulori->GetFieldDefs() = {{QStringLiteral("Culoare"), data::FieldType::Integer}};
        TblCulori->CreateDataSet();
    }
    LastColor = 0;
    RefreshGrid();
}

void TFrmDesign::RefreshGrid() {
    const QSignalBlocker block(Grid);
    Grid->setRowCount(TblCulori->RecordCount());
    int row = 0;
    for (TblCulori->First(); !TblCulori->Eof(); TblCulori->Next(), ++row) {
        const TColor c = TColor(TblCulori->FieldByName(QStringLiteral("Culoare")).AsInteger());
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem(column == 1 ? QStringLiteral("...") : QString());
            if (c != 0) cell->setBackground(ToQColor(c));
            Grid->setItem(row, column, cell);
        }
    }
}

void TFrmDesign::BuildTree() {
    const bool service = MainFrm && MainFrm->Kind() == TQormModuleKind::mService;
    Tree->clear();
    Tree->setSortingEnabled(false);
    auto* root = new QTreeWidgetItem(Tree, {QStringLiteral("Parametri de design")});
    QHash<QString, QTreeWidgetItem*> groups;
    auto groupNode = [&](const QString& path) -> QTreeWidgetItem* {
        if (path.isEmpty()) return root;
        QTreeWidgetItem* parent = root;
        QString sofar;
        for (const QString& part : path.split(QLatin1Char('/'))) {
            sofar += QLatin1Char('/') + part;
            if (!groups.contains(sofar)) groups.insert(sofar, new QTreeWidgetItem(parent, {part}));
            parent = groups.value(sofar);
        }
        return parent;
    };
    for (const DesignItem& item : Items) {
        if (service && item.service) continue;
        if (service && QString::fromLatin1(item.group) == QLatin1String("Bara de butoane cu icoane")) continue;
        auto* node = new QTreeWidgetItem(groupNode(QString::fromLatin1(item.group)), {QString::fromLatin1(item.caption)});
        node->setData(0, Qt::UserRole, item.code);
    }
    Tree->sortItems(0, Qt::AscendingOrder);
    root->setExpanded(true);
    Tree->setCurrentItem(root->child(0));
}

QTreeWidgetItem* TFrmDesign::ItemNode(int code) const {
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == code && (*it)->data(0, Qt::UserRole).isValid()) return *it;
    return nullptr;
}

int TFrmDesign::CurrentItem() const {
    return Tag(BFont);
}

void TFrmDesign::SetDepoColor(TColor color) {
    FDepoColor = color;
    gui::SetColor(BDepo, color);
}

void TFrmDesign::SelectItem(int code) {
    const DesignItem* item = Find(code);
    if (!item) return;
    TDesignObj& d = Design();
    BFont->hide();
    BDel->hide();
    PAlege->hide();
    Grid->hide();
    SetTag(BFont, code);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSize(8);
    f.setBold(true);
    BFont->setFont(f);
    SetFontColor(BFont, 0);
    gui::SetColor(BFont, TColor(0xC0C0C0));
    const bool colour = item->kind == K::Back || item->kind == K::Text;
    switch (item->kind) {
        case K::Back:
            gui::SetColor(BFont, d.*(item->value));
            BFont->SetCaption(QStringLiteral("Alege culoare"));
            break;
        case K::Text:
            gui::SetColor(BFont, d.*(item->pair));
            SetFontColor(BFont, d.*(item->value));
            BFont->SetCaption(QStringLiteral("Alege culoare"));
            break;
        case K::Font: {
            QFont font(d.*(item->fontName));
            font.setPointSize(std::max(1, d.*(item->fontSize)));
            font.setBold(d.*(item->fontBold) == 1);
            BFont->setFont(font);
            if (item->value) SetFontColor(BFont, d.*(item->value));
            gui::SetColor(BFont, d.*(item->pair));
            BFont->SetCaption(QStringLiteral("Alege font"));
            break;
        }
        case K::Bitmap:
            BFont->SetCaption(QStringLiteral("Alege BMP"));
            BDel->show();
            break;
        case K::Import:
        case K::Export:
            BFont->SetCaption(QStringLiteral("Alege fisier ini"));
            break;
        case K::Preset:
            BFont->SetCaption(code == 14   ? QStringLiteral("Design implicit DARK")
                              : code == 16 ? QStringLiteral("Design implicit LIGHT")
                              : code == 29 ? QStringLiteral("Design implicit")
                                           : QStringLiteral("Design implicit ") + QString::number(code - 100));
            break;
        case K::User:
            BFont->SetCaption(QStringLiteral("Alege user: ") + d.Cfg_sUser);
            break;
        case K::SubPreset:
            BFont->SetCaption(QString::fromLatin1(item->caption));
            break;
        case K::TitleShade: {
            static const char* shades[] = {"Titlu 100% DARK", "Titlu 100% LIGHT", "Titlu  60% DARK",
                                           "Titlu  60% LIGHT", "Titlu  20% DARK", "Titlu  20% LIGHT"};
            BFont->SetCaption(QString::fromLatin1(shades[code - 120]));
            break;
        }
    }
    if (code == 30) d.EndTabInactivColor = d.StartTabInactivColor;
    BFont->show();
    PAlege->setVisible(colour);
    Grid->setVisible(colour);
    Tree->viewport()->update();
}

void TFrmDesign::Redraw(bool recreateFaces) {
    if (!MainFrm) return;
    MainFrm->ApplyDesign(recreateFaces);
    MainFrm->DrawFrame();
    MainFrm->update();
}

void TFrmDesign::AfterPreset(bool newFaces) {
    TDesignObj& d = Design();
    Modificat = true;
    const bool lists = MainFrm && MainFrm->Kind() == TQormModuleKind::mListe;
    ImageSource().ChangeFaceBmp(lists ? TQormFacesKindType::faceListe : TQormFacesKindType::faceMain, d.sBMP);
    Redraw(newFaces);
}

void TFrmDesign::EditItem() {
    const int code = CurrentItem();
    const DesignItem* item = Find(code);
    if (!item || !BFont->isVisibleTo(this)) return;
    TDesignObj& d = Design();
    const TQormModuleKind kind = MainFrm ? MainFrm->Kind() : TQormModuleKind::mDate;
    auto chooseColor = [](TColor start) {
        return ChooseColorHook() ? ChooseColorHook()(start) : ExecuteSelColor(start);
    };
    switch (item->kind) {
        case K::Back: {
            const TColor c = chooseColor(ColorOf(BFont));
            gui::SetColor(BFont, c);
            d.*(item->value) = c;
            d.TipDesign = 2;
            break;
        }
        case K::Text: {
            const TColor c = chooseColor(FontColorOf(BFont));
            SetFontColor(BFont, c);
            d.*(item->value) = c;
            d.TipDesign = 2;
            break;
        }
        case K::Font: {
            QFont font = BFont->font();
            const bool accepted = ChooseFontHook() ? ChooseFontHook()(font) : [&] {
                bool ok = false;
                font = QFontDialog::getFont(&ok, font, this);
                return ok;
            }();
            if (!accepted) break;
            BFont->setFont(font);
            d.*(item->fontName) = font.family().left(100);
            d.*(item->fontSize) = font.pointSize();
            d.*(item->fontBold) = font.bold() && !font.italic() && !font.underline() && !font.strikeOut() ? 1 : 0;
            d.TipDesign = 2;
            break;
        }
        case K::Preset:
            d.SetDesignValues(code == 14 ? 0 : code == 16 ? 1 : code == 29 ? 2 : code - 98, kind);
            AfterPreset(false);
            break;
        case K::Import: {
            QString name = ProgramFile(QStringLiteral("DesignNew.ini"));
            if (OpenFileDlg(QStringLiteral("Qox Design |*.ini"), name)) {
                d.ReadDesignValues(kind, name);
                d.TipDesign = 2;
                AfterPreset(true);
            }
            break;
        }
        case K::Export: {
            QString name = ProgramFile(QStringLiteral("*.ini"));
            if (SaveFileDlg(QStringLiteral("Qox Design |*.ini"), name)) d.WriteDesignValues(kind, name);
            d.TipDesign = 2;
            break;
        }
        case K::TitleShade:
            d.TipTitleBAR = code - 120;
            d.TipDesign = 2;
            break;
        case K::SubPreset:
            if (code == 53) {
                d.SubMenuColor = 0x4B4B4B;
                d.SubMenuSelColor = 0x161616;
                d.SubMenuFontColor = 0xBEBEBE;
                d.SubMenuSelFontColor = 0xBEBEBE;
            } else {
                d.SubMenuColor = 0xCFCFCF;
                d.SubMenuSelColor = 0xEFEFEF;
                d.SubMenuFontColor = 0;
                d.SubMenuSelFontColor = 0;
            }
            d.TipDesign = 2;
            break;
        case K::Bitmap: {
            QString name = ProgramFile(QStringLiteral("FUNDAL/"));
            const bool lists = kind == TQormModuleKind::mListe;
            if (OpenFileDlg(QStringLiteral("Bitmaps (*.bmp)|*.bmp"), name))
                ImageSource().DesignExecute(MainFrm, lists ? TQormFacesKindType::faceListe : TQormFacesKindType::faceMain,
                                            name, d.sBMP);
            d.TipDesign = 2;
            break;
        }
        case K::User: {
            std::int64_t user = d.Cfg_UserID;
            QString name;
            if (ChooseUserHook() && ChooseUserHook()(user, name)) {
                d.Cfg_UserID = user;
                d.Cfg_sUser = name;
                BFont->SetCaption(QStringLiteral("Alege user: ") + name);
            }
            break;
        }
    }
    if (code == 34 || code == 36 || code == 41 || code == 42) Redraw(false);
    const bool faces = code == 6 || code == 10 || code == 30 || code == 32 || code == 36 || code == 42;
    if (MainFrm) {
        MainFrm->ApplyDesign(faces);
        MainFrm->update();
    }
    Modificat = true;
}

void TFrmDesign::BGetColorClick() {
    SetDepoColor(ColorOf(BFont));
}

void TFrmDesign::BDepoClick() {
    for (TblCulori->Last(); !TblCulori->Bof() && TblCulori->RecordCount() > 0; TblCulori->Prior()) {
        if (TColor(TblCulori->FieldByName(QStringLiteral("Culoare")).AsInteger()) == FDepoColor) return;
        if (TblCulori->RecNo() == 1) break;
    }
    TblCulori->Append();
    TblCulori->FieldByName(QStringLiteral("Culoare")).SetAsInteger(int(FDepoColor));
    TblCulori->Post();
    RefreshGrid();
}

void TFrmDesign::BSetColorClick() {
    if (FDepoColor == 0) return;
    const int code = CurrentItem();
    const DesignItem* item = Find(code);
    if (!item) return;
    Modificat = true;
    TDesignObj& d = Design();
    static const std::array<int, 12> back{1, 2, 6, 18, 19, 23, 24, 30, 36, 37, 38, 45};
    static const std::array<int, 15> text{4, 5, 10, 12, 21, 22, 25, 26, 32, 34, 40, 41, 42, 51, 52};
    if (std::find(back.begin(), back.end(), code) != back.end()) {
        gui::SetColor(BFont, FDepoColor);
        d.*(item->value) = FDepoColor;
    } else if (std::find(text.begin(), text.end(), code) != text.end()) {
        SetFontColor(BFont, FDepoColor);
        d.*(item->value) = FDepoColor;
    }
    if (MainFrm) {
        MainFrm->ApplyDesign(true);
        MainFrm->update();
    }
}

void TFrmDesign::BDelClick() {
    TDesignObj& d = Design();
    d.sBMP = QStringLiteral("?");
    const bool lists = MainFrm && MainFrm->Kind() == TQormModuleKind::mListe;
    ImageSource().ChangeFaceBmp(lists ? TQormFacesKindType::faceListe : TQormFacesKindType::faceMain, d.sBMP);
    if (MainFrm) {
        MainFrm->DrawFrame();
        MainFrm->update();
    }
}

bool TFrmDesign::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == BFont) {
            EditItem();
            return true;
        }
        if (watched == BDepo) {
            BDepoClick();
            return true;
        }
    }
    return TQormTitleForm::eventFilter(watched, event);
}

void TFrmDesign::showEvent(QShowEvent* event) {
    Modificat = false;
    if (Tree->topLevelItemCount() > 0) Tree->scrollToItem(Tree->topLevelItem(0));
    BFont->hide();
    BDel->hide();
    Grid->hide();
    TQormTitleForm::showEvent(event);
    if (!FActivated) {
        FActivated = true;
        TDesignObj& d = Design();
        if (d.NewEntry) {
            d.NewEntry = false;
            ui::MultiLangMsgDlg(QStringLiteral("Aceasta versiune introduce teme de design noi si moderne.#Alegeti in "
                                               "continuare designul care va face placere sufletului.#Designul ales "
                                               "poate fi modificat dupa dorinta.#"),
                                QString(), ui::DialogKind::Information, ui::TextAlignment::Center,
                                ui::DialogButton::Ok, ui::DialogButton::Ok);
        }
    }
}

void TFrmDesign::done(int result) {
    if (result != ui::ModalResult::Ok && Modificat &&
        ui::MultiLangMsgDlg(QStringLiteral("Obiectul a fost modificat !#Renunti la modificarile facute ?"), QString(),
                            ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                            ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::No) != ui::ModalResult::Yes) {
        SetModalResult(0);
        return;
    }
    try {
        TblCulori->SaveToFile(ProgramFile(QStringLiteral("Design.dat")));
    } catch (const std::exception&) {
        // The store is only a convenience: a failed save loses no design.
    }
    OptObj().Shadows = KOptiuniShadows;
    TQormTitleForm::done(result);
}

void ExecuteDesignFrm(TQormMainWnd* mainFrm) {
    if (!mainFrm) return;
    mainFrm->SkipBotoane = true;
    int result = 0;
    {
        TFrmDesign window(mainFrm);
        if (DesignFrmHook()) DesignFrmHook()(window);
        result = window.ShowModal();
    }
    mainFrm->SkipBotoane = false;
    TDesignObj& d = DesignObjs(mainFrm->Kind());
    if (result == ui::ModalResult::Ok) d.WriteDesignValues(mainFrm->Kind(), QStringLiteral("DesignNew.ini"));
    else d.ReadDesignValues(mainFrm->Kind(), QStringLiteral("DesignNew.ini"));
    d.NewEntry = false;
    mainFrm->ApplyDesign(false);
    mainFrm->DrawFrame();
    mainFrm->update();
    QApplication::processEvents();
}

void ReadRecentLists(const QString& section, QStringList& added, QStringList& edited) {
    added.clear();
    edited.clear();
    try {
        const rtl::IniFile ini = rtl::OpenMemIniFile(QStringLiteral("Recente"));
        for (int i = 0; i <= 10; ++i) {
            const QString a = ini.ReadString(section, QStringLiteral("RecentAdd") + QString::number(i), QString());
            if (!a.isEmpty()) added << a;
            const QString e = ini.ReadString(section, QStringLiteral("RecentEdit") + QString::number(i), QString());
            if (!e.isEmpty()) edited << e;
        }
    } catch (const std::exception&) {
        ui::MultiLangMsgDlg(QStringLiteral("Eroare la incarcare optiuni."), QStringLiteral("Recente.ini"),
                            ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                            ui::DialogButton::Ok);
    }
}

void WriteRecentLists(const QString& section, const QStringList& added, const QStringList& edited) {
    try {
        rtl::IniFile ini = rtl::OpenMemIniFile(QStringLiteral("Recente"));
        for (int i = 0; i < added.size(); ++i) ini.WriteString(section, QStringLiteral("RecentAdd") + QString::number(i), added[i]);
        for (int i = 0; i < edited.size(); ++i)
            ini.WriteString(section, QStringLiteral("RecentEdit") + QString::number(i), edited[i]);
        ini.UpdateFile();
    } catch (const std::exception&) {
        ui::MultiLangMsgDlg(QStringLiteral("Eroare la salvare optiuni."), QStringLiteral("Recente.ini"),
                            ui::DialogKind::Error, ui::TextAlignment::Center, ui::DialogButton::Ok,
                            ui::DialogButton::Ok);
    }
}

}  // namespace qox::forms
