#include "framework/ui/MainWnd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "framework/ui/ButtonPlates.h"
#include "framework/ui/Designs.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/ModernHooks.h"
#include "framework/ui/ModernPaint.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/NiceSpeedButton.h"
#include "framework/ui/Panels.h"
#include "framework/ui/TabCtrl.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TitleForm.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Messages.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

namespace qox::forms {

using namespace gui;

namespace {

// The margin of the layout: the frame thickness the title items were laid out for.
constexpr int layoutMargin = 4;

bool NarrowScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().width() <= 1024;
}

// Ctrl+F, Ctrl+L, Ctrl+P, Ctrl+U and Ctrl+M click the title items of the main window that has no
// child window open.
class TitleShortcuts : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || inside_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::ControlModifier)) return false;
        QWidget* active = QApplication::activeWindow();
        if (!active || QApplication::activeModalWidget()) return false;
        auto* window = qobject_cast<TQormMainWnd*>(active);
        if (!window) window = qobject_cast<TQormMainWnd*>(ApplicationMainForm());
        if (!window || window->ChildCount() != 0) return false;
        void (TQormMainWnd::*click)() = nullptr;
        switch (key->key()) {
            case Qt::Key_F: click = &TQormMainWnd::ClickFirma; break;
            case Qt::Key_L: click = &TQormMainWnd::ClickLuna; break;
            case Qt::Key_P: click = &TQormMainWnd::ClickLunaP; break;
            case Qt::Key_U: click = &TQormMainWnd::ClickLunaU; break;
            case Qt::Key_M: click = &TQormMainWnd::ClickModul; break;
            default: return false;
        }
        inside_ = true;
        (window->*click)();
        inside_ = false;
        return true;
    }

private:
    bool inside_ = false;
};

void InstallTitleShortcuts() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    auto* filter = new TitleShortcuts;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

std::function<void(const QString&, const QString&)>& TraceFirmaLunaHook() {
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

}  // namespace

TTitleLayout& TitleLayout() {
    static TTitleLayout layout;
    return layout;
}

std::function<void(TQormMainWnd*)>& TQormMainWnd::RunTourHook() {
    static std::function<void(TQormMainWnd*)> hook;
    return hook;
}

std::function<std::unique_ptr<TMenuTreeHolder>(TQormMainWnd*)>& TQormMainWnd::MakeTreeHolderHook() {
    static std::function<std::unique_ptr<TMenuTreeHolder>(TQormMainWnd*)> hook;
    return hook;
}

// ---- Title items -----------------------------------------------------------------------------

TQormTitleBarCombo::TQormTitleBarCombo(TQormMainWnd* parent) : FParent(parent) {}

void TQormTitleBarCombo::Draw(TCanvas& canvas) {
    Active = true;
    TQormMainWnd* w = FParent;
    canvas.Brush.Clear = false;
    canvas.Brush.Color = w->BckColor;
    canvas.FillRect(TRect::From(FRect));
    TRect text(FRect.left() + FArrowWidth + 6, FRect.top() + 8, FRect.left() + FRect.width(), FRect.top() + FRect.height());
    canvas.Font.Name = w->FLFontName;
    canvas.Font.SetSize(w->FLFontSize);
    canvas.Font.Bold = w->FLBold == 1;
    FLabelSpace = canvas.TextWidth(StripAccelerator(InactiveLabel));
    canvas.Font.Color = Active ? w->FLSelColor : w->FLColor;
    canvas.Brush.Clear = true;
    if (!InactiveLabel.isEmpty()) DrawAccelText(canvas, InactiveLabel, text, DT_SINGLELINE | DT_LEFT | DT_VCENTER, canvas.Font.Color);
    if (!ActiveLabel.isEmpty()) {
        TRect value = text;
        value.Left += FTextSpace + FLabelSpace;
        DrawAccelText(canvas, ActiveLabel, value, DT_SINGLELINE | DT_LEFT | DT_VCENTER, canvas.Font.Color);
    }
    canvas.Brush.Clear = false;
    DrawArrow(canvas);
}

void TQormTitleBarCombo::DrawArrow(TCanvas& canvas) {
    const int c = (FRect.top() + FRect.top() + FRect.height() + 8) / 2;
    const TRect box(FRect.left(), c - 10, FRect.left() + FArrowWidth, c + 10);
    DrawTitleChevron(canvas, box, FParent->BckColor, Active ? FParent->FLSelColor : FParent->FLColor, 0, false);
    canvas.Font.Name = FParent->ModuleFontName;
    canvas.Font.SetSize(FParent->ModuleFontSize);
}

TQormTitleBarComboBtn::TQormTitleBarComboBtn(TQormMainWnd* parent) : TQormTitleBarCombo(parent) {
    FArrowHeight = 28;
    FArrowWidth = 40;
    InactiveLabel.clear();
    ActiveLabel.clear();
}

void TQormTitleBarComboBtn::Draw(TCanvas& canvas) {
    Active = true;
    canvas.Brush.Clear = false;
    canvas.Brush.Color = FParent->BckColor;
    canvas.FillRect(TRect::From(FRect));
    DrawArrow(canvas);
}

void TQormTitleBarComboBtn::DrawArrow(TCanvas& canvas) {
    const int c = (FRect.top() + FRect.top() + FRect.height() + 8) / 2;
    const TRect box(FRect.left(), c - 10, FRect.left() + FArrowWidth, c + 10);
    DrawTitleChevron(canvas, box, FParent->BckColor, ContrastTextColor(FParent->BckColor), Direction ? 2 : 3, false);
    canvas.Font.Name = FParent->ModuleFontName;
    canvas.Font.SetSize(FParent->ModuleFontSize);
}

TQormTitleBarArrow::TQormTitleBarArrow(TQormMainWnd* parent, int tip) : FTip(tip), FParent(parent) {}

QRect TQormTitleBarArrow::WindowRect() const {
    const int w = FParent ? FParent->width() : WindowWidth;
    return QRect(w - RelRight - Width, Top, Width, Height);
}

TQormTitleBarSys::TQormTitleBarSys(TQormMainWnd* parent, int tip) : TQormTitleBarArrow(parent, tip) {
    Height = 26;
    switch (tip) {
        case 1: Width = 40; break;
        case 2: Width = 30; break;
        case 3: Width = 32; break;
        default: Width = 20; break;
    }
}

void TQormTitleBarSys::Draw(TCanvas& canvas) {
    const TRect r(WindowWidth - RelRight - Width, Top, WindowWidth - RelRight, Top + Height);
    DrawTitleSysButton(canvas, r, FTip, Active, FParent->SiglaRightColor, ContrastTextColor(FParent->SiglaRightColor));
}

TQormTitleBarModule::TQormTitleBarModule(TQormMainWnd* parent) : TQormTitleBarSys(parent, 0) {
    Width = 110;
    Height = 26;
}

void TQormTitleBarModule::Draw(TCanvas& canvas) {
    const TDesignObj& d = DesignObjs(FParent->Kind());
    const TRect r(WindowWidth - RelRight - Width, Top, WindowWidth - RelRight, Top + Height);
    canvas.Font.Name = FParent->ModuleFontName;
    canvas.Font.SetSize(FParent->ModuleFontSize);
    canvas.Font.Bold = false;
    canvas.Brush.Clear = false;
    canvas.Brush.Color = FParent->SiglaRightColor;
    canvas.FillRect(r);
    DrawModernButton(canvas, r, FParent->SiglaRightColor, BlendColor(FParent->SiglaRightColor, d.ModulFontColor, Active ? 24 : 9),
                     0, false, 0, 7, false);
    canvas.Brush.Clear = true;
    canvas.Font.Color = Active ? d.ModulSelFontColor : d.ModulFontColor;
    DrawAccelText(canvas, FLabelSpre, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, canvas.Font.Color);
    canvas.Brush.Clear = false;
    DrawFix(canvas);
}

