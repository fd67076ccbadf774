/*
 * Turns the layout's font names and negative heights into QFonts, so a height of -12 gives a
 * 12-pixel font, and registers two font substitutions.
 */
#include "vcl/controls/Graphics.h"

#include <cstdlib>

QFont MakeFont(const QString& name, int height, TFontStyle style)
{
    QFont font(name);
    font.setPixelSize(std::abs(height));
    font.setBold(style == TFontStyle::Bold);
    return font;
}

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
}
