#include "platform/gui/Controls.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "platform/gui/ModalForm.h"

namespace qox::gui {

namespace {

const char* const tagProperty = "Tag";
const char* const alignProperty = "qoxAlign";
const char* const anchorsProperty = "qoxAnchors";
const char* const colorProperty = "qoxColor";
const char* const parentColorProperty = "qoxParentColor";
const char* const fontColorProperty = "qoxFontColor";

// Lays out a parent's aligned children when it changes size and follows the anchors of its
// other children; also watches aligned children appear and disappear.
class AlignWatcher : public QObject {
public:
    static AlignWatcher& Instance() {
        static auto* watcher = new AlignWatcher;
        return *watcher;
    }
    void Watch(QWidget* widget) {
        if (widget && !widget->property("qoxWatched").toBool()) {
            widget->setProperty("qoxWatched", true);
            widget->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        switch (event->type()) {
            case QEvent::Resize: {
                const auto* resize = static_cast<QResizeEvent*>(event);
                if (resize->oldSize().isValid()) FollowAnchors(widget, resize->oldSize(), resize->size());
                AlignControls(widget);
                break;
            }
            case QEvent::Show:
            case QEvent::Hide:
                if (widget->parentWidget() && AlignOf(widget) != TAlign::alNone)
                    AlignControls(widget->parentWidget());
                break;
            default:
                break;
        }
        return false;
    }

private:
    static void FollowAnchors(QWidget* parent, QSize oldSize, QSize newSize) {
        const int dx = newSize.width() - oldSize.width();
        const int dy = newSize.height() - oldSize.height();
        if (dx == 0 && dy == 0) return;
        for (QObject* child : parent->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control || control->isWindow() || AlignOf(control) != TAlign::alNone) continue;
            const unsigned anchors = AnchorsOf(control);
            if (anchors == (akLeft | akTop)) continue;
            QRect g = control->geometry();
            if (anchors & akRight) {
                if (anchors & akLeft) g.setWidth(g.width() + dx);
                else g.moveLeft(g.left() + dx);
            } else if (!(anchors & akLeft)) {
                g.moveLeft(g.left() + dx / 2);
            }
            if (anchors & akBottom) {
                if (anchors & akTop) g.setHeight(g.height() + dy);
                else g.moveTop(g.top() + dy);
            } else if (!(anchors & akTop)) {
                g.moveTop(g.top() + dy / 2);
            }
            control->setGeometry(g);
        }
    }
};

}  // namespace

int Tag(const QObject* object) {
    return object ? object->property(tagProperty).toInt() : 0;
}

void SetTag(QObject* object, int tag) {
    if (object) object->setProperty(tagProperty, tag);
}

TAlign AlignOf(const QWidget* control) {
    return control ? TAlign(control->property(alignProperty).toInt()) : TAlign::alNone;
}

void SetAlign(QWidget* control, TAlign align) {
    if (!control) return;
    control->setProperty(alignProperty, int(align));
    AlignWatcher::Instance().Watch(control);
    if (QWidget* parent = control->parentWidget()) {
        AlignWatcher::Instance().Watch(parent);
        AlignControls(parent);
    }
}

unsigned AnchorsOf(const QWidget* control) {
    const QVariant value = control ? control->property(anchorsProperty) : QVariant();
    return value.isValid() ? value.toUInt() : unsigned(akLeft | akTop);
}

void SetAnchors(QWidget* control, unsigned anchors) {
    if (!control) return;
    control->setProperty(anchorsProperty, anchors);
    if (control->parentWidget()) AlignWatcher::Instance().Watch(control->parentWidget());
}

void AlignControls(QWidget* parent) {
    if (!parent) return;
    std::vector<QWidget*> bands[6];
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || control->isHidden()) continue;
        const TAlign align = AlignOf(control);
        if (align != TAlign::alNone) bands[int(align)].push_back(control);
    }
    QRect client = parent->contentsRect();
    auto byTop = [](QWidget* a, QWidget* b) { return a->y() < b->y(); };
    auto byBottom = [](QWidget* a, QWidget* b) { return a->geometry().bottom() > b->geometry().bottom(); };
    auto byLeft = [](QWidget* a, QWidget* b) { return a->x() < b->x(); };
    auto byRight = [](QWidget* a, QWidget* b) { return a->geometry().right() > b->geometry().right(); };
    std::stable_sort(bands[int(TAlign::alTop)].begin(), bands[int(TAlign::alTop)].end(), byTop);
    std::stable_sort(bands[int(TAlign::alBottom)].begin(), bands[int(TAlign::alBottom)].end(), byBottom);
    std::stable_sort(bands[int(TAlign::alLeft)].begin(), bands[int(TAlign::alLeft)].end(), byLeft);
    std::stable_sort(bands[int(TAlign::alRight)].begin(), bands[int(TAlign::alRight)].end(), byRight);
    for (QWidget* c : bands[int(TAlign::alTop)]) {
        const int h = c->height();
        c->setGeometry(client.left(), client.top(), client.width(), h);
        client.setTop(client.top() + h);
    }
    for (QWidget* c : bands[int(TAlign::alBottom)]) {
        const int h = c->height();
        c->setGeometry(client.left(), client.bottom() + 1 - h, client.width(), h);
        client.setBottom(client.bottom() - h);
    }
    for (QWidget* c : bands[int(TAlign::alLeft)]) {
        const int w = c->width();
        c->setGeometry(client.left(), client.top(), w, qMax(client.height(), 0));
        client.setLeft(client.left() + w);
    }
    for (QWidget* c : bands[int(TAlign::alRight)]) {
        const int w = c->width();
        c->setGeometry(client.right() + 1 - w, client.top(), w, qMax(client.height(), 0));
        client.setRight(client.right() - w);
    }
    for (QWidget* c : bands[int(TAlign::alClient)]) {
        c->setGeometry(client.left(), client.top(), qMax(client.width(), 0), qMax(client.height(), 0));
    }
}