void TQormTitleBarModule::DrawFix(TCanvas& canvas) {
    const TDesignObj& d = DesignObjs(FParent->Kind());
    const TRect r(WindowWidth - RelRight - 2 * Width, Top, WindowWidth - RelRight - Width, Top + Height);
    canvas.Brush.Clear = false;
    canvas.Brush.Color = FParent->SiglaRightColor;
    canvas.FillRect(r);
    DrawModernButton(canvas, r, FParent->SiglaRightColor, d.ModulFontColor, 0, false, 0, 7, false);
    canvas.Font.Color = clWhite;
    canvas.Font.Bold = true;
    canvas.Brush.Clear = true;
    DrawAccelText(canvas, FLabel, TRect(r.Left + 1, r.Top, r.Right, r.Bottom), DT_CENTER | DT_VCENTER | DT_SINGLELINE, clWhite);
    canvas.Brush.Clear = false;
    canvas.Font.Bold = false;
}

void DrawTitleChevron(TCanvas& dest, const TRect& r, TColor back, TColor color, int kind, bool hover) {
    const int aw = r.Width(), ah = r.Height();
    if (aw < 6 || ah < 6) return;
    TMdSurface surface(aw, ah, back);
    if (hover) surface.Fill(TRect(1, 1, aw - 1, ah - 1), 6, ButtonCorners, BlendColor(back, color, 14));
    const double cx = aw / 2.0, cy = ah / 2.0;
    QVector<double> xs, ys;
    if (kind == 2) {
        xs = {cx + 2, cx - 2, cx + 2};
        ys = {cy - 3.6, cy, cy + 3.6};
    } else if (kind == 3) {
        xs = {cx - 2, cx + 2, cx - 2};
        ys = {cy - 3.6, cy, cy + 3.6};
    } else {
        xs = {cx - 3.6, cx, cx + 3.6};
        ys = {cy - 2, cy + 2, cy - 2};
    }
    surface.Line(xs, ys, color, 1.5);
    surface.Commit(dest, r.Left, r.Top);
}

void DrawTitleSysButton(TCanvas& dest, const TRect& r, int kind, bool hover, TColor back, TColor color) {
    const int aw = r.Width(), ah = r.Height();
    if (aw < 8 || ah < 8) return;
    TMdSurface surface(aw, ah, back);
    TColor glyph = color;
    if (hover) {
        TColor plate = BlendColor(back, color, 14);
        if (kind == 1) {
            plate = RGB(196, 43, 28);
            glyph = clWhite;
        }
        surface.Fill(TRect(2, 1, aw - 2, ah - 1), 5, ButtonCorners, plate);
    }
    const double cx = aw / 2.0, cy = ah / 2.0;
    if (kind == 1) {
        surface.Line({cx - 4.5, cx + 4.5}, {cy - 4.5, cy + 4.5}, glyph, 1.2);
        surface.Line({cx + 4.5, cx - 4.5}, {cy - 4.5, cy + 4.5}, glyph, 1.2);
    } else if (kind == 2) {
        surface.Line({cx - 4.5, cx + 4.5, cx + 4.5, cx - 4.5, cx - 4.5}, {cy - 4.5, cy - 4.5, cy + 4.5, cy + 4.5, cy - 4.5},
                     glyph, 1.2);
    } else if (kind == 3) {
        surface.Line({cx - 4.5, cx + 4.5}, {cy + 0.5, cy + 0.5}, glyph, 1.2);
    }
    surface.Commit(dest, r.Left, r.Top);
}

// ---- The window ------------------------------------------------------------------------------

TQormMainWnd::TQormMainWnd(QWidget* parent, TQormModuleKind kind)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FKind(kind),
      FChilds(std::make_unique<std::vector<QPointer<QWidget>>>()) {
    InstallNonClientHandling();
    InstallTitleShortcuts();
    EnsureThemeInitialised();
    setAttribute(Qt::WA_TranslucentBackground, true);
    setMouseTracking(true);
    setProperty("qoxModuleKind", int(kind));
    ResetScaledSizes();
    PanelSpacing = 16;
    if (NarrowScreen()) {
        TTitleLayout& l = TitleLayout();
        l.GapAfterLogo = 10;
        l.FirmaWidth = 150;
        l.FirmaLabelSpace = 5;
        l.GapFirmaLuna = 10;
        l.LunaWidth = 250;
        l.LunaLabelSpace = 5;
    }
    BckColor = TranslationMode ? RGB(255, 128, 128) : DesignObjs(kind).StartTabInactivColor;
    SysColor = DesignObjs(kind).StartTabInactivColor;
    FTitleBarHeight = 46;
    FMarginWidth = 1;
    InitializareSigla();
    FMarginColor.assign(size_t(FMarginWidth + 1), RGB(255, 0, 0));
    const QString size = rtl::IniReadString(QStringLiteral("BigFont"), QStringLiteral("Size"), QStringLiteral("9"),
                                            QStringLiteral("Defaults.Ini"));
    bool ok = false;
    if (size.trimmed().toInt(&ok) == 10 && ok) {
        DefaultFontSize = 10;
        BigFontOn = true;
        BigFontSize = 10;
    }
    // The title items, laid out for the frame thickness of the suite's windows.
    const TTitleLayout& l = TitleLayout();
    const int m = layoutMargin;
    const int logo = FSiglaQormImgL.width();
    FFirmaCB = std::make_unique<TQormTitleBarCombo>(this);
    FFirmaCB->FRect = QRect(QPoint(logo + l.GapAfterLogo, m + 1), QPoint(logo + l.GapAfterLogo + l.FirmaWidth - 1, m + 28));
    FFirmaCB->FLabelSpace = l.FirmaLabelSpace;
    FLunaCB = std::make_unique<TQormTitleBarCombo>(this);
    const int lunaLeft = FFirmaCB->FRect.right() + 1 + l.GapFirmaLuna;
    FLunaCB->FRect = QRect(lunaLeft, m + 1, l.LunaWidth, 28);
    FLunaCB->FLabelSpace = l.LunaLabelSpace;
    FLunaPrevCB = std::make_unique<TQormTitleBarComboBtn>(this);
    FLunaPrevCB->FRect = QRect(FLunaCB->FRect.right() + 1 + l.GapArrows, m + 1, 40, 28);
    FLunaPrevCB->Direction = true;
    FLunaNextCB = std::make_unique<TQormTitleBarComboBtn>(this);
    FLunaNextCB->FRect = QRect(FLunaPrevCB->FRect.right() + 1 + l.GapArrows, m + 1, 40, 28);
    FLunaNextCB->Direction = false;
    FCloseBtn = std::make_unique<TQormTitleBarSys>(this, 1);
    FCloseBtn->RelRight = m + 1;
    FMaximizeBtn = std::make_unique<TQormTitleBarSys>(this, 2);
    FMaximizeBtn->RelRight = FCloseBtn->RelRight + 40;
    FMaximizeBtn->Direction = false;
    FMinimizeBtn = std::make_unique<TQormTitleBarSys>(this, 3);
    FMinimizeBtn->RelRight = FMaximizeBtn->RelRight + 30;
    FModulCB = std::make_unique<TQormTitleBarModule>(this);
    FModulCB->RelRight = FMinimizeBtn->RelRight + 32 + 10;
    for (TQormTitleBarArrow* item : {static_cast<TQormTitleBarArrow*>(FCloseBtn.get()), static_cast<TQormTitleBarArrow*>(FMaximizeBtn.get()),
                                     static_cast<TQormTitleBarArrow*>(FMinimizeBtn.get()), static_cast<TQormTitleBarArrow*>(FModulCB.get())})
        item->Top = m + 1;
    ResetLang();
    FActiveTitleColor = clMenuTracking;
    FInactiveTitleColor = clInactiveTitleBar;
    setContentsMargins(FMarginWidth, FMarginWidth + FTitleBarHeight, FMarginWidth, FMarginWidth);
    Botoane = std::make_unique<TQormButtonList>();
    NullAction = new QAction(QStringLiteral("...?..."), qApp);
    SetTag(NullAction, -1);
    SetSiglaImage();
    MainSlice = QImage(60, 1, QImage::Format_RGB32);
    InitVariables();
    ReadSize();
    if (kind == TQormModuleKind::mDate) {
        if (rtl::FileExistsInProgramFolder(QStringLiteral("Testare.dat"))) TestMode = true;
        if (rtl::FileExistsInProgramFolder(QStringLiteral("Generare.dat"))) GenerareMode = true;
    }
    if (PSuplimTest) PSuplimTest->setVisible(TestMode);
    if (!ApplicationMainForm()) SetApplicationMainForm(this);
    resize(900, 600);
}

