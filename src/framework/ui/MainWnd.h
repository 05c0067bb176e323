// `TQormMainWnd`, the base of the suite's main windows (the server's own window among them): a
// window without a system frame that paints its own title band (logo, company and work-month
// items with their arrows, the module switch and its minimise, maximise and close buttons),
// answers the band's hit tests with the suite's codes 128 to 136, keeps the child windows opened
// from it (placed in a cascade, moved and shown with it, closed with it), builds the tree of its
// menus, takes the appearance design of its kind and offers the Normal, Light and Dark themes.
//
// The band is the window's top TitleBarHeight pixels; its client area (contentsRect) lies
// below it inside a one-pixel margin, where the heir lays out its panels.
#pragma once

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/BaseForm.h"
#include "framework/ui/Globals.h"
#include "framework/ui/GlobalHelpers.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/NonClient.h"

class QAction;
class QMenuBar;
class QTimer;
class QTreeWidget;

namespace qox::forms {

class TQormMainWnd;
class TQormMenuTabCtrl32;
class TQormPaintedPanel;
class TQormTransparentPanel;
class TQormNiceSpeedButton;

enum class TComboType { ctFirma, ctLuna, ctLunaPrev, ctLunaNext, ctModul };
using TOnClickComboEvent = std::function<void(QObject* sender, TComboType whatCombo)>;
enum class TItemBoundRect { ibrTitleBar, ibrMin, ibrMax, ibrExit, ibrFirma, ibrLuna, ibrLunaPrev, ibrLunaNext, ibrModul };

// Hit-test codes of the title items.
constexpr int htFirma = 128;
constexpr int htClose = 129;
constexpr int htMin = 130;
constexpr int htMax = 131;
constexpr int htLuna = 132;
constexpr int htLunaNext = 133;
constexpr int htLunaPrev = 134;
constexpr int htModul = 135;
constexpr int htSigla = 136;

// Bits of FWhatToNCPaint.
enum TNcPaint : unsigned {
    ncFirma = 1, ncLuna = 2, ncModul = 4, ncClose = 8, ncMin = 0x10, ncMax = 0x20, ncLunaPrev = 0x40,
    ncLunaNext = 0x80, ncAll = 0x100,
};

// The company and month items.
class TQormTitleBarCombo {
public:
    explicit TQormTitleBarCombo(TQormMainWnd* parent);
    virtual ~TQormTitleBarCombo() = default;
    virtual void Draw(gui::TCanvas& canvas);
    virtual void DrawArrow(gui::TCanvas& canvas);
    int Width() const { return FRect.width(); }

    bool Active = false;
    TQormMainWnd* FParent;
    QRect FRect;
    QString InactiveLabel;
    QString ActiveLabel = QStringLiteral("?");
    bool TitleDisabled = false;
    int FTextSpace = 7;
    int FLabelSpace = 35;
    int FArrowHeight = 28;
    int FArrowWidth = 28;
};

// The previous-month (Direction true) and next-month arrows.
class TQormTitleBarComboBtn : public TQormTitleBarCombo {
public:
    explicit TQormTitleBarComboBtn(TQormMainWnd* parent);
    void Draw(gui::TCanvas& canvas) override;
    void DrawArrow(gui::TCanvas& canvas) override;
    bool Direction = true;
};

// The right-anchored items: their place is measured from the window's right edge.
class TQormTitleBarArrow {
public:
    TQormTitleBarArrow(TQormMainWnd* parent, int tip);
    virtual ~TQormTitleBarArrow() = default;
    virtual void Draw(gui::TCanvas& canvas) {}
    // Relative to the window's top-right corner.
    QRect BoundingRect() const { return QRect(-RelRight - Width, Top, Width, Height); }
    // In window coordinates for the window's present width.
    QRect WindowRect() const;

