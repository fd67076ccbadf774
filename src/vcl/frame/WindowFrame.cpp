/*
 * Lays out a self-drawn frame from an outer size and paints it, all in window coordinates. Border,
 * title bar with icon and three buttons, and client area are derived from the outer size and the
 * frame's constants. HitTest checks the borders before the caption parts, and Paint draws them
 * with palette bevels and an activity-dependent gradient.
 */
#include "vcl/frame/WindowFrame.h"
#include "vcl/winapi/Messages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

namespace {
constexpr int buttonWidth = 16;
constexpr int buttonHeight = 14;
}

QRect TWindowFrame::ClientRect() const
{
    // Height clamped at zero, so a window shorter than 2 × 4 + 19 = 27 pixels gets an empty client
    // area rather than a negative one.
    return QRect(BorderWidth, BorderWidth + CaptionHeight, m_outer.width() - 2 * BorderWidth,
                 std::max(0, m_outer.height() - 2 * BorderWidth - CaptionHeight));
}

QRect TWindowFrame::CaptionRect() const
{
    // One pixel short of CaptionHeight, leaving a line above the client area; on a 300-wide window
    // this is 292 × 18 at (4, 4).
    return QRect(BorderWidth, BorderWidth, m_outer.width() - 2 * BorderWidth, CaptionHeight - 1);
}

QRect TWindowFrame::IconRect() const
{
    const QRect caption = CaptionRect();
    return QRect(caption.left() + 2, caption.top() + 1, 16, 16);
}

QRect TWindowFrame::CloseRect() const
{
    const QRect caption = CaptionRect();
    // Right-aligned against caption.right(), its last pixel: on a 300-wide window that is 295, so
    // close starts at 295 − 1 − 16 = 278.
    return QRect(caption.right() - 1 - buttonWidth, caption.top() + 2, buttonWidth, buttonHeight);
}

QRect TWindowFrame::MaximizeRect() const
{
    // Two pixels separate maximize from close, while minimize touches maximize: on that window
    // they start at 260 and 244.
    return CloseRect().translated(-buttonWidth - 2, 0);
}

QRect TWindowFrame::MinimizeRect() const
{
    return MaximizeRect().translated(-buttonWidth, 0);
}

int TWindowFrame::HitTest(QPoint p) const
{
    const QRect outer(QPoint(0, 0), m_outer);
    if (!outer.contains(p))
        return HTNOWHERE;
    if (ClientRect().contains(p))
        return HTCLIENT;
    const bool left = p.x() < BorderWidth, right = p.x() >= m_outer.width() - BorderWidth;
    const bool top = p.y() < BorderWidth, bottom = p.y() >= m_outer.height() - BorderWidth;
    if (left || right || top || bottom) {
        // Near a corner the edge counts as the corner, as on the usual frames.
        const bool nearLeft = p.x() < CornerLength, nearRight = p.x() >= m_outer.width() - CornerLength;
        const bool nearTop = p.y() < CornerLength, nearBottom = p.y() >= m_outer.height() - CornerLength;
        // Corners win over edges within CornerLength: (2, 10) lies in the left band near the top,
        // so it is HTTOPLEFT; (2, 40) on a tall window is HTLEFT.
        if ((top && nearLeft) || (left && nearTop))
            return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop))
            return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom))
            return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom))
            return HTBOTTOMRIGHT;
        return left ? HTLEFT : right ? HTRIGHT : top ? HTTOP : HTBOTTOM;
    }
    // Everything else between the borders and the client area, including the gaps between buttons,
    // ends as HTCAPTION.
    if (IconRect().contains(p))
        return HTSYSMENU;
    if (CloseRect().contains(p))
        return HTCLOSE;
    if (MaximizeRect().contains(p))
        return HTMAXBUTTON;
    if (MinimizeRect().contains(p))
        return HTMINBUTTON;
    return HTCAPTION;
}

namespace {

// Raised means light at the top-left, shadow at the bottom-right and an inner dark line; sunken
// swaps light and shadow and drops the inner line.
void drawBevel(QPainter& painter, const QPalette& palette, QRect r, bool sunken)
{
    painter.fillRect(r, palette.color(QPalette::Button));
    const QColor light = palette.color(QPalette::Light), dark = palette.color(QPalette::Dark);
    const QColor shadow = palette.color(QPalette::Shadow);
    painter.setPen(sunken ? shadow : light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(sunken ? light : shadow);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(dark);
    if (!sunken) {
        painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
}

} // namespace

void TWindowFrame::Paint(QPainter& painter, const QPalette& palette, const Look& look) const
{
    const QRect outer(QPoint(0, 0), m_outer);
    painter.fillRect(outer, palette.color(QPalette::Window));
    drawBevel(painter, palette, outer, false);
    // Refilled inside the bevel, so only its outer two lines stay as the border.
    painter.fillRect(outer.adjusted(2, 2, -2, -2), palette.color(QPalette::Window));

    const QRect caption = CaptionRect();
    QLinearGradient gradient(caption.topLeft(), caption.topRight());
    gradient.setColorAt(0, look.active ? QColor(10, 36, 106) : QColor(128, 128, 128));
    gradient.setColorAt(1, look.active ? QColor(166, 202, 240) : QColor(192, 192, 192));
    painter.fillRect(caption, gradient);

    look.icon.paint(&painter, IconRect());
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(look.active ? Qt::white : QColor(212, 208, 200));
    // The text runs from just past the icon to the minimize button, clipping long captions: on a
    // 300-wide window it spans x = 25 to 244.
    painter.drawText(caption.adjusted(IconRect().width() + 5, 0, -(caption.right() - MinimizeRect().left()), 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, look.caption);

    // The pressed button draws sunken with its glyph box shifted one pixel down and right; a
    // disabled one draws its glyph in the dark colour.
    const auto button = [&](QRect r, int code, bool enabled, auto&& glyph) {
        const bool sunken = look.pressedButton == code;
        drawBevel(painter, palette, r, sunken);
        painter.setPen(QPen(enabled ? palette.color(QPalette::ButtonText) : palette.color(QPalette::Dark), 1));
        glyph(r.adjusted(4, 3, -5, -4).translated(sunken ? 1 : 0, sunken ? 1 : 0));
    };
    button(MinimizeRect(), HTMINBUTTON, true, [&](QRect g) {
        painter.fillRect(QRect(g.left(), g.bottom() - 1, 6, 2), painter.pen().color());
    });
    button(MaximizeRect(), HTMAXBUTTON, false, [&](QRect g) {
        painter.drawRect(g);
        painter.drawLine(g.left(), g.top() + 1, g.right(), g.top() + 1);
    });
    button(CloseRect(), HTCLOSE, true, [&](QRect g) {
        painter.drawLine(g.topLeft(), g.bottomRight());
        painter.drawLine(g.bottomLeft(), g.topRight());
        painter.drawLine(g.topLeft() + QPoint(1, 0), g.bottomRight() + QPoint(1, 0));
        painter.drawLine(g.bottomLeft() + QPoint(1, 0), g.topRight() + QPoint(1, 0));
    });
}