TQormMainWnd::~TQormMainWnd() {
    FChilds.reset();
    if (MenuTreeHolder) {
        MenuTreeHolder->SaveTree(CodProgram, FKind == TQormModuleKind::mListe);
        MenuTreeHolder.reset();
    }
    if (ApplicationMainForm() == this) SetApplicationMainForm(nullptr);
}

void TQormMainWnd::InitVariables() {
    CustomFRMOwner = nullptr;
    FBMenu = nullptr;
    FSplit = nullptr;
    FMenuTabCtrl = nullptr;
    LabelUsers = LabelClaim = LabelDepasire = nullptr;
    PInfo = PQuickBtns = PSpeedBtns = PSuplimTest = nullptr;
    PSpeedLeftBtns = nullptr;
    SearchAction = BSearchAction = PStatusBar = nullptr;
    StatusPanelHeight = 0;
}

void TQormMainWnd::ReadSize() {
    const rtl::IniFile ini(rtl::ProgramFilePath(QStringLiteral("Defaults.Ini")));
    const int maxWidth = ini.ReadInteger(QStringLiteral("QOXSize"), QStringLiteral("MaxWidth"), 0);
    const int maxHeight = ini.ReadInteger(QStringLiteral("QOXSize"), QStringLiteral("MaxHeight"), 0);
    if (maxWidth > 0 && maxWidth >= minimumWidth()) setMaximumWidth(maxWidth);
    if (maxHeight > 0 && maxHeight >= minimumHeight()) setMaximumHeight(maxHeight);
}

void TQormMainWnd::SetKind(TQormModuleKind kind) {
    if (kind == FKind) return;
    FKind = kind;
    setProperty("qoxModuleKind", int(kind));
    SwitchModul();
    update();
}

void TQormMainWnd::ResetLang() {
    const bool narrow = NarrowScreen();
    FFirmaCB->InactiveLabel = narrow ? QStringLiteral("F:") : QStringLiteral("Firma: ");
    FLunaCB->InactiveLabel = narrow ? QStringLiteral("LL:") : QStringLiteral("Luna lucru: ");
    switch (FKind) {
        case TQormModuleKind::mDate:
        case TQormModuleKind::mRetail:
            FModulCB->FLabel = QStringLiteral("Date");
            FModulCB->FLabelSpre = QStringLiteral("Spre LISTE");
            break;
        case TQormModuleKind::mListe:
            FModulCB->FLabel = QStringLiteral("Liste");
            FModulCB->FLabelSpre = QStringLiteral("Spre DATE");
            break;
        default:
            FModulCB->FLabel.clear();
            FModulCB->FLabelSpre.clear();
            break;
    }
    DrawFrame();
}

void TQormMainWnd::SetFirma(const QString& firma) {
    FFirmaCB->ActiveLabel = firma;
    FirmaLabel = firma;
    TraceFirmaLuna();
    MarkNcPaint(ncFirma);
    NCRepaint();
}

void TQormMainWnd::SetLuna(const QString& luna) {
    FLunaCB->ActiveLabel = luna;
    LunaLabel = luna;
    MarkNcPaint(ncLuna);
    NCRepaint();
}

void TQormMainWnd::TraceFirmaLuna() {
    if (TraceFirmaLunaHook()) TraceFirmaLunaHook()(FirmaLabel.toUpper(), LunaLabel.toUpper());
}

void TQormMainWnd::ClickFirma() {
    if (FFirmaCB->Active && OnClickCombo) OnClickCombo(this, TComboType::ctFirma);
}
void TQormMainWnd::ClickLuna() {
    if (FLunaCB->Active && OnClickCombo) OnClickCombo(this, TComboType::ctLuna);
}
void TQormMainWnd::ClickLunaP() {
    if (FLunaCB->Active && OnClickCombo) OnClickCombo(this, TComboType::ctLunaPrev);
}
void TQormMainWnd::ClickLunaU() {
    if (FLunaCB->Active && OnClickCombo) OnClickCombo(this, TComboType::ctLunaNext);
}
void TQormMainWnd::ClickModul() {
    if (FModulCB->Active && OnClickCombo) OnClickCombo(this, TComboType::ctModul);
}

void TQormMainWnd::SwitchModul() {
    MarkNcPaint(ncModul);
    NCRepaint();
}

void TQormMainWnd::MarkNcPaint(unsigned bit) {
    FWhatToNCPaint = (FWhatToNCPaint & ~unsigned(ncAll)) | bit;
}

void TQormMainWnd::NCRepaint() {
    update(QRect(0, 0, width(), FMarginWidth + FTitleBarHeight));
}

void TQormMainWnd::DrawFrame() {
    FWhatToNCPaint = ncAll;
    NCRepaint();
}

QRect TQormMainWnd::GetItemBoundRect(TItemBoundRect index) const {
    const QRect window(mapToGlobal(QPoint(0, 0)), size());
    const QPoint bandCorner = window.topLeft() + QPoint(FMarginWidth, FMarginWidth);
    switch (index) {
        case TItemBoundRect::ibrTitleBar:
            return QRect(bandCorner, QSize(width() - 2 * FMarginWidth, FTitleBarHeight));
        case TItemBoundRect::ibrFirma: return FFirmaCB->FRect.translated(bandCorner);
        case TItemBoundRect::ibrLuna: return FLunaCB->FRect.translated(bandCorner);
        case TItemBoundRect::ibrLunaPrev: return FLunaPrevCB->FRect.translated(bandCorner);
        case TItemBoundRect::ibrLunaNext: return FLunaNextCB->FRect.translated(bandCorner);
        case TItemBoundRect::ibrMin: return FMinimizeBtn->BoundingRect().translated(window.topRight() + QPoint(1, 0));
        case TItemBoundRect::ibrMax: return FMaximizeBtn->BoundingRect().translated(window.topRight() + QPoint(1, 0));
        case TItemBoundRect::ibrExit: return FCloseBtn->BoundingRect().translated(window.topRight() + QPoint(1, 0));
        case TItemBoundRect::ibrModul: return FModulCB->BoundingRect().translated(window.topRight() + QPoint(1, 0));
    }
    return {};
}

QRect TQormMainWnd::GetComboRect(TComboType index) const {
    switch (index) {
        case TComboType::ctFirma: return GetItemBoundRect(TItemBoundRect::ibrFirma);
        case TComboType::ctLuna: return GetItemBoundRect(TItemBoundRect::ibrLuna);
        case TComboType::ctLunaPrev: return GetItemBoundRect(TItemBoundRect::ibrLunaPrev);
        case TComboType::ctLunaNext: return GetItemBoundRect(TItemBoundRect::ibrLunaNext);
        case TComboType::ctModul: return GetItemBoundRect(TItemBoundRect::ibrModul);
    }
    return {};
}

