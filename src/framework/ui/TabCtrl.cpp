#include "framework/ui/TabCtrl.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/Designs.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/MainWnd.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/ModernPaint.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TitleBar.h"
#include "framework/ui/TitleForm.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;

TQormTabSheet::TQormTabSheet(TQormTabCtrl32* control) : QWidget(control), control_(control) {}

void TQormTabSheet::SetCaption(const QString& caption) {
    caption_ = caption;
    if (control_) control_->update();
}

void TQormTabSheet::SetTabEnabled(bool value) {
    if (value == FTabEnabled) return;
    FTabEnabled = value;
    if (control_) control_->update();
}

void TQormTabSheet::Translate(TTranslationReader& reader) {
    SetCaption(reader.ReadValue(objectName(), 1, caption_));
}

void TQormTabSheet::paintEvent(QPaintEvent*) {
    if (!control_ || control_->IsMenuTab) return;
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(control_->MiddleColor()));
}

TQormTabCtrl32::TQormTabCtrl32(QWidget* owner) : QWidget(owner) {
    TitleFont = font();
    TitleFont.setBold(true);
    setMouseTracking(true);
    if (const QImage face = ImageSource().FacesGetImage(TQormFacesKindType::faceTabCtrl); !face.isNull())
        FTabCtlFace = face.copy();
}

TQormTabSheet* TQormTabCtrl32::NewPage() {
    return new TQormTabSheet(this);
}

TQormTabSheet* TQormTabCtrl32::AddPage(const QString& caption) {
    TQormTabSheet* page = NewPage();
    page->SetCaption(caption);
    pages_.push_back(page);
    if (tabIndex_ < 0) tabIndex_ = 0;
    UpdateTabSizes();
    LayoutPages();
    update();
    return page;
}

TQormTabSheet* TQormTabCtrl32::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr;
}

bool TQormTabCtrl32::CanShowTab(int index) const {
    if (DesignMode) return true;
    const TQormTabSheet* page = Page(index);
    return page && page->TabEnabled();
}

bool TQormTabCtrl32::SelectPage(int index) {
    if (index == -1 || index == tabIndex_ || !CanShowTab(index)) return false;
    SetTabIndex(index);
    AddWiz();
    if (OnChange) OnChange(this);
    return true;
}

void TQormTabCtrl32::SetTabIndex(int index) {
    if (index < 0 || index >= PageCount()) return;
    tabIndex_ = index;
    LayoutPages();
    update();
}

QString TQormTabCtrl32::Caption() const {
    const TQormTabSheet* page = Page(tabIndex_);
    return page ? page->Caption() : FCaption;
}

void TQormTabCtrl32::SetCaption(const QString& caption) {
    FCaption = caption;
    if (TQormTabSheet* page = Page(tabIndex_)) page->SetCaption(caption);
}

void TQormTabCtrl32::SetMisterColor(TColor value) {
    if (value == FMisterColor) return;
    FMisterColor = value;
    CreateFace();
    UpdateTabSizes();
    update();
}

void TQormTabCtrl32::SetMiddleColor(TColor value) {
    if (value == FMiddleColor) return;
    FMiddleColor = value;
    if (FMisterColor == 0) FMisterColor = DarkenColor(ColorOf(this), 10);
    CreateFace();
    UpdateTabSizes();
    update();
}

void TQormTabCtrl32::SetTabHSize(int value) {
    if (value == FTabHSize) return;
    FTabHSize = value;
    UpdateTabSizes();
    update();
}

void TQormTabCtrl32::SetTabWSize(int value) {
    if (value == FTabWSize) return;
    FTabWSize = value;
    UpdateTabSizes();
    update();
}

void TQormTabCtrl32::SetCustomTabWidth(int value) {
    if (value == FCustomTabWidth) return;
    FCustomTabWidth = value;
    UpdateTabSizes();
    update();
}

void TQormTabCtrl32::CreateFace() {
    const QImage face = ImageSource().FacesGetImage(TQormFacesKindType::faceMenuTabCtrl);
    if (face.isNull()) return;
    FTabCtlFace = face.copy();
    ReplaceBitmapColor(FTabCtlFace, FromQColor(FTabCtlFace.pixelColor(0, 0)), FMisterColor);
    if (FTabCtlFace.valid(190, 20))
        ReplaceBitmapColor(FTabCtlFace, FromQColor(FTabCtlFace.pixelColor(190, 20)), FMiddleColor);
}