TColor ColorOf(const QWidget* control) {
    if (!control) return clBtnFace;
    if (control->property(parentColorProperty).toBool() && control->parentWidget())
        return ColorOf(control->parentWidget());
    const QVariant value = control->property(colorProperty);
    if (value.isValid()) return TColor(value.toInt());
    return FromQColor(control->palette().color(QPalette::Window));
}

void SetColor(QWidget* control, TColor color) {
    if (!control) return;
    control->setProperty(colorProperty, int(color));
    control->setProperty(parentColorProperty, false);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    control->setPalette(palette);
    control->setAutoFillBackground(color != clNone);
    control->update();
}

bool ParentColorOf(const QWidget* control) {
    return control && control->property(parentColorProperty).toBool();
}

void SetParentColor(QWidget* control, bool on) {
    if (!control) return;
    control->setProperty(parentColorProperty, on);
    control->update();
}

TColor FontColorOf(const QWidget* control) {
    if (!control) return clWindowText;
    const QVariant value = control->property(fontColorProperty);
    if (value.isValid()) return TColor(value.toInt());
    return FromQColor(control->palette().color(QPalette::WindowText));
}

void SetFontColor(QWidget* control, TColor color) {
    if (!control) return;
    control->setProperty(fontColorProperty, int(color));
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    palette.setColor(QPalette::ButtonText, ToQColor(color));
    palette.setColor(QPalette::Text, ToQColor(color));
    control->setPalette(palette);
    control->update();
}

void SetBounds(QWidget* control, int left, int top, int width, int height) {
    if (control) control->setGeometry(left, top, qMax(width, 0), qMax(height, 0));
}

QWidget* FormOf(const QWidget* control) {
    return control ? control->window() : nullptr;
}

QObject* FindComponent(const QObject* owner, const QString& name) {
    if (!owner || name.isEmpty()) return nullptr;
    return owner->findChild<QObject*>(name);
}