void TQormMainWnd::PaintTitleBar(TCanvas& canvas) {
    const TRect band(FMarginWidth, FMarginWidth, width() - FMarginWidth, FMarginWidth + FTitleBarHeight);
    canvas.Pen.Color = BckColor;
    const bool all = FWhatToNCPaint & ncAll;
    if (all) {
        canvas.Brush.Color = BckColor;
        canvas.FillRect(band);
        if (!FSiglaQormImgL.isNull()) canvas.Draw(FSiglaPoz, FMarginWidth, FSiglaQormImgL);
        if (!FSiglaQormImgR.isNull()) {
            const int x = FLunaNextCB->FRect.right() + 1 + 4;
            canvas.Draw(x, FMarginWidth, FSiglaQormImgR);
            const int right = x + FSiglaQormImgR.width();
            canvas.Brush.Color = SiglaRightColor;
            canvas.FillRect(TRect(right, FMarginWidth, band.Right, FMarginWidth + FSiglaQormImgR.height() - 1));
            canvas.Brush.Color = SiglaRightBottomColor;
            canvas.FillRect(TRect(right, FMarginWidth + FSiglaQormImgR.height() - 1, band.Right,
                                  FMarginWidth + FSiglaQormImgR.height()));
            canvas.Brush.Color = SiglaRightColor;
            canvas.FillRect(TRect(right, FMarginWidth + FSiglaQormImgR.height(), band.Right, band.Bottom));
        }
    }
    const bool active = FActive;
    const bool showsCompany = FKind == TQormModuleKind::mDate || FKind == TQormModuleKind::mListe ||
                              FKind == TQormModuleKind::mRetail || FKind == TQormModuleKind::mRestaurant;
    const bool showsMonth = FKind == TQormModuleKind::mDate || FKind == TQormModuleKind::mListe;
    const bool showsModule = FKind == TQormModuleKind::mDate || FKind == TQormModuleKind::mListe ||
                             FKind == TQormModuleKind::mDocument;
    const bool showsMinMax = FKind != TQormModuleKind::mListe && FKind != TQormModuleKind::mDocument;
    if (FKind == TQormModuleKind::mDocument) FModulCB->RelRight = FCloseBtn->RelRight + 40 + 10;
    auto combo = [&](TQormTitleBarCombo* item, unsigned bit, bool shown) {
        if (!(all || (FWhatToNCPaint & bit))) return;
        item->TitleDisabled = !active;
        if (!all) {
            canvas.Brush.Color = BckColor;
            canvas.FillRect(TRect::From(item->FRect));
        }
        if (shown) item->Draw(canvas);
    };
    auto right = [&](TQormTitleBarSys* item, unsigned bit, bool shown) {
        if (!(all || (FWhatToNCPaint & bit))) return;
        if (item != FCloseBtn.get()) item->TitleDisabled = !active;
        item->WindowWidth = width();
        if (item == FModulCB.get() || item == FCloseBtn.get()) item->Enabled = active;
        if (shown) item->Draw(canvas);
    };
    combo(FFirmaCB.get(), ncFirma, showsCompany);
    combo(FLunaCB.get(), ncLuna, showsMonth);
    combo(FLunaPrevCB.get(), ncLunaPrev, showsMonth);
    combo(FLunaNextCB.get(), ncLunaNext, showsMonth);
    right(FModulCB.get(), ncModul, showsModule);
    right(FMinimizeBtn.get(), ncMin, showsMinMax);
    right(FMaximizeBtn.get(), ncMax, showsMinMax);
    right(FCloseBtn.get(), ncClose, true);
    FWhatToNCPaint = ncAll;
}

void TQormMainWnd::PaintMarginFrame(TCanvas& canvas, TColor color) {
    canvas.Brush.Color = color == -1 ? (FMarginColor.empty() ? clBlack : FMarginColor.front()) : color;
    canvas.FrameRect(TRect(0, 0, width(), height()));
}

QImage TQormMainWnd::RenderTitleBand() {
    QImage image(width(), FMarginWidth + FTitleBarHeight, QImage::Format_RGB32);
    image.fill(ToQColor(BckColor));
    TCanvas canvas(image);
    FWhatToNCPaint = ncAll;
    PaintTitleBar(canvas);
    return image;
}

void TQormMainWnd::PaintBackground(QPainter& painter) {
    const QRect r = contentsRect();
    const TDesignObj& d = DesignObjs(FKind);
    MainSlice = QImage(60, qMax(r.height(), 1), QImage::Format_RGB32);
    if (d.StartBkColor == d.EndBkColor) {
        painter.fillRect(r, ToQColor(d.StartBkColor));
        MainSlice.fill(ToQColor(d.StartBkColor));
        return;
    }
    QPainter slice(&MainSlice);
    const TColor start = ColorToRGB(d.StartBkColor), end = ColorToRGB(d.EndBkColor);
    const double span = std::max(r.height(), 1);
    const double dr = (GetRValue(end) - GetRValue(start)) / span, dg = (GetGValue(end) - GetGValue(start)) / span,
                 db = (GetBValue(end) - GetBValue(start)) / span;
    double cr = GetRValue(start), cg = GetGValue(start), cb = GetBValue(start);
    TColor previous = start;
    int from = r.top();
    for (int y = r.top() + 1; y <= r.bottom() + 1; ++y) {
        cr += dr;
        cg += dg;
        cb += db;
        const TColor c = RGB(int(cr), int(cg), int(cb));
        if (c != previous || y == r.bottom() + 1) {
            painter.fillRect(QRect(r.left(), from, r.width(), y - from), ToQColor(previous));
            slice.fillRect(QRect(0, from - r.top(), 60, y - from), ToQColor(previous));
            from = y;
            previous = c;
        }
    }
}

TColor TQormMainWnd::BackgroundColorAt(int y) const {
    const TDesignObj& d = DesignObjs(FKind);
    const int h = std::max(contentsRect().height(), 1);
    const int row = std::clamp(y, 0, h);
    const TColor s = ColorToRGB(d.StartBkColor), e = ColorToRGB(d.EndBkColor);
    auto ch = [&](int a, int b) { return a + (b - a) * row / h; };
    return RGB(ch(GetRValue(s), GetRValue(e)), ch(GetGValue(s), GetGValue(e)), ch(GetBValue(s), GetBValue(e)));
}

void TQormMainWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool round = !(isMaximized() || isFullScreen());
    if (round) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), ModernRadius(-6), ModernRadius(-6));
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setClipPath(path);
    }
    PaintBackground(painter);
    TCanvas canvas(painter);
    PaintTitleBar(canvas);
    if (round) {
        painter.setClipping(false);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), ModernRadius(-6), ModernRadius(-6));
        painter.setPen(QPen(ToQColor(FMarginColor.empty() ? clBlack : FMarginColor.front()), FMarginWidth));
        painter.drawPath(path);
    } else {
        PaintMarginFrame(canvas, -1);
    }
}

