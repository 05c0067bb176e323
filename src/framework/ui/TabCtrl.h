// The suite's page controls. `TQormTabCtrl32` paints its tabs and page frame in the modern look
// with a band colour (`MisterColor`) and a page colour (`MiddleColor`), shares its width equally
// among the tabs, tracks the hot tab, refuses tabs whose sheet is disabled and records a script
// line when the user changes the page. `TQormMenuTabCtrl32`, the tab strip of the main windows,
// takes its colours from the appearance design of its window's kind and gives up part of its
// height inside a main window so that the modern tabs stay compact.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <vector>

#include "framework/ui/BaseForm.h"
#include "framework/ui/Globals.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

class TQormTabCtrl32;

class TQormTabSheet : public QWidget, public TTranslatable {
    Q_OBJECT
public:
    explicit TQormTabSheet(TQormTabCtrl32* control);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool TabEnabled() const { return FTabEnabled; }
    void SetTabEnabled(bool value);
    bool TabVisible = true;
    TQormTabCtrl32* PageControl() const { return control_; }
    void Translate(TTranslationReader& reader) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TQormTabCtrl32* control_;
    QString caption_;
    bool FTabEnabled = true;
};

class TQormTabCtrl32 : public QWidget {
    Q_OBJECT
public:
    explicit TQormTabCtrl32(QWidget* owner = nullptr);

    TQormTabSheet* AddPage(const QString& caption);
    // The page a new tab gets (menu tab controls make menu pages).
    virtual TQormTabSheet* NewPage();
    int PageCount() const { return int(pages_.size()); }
    TQormTabSheet* Page(int index) const;
    int TabIndex() const { return tabIndex_; }
    // Selects a page the way a click does: refused for a disabled tab; records the change.
    bool SelectPage(int index);
    void SetTabIndex(int index);
    virtual bool CanShowTab(int index) const;
    QString Caption() const;
    void SetCaption(const QString& caption);

    TColor MisterColor() const { return FMisterColor; }
    void SetMisterColor(TColor value);
    TColor MiddleColor() const { return FMiddleColor; }
    void SetMiddleColor(TColor value);
    int TabHSize() const { return FTabHSize; }
    void SetTabHSize(int value);
    int TabWSize() const { return FTabWSize; }
    void SetTabWSize(int value);
    int CustomTabWidth() const { return FCustomTabWidth; }
    void SetCustomTabWidth(int value);
    QFont TitleFont;
    TColor TitleFontColor = gui::clBlack;
    TColor ShortcutColor = gui::RGB(255, 0, 0);
    bool FaraAddWiz = false;
    bool IsMenuTab = false;
    int LastFocused = -1;
    QString Prefix = QStringLiteral("Qox_Tab");

    int TabHeight() const { return tabHeight_; }
    int TabWidth() const;
    QRect TabRect(int index) const;
    QRect DisplayRect() const;
    virtual void UpdateTabSizes();
    virtual void CreateFace();
    virtual void RecolorFace(bool relayout) {}
    virtual int AdjustTabHeight(int h) { return h; }
    virtual void DrawTab(gui::TCanvas& canvas, int index, bool active, bool hot, bool enabled);
    void PaintTabItem(gui::TCanvas& canvas, int index, bool active, bool hot, bool enabled, TColor band, TColor page,
                      TColor activeText, TColor inactiveText, int pageTop, bool edges, int inactiveTop, int topCut,
                      int sideCut);
    void AddWiz();
    QImage Render();
    gui::TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    virtual void Paint(gui::TCanvas& canvas);
    void LayoutPages();
    int TabAt(const QPoint& p) const;

    std::vector<TQormTabSheet*> pages_;
    int tabIndex_ = -1;
    int tabHeight_ = 34;
    TColor FMisterColor = 0;
    TColor FMiddleColor = gui::RGB(214, 214, 214);
    int FTabWSize = 0;
    int FTabHSize = 0;
    int FCustomTabWidth = 0;
    QImage FTabCtlFace;
    QString FCaption;
};

// A page of the menu tab control: its module's menu bar and the panel below it.
class TQormMenuTabSheet : public TQormTabSheet {
    Q_OBJECT
public:
    explicit TQormMenuTabSheet(TQormTabCtrl32* control) : TQormTabSheet(control) {}
    int MenuTabIndex() const { return FMenuTabIndex; }
    // Accepted only from 0 to 6.
    void SetMenuTabIndex(int value);
    // The height of the first menu bar on the page, else the page's own height.
    int MenuHeight() const;
    // The colour of the first panel on the page, else the panel colour of the window kind.
    TColor PanelColor() const;
    // The height of the first panel on the page (0 when none); places that panel 14 pixels from
    // the left and makes it 26 pixels narrower than the page.
    int PanelHeight();
    int DefaultRectHeight = 0;

private:
    int FMenuTabIndex = -1;
};

class TQormMenuTabCtrl32 : public TQormTabCtrl32 {
    Q_OBJECT
public:
    explicit TQormMenuTabCtrl32(QWidget* owner = nullptr);

    // The height as designed; setting it from outside makes it the classic height.
    void SetClassicHeight(int height);
    int ClassicHeight() const { return FClassicHeight; }
    int AppliedCut() const { return FAppliedCut; }
    int TopCut() const;
    int SideCut() const;
    int ModernCut() const;
    void ApplyModernSize();
    int TipTab() const { return FTipTab; }
    void SetTipTab(int value);
    int AdjustTabHeight(int h) override;
    void CreateFace() override;
    void DrawTab(gui::TCanvas& canvas, int index, bool active, bool hot, bool enabled) override;
    TQormTabSheet* NewPage() override { return new TQormMenuTabSheet(this); }
    // The device's pixels per inch divided by 96 (tests set other scales).
    double Ppi = 1.0;

protected:
    void Paint(gui::TCanvas& canvas) override;

private:
    bool InMainWindow() const;
    int FClassicHeight = 0;
    int FClassicTab = 0;
    int FAppliedCut = 0;
    bool FSizing = false;
    int FTipTab = 0;
};

}  // namespace qox::forms
