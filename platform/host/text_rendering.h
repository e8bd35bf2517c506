#pragma once
// How Qt Quick draws text, chosen before the first window exists.
//
// Text is drawn from the fonts' own rasterised glyphs rather than from
// distance fields: the CJK fonts' distance-field glyph cache held 2 MiB more
// at the first frame. Rasterised glyphs blur when scaled, and nothing scales
// text for long: a dialog's entrance grows it from 0.94 to 1, and the reading
// page zooms pictures, not text.
#include <QQuickWindow>

namespace lk {

inline void useNativeTextRendering() { QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering); }

}  // namespace lk