int TQormMainWnd::NcHitTest(const QPoint& globalPos) {
    if (globalPos.x() < 0 || globalPos.y() < 0) return HTERROR;
    if (isMinimized()) return HTCLIENT;
    const QRect band = GetItemBoundRect(TItemBoundRect::ibrTitleBar);
    if (TranslationMode && QRect(band.topLeft(), QSize(FSiglaQormImgL.width(), band.height())).contains(globalPos))
        return htSigla;
    const unsigned before = FWhatToNCPaint;
    int result = HTCLIENT;
    if (band.contains(globalPos)) {
        result = HTCAPTION;
        ItemTest(FCloseBtn->Active, GetItemBoundRect(TItemBoundRect::ibrExit), htClose, ncClose, globalPos, result);
        if (FKind != TQormModuleKind::mDocument) {
            if (FKind != TQormModuleKind::mListe) {
                ItemTest(FMinimizeBtn->Active, GetItemBoundRect(TItemBoundRect::ibrMin), htMin, ncMin, globalPos, result);
                ItemTest(FMaximizeBtn->Active, GetItemBoundRect(TItemBoundRect::ibrMax), htMax, ncMax, globalPos, result);
            }
            // The service window has neither the company nor the month items (nor their arrows).
            if (isActiveWindow() && FKind != TQormModuleKind::mService) {
                ItemTest(FFirmaCB->Active, GetItemBoundRect(TItemBoundRect::ibrFirma), htFirma, ncFirma, globalPos, result);
                ItemTest(FLunaCB->Active, GetItemBoundRect(TItemBoundRect::ibrLuna), htLuna, ncLuna, globalPos, result);
                ItemTest(FLunaNextCB->Active, GetItemBoundRect(TItemBoundRect::ibrLunaNext), htLunaNext, ncLunaNext, globalPos, result);
                ItemTest(FLunaPrevCB->Active, GetItemBoundRect(TItemBoundRect::ibrLunaPrev), htLunaPrev, ncLunaPrev, globalPos, result);
            }
            if (isActiveWindow())
                ItemTest(FModulCB->Active, GetItemBoundRect(TItemBoundRect::ibrModul), htModul, ncModul, globalPos, result);
        }
    } else if (!isMaximized()) {
        const QRect b(mapToGlobal(QPoint(0, 0)), size());
        const QPoint p = globalPos;
        const bool bottom = p.y() > b.bottom() - 7 && p.y() <= b.bottom() + 7;
        const bool rightEdge = p.x() > b.right() - 7 && p.x() <= b.right() + 7;
        if (bottom && rightEdge) result = HTBOTTOMRIGHT;
        else if (bottom) result = HTBOTTOM;
        else if (rightEdge) result = HTRIGHT;
    }
    if (FWhatToNCPaint != before) NCRepaint();
    return result;
}

void TQormMainWnd::ItemTest(bool& active, const QRect& screenRect, int code, unsigned bit, const QPoint& p, int& result) {
    const bool was = active;
    active = false;
    if (screenRect.contains(p)) {
        result = code;
        active = true;
    }
    if (active != was) MarkNcPaint(bit);
}

bool TQormMainWnd::NcMouse(int code, TNcMouse kind, Qt::MouseButton button, const QPoint&) {
    if (kind == TNcMouse::Press && button == Qt::RightButton && TranslationMode && code == htSigla) {
        if (EditCtrlTranslationHook()) EditCtrlTranslationHook()(this);
        return true;
    }
    if (kind == TNcMouse::Press && button == Qt::LeftButton) {
        LBUTTONDOWN = isActiveWindow() && code >= htFirma && code <= htModul;
        return true;
    }
    if (kind == TNcMouse::Release && button == Qt::LeftButton) {
        if (LBUTTONDOWN && !WMSetCursorInProgress) {
            WMSetCursorInProgress = true;
            LockInterfacePanels(true);
            struct Done {
                TQormMainWnd* w;
                ~Done() {
                    w->WMSetCursorInProgress = false;
                    w->LockInterfacePanels(false);
                    w->LBUTTONDOWN = false;
                }
            } done{this};
            switch (code) {
                case htFirma: if (OnClickCombo) OnClickCombo(this, TComboType::ctFirma); break;
                case htLuna: if (OnClickCombo) OnClickCombo(this, TComboType::ctLuna); break;
                case htLunaNext: if (OnClickCombo) OnClickCombo(this, TComboType::ctLunaNext); break;
                case htLunaPrev: if (OnClickCombo) OnClickCombo(this, TComboType::ctLunaPrev); break;
                case htModul: if (OnClickCombo) OnClickCombo(this, TComboType::ctModul); break;
                case htClose:
                    if (!inherits("qox::forms::TQoListeDoc")) CloseAllChildren();
                    close();
                    break;
                case htMin: showMinimized(); break;
                case htMax: showMaximized(); break;
                default: break;
            }
            return true;
        }
        LBUTTONDOWN = false;
        return true;
    }
    return kind != TNcMouse::Move;
}

void TQormMainWnd::NcCaptionDoubleClick() {
    if (isMaximized()) showNormal();
    else showMaximized();
}

void TQormMainWnd::mouseMoveEvent(QMouseEvent* event) {
    bool changed = false;
    if (FCloseBtn->Active) {
        FCloseBtn->Active = false;
        MarkNcPaint(ncClose);
        changed = true;
    }
    if (FModulCB->Active) {
        FModulCB->Active = false;
        MarkNcPaint(ncModul);
        changed = true;
    }
    if (changed) NCRepaint();
    QWidget::mouseMoveEvent(event);
}

void TQormMainWnd::LockInterfacePanels(bool lock) {
    QWidget* panels[] = {reinterpret_cast<QWidget*>(FMenuTabCtrl), PQuickBtns, PSpeedBtns, SearchAction, PInfo, PStatusBar};
    for (size_t i = 0; i < std::size(panels); ++i) {
        if (!panels[i]) continue;
        if (lock) {
            savedPanelsEnabled_[i] = panels[i]->isEnabled();
            panels[i]->setEnabled(false);
        } else {
            panels[i]->setEnabled(savedPanelsEnabled_[i]);
        }
    }
}

// ---- Children --------------------------------------------------------------------------------

QWidget* TQormMainWnd::GetChild(int index) const {
    if (!FChilds || index < 0 || index >= int(FChilds->size())) return nullptr;
    return (*FChilds)[size_t(index)];
}

int TQormMainWnd::GetChildrenTop() {
    return PSpeedBtns ? PSpeedBtns->geometry().bottom() + 1 : contentsRect().top();
}

int TQormMainWnd::GetChildrenBott() {
    return PStatusBar ? PStatusBar->y() : contentsRect().bottom() + 1;
}

int TQormMainWnd::GetChildrenLeft() {
    FMinLeftChild = 0;
    if (MenuTreeHolder && MenuTreeHolder->Panel() && MenuTreeHolder->Panel()->parentWidget() == this) {
        FMinTopChild = MenuTreeHolder->Panel()->y();
        FMinLeftChild = MenuTreeHolder->Panel()->geometry().right() + 1 + 4;
    } else {
        if (PSpeedBtns) FMinTopChild = PSpeedBtns->geometry().bottom() + 1 + 1;
        if (PSpeedLeftBtns) FMinLeftChild = PSpeedLeftBtns->width() + 1;
    }
    return FMinLeftChild;
}

int TQormMainWnd::GetChildrenRight() {
    return width() - 5;
}

