// `TQormTitleForm`, the window almost every window of the suite derives from: no system frame, a
// painted title bar at its top by which the user drags it (its leftmost 32 pixels, where the
// colour palette lies, stay client area), a small info label at the right end of the title, a
// grayed title while a modal window blocks it, customizers applied at every enabling, the common
// context of the document windows, and its caption written to the timing trace when shown. A
// top-level title form paints rounded corners (transparent outside them) and a border in a
// darker shade of its colour; on the older look (QOX_WIN10=1) a sizeable one gets a classic
// frame with a three-dot resize grip.
#pragma once

#include <QLabel>
#include <QPointer>
#include <vector>

#include "framework/ui/BaseForm.h"
#include "framework/ui/TitleBar.h"

namespace qox::forms {

// An object that adjusts a form; the form applies its customizers in order.
class TQormCustomizer {
public:
    virtual ~TQormCustomizer() = default;
    virtual void Customize(QWidget* form) = 0;
};

class TQormTitleForm : public TQormPaintedForm {
    Q_OBJECT
public:
    // No owner, or the application: the visible main form, else none.
    explicit TQormTitleForm(QWidget* owner = nullptr);

    TQormTitleBar* TitleBar() const { return FTitleBar; }
    QLabel* LabelInfo() const { return FLabelInfo; }
    bool VisibleTitleBar() const { return FVisibleTitleBar; }
    void SetVisibleTitleBar(bool value);
    bool VisibleLabelInfo() const { return FVisibleLabelInfo; }
    void SetVisibleLabelInfo(bool value);
    QString GetCaption() const;
    void SetCaption(const QString& value) override;

    void AddCustomizer(TQormCustomizer* customizer);
    void RemoveCustomizer(TQormCustomizer* customizer);
    void RemoveAll(bool freeOnRemove);
    TQormCustomizer* GetCustomizer(int index) const;
    int CustomizerCount() const { return int(FCustomizers.size()); }
    void ApplyCustomizers();

    virtual void SetCommonInfo();
    virtual void KillWizard() {}
    virtual void BlockControls() {}
    // Every mouse press on the form itself, after the platform's handling.
    virtual void DoMouse(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {}

    int NcHitTest(const QPoint& globalPos) override;
    void NcCaptionDoubleClick() override;
    // Refreshes the frame: the classic frame and caption colour of a top-level window, the
    // rounded corners of a child window.
    void FrameRefresh();
    bool Maximized() const { return maximized_; }

    bool FRoundRgnOn = false;
    int FRoundRgnR = 0;
    bool FClassicFrame = false;
    QPointer<QWidget> ParavanFrm;
    bool SkipRightClick = false;
    int Clickuri = 0;
    int LoadedCount = 0;
    int BufMaxWidth = 0;
    int BufMaxHeight = 0;
    int BufTop = 0;
    int BufLeft = 0;
    bool FixedPosition = false;
    bool SavePosition = false;
    bool SkipAutoClose = false;

protected:
    void Loaded() override;
    void DoShow() override;
    void DoHide() override;
    void WMEnable(bool enabled) override;
    bool HandleMessage(gui::TMessageEvent& message) override;
    int FrameRadius() const override;
    void PaintForm(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void PlaceLabelInfo();

    TQormTitleBar* FTitleBar = nullptr;
    QLabel* FLabelInfo = nullptr;

private:
    void ClassicFrameUpdate();
    void RoundCornerUpdate();
    bool FVisibleTitleBar = true;
    bool FVisibleLabelInfo = true;
    std::vector<TQormCustomizer*> FCustomizers;
    bool maximized_ = false;
    QRect normalGeometry_;
};

// The form that holds the common context of the application connection, and the names of its
// master data set, object-code field and document-key field.
extern QPointer<QWidget> CommonInfoForm;
extern QString CommonInfoTable;
extern QString CommonInfoObjField;
extern QString CommonInfoKeyField;
// Empties the context; the connection's own context values are emptied through the hook the
// data layer lends.
void ClearCommonInfo();
std::function<void()>& ClearConnectionContextHook();

}  // namespace qox::forms