void TQormTabCtrl32::UpdateTabSizes() {
    TitleFont.setBold(true);
    TColor pageColor;
    if (FCustomTabWidth > 0 && IsMenuTab && FTabCtlFace.valid(190, 20)) {
        pageColor = FromQColor(FTabCtlFace.pixelColor(190, 20));
    } else {
        if (FMiddleColor == FMisterColor) FMiddleColor = LightenColor(ColorOf(this), 30);
        pageColor = FMiddleColor;
    }
    const int faceHeight = FTabCtlFace.isNull() ? 0 : FTabCtlFace.height();
    if (FTabHSize != 0) tabHeight_ = AdjustTabHeight(std::max(FTabHSize, faceHeight - 12));
    else if (IsMenuTab) tabHeight_ = AdjustTabHeight(faceHeight);
    else tabHeight_ = AdjustTabHeight(34);
    for (TQormTabSheet* page : pages_) SetColor(page, pageColor);
    LayoutPages();
}

int TQormTabCtrl32::TabWidth() const {
    const int count = int(std::count_if(pages_.begin(), pages_.end(), [](const TQormTabSheet* p) { return p->TabVisible; }));
    if (IsMenuTab && FCustomTabWidth > 0) return FCustomTabWidth;
    return count > 0 ? width() / count - 2 : width();
}

QRect TQormTabCtrl32::TabRect(int index) const {
    int position = 0;
    for (int i = 0; i < index && i < PageCount(); ++i)
        if (pages_[size_t(i)]->TabVisible) ++position;
    const int w = TabWidth();
    return QRect(position * (w + 2), 0, w, tabHeight_);
}

QRect TQormTabCtrl32::DisplayRect() const {
    return QRect(0, tabHeight_ + 4, width(), std::max(height() - tabHeight_ - 4, 0));
}

void TQormTabCtrl32::LayoutPages() {
    const QRect display = DisplayRect().adjusted(2, 2, -2, -2);
    for (int i = 0; i < PageCount(); ++i) {
        TQormTabSheet* page = pages_[size_t(i)];
        page->setGeometry(display);
        page->setVisible(i == tabIndex_);
    }
}

int TQormTabCtrl32::TabAt(const QPoint& p) const {
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[size_t(i)]->TabVisible && TabRect(i).contains(p)) return i;
    return -1;
}

void TQormTabCtrl32::PaintTabItem(TCanvas& canvas, int index, bool active, bool hot, bool enabled, TColor band, TColor page,
                                  TColor activeText, TColor inactiveText, int pageTop, bool edges, int inactiveTop,
                                  int topCut, int sideCut) {
    TRect r = TRect::From(TabRect(index));
    if (topCut > 0 && r.Height() - topCut > 7) r.Top += topCut;
    if (sideCut > 0 && r.Width() - sideCut > 15) {
        r.Left += sideCut / 2;
        r.Right -= sideCut - sideCut / 2;
    }
    DrawModernTab(canvas, r, pageTop, band, page, BlendColor(page, ContrastTextColor(page), 28), active, hot, enabled, edges, -5,
                  inactiveTop);
    const TModernTokens& t = Tokens();
    TColor textBack = page;
    if (!active) textBack = BlendColor(band, page, !enabled ? t.TAB_DISABLED : hot ? t.TAB_HOT : t.TAB_INACTIVE);
    const TFont saved = canvas.Font;
    canvas.Font = TFont::From(TitleFont, EnsureContrastColor(active ? activeText : inactiveText, textBack, 0));
    canvas.Font.Bold = false;
    canvas.Brush.Clear = true;
    TRect text = r;
    text.Top = std::max(r.Top, r.Bottom - 30);
    while (-canvas.Font.Height > 9 && canvas.TextHeight(QStringLiteral("Ag")) > text.Height() - 2) canvas.Font.Height += 1;
    const QString caption = Page(index)->Caption();
    if (enabled) DrawAccelText(canvas, caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, ShortcutColor);
    else DrawPlainCaption(canvas, text, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE, clBtnShadow);
    canvas.Brush.Clear = false;
    canvas.Font = saved;
}

void TQormTabCtrl32::DrawTab(TCanvas& canvas, int index, bool active, bool hot, bool enabled) {
    PaintTabItem(canvas, index, active, hot, enabled, FMisterColor, FMiddleColor, FontColorOf(this), FontColorOf(this),
                 DisplayRect().top() - 4, true, 5, 0, 0);
}

