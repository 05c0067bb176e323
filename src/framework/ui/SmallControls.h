// Small pieces of the window framework: the eyes that follow the mouse (`TQormEyes`), a scroll box
// with rounded corners that takes the arrow keys, a panel painted as a sheet of paper, the
// borderless tool-tip window that shows what is typed into a tree, and the picture collection
// form from which a developer copies a button kind.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QScrollArea>

#include "framework/ui/Panels.h"
#include "framework/ui/TitleForm.h"

class QLabel;
class QListWidget;
class QTimer;

namespace qox::forms {

class TQormEyes : public QWidget {
    Q_OBJECT
public:
    explicit TQormEyes(QWidget* owner = nullptr);
    TColor Color = 0;
    gui::TNotifyEvent OnClick;
    // The geometry of the eyes for the present size.
    int A0 = 0, B0 = 0, R = 0, A = 0, B = 0, E = 0;
    // The pupil's offset from an eye's centre for a mouse at (dx, dy) from it.
    QPoint PupilOffset(int dx, int dy) const;
    // Paints for the mouse at a screen point; false when it has not moved since the last paint.
    bool PaintFor(const QPoint& mouse, QImage& target);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Geometry();
    QPoint lastMouse_{-1, -1};
    QImage bitmap_;
    QTimer* timer_;
};

class TQormScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TQormScrollBox(QWidget* owner = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TQormPaperPanel : public TQormMovePanel {
    Q_OBJECT
public:
    explicit TQormPaperPanel(QWidget* owner = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TToolTipFrm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TToolTipFrm(QWidget* owner = nullptr);
    QPointer<QWidget> Master;
    QLabel* MsgLabel;
    QTimer* TClose;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The collection of the button pictures; a double click copies the kind of a picture.
class TQormImageSource1 : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TQormImageSource1(QWidget* owner = nullptr);
    void EditDblClick(const QString& pictureName);
    QListWidget* List;
};

}  // namespace qox::forms
