#include "framework/ui/FaceCache.h"

#include "platform/gui/Canvas.h"

namespace qox::forms {

using namespace gui;

TFaceCache& FaceCache() {
    static TFaceCache cache;
    return cache;
}

void TFaceCache::Build(TQormButtonKind kind, const QImage& picture, int cornerSize) {
    if (picture.isNull() || int(kind) < 0 || int(kind) >= ButtonKindCount) return;
    std::lock_guard lock(mutex_);
    Entry& e = entries_[size_t(kind)];
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width(), h = source.height(), c = cornerSize;
    e.parts = {source.copy(0, 0, c, c),         source.copy(w - c, 0, c, c),
               source.copy(0, h - c, c, c),     source.copy(w - c, h - c, c, c),
               source.copy(c, 0, w - 2 * c, c), source.copy(c, h - c, w - 2 * c, c),
               source.copy(0, c, c, h - 2 * c), source.copy(w - c, c, c, h - 2 * c),
               source.copy(c, c, w - 2 * c, h - 2 * c)};
    e.sourceWidth = w;
    e.sourceHeight = h;
    e.corner = c;
    e.composed = QImage();
    e.composedSize = QSize(0, 0);
    e.valid = true;
}

bool TFaceCache::Valid(TQormButtonKind kind) const {
    if (int(kind) < 0 || int(kind) >= ButtonKindCount) return false;
    std::lock_guard lock(mutex_);
    return entries_[size_t(kind)].valid;
}

QImage TFaceCache::ComposeEntry(const Entry& e, int w, int h, TColor fill) {
    QImage face(w, h, QImage::Format_ARGB32_Premultiplied);
    face.fill(ToQColor(fill));
    QPainter p(&face);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int c = e.corner;
    p.drawImage(0, 0, e.parts[0]);
    p.drawImage(w - c, 0, e.parts[1]);
    p.drawImage(0, h - c, e.parts[2]);
    p.drawImage(w - c, h - c, e.parts[3]);
    if (2 * c < w) {
        p.drawImage(QRect(c, 0, w - 2 * c, c), e.parts[4]);
        p.drawImage(QRect(c, h - c, w - 2 * c, c), e.parts[5]);
    }
    if (2 * c < h) {
        p.drawImage(QRect(0, c, c, h - 2 * c), e.parts[6]);
        p.drawImage(QRect(w - c, c, c, h - 2 * c), e.parts[7]);
    }
    if (2 * c < w && 2 * c < h) p.drawImage(QRect(c, c, w - 2 * c, h - 2 * c), e.parts[8]);
    return face;
}

bool TFaceCache::Compose(QPainter& painter, int w, int h, TQormButtonKind kind, TColor fill) {
    if (int(kind) < 0 || int(kind) >= ButtonKindCount || w <= 0 || h <= 0) return false;
    std::lock_guard lock(mutex_);
    Entry& e = entries_[size_t(kind)];
    if (!e.valid) return false;
    if (qint64(w) * h > MaxComposedPixels) {
        painter.drawImage(0, 0, ComposeEntry(e, w, h, fill));
        return true;
    }
    if (e.composedSize != QSize(w, h)) {
        e.composed = ComposeEntry(e, w, h, fill);
        e.composedSize = QSize(w, h);
        ++e.compositions;
    }
    painter.drawImage(0, 0, e.composed);
    return true;
}

QImage TFaceCache::Composed(TQormButtonKind kind) const {
    std::lock_guard lock(mutex_);
    return entries_[size_t(kind)].composed.copy();
}

int TFaceCache::CompositionCount(TQormButtonKind kind) const {
    std::lock_guard lock(mutex_);
    return entries_[size_t(kind)].compositions;
}

void TFaceCache::Clear() {
    std::lock_guard lock(mutex_);
    for (Entry& e : entries_) e = Entry();
}

}  // namespace qox::forms