    int Width = 20;
    int Height = 16;
    bool Direction = true;
    int RelRight = 0;
    int Top = 0;
    int WindowWidth = 0;
    bool TitleDisabled = false;
    bool Active = false;
    int FTip;  // 1 close, 2 maximise, 3 minimise, 0 module switch
    TQormMainWnd* FParent;
};

class TQormTitleBarSys : public TQormTitleBarArrow {
public:
    TQormTitleBarSys(TQormMainWnd* parent, int tip);
    void Draw(gui::TCanvas& canvas) override;
    bool Enabled = true;
};

class TQormTitleBarModule : public TQormTitleBarSys {
public:
    explicit TQormTitleBarModule(TQormMainWnd* parent);
    void Draw(gui::TCanvas& canvas) override;
    void DrawFix(gui::TCanvas& canvas);
    QString FLabel;
    QString FLabelSpre;
};

// A chevron of the title band (kind 0 down, 2 left, 3 right) and a system button glyph.
void DrawTitleChevron(gui::TCanvas& dest, const gui::TRect& r, TColor back, TColor color, int kind, bool hover);
void DrawTitleSysButton(gui::TCanvas& dest, const gui::TRect& r, int kind, bool hover, TColor back, TColor color);

// The menu tree holder of the main window (a window of its own), as the main window uses it.
class TMenuTreeHolder {
public:
    virtual ~TMenuTreeHolder() = default;
    virtual QWidget* Panel() = 0;
    virtual void SaveTree(int programCode, bool lists) = 0;
    virtual void LoadTree(int programCode, bool lists) = 0;
};

class TQormMainWnd : public QWidget,
                     public gui::TNonClientWindow,
                     public TGradientBackground,
                     public TWorkArea,
                     public gui::TModalForm {
    Q_OBJECT
public:
    explicit TQormMainWnd(QWidget* parent = nullptr, TQormModuleKind kind = TQormModuleKind::mDate);
    ~TQormMainWnd() override;

    TQormModuleKind Kind() const { return FKind; }
    void SetKind(TQormModuleKind kind);
    int TitleBarHeight() const { return FTitleBarHeight; }
    int MarginWidth() const { return FMarginWidth; }
    int ModalResult() const override { return 0; }
    void SetModalResult(int) override {}

    // The title items.
    void SetFirma(const QString& firma);
    void SetLuna(const QString& luna);
    void TraceFirmaLuna();
    void ClickFirma();
    void ClickLuna();
    void ClickLunaP();
    void ClickLunaU();
    void ClickModul();
    void ResetLang();
    void SwitchModul();
    void NCRepaint();
    void MarkNcPaint(unsigned bit);
    unsigned WhatToNCPaint() const { return FWhatToNCPaint; }
    QRect GetItemBoundRect(TItemBoundRect index) const;
    QRect GetComboRect(TComboType index) const;
    virtual void PaintTitleBar(gui::TCanvas& canvas);
    virtual void PaintMarginFrame(gui::TCanvas& canvas, TColor color);
    virtual void DrawFrame();
    // The band as it paints, for tests and the screenshot.
    QImage RenderTitleBand();

    // Hit tests and clicks of the band.
    int NcHitTest(const QPoint& globalPos) override;
    bool NcMouse(int code, gui::TNcMouse kind, Qt::MouseButton button, const QPoint& globalPos) override;
    void NcCaptionDoubleClick() override;

    // Child windows.
    int ChildCount() const { return FChilds ? int(FChilds->size()) : -1; }
    QWidget* GetChild(int index) const;
    void AddChild(QWidget* form);
    void RemoveChild(QWidget* form);
    void CloseAllChildren();
    void InvalidateAllChildren();
    virtual QRect GetChildrenRect();
    virtual int GetChildrenTop();
    virtual int GetChildrenBott();
    virtual int GetChildrenLeft();
    virtual int GetChildrenRight();
    virtual int GetMinimizedCount() { return 0; }
    QRect TreeMenuRect() const override;

    // Menus and actions.
    virtual void MakeMenuTree(QTreeWidget* tree);
    void MakeMenuTreeLexicon(QTreeWidget* tree);
    void SolveComponents(bool buttonsTo, QObject* component);
    void GetButtons();
    QString GetCaptionFromAction(QObject* sender, const QString& defCaption) const;
    void EnableSpeedBtns(QWidget* panel, bool valid, int tip);
    void RezolvaActiuniPG();
    void InitMenuTree();
    void BMenuClick();
    virtual void CustomTransalate() {}
    virtual QAction* GetActionByName(const QString& name) { return nullptr; }
    virtual QAction* GetActionByTag(int tag) { return nullptr; }
    virtual QString GetListNameByTag(int tag) { return QStringLiteral("?"); }
    virtual void DoSomething(int tag) {}
    virtual void EnableButtons(bool how) {}
    virtual void AddOperand(double x) {}
    virtual void FrmCustomExecute(QObject* sender) {}
    virtual int TopActionCenter() { return 0; }
    virtual void ExecActionCenter(int tag) {}
    virtual void DisconnectBeforeClose() {}
    virtual void InitVariables();
    virtual void CheckIdle();
    void KillInterface();
    void SynchronizePos(TQormMainWnd* other);

    // Design.
    virtual void ApplyDesign(bool recreateFace);
    void SetSiglaImage();
    TColor InitializareSigla();
    void ApplyWindowFrame();
    void PaintBackground(QPainter& painter);
    TColor BackgroundColorAt(int y) const override;
    void LockInterfacePanels(bool lock);

    // Theme selector and tour.
    void EnsureThemeSelector();
    void BindThemeRadios();
    void SyncThemeSelector();
    void ThemeSelectorClick(QObject* sender);
    void RestartForTheme();
    QWidget* FindThemeRadio(int mode) const;
    void StartTourTimer();

    // Fields of the window, in the run-time's names.
    TOnClickComboEvent OnClickCombo;
    std::unique_ptr<TQormTitleBarCombo> FFirmaCB;
    std::unique_ptr<TQormTitleBarCombo> FLunaCB;
    std::unique_ptr<TQormTitleBarComboBtn> FLunaNextCB;
    std::unique_ptr<TQormTitleBarComboBtn> FLunaPrevCB;
    std::unique_ptr<TQormTitleBarSys> FMinimizeBtn;
    std::unique_ptr<TQormTitleBarSys> FMaximizeBtn;
    std::unique_ptr<TQormTitleBarSys> FCloseBtn;
    std::unique_ptr<TQormTitleBarModule> FModulCB;
    bool FActive = false;
    bool LBUTTONDOWN = false;
    bool WMSetCursorInProgress = false;
    TColor FActiveTitleColor = 0;
    TColor FInactiveTitleColor = 0;
    TColor SysColor = 0;
    TColor BckColor = 0;
    TColor SiglaRightColor = 0;
    TColor SiglaRightBottomColor = 0;
    QImage FSiglaQormImgL;
    QImage FSiglaQormImgR;
    QImage FSiglaQormImgM;
    int FMinLeftChild = 0;
    int FMinTopChild = 0;
    int FMaxRightChild = 0;
    int FMaxBottomChild = 0;
    int K_ChildrenLeft = 0;
    int K_ChildrenIndent = 20;
    QPointer<QWidget> FCurrentChild;
    std::unique_ptr<TQormButtonList> Botoane;
    bool PrimaData = true;
    bool SkipBotoane = false;
    bool UseActionCenter = false;
    QStringList MenuOrigItems;
    std::vector<TColor> FMarginColor;
    QString FLFontName;
    int FLFontSize = 8;
    int FLBold = 1;
    TColor FLColor = 0;
    TColor FLSelColor = 0;
    QString ModuleFontName;
    int ModuleFontSize = 8;
    int ModuleBold = 1;
    TColor ModuleColor = 0;
    TColor ModuleSelColor = 0;
    int StatusPanelHeight = 0;
    QString FirmaLabel;
    QString LunaLabel;
    QImage MainSlice;
    QAction* NullAction = nullptr;
    std::unique_ptr<TMenuTreeHolder> MenuTreeHolder;
    QTimer* FTourTimer = nullptr;
    // The heir's controls, filled by InitVariables of the heir.
    TQormMenuTabCtrl32* FMenuTabCtrl = nullptr;
    QWidget* PStatusBar = nullptr;
    QWidget* PInfo = nullptr;
    QWidget* PQuickBtns = nullptr;
    QWidget* PSpeedBtns = nullptr;
    QWidget* PSuplimTest = nullptr;
    QWidget* SearchAction = nullptr;
    QWidget* BSearchAction = nullptr;
    QWidget* LabelUsers = nullptr;
    QWidget* LabelClaim = nullptr;
    QWidget* LabelDepasire = nullptr;
    TQormPaintedPanel* CustomFRMOwner = nullptr;
    TQormTransparentPanel* PSpeedLeftBtns = nullptr;
    QWidget* FSplit = nullptr;
    TQormNiceSpeedButton* FBMenu = nullptr;
    // How the tour runner shows the steps (lent by the guided tours).
    static std::function<void(TQormMainWnd* window)>& RunTourHook();
    // How the menu tree holder is made (lent by the menu-tree holder).
    static std::function<std::unique_ptr<TMenuTreeHolder>(TQormMainWnd* window)>& MakeTreeHolderHook();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void ReadSize();
    void ItemTest(bool& active, const QRect& screenRect, int code, unsigned bit, const QPoint& p, int& result);

    TQormModuleKind FKind;
    unsigned FWhatToNCPaint = ncAll;
    int FTitleBarHeight = 46;
    int FMarginWidth = 1;
    int FSiglaPoz = 0;
    std::unique_ptr<std::vector<QPointer<QWidget>>> FChilds;
    QPoint FHostOrg;
    bool FHostOrgSet = false;
    int pressedCode_ = 0;
    std::array<bool, 6> savedPanelsEnabled_{};
};

// The layout constants of the band, normal and for screens at most 1024 pixels wide.
struct TTitleLayout {
    int GapAfterLogo = 5;
    int FirmaWidth = 285;
    int FirmaLabelSpace = 35;
    int GapFirmaLuna = 15;
    int LunaWidth = 240;
    int LunaLabelSpace = 65;
    int GapArrows = 2;
    int ItemHeight = 28;
    int ModuleWidth = 110;
};
TTitleLayout& TitleLayout();

}  // namespace qox::forms