QRect TQormMainWnd::GetChildrenRect() {
    const int top = GetChildrenTop();
    const int left = GetChildrenLeft();
    const int right = GetChildrenRight();
    const int bottom = GetChildrenBott();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect TQormMainWnd::TreeMenuRect() const {
    return const_cast<TQormMainWnd*>(this)->GetChildrenRect();
}

void TQormMainWnd::AddChild(QWidget* form) {
    if (!FChilds || !form) return;
    const QRect r = GetChildrenRect();
    auto* titled = qobject_cast<TQormTitleForm*>(form);
    const bool known = std::find(FChilds->begin(), FChilds->end(), form) != FChilds->end();
    if (!known) {
        FChilds->push_back(form);
        const int n = ChildCount() - GetMinimizedCount() - 1;
        form->move(K_ChildrenLeft + r.left() + n * K_ChildrenIndent, K_ChildrenLeft + r.top() + n * K_ChildrenIndent + 5);
    }
    if (!titled) return;
    const int screenWidth = screen() ? screen()->geometry().width() : 1920;
    if (form->x() < 0 || form->x() > screenWidth) {
        if (x() < 0) form->move(form->x() - screenWidth, form->y());
        else if (form->x() < 0 || x() >= screenWidth) form->move(form->x() + screenWidth, form->y());
        else form->move(form->x() - screenWidth, form->y());
    }
    if (form->y() + form->height() > r.bottom() + 1) {
        const int h = r.bottom() + 1 - form->y();
        if (h < 0) form->setGeometry(form->x(), r.bottom() + 1 - 100, form->width(), 100);
        else form->resize(form->width(), h);
    }
    titled->BufTop = form->y();
    titled->BufLeft = form->x();
}

void TQormMainWnd::RemoveChild(QWidget* form) {
    if (!FChilds) return;
    FChilds->erase(std::remove(FChilds->begin(), FChilds->end(), form), FChilds->end());
    if (!FChilds->empty()) {
        for (auto it = FChilds->rbegin(); it != FChilds->rend(); ++it) {
            if (*it && (*it)->isVisible()) {
                (*it)->activateWindow();
                break;
            }
        }
    }
}

void TQormMainWnd::CloseAllChildren() {
    if (!FChilds) return;
    const size_t count = FChilds->size();
    for (size_t i = 0; i < count && !FChilds->empty(); ++i) {
        QPointer<QWidget> first = FChilds->front();
        try {
            if (first) first->close();
        } catch (...) {
        }
        if (!FChilds->empty() && FChilds->front() == first) FChilds->erase(FChilds->begin());
    }
    FChilds->clear();
}

void TQormMainWnd::InvalidateAllChildren() {
    if (!FChilds) return;
    for (const auto& child : *FChilds) {
        if (auto* titled = qobject_cast<TQormTitleForm*>(child.data()); titled && titled->TitleBar())
            titled->TitleBar()->update();
    }
}

void TQormMainWnd::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    const QPoint origin = mapToGlobal(contentsRect().topLeft());
    if (FHostOrgSet && origin != FHostOrg && FChilds) {
        const QPoint delta = origin - FHostOrg;
        for (const auto& child : *FChilds)
            if (child && child->isWindow() && child->parentWidget() == this) child->move(child->pos() + delta);
    }
    FHostOrg = origin;
    FHostOrgSet = true;
}

void TQormMainWnd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FChilds) {
        for (const auto& child : *FChilds)
            if (child && child->isWindow() && child->parentWidget() == this && !child->isHidden() && !child->isVisible())
                child->show();
    }
    ApplyWindowFrame();
    EnsureThemeSelector();
    StartTourTimer();
    FHostOrg = mapToGlobal(contentsRect().topLeft());
    FHostOrgSet = true;
}

void TQormMainWnd::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
}

void TQormMainWnd::closeEvent(QCloseEvent* event) {
    DisconnectBeforeClose();
    QWidget::closeEvent(event);
}

void TQormMainWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FMaxRightChild = contentsRect().width();
    FMaxBottomChild = contentsRect().height();
    ApplyWindowFrame();
    AlignControls(this);
}

void TQormMainWnd::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        FActive = isActiveWindow();
        DrawFrame();
    } else if (event->type() == QEvent::WindowStateChange) {
        ApplyWindowFrame();
    }
    QWidget::changeEvent(event);
}

bool TQormMainWnd::event(QEvent* event) {
    if (TMessageEvent* message = AsMessage(event)) {
        if (message->Msg == QM_THEMECHANGED) {
            ApplyWindowFrame();
            for (TQormMenuTabCtrl32* tabs : findChildren<TQormMenuTabCtrl32*>()) tabs->ApplyModernSize();
            FWhatToNCPaint = ncAll;
            if (PSpeedLeftBtns) PSpeedLeftBtns->ClearBackground();
            ResetButtonLooks(this);
            update();
        }
        return true;
    }
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
        const bool enabled = event->type() == QEvent::WindowUnblocked;
        if (Botoane && !SkipBotoane) {
            for (int i = 0; i < Botoane->Count(); ++i) {
                QAbstractButton* b = Botoane->GetButton(i);
                if (!b) continue;
                if (enabled) {
                    b->setEnabled(Botoane->GetEnabled(i));
                } else {
                    Botoane->SetEnabled(i, b->isEnabledTo(this));
                    b->setEnabled(false);
                }
            }
        }
    }
    return QWidget::event(event);
}

void TQormMainWnd::SynchronizePos(TQormMainWnd* other) {
    if (other) setGeometry(other->geometry());
}

void TQormMainWnd::CheckIdle() {}

void TQormMainWnd::KillInterface() {
    for (QWidget* w : {reinterpret_cast<QWidget*>(FMenuTabCtrl), PQuickBtns, PSpeedBtns,
                       static_cast<QWidget*>(PSpeedLeftBtns), SearchAction, PInfo, PStatusBar})
        if (w) w->hide();
    SetKind(TQormModuleKind::mService);
    DrawFrame();
    if (FChilds) {
        for (const auto& child : *FChilds)
            if (auto* titled = qobject_cast<TQormTitleForm*>(child.data())) titled->BlockControls();
    }
    auto* panel = new TPanel(this);
    panel->setGeometry(0, 137, 1381, 39);
    panel->BevelOuter = TBevelCut::bvNone;
    panel->SetCaption(QStringLiteral("Conexiunea a expirat... Ai fost deconectat automat...Programul este inactiv...Reporneste QOX... "));
    panel->SetColor(RGB(255, 0, 0));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(19);
    font.setBold(true);
    panel->setFont(font);
    SetFontColor(panel, clWhite);
    SetAlign(panel, TAlign::alTop);
    panel->show();
}

// ---- Design ----------------------------------------------------------------------------------

TColor TQormMainWnd::InitializareSigla() {
    SysColor = SiglaRightColor = SiglaRightBottomColor = 0;
    FSiglaQormImgL = FSiglaQormImgR = FSiglaQormImgM = QImage();
    QString set;
    switch (DesignObjs(FKind).TipTitleBAR) {
        case 1: set = QStringLiteral("SiglaWhite100"); break;
        case 2: set = QStringLiteral("SiglaBlack60"); break;
        case 3: set = QStringLiteral("SiglaWhite60"); break;
        case 4: set = QStringLiteral("SiglaBlack20"); break;
        case 5: set = QStringLiteral("SiglaWhite20"); break;
        default: set = QStringLiteral("SiglaBlack100"); break;
    }
    FSiglaQormImgL = ImageSource().Picture(set + QLatin1Char('L'));
    FSiglaQormImgR = ImageSource().Picture(set + QLatin1Char('R'));
    FSiglaQormImgM = ImageSource().Picture(set + QLatin1Char('M'));
    QImage scratch(qMax(FSiglaQormImgL.width(), 1), qMax(FSiglaQormImgL.height(), 1), QImage::Format_RGB32);
    scratch.fill(ToQColor(BckColor));
    QPainter(&scratch).drawImage(0, 0, FSiglaQormImgL);
    SysColor = SiglaRightColor = SiglaRightBottomColor = FromQColor(scratch.pixelColor(0, 0));
    if (!FSiglaQormImgR.isNull()) {
        QImage right(FSiglaQormImgR.size(), QImage::Format_RGB32);
        right.fill(ToQColor(BckColor));
        QPainter(&right).drawImage(0, 0, FSiglaQormImgR);
        SiglaRightColor = FromQColor(right.pixelColor(right.width() - 1, right.height() / 2));
        SiglaRightBottomColor = FromQColor(right.pixelColor(right.width() - 1, right.height() - 1));
    }
    return 0;
}

void TQormMainWnd::SetSiglaImage() {
    const TDesignObj& d = DesignObjs(FKind);
    BckColor = TranslationMode ? RGB(255, 128, 128) : d.StartTabInactivColor;
    const TColor m = InitializareSigla();
    FLFontName = d.FirmaLunaFontName;
    FLFontSize = d.FirmaLunaFontSIZE;
    FLColor = d.FirmaLunaFontColor;
    FLSelColor = d.FirmaLunaSelFontColor;
    FLBold = d.FirmaLunaFontBold;
    ModuleFontName = d.ModulFontName;
    ModuleFontSize = d.ModulFontSIZE;
    ModuleColor = d.ModulFontColor;
    ModuleSelColor = d.ModulSelFontColor;
    ModuleBold = d.ModulFontBold;
    FMarginColor.assign(size_t(FMarginWidth + 1), m);
    DesignObjs(FKind).MarginColor = m;
}

