// The process-wide cache of the nice buttons' face pictures, one entry per button kind: the
// picture cut into nine parts (corners, edges, centre) and one face composed at the last size
// asked. Composing at a new size stretches the edges and the centre; the same size copies the
// finished face. One lock guards the cache for the whole of a build or a composition and its
// copy, so no thread ever sees a face another is drawing; a composed face larger than the bound
// is drawn without being kept, so the cache stays bounded (589 entries of bounded size).
#pragma once

#include <QImage>
#include <QPainter>
#include <array>
#include <mutex>

#include "framework/ui/ButtonKinds.h"
#include "platform/gui/Color.h"

namespace qox::forms {

class TFaceCache {
public:
    // The largest composed face an entry keeps (pixels).
    static constexpr int MaxComposedPixels = 1024 * 256;

    void Build(TQormButtonKind kind, const QImage& picture, int cornerSize);
    bool Valid(TQormButtonKind kind) const;
    // Composes the entry at w x h over fill and draws it at (0, 0); false when the entry is
    // not valid.
    bool Compose(QPainter& painter, int w, int h, TQormButtonKind kind, gui::TColor fill);
    // The composed face of the entry as it stands (a copy), for tests.
    QImage Composed(TQormButtonKind kind) const;
    // How many times an entry was composed anew (a size change), for tests.
    int CompositionCount(TQormButtonKind kind) const;
    void Clear();

private:
    struct Entry {
        std::array<QImage, 9> parts;  // corners TL TR BL BR, edges T B L R, centre
        int sourceWidth = 0;
        int sourceHeight = 0;
        int corner = 0;
        QSize composedSize;
        QImage composed;
        int compositions = 0;
        bool valid = false;
    };
    static QImage ComposeEntry(const Entry& entry, int w, int h, gui::TColor fill);
    mutable std::mutex mutex_;
    std::array<Entry, ButtonKindCount> entries_;
};

TFaceCache& FaceCache();

}  // namespace qox::forms
