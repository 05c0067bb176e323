#include "platform/gui/Canvas.h"

#include <QFontMetrics>
#include <cmath>
#include <vector>

namespace qox::gui {

TBitmap NewBitmap(int width, int height, TColor fill) {
    TBitmap image(qMax(width, 1), qMax(height, 1), QImage::Format_RGB32);
    image.fill(ToQColor(fill));
    return image;
}

int TFont::Size() const {
    return Height < 0 ? int(std::lround(-Height * 72.0 / 96.0)) : Height;
}

void TFont::SetSize(int points) {
    Height = -int(std::lround(points * 96.0 / 72.0));
}

QFont TFont::ToQFont() const {
    QFont font(Name);
    font.setPixelSize(qMax(1, Height < 0 ? -Height : int(std::lround(Height * 0.8))));
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

TFont TFont::From(const QFont& font, TColor color) {
    TFont f;
    f.Name = font.family();
    f.Height = font.pixelSize() > 0 ? -font.pixelSize()
                                    : -int(std::lround(font.pointSizeF() * 96.0 / 72.0));
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Underline = font.underline();
    f.StrikeOut = font.strikeOut();
    f.Color = color;
    return f;
}

TCanvas::TCanvas(TBitmap& image)
    : owned_(std::make_unique<QPainter>(&image)), painter_(owned_.get()), image_(&image) {}

TCanvas::TCanvas(QPainter& painter) : painter_(&painter) {}

TCanvas::~TCanvas() = default;

void TCanvas::ApplyPen() {
    if (Pen.Clear) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(Pen.Color));
    pen.setWidthF(Pen.Width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_->setPen(pen);
}

void TCanvas::ApplyBrush() {
    painter_->setBrush(Brush.Clear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color)));
}

void TCanvas::FillRect(const TRect& r) {
    if (!r.IsEmpty()) painter_->fillRect(r.ToQRect(), ToQColor(Brush.Color));
}

void TCanvas::FrameRect(const TRect& r) {
    if (r.IsEmpty()) return;
    const QColor c = ToQColor(Brush.Color);
    painter_->fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
    painter_->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
    painter_->fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
    painter_->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
}

void TCanvas::Rectangle(const TRect& r) {
    if (r.IsEmpty()) return;
    if (!Brush.Clear) painter_->fillRect(r.ToQRect(), ToQColor(Brush.Color));
    if (!Pen.Clear) {
        const TColor saved = Brush.Color;
        Brush.Color = Pen.Color;
        FrameRect(r);
        Brush.Color = saved;
    }
}

void TCanvas::RoundRect(const TRect& r, int ellipseWidth, int ellipseHeight) {
    ApplyPen();
    ApplyBrush();
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->drawRoundedRect(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1),
                              ellipseWidth / 2.0, ellipseHeight / 2.0);
    painter_->restore();
}

void TCanvas::Ellipse(const TRect& r) {
    ApplyPen();
    ApplyBrush();
    painter_->drawEllipse(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void TCanvas::Polygon(const QVector<QPointF>& points) {
    ApplyPen();
    ApplyBrush();
    painter_->drawPolygon(points.constData(), int(points.size()));
}

void TCanvas::Polyline(const QVector<QPointF>& points) {
    ApplyPen();
    painter_->drawPolyline(points.constData(), int(points.size()));
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    ApplyPen();
    const int dx = x - penPos_.x();
    const int dy = y - penPos_.y();
    const int steps = qMax(std::abs(dx), std::abs(dy));
    if (steps > 0) {
        const QPointF end(x - double(dx) / steps, y - double(dy) / steps);
        if (Pen.Width <= 1 && (dx == 0 || dy == 0)) {
            painter_->fillRect(QRect(QPoint(qMin(penPos_.x(), int(end.x())), qMin(penPos_.y(), int(end.y()))),
                                     QPoint(qMax(penPos_.x(), int(end.x())), qMax(penPos_.y(), int(end.y())))),
                               ToQColor(Pen.Color));
        } else {
            painter_->drawLine(QPointF(penPos_), end);
        }
    }
    penPos_ = QPoint(x, y);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    painter_->setFont(Font.ToQFont());
    const QSize size = TextExtent(text);
    const QRect cell(x, y, size.width() + 1, size.height());
    if (!Brush.Clear) painter_->fillRect(cell, ToQColor(Brush.Color));
    painter_->setPen(ToQColor(Font.Color));
    painter_->drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

QSize TCanvas::TextExtent(const QString& text) const {
    const QFontMetrics metrics(Font.ToQFont());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

int TCanvas::DrawText(const QString& text, TRect& r, unsigned format) {
    const QFont font = Font.ToQFont();
    const QFontMetrics metrics(font);
    int flags = 0;
    if (format & DT_CENTER) flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER) flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM) flags |= Qt::AlignBottom;
        else flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    }
    if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
    QString shown = text;
    if (!(format & DT_NOPREFIX)) {
        flags |= (format & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    }
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE)) {
        const QString plain = (format & DT_NOPREFIX) ? shown : StripAccelerator(shown);
        if (metrics.horizontalAdvance(plain) > r.Width()) {
            shown = metrics.elidedText(plain, Qt::ElideRight, r.Width());
            flags &= ~(Qt::TextShowMnemonic | Qt::TextHideMnemonic);
        }
    }
    const QRect area = r.ToQRect();
    if ((format & DT_CALCRECT) && !(format & DT_WORDBREAK)) {
        const QStringList lines = ((format & DT_NOPREFIX) ? shown : StripAccelerator(shown)).split(QLatin1Char('\n'));
        int width = 0;
        for (const QString& line : lines) width = qMax(width, metrics.horizontalAdvance(line));
        const int height = metrics.height() * ((format & DT_SINGLELINE) ? 1 : int(lines.size()));
        r.Right = r.Left + width;
        r.Bottom = r.Top + height;
        return height;
    }
    if (format & DT_CALCRECT) {
        const int width = qMax(area.width(), 1);
        const QRect bound = metrics.boundingRect(QRect(area.left(), area.top(), width, 100000), flags, shown);
        if (bound.width() > area.width()) r.Right = r.Left + bound.width();
        r.Bottom = r.Top + bound.height();
        return bound.height();
    }
    painter_->setFont(font);
    painter_->setPen(ToQColor(Font.Color));
    if (!Brush.Clear) painter_->fillRect(area, ToQColor(Brush.Color));
    QRect bound;
    if (format & DT_NOCLIP) {
        painter_->drawText(area, flags, shown, &bound);
    } else {
        painter_->save();
        painter_->setClipRect(area, Qt::IntersectClip);
        painter_->drawText(area, flags, shown, &bound);
        painter_->restore();
    }
    return bound.height();
}