void TQormTabCtrl32::Paint(TCanvas& canvas) {
    if (tabIndex_ < 0) return;
    QWidget* parent = parentWidget();
    const TColor parentColor = parent && (parent->isWindow() || qobject_cast<TPanel*>(parent) || qobject_cast<TQormTabSheet*>(parent))
                                   ? ColorOf(parent)
                                   : RGB(192, 192, 192);
    if (parentColor != FMisterColor) {
        FMisterColor = parentColor;
        CreateFace();
    }
    const int top = DisplayRect().top();
    canvas.Brush.Color = FMisterColor;
    canvas.FillRect(TRect(0, 0, width(), top - 4));
    DrawModernPanel(canvas, TRect(0, top - 4, width(), height()), FMisterColor, FMiddleColor,
                    BlendColor(FMiddleColor, ContrastTextColor(FMiddleColor), 24), -2, PageCorners);
    for (int i = 0; i < PageCount(); ++i)
        if (i != tabIndex_ && pages_[size_t(i)]->TabVisible) DrawTab(canvas, i, false, i == LastFocused, pages_[size_t(i)]->TabEnabled());
    if (TQormTabSheet* active = Page(tabIndex_); active && active->TabVisible)
        DrawTab(canvas, tabIndex_, true, tabIndex_ == LastFocused, active->TabEnabled());
}

QImage TQormTabCtrl32::Render() {
    QImage image(qMax(width(), 1), qMax(height(), 1), QImage::Format_RGB32);
    image.fill(ToQColor(FMisterColor));
    TCanvas canvas(image);
    Paint(canvas);
    return image;
}

void TQormTabCtrl32::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

void TQormTabCtrl32::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!size().isEmpty()) UpdateTabSizes();
}