TButton::TButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TButton::Click() {
    if (modalResult_ != 0) {
        QWidget* form = window();
        if (auto* modal = dynamic_cast<TModalForm*>(form)) modal->SetModalResult(modalResult_);
        else if (auto* dialog = qobject_cast<QDialog*>(form)) dialog->done(modalResult_);
    }
    if (OnClick) OnClick(this);
}

void TButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter);
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(TRect::From(rect()));
    canvas.Brush.Color = clBtnShadow;
    canvas.FrameRect(TRect::From(rect()));
    canvas.Font = TFont::From(font(), isEnabled() ? clBtnText : clGrayText);
    TRect r = TRect::From(rect());
    canvas.Brush.Clear = true;
    canvas.DrawText(text(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TSpeedButton::SetDown(bool down) {
    if (down_ == down) return;
    if (!down && GroupIndex != 0 && !AllowAllUp) return;
    down_ = down;
    if (down && GroupIndex != 0 && parentWidget()) {
        for (auto* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)) {
            if (other != this && other->GroupIndex == GroupIndex) {
                other->down_ = false;
                other->update();
            }
        }
    }
    update();
}

void TSpeedButton::Click() {
    if (GroupIndex != 0) {
        if (down_ && AllowAllUp) {
            down_ = false;
            update();
        } else {
            SetDown(true);
        }
    }
    if (OnClick) OnClick(this);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter);
    canvas.Brush.Color = down_ || isDown() ? cl3DLight : clBtnFace;
    canvas.FillRect(TRect::From(rect()));
    canvas.Font = TFont::From(font(), isEnabled() ? clBtnText : clGrayText);
    TRect r = TRect::From(rect());
    canvas.Brush.Clear = true;
    canvas.DrawText(text(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TSpeedButton::enterEvent(QEnterEvent* event) {
    mouseIn_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TSpeedButton::leaveEvent(QEvent* event) {
    mouseIn_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
    AlignWatcher::Instance().Watch(this);
}

void TPanel::SetCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter);
    PaintPanel(canvas);
}

void TPanel::PaintPanel(TCanvas& canvas) {
    TRect r = TRect::From(rect());
    const TColor color = ColorOf(this);
    if (color != clNone) {
        canvas.Brush.Color = color;
        canvas.FillRect(r);
    }
    auto bevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::bvNone) return;
        const TColor light = cut == TBevelCut::bvRaised ? clBtnHighlight : clBtnShadow;
        const TColor dark = cut == TBevelCut::bvRaised ? clBtnShadow : clBtnHighlight;
        for (int i = 0; i < BevelWidth; ++i) {
            canvas.Brush.Color = light;
            canvas.FillRect(TRect(r.Left, r.Top, r.Right, r.Top + 1));
            canvas.FillRect(TRect(r.Left, r.Top, r.Left + 1, r.Bottom));
            canvas.Brush.Color = dark;
            canvas.FillRect(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
            canvas.FillRect(TRect(r.Right - 1, r.Top, r.Right, r.Bottom));
            r = r.Inflated(-1, -1);
        }
    };
    bevel(BevelOuter);
    r = r.Inflated(-BorderWidth, -BorderWidth);
    bevel(BevelInner);
    const QString text = ShownCaption();
    if (text.isEmpty()) return;
    canvas.Font = TFont::From(font(), isEnabled() ? FontColorOf(this) : clGrayText);
    canvas.Brush.Clear = true;
    unsigned format = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
    if (Alignment & Qt::AlignHCenter) format |= DT_CENTER;
    else if (Alignment & Qt::AlignRight) format |= DT_RIGHT;
    canvas.DrawText(text, r, format);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (OnMouseUp) OnMouseUp(this, event->button(), event->position().toPoint());
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (OnDblClick) OnDblClick(this);
}

}  // namespace qox::gui