TColor TCanvas::Pixel(int x, int y) const {
    if (!image_ || !image_->valid(x, y)) return clNone;
    return FromQColor(QColor::fromRgb(image_->pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (image_ && image_->valid(x, y)) {
        const TColor c = ColorToRGB(color);
        image_->setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    } else {
        painter_->fillRect(QRect(x, y, 1, 1), ToQColor(color));
    }
}

void TCanvas::Draw(int x, int y, const TBitmap& picture) {
    painter_->drawImage(QPoint(x, y), picture);
}

void TCanvas::DrawTransparent(int x, int y, const TBitmap& picture, TColor transparent) {
    if (picture.isNull()) return;
    QImage copy = picture.convertToFormat(QImage::Format_ARGB32);
    const TColor key = ColorToRGB(transparent);
    const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
    for (int row = 0; row < copy.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(row));
        for (int col = 0; col < copy.width(); ++col) {
            if ((line[col] & 0xFFFFFF) == (keyRgb & 0xFFFFFF)) line[col] = 0;
        }
    }
    painter_->drawImage(QPoint(x, y), copy);
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& picture, const TRect& source) {
    if (dest.IsEmpty() || source.IsEmpty()) return;
    const QImage part = picture.copy(source.ToQRect());
    if (part.size() == dest.ToQRect().size()) {
        painter_->drawImage(dest.Left, dest.Top, part);
    } else {
        painter_->drawImage(dest.Left, dest.Top, HalftoneStretch(part, dest.ToQRect().size()));
    }
}

void TCanvas::SetClipRect(const TRect& r) {
    painter_->setClipRect(r.ToQRect());
}

void TCanvas::SetClipRegion(const QRegion& region) {
    painter_->setClipRegion(region);
}

void TCanvas::ExcludeClipRect(const TRect& r) {
    QRegion region = painter_->hasClipping() ? painter_->clipRegion()
                                             : QRegion(QRect(0, 0, painter_->device()->width(), painter_->device()->height()));
    painter_->setClipRegion(region.subtracted(QRegion(r.ToQRect())));
}

void TCanvas::ResetClip() {
    painter_->setClipping(false);
}

TRect TCanvas::ClipRect() const {
    if (painter_->hasClipping()) return TRect::From(painter_->clipBoundingRect().toAlignedRect());
    const QPaintDevice* device = painter_->device();
    return device ? TRect(0, 0, device->width(), device->height()) : TRect();
}

TBitmap BoxReduce(const TBitmap& picture, int factor) {
    const QImage source = picture.format() == QImage::Format_RGB32 ||
                                  picture.format() == QImage::Format_ARGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGB32);
    const int w = source.width() / factor;
    const int h = source.height() / factor;
    QImage target(qMax(w, 1), qMax(h, 1), source.format());
    const int area = factor * factor;
    // Sums of the four channels of every output pixel of one output row.
    std::vector<int> sums(size_t(qMax(w, 1)) * 4);
    const uchar* bits = source.constBits();
    const qsizetype stride = source.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int j = 0; j < factor; ++j) {
            const auto* in = reinterpret_cast<const QRgb*>(bits + (qsizetype(y) * factor + j) * stride);
            int* sum = sums.data();
            for (int x = 0; x < w; ++x, sum += 4) {
                for (int i = 0; i < factor; ++i, ++in) {
                    const QRgb p = *in;
                    sum[0] += int(p >> 24);
                    sum[1] += int((p >> 16) & 0xff);
                    sum[2] += int((p >> 8) & 0xff);
                    sum[3] += int(p & 0xff);
                }
            }
        }
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        const int* sum = sums.data();
        for (int x = 0; x < w; ++x, sum += 4)
            out[x] = qRgba(sum[1] / area, sum[2] / area, sum[3] / area, sum[0] / area);
    }
    return target;
}

TBitmap HalftoneStretch(const TBitmap& picture, QSize size) {
    if (size.isEmpty() || picture.isNull()) return TBitmap();
    if (picture.width() == size.width() * (picture.width() / qMax(size.width(), 1)) &&
        picture.height() == size.height() * (picture.height() / qMax(size.height(), 1)) &&
        picture.width() / size.width() == picture.height() / size.height() &&
        picture.width() / size.width() > 1) {
        return BoxReduce(picture, picture.width() / size.width());
    }
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString StripAccelerator(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

}  // namespace qox::gui