void TQormTabCtrl32::mouseMoveEvent(QMouseEvent* event) {
    if (isEnabled()) {
        const int hot = TabAt(event->position().toPoint());
        if (hot >= 0 && hot != LastFocused) {
            LastFocused = hot;
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void TQormTabCtrl32::leaveEvent(QEvent* event) {
    if (LastFocused >= 0) {
        LastFocused = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void TQormTabCtrl32::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && TranslationMode) {
        if (EditCtrlTranslationHook()) EditCtrlTranslationHook()(Page(tabIndex_));
        return;
    }
    if (event->button() == Qt::LeftButton) SelectPage(TabAt(event->position().toPoint()));
    QWidget::mousePressEvent(event);
}

void TQormTabCtrl32::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !IsMenuTab && SelectColorHook()) {
        const TColor chosen = SelectColorHook()(FMisterColor);
        if (chosen != FMisterColor) {
            FMisterColor = chosen;
            FMiddleColor = LightenColor(FMisterColor, 20);
            update();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void TQormTabCtrl32::AddWiz() {
    if (FaraAddWiz || !ActionRecorder.On) return;
    if (auto* form = qobject_cast<TQormTitleForm*>(window()); form && (!form->isVisible() || !form->Activated)) return;
    if (GetWizFormName(this).isEmpty()) return;
    QString text = toolTip();
    if (text.isEmpty() && Page(tabIndex_)) text = Page(tabIndex_)->Caption();
    text.remove(QLatin1Char('&')).remove(QLatin1Char('#'));
    AddScriptLine(GetWizExecuteForm(this) + objectName() + QStringLiteral("', '") + QString::number(tabIndex_) +
                  QStringLiteral("', '") + text + QStringLiteral("'); //ActivePageIndex"));
}

TQormMenuTabCtrl32::TQormMenuTabCtrl32(QWidget* owner) : TQormTabCtrl32(owner) {
    IsMenuTab = true;
    if (auto* main = qobject_cast<TQormMainWnd*>(owner)) FTipTab = main->Kind() == TQormModuleKind::mListe ? 1 : 0;
    CreateFace();
    SetAlign(this, TAlign::alTop);
}

bool TQormMenuTabCtrl32::InMainWindow() const {
    return qobject_cast<TQormMainWnd*>(window()) != nullptr && !DesignMode;
}

int TQormMenuTabCtrl32::TopCut() const {
    return InMainWindow() ? int(std::lround(15 * Ppi)) : 0;
}

int TQormMenuTabCtrl32::SideCut() const {
    return InMainWindow() ? int(std::lround(2 * Ppi)) : 0;
}

void TQormMenuTabSheet::SetMenuTabIndex(int value) {
    if (value < 0 || value > 6) return;
    FMenuTabIndex = value;
    if (PageControl()) PageControl()->update();
}

int TQormMenuTabSheet::MenuHeight() const {
    if (auto* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) return bar->height();
    return height();
}

TColor TQormMenuTabSheet::PanelColor() const {
    if (auto* panel = findChild<gui::TPanel*>(QString(), Qt::FindDirectChildrenOnly)) return panel->Color();
    const auto* menu = qobject_cast<const TQormMenuTabCtrl32*>(PageControl());
    const int kind = menu ? menu->TipTab() : 0;
    if (kind < 0 || kind > 1) throw std::out_of_range("TQormMenuTabSheet.PanelColor: kind outside the main windows");
    return KindPanelColors[size_t(kind)];
}

int TQormMenuTabSheet::PanelHeight() {
    auto* panel = findChild<gui::TPanel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!panel) return 0;
    panel->setGeometry(14, panel->y(), width() - 26, panel->height());
    return panel->height();
}

int TQormMenuTabCtrl32::ModernCut() const {
    if (FClassicHeight <= 0 || FClassicTab <= 0 || !InMainWindow()) return 0;
    return std::max(FClassicTab - int(std::lround(30 * Ppi)) - TopCut(), 0);
}

void TQormMenuTabCtrl32::SetClassicHeight(int h) {
    if (FSizing) return;
    FClassicHeight = h;
    FAppliedCut = ModernCut();
    FSizing = true;
    resize(width(), h - FAppliedCut);
    FSizing = false;
}

void TQormMenuTabCtrl32::ApplyModernSize() {
    if (FSizing || FClassicHeight < 1 || DesignMode) return;
    FSizing = true;
    if (!FTabCtlFace.isNull()) UpdateTabSizes();
    FAppliedCut = ModernCut();
    resize(width(), FClassicHeight - FAppliedCut);
    FSizing = false;
    update();
}

void TQormMenuTabCtrl32::SetTipTab(int value) {
    FTipTab = value;
    CreateFace();
    update();
}

int TQormMenuTabCtrl32::AdjustTabHeight(int h) {
    FClassicTab = h;
    if (!FSizing && ModernCut() != FAppliedCut) ApplyModernSize();
    return h - ModernCut();
}

void TQormMenuTabCtrl32::CreateFace() {
    const QImage face = ImageSource().FacesGetImage(FTipTab != 0 ? TQormFacesKindType::faceMenuTabCtrlL
                                                                 : TQormFacesKindType::faceMenuTabCtrl);
    if (face.isNull()) return;
    const TDesignObj& d = DesignObjs(TQormModuleKind(FTipTab));
    FTabCtlFace = face.copy();
    ReplaceBitmapColor(FTabCtlFace, FromQColor(FTabCtlFace.pixelColor(0, 0)), d.StartTabInactivColor);
    if (FTabCtlFace.valid(190, 20)) ReplaceBitmapColor(FTabCtlFace, FromQColor(FTabCtlFace.pixelColor(190, 20)), d.StartTabColor);
}

void TQormMenuTabCtrl32::DrawTab(TCanvas& canvas, int index, bool active, bool, bool enabled) {
    const TDesignObj& d = DesignObjs(TQormModuleKind(FTipTab));
    PaintTabItem(canvas, index, active, false, enabled, d.StartTabInactivColor, d.StartTabColor, d.TabFontColor,
                 d.TabInactivFontColor, tabHeight_ + 2, false, 0, TopCut(), SideCut());
}

void TQormMenuTabCtrl32::Paint(TCanvas& canvas) {
    if (tabIndex_ < 0 || FTabCtlFace.isNull()) return;
    const TDesignObj& d = DesignObjs(TQormModuleKind(FTipTab));
    canvas.Brush.Color = d.StartTabInactivColor;
    canvas.FillRect(TRect(0, 0, width(), tabHeight_ + 2));
    canvas.Brush.Color = d.StartTabColor;
    canvas.FillRect(TRect(0, tabHeight_ + 2, width(), height()));
    for (int i = 0; i < PageCount(); ++i)
        if (i != tabIndex_ && pages_[size_t(i)]->TabVisible) DrawTab(canvas, i, false, false, pages_[size_t(i)]->TabEnabled());
    if (TQormTabSheet* active = Page(tabIndex_); active && active->TabVisible)
        DrawTab(canvas, tabIndex_, true, false, active->TabEnabled());
}

}  // namespace qox::forms