void TQormMainWnd::ApplyDesign(bool) {
    const TDesignObj& d = DesignObjs(FKind);
    if (PStatusBar && StatusPanelHeight == 0) StatusPanelHeight = PStatusBar->height();
    SetSiglaImage();
    if (LabelUsers) SetFontColor(LabelUsers, d.LUsersFontColor);
    if (LabelDepasire) SetFontColor(LabelDepasire, d.LUsersFontColor);
    if (LabelClaim) SetFontColor(LabelClaim, d.ClaimModuleFontColor);
    if (PQuickBtns) RecolorPanelButtons(PQuickBtns, d.BaraColor, d.ButoaneBaraColor, -1, -1, -1);
    if (PSpeedBtns) RecolorPanelButtons(PSpeedBtns, d.StartBkColor, d.StartBkColor, d.MainMenuSelFontColor, d.MainMenuSelFontColor, 0);
    if (SearchAction) {
        SetColor(SearchAction, LightenColor(d.StartBkColor, 20));
        SetFontColor(SearchAction, EnsureContrastColor(d.BaraMenuFontColor, LightenColor(d.StartBkColor, 20), 0));
    }
    if (PInfo) RecolorPanelButtons(PInfo, d.StartBkColor, d.StartBkColor, d.UserFColor, -1, -1);
    if (PStatusBar) RecolorPanelButtons(PStatusBar, DarkenColor(d.EndBkColor, 10), DarkenColor(d.EndBkColor, 10), d.SubunitFColor, -1, -1);
    if (PSpeedLeftBtns) {
        PSpeedLeftBtns->ClearBackground();
        PSpeedLeftBtns->CaptureBackground();
    }
    update();
}

void TQormMainWnd::ApplyWindowFrame() {
    const TColor color = FMarginColor.empty() ? RGB(128, 128, 128) : FMarginColor.front();
    const bool rounded = !(isMaximized() || isFullScreen());
    if (rounded) {
        SetWindowAttribute(this, DWMWA_WINDOW_CORNER_PREFERENCE, DWMWCP_ROUND);
        SetWindowAttribute(this, DWMWA_BORDER_COLOR, quint32(ColorToRGB(color)));
    } else {
        SetWindowAttribute(this, DWMWA_WINDOW_CORNER_PREFERENCE, DWMWCP_DEFAULT);
        SetWindowAttribute(this, DWMWA_BORDER_COLOR, DWMWA_COLOR_DEFAULT);
    }
}

// ---- Menus and actions -----------------------------------------------------------------------

namespace {

QString WithoutFirstAmp(QString text) {
    const int at = text.indexOf(QLatin1Char('&'));
    if (at >= 0) text.remove(at, 1);
    return text;
}

void AddMenuItems(QTreeWidgetItem* parent, QMenu* menu) {
    if (!menu) return;
    for (QAction* action : menu->actions()) {
        try {
            if (!action->isVisible() || action->isSeparator() || action->text() == QLatin1String("-")) continue;
            auto* node = new QTreeWidgetItem(parent, {WithoutFirstAmp(action->text())});
            node->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(action));
            AddMenuItems(node, action->menu());
        } catch (...) {
        }
    }
}

}  // namespace

void TQormMainWnd::MakeMenuTree(QTreeWidget* tree) {
    if (!tree || !FMenuTabCtrl) return;
    QTreeWidgetItem* first = nullptr;
    int nodes = 0;
    for (int i = 0; i < FMenuTabCtrl->PageCount(); ++i) {
        TQormTabSheet* page = FMenuTabCtrl->Page(i);
        auto* root = new QTreeWidgetItem(tree, {page->Caption().toUpper()});
        if (!first) first = root;
        for (QMenuBar* bar : page->findChildren<QMenuBar*>()) {
            for (QAction* client : bar->actions()) {
                auto* node = new QTreeWidgetItem(root, {WithoutFirstAmp(client->text())});
                AddMenuItems(node, client->menu());
            }
        }
    }
    if (first) {
        tree->setCurrentItem(first);
        tree->scrollToItem(first);
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it) ++nodes;
    ui::TraceMsg(QStringLiteral("MakeMenuTree Out:"), QString::number(nodes));
}

void TQormMainWnd::MakeMenuTreeLexicon(QTreeWidget* tree) {
    if (!tree || !FMenuTabCtrl) return;
    for (int i = 0; i < FMenuTabCtrl->PageCount(); ++i) {
        TQormTabSheet* page = FMenuTabCtrl->Page(i);
        auto* root = new QTreeWidgetItem(tree, {page->Caption()});
        for (QMenuBar* bar : page->findChildren<QMenuBar*>()) {
            for (QAction* client : bar->actions()) {
                auto* node = new QTreeWidgetItem(root, {WithoutFirstAmp(client->text())});
                node->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(client));
                std::function<void(QTreeWidgetItem*, QMenu*)> add = [&](QTreeWidgetItem* parent, QMenu* menu) {
                    if (!menu) return;
                    for (QAction* action : menu->actions()) {
                        if (action->text().isEmpty() || action->text() == QLatin1String("-")) continue;
                        auto* item = new QTreeWidgetItem(parent, {WithoutFirstAmp(action->text())});
                        item->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(action));
                        add(item, action->menu());
                    }
                };
                add(node, client->menu());
            }
        }
    }
}

void TQormMainWnd::SolveComponents(bool buttonsTo, QObject* component) {
    std::unique_ptr<TTranslationReader> reader;
    const bool foreign = CurrentLanguage != QLatin1String("RO");
    if (foreign && TranslationReaderHook()) reader = TranslationReaderHook()(objectName());
    auto translate = [&](QObject* c) {
        if (!reader) return;
        if (auto* label = qobject_cast<QLabel*>(c)) label->setText(reader->ReadValue(c->objectName(), 1, label->text()));
        else if (auto* action = qobject_cast<QAction*>(c)) action->setText(reader->ReadValue(c->objectName(), 1, action->text()));
        else if (auto* button = qobject_cast<TButton*>(c)) {
            button->setText(reader->ReadValue(c->objectName(), 1, button->text()));
            button->setToolTip(reader->ReadValue(c->objectName(), 2, button->toolTip()));
        } else if (auto* translatable = dynamic_cast<TTranslatable*>(c)) {
            translatable->Translate(*reader);
        }
    };
    if (component) {
        translate(component);
        return;
    }
    for (QObject* c : findChildren<QObject*>()) {
        if (buttonsTo) {
            if (auto* bar = qobject_cast<QMenuBar*>(c)) {
                for (QAction* client : bar->actions())
                    MenuOrigItems << QString::number(quintptr(client)) + QLatin1Char('=') + QString(client->text()).remove(QLatin1Char('&'));
            }
        }
        translate(c);
        if (buttonsTo) {
            if (auto* button = qobject_cast<TButton*>(c)) Botoane->Add(button, button->isEnabled());
        }
    }
    CustomTransalate();
}

void TQormMainWnd::GetButtons() {
    if (Botoane && PrimaData) {
        SolveComponents(true, nullptr);
        PrimaData = false;
    }
}

QString TQormMainWnd::GetCaptionFromAction(QObject* sender, const QString& defCaption) const {
    if (CurrentLanguage == QLatin1String("RO")) return defCaption;
    if (auto* action = qobject_cast<QAction*>(sender)) return action->text();
    return defCaption;
}

