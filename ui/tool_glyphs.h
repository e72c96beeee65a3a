// The tool bar's glyphs, drawn when first shown at the size asked for, in a normal and a
// disabled look. They stand in for the style's standard icons, which are PNG files decoded at
// several sizes each as soon as they are asked for: a fifth of the program's start-up.
#pragma once

#include <QIcon>

namespace velmora {

enum class ToolGlyph { New, Open, Save, TextReport, HtmlPage, About, Exit };

QIcon ToolGlyphIcon(ToolGlyph glyph);

}  // namespace velmora