void TQormMainWnd::EnableSpeedBtns(QWidget* panel, bool valid, int tip) {
    if (!panel) return;
    for (auto* button : panel->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (!button->inherits("qox::forms::TQormTouchButton")) continue;
        const bool hasAction = button->property("qoxAction").isValid();
        button->setEnabled(valid && (Tag(button) == -1 || hasAction));
        if (tip != 0) button->resize(button->width(), 44);
        else button->resize(44, button->height());
    }
}

void TQormMainWnd::RezolvaActiuniPG() {
    if (!TestViewMode) return;
    QList<QAction*> actions = findChildren<QAction*>();
    for (QAction* action : actions) {
        action->setEnabled(true);
        QString text = action->text();
        const int dots = text.indexOf(QLatin1String("..."));
        if (dots >= 0) text.truncate(dots);
        if (text.contains(QLatin1String("?."))) text.remove(0, 4);
        action->setText(text);
    }
    const bool lists = FKind == TQormModuleKind::mListe;
    QFile file(TestFolder + QStringLiteral("/PGActions") + (lists ? QStringLiteral("LST") : QString()) + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const int open = line.indexOf(QLatin1Char('['));
        const int close = line.indexOf(QLatin1Char(']'), open + 1);
        if (open < 0 || close < 0) continue;
        const QString before = line.left(open);
        const QString key = line.mid(open + 1, close - open - 1);
        const QString after = line.mid(close + 1);
        QAction* action = nullptr;
        if (lists) {
            bool ok = false;
            const int tag = key.toInt(&ok);
            if (ok) action = GetActionByTag(tag);
        } else {
            action = GetActionByName(key);
        }
        if (action) action->setText(before + action->text() + after);
    }
}

void TQormMainWnd::InitMenuTree() {
    if (!MenuTreeHolder) return;
    const TDesignObj& d = DesignObjs(FKind);
    if (PQuickBtns) RecolorPanelButtons(PQuickBtns, d.BaraColor, d.ButoaneBaraColor, -1, -1, -1);
    QWidget* panel = MenuTreeHolder->Panel();
    if (!panel) return;
    const TColor color = DarkenColor(d.StartBkColor, 10);
    SetColor(panel, color);
    QFont font(d.MainMenuFontName);
    font.setPixelSize((d.MainMenuFontSIZE * 96 + 36) / 72);
    font.setBold(d.MainMenuFontBold == 1);
    panel->setFont(font);
    SetFontColor(panel, EnsureContrastColor(FontColorOf(panel), color, 7));
    if (FSplit) SetSplitterBackColor(FSplit, color);
}

void TQormMainWnd::BMenuClick() {
    if (!FBMenu) return;
    const bool lists = FKind == TQormModuleKind::mListe;
    if (FBMenu->Down()) {
        if (MenuTreeHolder) {
            MenuTreeHolder->SaveTree(CodProgram, lists);
            MenuTreeHolder.reset();
        }
    } else {
        MenuTreeHolder.reset();
        if (MakeTreeHolderHook()) MenuTreeHolder = MakeTreeHolderHook()(this);
        if (MenuTreeHolder) {
            InitMenuTree();
            MenuTreeHolder->LoadTree(CodProgram, lists);
        }
    }
}

// ---- Theme selector and tour -----------------------------------------------------------------

QWidget* TQormMainWnd::FindThemeRadio(int mode) const {
    return findChild<QRadioButton*>(QStringLiteral("RBTema") + ThemeModeName(mode));
}

void TQormMainWnd::EnsureThemeSelector() {
    if (!FindThemeRadio(0)) {
        auto* tabs = qobject_cast<QWidget*>(FindComponent(this, QStringLiteral("QormMenuTabCtrl321")));
        QWidget* host = tabs ? tabs : (ApplicationMainForm() == this ? this : nullptr);
        if (!host) return;
        auto* panel = new TQormPaintedPanel(host);
        panel->setObjectName(QStringLiteral("pGroupTheme"));
        panel->BevelOuter = TBevelCut::bvNone;
        panel->resize(185, 28);
        const struct {
            int left;
            int width;
        } places[] = {{20, 58}, {84, 46}, {136, 45}};
        for (int mode = 0; mode < 3; ++mode) {
            auto* radio = new QRadioButton(ThemeModeName(mode), panel);
            radio->setObjectName(QStringLiteral("RBTema") + ThemeModeName(mode));
            QFont font(QStringLiteral("Segoe UI"));
            font.setPixelSize(11);
            radio->setFont(font);
            radio->setGeometry(places[mode].left, 5, places[mode].width, 17);
            SetTag(radio, mode);
        }
        panel->move(host->contentsRect().right() + 1 - 185 - 8, host == this ? FTitleBarHeight + FMarginWidth + 4 : 16);
        SetAnchors(panel, akTop | akRight);
        panel->show();
    }
    BindThemeRadios();
}

void TQormMainWnd::BindThemeRadios() {
    QWidget* first = FindThemeRadio(0);
    if (!first) return;
    auto* panel = qobject_cast<TQormPaintedPanel*>(first->parentWidget());
    const TDesignObj& d = DesignObjs(FKind);
    if (panel) {
        panel->show();
        panel->SetColor(d.StartTabInactivColor);
        SetModernCorners(panel, 0, true, AllModernCorners, true);
    }
    for (int mode = 0; mode < 3; ++mode) {
        auto* radio = qobject_cast<QRadioButton*>(FindThemeRadio(mode));
        if (!radio) continue;
        if (!panel) radio->show();
        SetFontColor(radio, d.TabInactivFontColor);
        SetTag(radio, mode);
        disconnect(radio, &QRadioButton::clicked, this, nullptr);
        connect(radio, &QRadioButton::clicked, this, [this, radio] { ThemeSelectorClick(radio); });
    }
    SyncThemeSelector();
    if (panel) panel->raise();
}

void TQormMainWnd::SyncThemeSelector() {
    if (auto* radio = qobject_cast<QRadioButton*>(FindThemeRadio(ThemeMode))) radio->setChecked(true);
}

void TQormMainWnd::ThemeSelectorClick(QObject* sender) {
    const int mode = Tag(sender);
    if (!qobject_cast<QRadioButton*>(sender) || mode < 0 || mode > 2 || mode == ThemeMode) return;
    const int answer = ui::MultiLangMsgDlg(
        QStringLiteral("Trebuie restartata aplicatia pentru aplicarea temei. Vrei sa o restartezi acum?"), QString(),
        ui::DialogKind::Confirmation, ui::TextAlignment::Center, ui::DialogButton::Yes | ui::DialogButton::No,
        ui::DialogButton::Yes);
    if (answer == ui::ModalResult::Yes) {
        SaveThemeMode(mode);
        RestartForTheme();
    } else {
        QTimer::singleShot(0, this, [this] { SyncThemeSelector(); });
    }
}

void TQormMainWnd::RestartForTheme() {
    RequestRestart();
    auto* main = qobject_cast<TQormMainWnd*>(ApplicationMainForm());
    if (main && main != this) {
        main->RestartForTheme();
        return;
    }
    CloseAllChildren();
    close();
}

void TQormMainWnd::StartTourTimer() {
    if (FTourTimer) return;
    if (ApplicationMainForm() && ApplicationMainForm() != this) return;
    FTourTimer = new QTimer(this);
    FTourTimer->setInterval(2000);
    connect(FTourTimer, &QTimer::timeout, this, [this] {
        if (ApplicationMainForm() != this || TestMode || RestartRequested || IdleCheckOff ||
            QCoreApplication::closingDown()) {
            FTourTimer->stop();
            return;
        }
        if (isVisible() && QGuiApplication::applicationState() == Qt::ApplicationActive && !isMinimized() &&
            isEnabled() && !QApplication::activeModalWidget() && isActiveWindow()) {
            FTourTimer->stop();
            try {
                if (RunTourHook()) RunTourHook()(this);
            } catch (...) {
            }
        }
    });
    FTourTimer->start();
}

}  // namespace qox::forms
